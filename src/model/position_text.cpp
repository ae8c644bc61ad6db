/*
 * Reads a typed latitude or longitude into signed degrees and writes degrees back as text with
 * minutes and a hemisphere letter. Reading is one pass from left to right: an optional sign or
 * letter, degrees, optional minutes, an optional closing letter, then the end of the text. The
 * scanner holds the place reached, and each step takes what it recognises and leaves the rest to
 * the next. The first step that fails ends the reading with a problem worded for the user. South
 * and west are negative in both directions.
 */
#include "model/position_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace keelmark {
namespace {

// One byte, as in the 8-bit code page the text is kept in.
constexpr char kDegreeSign = '\xB0';

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The typed text, taken apart from the left.
class CoordinateScanner {
public:
    explicit CoordinateScanner(std::string_view text) : text_(text) {}

    void skipBlanks()
    {
        while (at_ < text_.size() && isBlank(text_[at_]))
            ++at_;
    }
    bool atEnd() const { return at_ >= text_.size(); }
    // The '\0' at the end matches no digit, sign or letter, so callers can test the next character
    // without asking atEnd first.
    char peek() const { return atEnd() ? '\0' : text_[at_]; }
    void advance() { ++at_; }
    bool take(char c)
    {
        if (peek() != c)
            return false;
        ++at_;
        return true;
    }
    // Digits with at most one decimal point; no sign, no exponent.
    std::optional<double> number(bool& hasFraction)
    {
        // A second point ends the number: 1.2.3 reads as 1.2 and leaves .3 for the caller.
        const std::size_t start = at_;
        hasFraction = false;
        while (!atEnd() && (isDigit(peek()) || (peek() == '.' && !hasFraction))) {
            hasFraction = hasFraction || peek() == '.';
            ++at_;
        }
        const std::string_view digits = text_.substr(start, at_ - start);
        if (digits.empty() || digits == ".")
            return std::nullopt;
        double value = 0.0;
        // from_chars ignores the locale, so the decimal mark is a point on any system; a value out
        // of double's range comes back as an error.
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (error != std::errc() || end != digits.data() + digits.size())
            return std::nullopt;
        return value;
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

// +1 or -1 for a hemisphere letter of the axis, 0 for any other character.
int hemisphereSign(char c, Axis axis)
{
    const char letter = upper(c);
    if (axis == Axis::Latitude)
        return letter == 'N' ? 1 : letter == 'S' ? -1 : 0;
    return letter == 'E' ? 1 : letter == 'W' ? -1 : 0;
}

// Letters of both axes count here, so an E typed in a latitude is answered by wrongLetter and not
// as stray text.
bool isHemisphereLetter(char c)
{
    const char letter = upper(c);
    return letter == 'N' || letter == 'S' || letter == 'E' || letter == 'W';
}

CoordinateRead refused(std::string_view problem) { return {std::nullopt, problem}; }

std::string_view wrongLetter(Axis axis)
{
    return axis == Axis::Latitude ? "a latitude is north or south: N or S" : "a longitude is east or west: E or W";
}

}  // namespace

CoordinateRead readCoordinate(std::string_view text, Axis axis)
{
    CoordinateScanner scan(text);
    scan.skipBlanks();
    if (scan.atEnd())
        return refused("nothing is written");

    // Zero means neither sign nor letter so far, which lets the closing letter tell whether it is
    // the first.
    int sign = 0;
    bool letterGiven = false;
    // A hemisphere letter may come first, as in N 50 09.5.
    if (isHemisphereLetter(scan.peek())) {
        sign = hemisphereSign(scan.peek(), axis);
        if (sign == 0)
            return refused(wrongLetter(axis));
        letterGiven = true;
        scan.advance();
        scan.skipBlanks();
    } else if (scan.peek() == '-' || scan.peek() == '+') {
        sign = scan.peek() == '-' ? -1 : 1;
        scan.advance();
        scan.skipBlanks();
    }

    bool degreesHaveFraction = false;
    const std::optional<double> degrees = scan.number(degreesHaveFraction);
    if (!degrees)
        return refused("it does not start with the degrees");
    scan.take(kDegreeSign);
    scan.skipBlanks();

    double minutes = 0.0;
    if (isDigit(scan.peek()) || scan.peek() == '.') {
        // 50.5 30 would give the part of a degree twice, so it is refused.
        if (degreesHaveFraction)
            return refused("minutes cannot follow degrees with a decimal point");
        bool minutesHaveFraction = false;
        const std::optional<double> read = scan.number(minutesHaveFraction);
        if (!read)
            return refused("the minutes are not a number");
        minutes = *read;
        if (minutes >= 60.0)
            return refused("minutes must be less than 60");
        scan.take('\'');
        scan.skipBlanks();
    }

    if (!scan.atEnd() && isHemisphereLetter(scan.peek())) {
        // A leading letter has set sign as well, so N 50 N is turned down just as -50 S is.
        if (letterGiven || sign != 0)
            return refused("give either a sign or a hemisphere letter, not both");
        sign = hemisphereSign(scan.peek(), axis);
        if (sign == 0)
            return refused(wrongLetter(axis));
        scan.advance();
        scan.skipBlanks();
    }
    if (!scan.atEnd())
        return refused("it holds more than degrees, minutes and a hemisphere");

    const double value = *degrees + minutes / 60.0;
    const double limit = axis == Axis::Latitude ? 90.0 : 180.0;
    // Tested on the sum, so 90 00 passes as a latitude and 90 00.1 does not.
    if (!(value <= limit))
        return refused(axis == Axis::Latitude ? "a latitude is at most 90\xB0" : "a longitude is at most 180\xB0");
    // With no sign or letter the value counts as north or east.
    return {sign < 0 ? -value : value, {}};
}

std::string coordinateText(double degrees, Axis axis)
{
    if (!std::isfinite(degrees))
        return {};
    // Whole hundredths of a minute, so that 59.996' carries into the degree.
    const long long hundredths = std::llround(std::fabs(degrees) * 6000.0);
    // 50.158333 degrees make 300950 hundredths: 50 whole degrees and 950 left over, written as
    // 09.50 minutes.
    const long long whole = hundredths / 6000;
    const long long rest = hundredths % 6000;
    // A value that rounds to zero takes N or E, so -0.00001 is not written as 0 degrees south or
    // west.
    const bool negative = degrees < 0.0 && hundredths != 0;
    const char hemisphere = axis == Axis::Latitude ? (negative ? 'S' : 'N') : (negative ? 'W' : 'E');
    char text[32];
    // Degrees are padded to two digits for a latitude and three for a longitude, the widths of 90
    // and 180.
    std::snprintf(text, sizeof text, axis == Axis::Latitude ? "%02lld%c%02lld.%02lld'%c" : "%03lld%c%02lld.%02lld'%c",
                  whole, kDegreeSign, rest / 100, rest % 100, hemisphere);
    return text;
}

// A coordinate that is not finite leaves its half empty, though the space between stays.
std::string positionText(const GeoPosition& position)
{
    return coordinateText(position.latitude, Axis::Latitude) + " "
           + coordinateText(position.longitude, Axis::Longitude);
}

}  // namespace keelmark
