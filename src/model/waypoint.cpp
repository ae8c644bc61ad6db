/*
 * Builds a waypoint and prints it as its three numbers, then the name and a closing NUL.
 */
#include "model/waypoint.h"

#include <charconv>
#include <cmath>

namespace keelmark {
namespace {

// Fixed point, one digit after the point, at least `width` characters.
void printFixed(std::ostream& out, float value, int width)
{
    // Room for the largest float in fixed form: 39 digits, a sign, the point and one decimal.
    char buffer[64];
    const char* end = buffer;
    if (std::isfinite(value))
        end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1).ptr;
    else
        end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    // Pads on the left and never cuts: 7.5 gets two blanks at width 5, while 1234.5 prints whole.
    for (auto length = end - buffer; length < width; ++length)
        out.put(' ');
    out.write(buffer, end - buffer);
}

}  // namespace

TWaypoint::TWaypoint(float heading_, float distance_, float speed_, std::string_view name_)
    : heading(heading_), distance(distance_), speed(speed_), name(name_)
{}

void TWaypoint::printOn(std::ostream& out) const
{
    printFixed(out, heading, 5);
    out.put(' ');
    printFixed(out, distance, 5);
    out.put(' ');
    printFixed(out, speed, 5);
    out.put(' ');
    out << name.view();
    out.put('\0');
}

}  // namespace keelmark
