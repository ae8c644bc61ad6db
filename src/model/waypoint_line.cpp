// The display line of a waypoint: the text the list, the clipboard and the
// report share.
#include <cstring>
#include <string_view>

#include "leg_arithmetic.h"
#include "number_text.h"
#include "waypoint_array.h"

namespace keelmark {
namespace {

constexpr char kTab = '\t';
constexpr char kDegreeSign = '\xB0';

// Long enough for the widest line any float can make; what passes the
// caller's buffer is cut when it is copied out.
class LineWriter {
public:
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
    void putPadded(std::string_view number, std::size_t width, char fill)
    {
        const bool zeroFill = fill == '0' && number != kNotANumberText;
        if (zeroFill && !number.empty() && number.front() == '-') {
            put('-');
            number.remove_prefix(1);
            width = width > 0 ? width - 1 : 0;
        }
        for (std::size_t n = number.size(); n < width; ++n)
            put(zeroFill ? '0' : ' ');
        put(number);
    }
    void copyTo(std::span<char> buffer) const
    {
        if (buffer.empty())
            return;
        const std::size_t n = length_ < buffer.size() - 1 ? length_ : buffer.size() - 1;
        std::memcpy(buffer.data(), text_, n);
        buffer[n] = '\0';
    }

private:
    char text_[256];
    std::size_t length_ = 0;
};

}  // namespace

void TWaypointArray::formatLine(std::span<char> buffer, const TWaypoint& waypoint, bool showSpeed,
                                bool isFirst) const
{
    LineWriter line;
    if (isFirst) {
        line.put("Starting at:");
        line.put(kTab);
        if (showSpeed)
            line.put(kTab);
    } else if (!(waypoint.distance > 0.0f)) {
        // A second name at the position before it: no numbers to show.
        line.put(kTab);
        line.put(kTab);
        if (showSpeed)
            line.put(kTab);
    } else {
        const float heading = displayHeading(waypoint.heading, display_.variation);
        line.putPadded(wholeNumberText(heading).view(), 3, '0');
        line.put(kDegreeSign);
        line.put(display_.headingLabel.view());
        line.put(kTab);

        const float distance = waypoint.distance * display_.distanceFactor;
        line.putPadded(oneDecimalText(distance).view(), 4, ' ');
        line.put(' ');
        line.put(display_.distanceLabel.view());
        line.put(kTab);

        if (showSpeed) {
            const float speed = waypoint.speed * display_.speedFactor;
            line.putPadded(wholeNumberText(speed).view(), 2, ' ');
            line.put(' ');
            line.put(display_.speedLabel.view());
            line.put(kTab);
        }
    }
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
