// Texts from files and the keyboard go through the number reader. It must
// read what the C library reads from the same decimal syntax, to the same
// character and the same bits (a number too small for a float may read as
// zero), and refuse as out of range exactly what the library cannot hold.
// What it reads, and any float a file can hold, must format without
// overrunning a buffer.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "model/number_text.h"
#include "model/waypoint_array.h"
#include "reference_texts.h"

namespace {

void check(bool holds)
{
    if (!holds)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const reference::CNumber expected = reference::cNumber(text);
    check(keelmark::numberLength(text) == expected.length);
    std::size_t consumed = 0;
    bool outOfRange = false;
    const auto value = keelmark::readNumber(text, &consumed, &outOfRange);
    check(value.has_value() == (expected.length != 0 && !expected.overflow));
    check(outOfRange == expected.overflow);
    if (value) {
        check(consumed == expected.length);
        check(reference::sameValue(*value, expected));
        keelmark::oneDecimalText(*value);
        keelmark::wholeNumberText(static_cast<double>(*value));
        check(keelmark::fittedNumberText(*value, 5).length <= 5);
    }

    // The first twelve bytes as a waypoint's three floats, the rest as its name.
    if (size >= 12) {
        float numbers[3];
        std::memcpy(numbers, data, sizeof numbers);
        keelmark::TWaypointArray route;
        route.add(std::make_unique<keelmark::TWaypoint>());
        route.add(std::make_unique<keelmark::TWaypoint>(numbers[0], numbers[1], numbers[2], text.substr(12)));
        keelmark::LineBuffer line;
        route.getLine(line, 1, true);
        check(std::memchr(line, '\0', sizeof line) != nullptr);
        keelmark::TWaypointEntry entry;
        route.getWaypointText(entry, 1);
        route.makeWaypoint(entry);
    }
    return 0;
}
