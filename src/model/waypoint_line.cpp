// The display line of a waypoint: the text the list, the clipboard and the
// report share.
#include <cstring>
#include <string_view>

#include "model/leg_arithmetic.h"
#include "model/number_text.h"
#include "model/waypoint_array.h"

namespace keelmark {
namespace {

constexpr char kTab = '\t';
// One byte, not a UTF-8 sequence, so the sign counts as one character in every width and length
// below.
constexpr char kDegreeSign = '\xB0';
constexpr std::size_t kHeadingDigits = 3;

// Long enough for the widest line any float can make; what passes the
// caller's buffer is cut when it is copied out.
class LineWriter {
public:
    // A character that finds the text full is dropped, so length_ never passes the array's size.
    void put(char c)
    {
        if (length_ < sizeof text_)
            text_[length_++] = c;
    }
    void put(std::string_view s)
    {
        for (char c : s)
            put(c);
    }
    // The width is a minimum: with width 4, "7.5" becomes " 7.5", while "123.4" goes in whole and
    // pushes the rest of the line right.
    void putPadded(std::string_view number, std::size_t width)
    {
        for (std::size_t n = number.size(); n < width; ++n)
            put(' ');
        put(number);
    }
    void copyTo(std::span<char> buffer) const
    {
        // With no room for even the terminator, size() - 1 below would wrap round to a huge
        // number.
        if (buffer.empty())
            return;
        // One byte is held back for the terminator, so a buffer of 85 takes at most 84 characters.
        const std::size_t n = length_ < buffer.size() - 1 ? length_ : buffer.size() - 1;
        std::memcpy(buffer.data(), text_, n);
        buffer[n] = '\0';
    }

private:
    // Left uninitialised; only the first length_ bytes are ever read.
    char text_[256];
    std::size_t length_ = 0;
};

}  // namespace

std::size_t TWaypointArray::putHeading(NumberRoom out, const TWaypoint& leg) const
{
    return putHeadingText(out, displayHeading(leg.heading, display_.variation), display_.headingLabel.view());
}

std::size_t TWaypointArray::putTrueHeading(NumberRoom out, const TWaypoint& leg) const
{
    // Zero variation and a fixed label keep this independent of the heading reference chosen for
    // display.
    return putHeadingText(out, displayHeading(leg.heading, 0.0f), "T");
}

std::size_t TWaypointArray::putSpeedOneDecimal(NumberRoom out, const TWaypoint& leg) const
{
    return putOneDecimal(out, leg.speed * display_.speedFactor);
}

std::size_t TWaypointArray::putHeadingText(NumberRoom out, float heading, std::string_view label)
{
    char digits[kNumberCapacity];
    // A view into digits, so the sign can be stripped below without moving any characters.
    std::string_view number(digits, putWholeNumber(digits, static_cast<double>(heading)));
    std::size_t length = 0;
    // Characters past the end of out are dropped and not counted, so the returned length is what
    // was really written.
    const auto appendChars = [&out, &length](std::string_view more) {
        for (char c : more)
            if (length < out.size())
                out[length++] = c;
    };
    // The fill digits go after the sign; a damaged number gets none, and the
    // line pads it with spaces instead.
    std::size_t width = number == kNotANumberText ? 0 : kHeadingDigits;
    if (width > 0 && !number.empty() && number.front() == '-') {
        appendChars("-");
        number.remove_prefix(1);
        // The sign takes one of the three places: "-5" leaves "5" to fill to two digits and gives
        // "-05", while "7" gives "007".
        width = width - 1;
    }
    for (std::size_t n = number.size(); n < width; ++n)
        appendChars("0");
    appendChars(number);
    appendChars(std::string_view(&kDegreeSign, 1));
    appendChars(label);
    return length;
}

std::size_t TWaypointArray::putDistance(NumberRoom out, const TWaypoint& leg) const
{
    const float distance = leg.distance * display_.distanceFactor;
    return putOneDecimal(out, distance);
}

std::size_t TWaypointArray::putSpeed(NumberRoom out, const TWaypoint& leg) const
{
    const float speed = leg.speed * display_.speedFactor;
    return putWholeNumber(out, static_cast<double>(speed));
}

NumberChars TWaypointArray::headingText(const TWaypoint& leg) const
{
    NumberChars text;
    text.length = putHeading(text.text, leg);
    return text;
}

NumberChars TWaypointArray::distanceText(const TWaypoint& leg) const
{
    NumberChars text;
    text.length = putDistance(text.text, leg);
    return text;
}

NumberChars TWaypointArray::speedText(const TWaypoint& leg) const
{
    NumberChars text;
    text.length = putSpeed(text.text, leg);
    return text;
}

void TWaypointArray::formatLine(std::span<char> buffer, const TWaypoint& waypoint, bool showSpeed, bool isFirst) const
{
    LineWriter line;
    // Tested before the distance, so the starting point shows no numbers even if it carries some.
    // Its label is followed by one tab fewer than a leg's columns have.
    if (isFirst) {
        line.put("Starting at:");
        line.put(kTab);
        if (showSpeed)
            line.put(kTab);
    } else if (!hasLegNumbers(waypoint)) {
        // A second name at the position before it: no numbers to show.
        line.put(kTab);
        // As many tabs as a leg's line has, two or three with speed, so the name stays in the same
        // column. A distance that is not a number also comes here, since it fails the comparison
        // with zero.
        line.put(kTab);
        if (showSpeed)
            line.put(kTab);
    } else {
        // A heading always fills its digits, unless it is no number at all.
        const std::size_t headingWidth = kHeadingDigits + 1 + display_.headingLabel.length();
        line.putPadded(headingText(waypoint).view(), headingWidth);
        line.put(kTab);

        line.putPadded(distanceText(waypoint).view(), 4);
        line.put(' ');
        line.put(display_.distanceLabel.view());
        line.put(kTab);

        if (showSpeed) {
            line.putPadded(speedText(waypoint).view(), 2);
            line.put(' ');
            line.put(display_.speedLabel.view());
            line.put(kTab);
        }
    }
    // The name goes last, so a line too long for the buffer loses the end of the name before any
    // number.
    line.put(waypoint.name.view());
    line.copyTo(buffer);
}

void TWaypointArray::getLine(std::span<char> buffer, int index, bool showSpeed) const
{
    if (!holdsIndex(index)) {
        if (!buffer.empty())
            buffer[0] = '\0';
        return;
    }
    formatLine(buffer, waypointAt(index), showSpeed, index == 0);
}

}  // namespace keelmark
