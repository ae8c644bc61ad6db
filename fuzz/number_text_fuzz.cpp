// Texts from files and the keyboard go through the number reader; what it reads,
// and any float a file can hold, must format without overrunning a buffer.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "model/number_text.h"
#include "model/waypoint_array.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::size_t consumed = 0;
    if (const auto value = keelmark::readNumber(text, &consumed)) {
        if (consumed == 0 || consumed > size)
            __builtin_trap();
        keelmark::oneDecimalText(*value);
        keelmark::wholeNumberText(*value);
        if (keelmark::fittedNumberText(*value, 5).length > 5)
            __builtin_trap();
    }

    // The first twelve bytes as a waypoint's three floats, the rest as its name.
    if (size >= 12) {
        float numbers[3];
        std::memcpy(numbers, data, sizeof numbers);
        keelmark::TWaypointArray route;
        route.add(std::make_unique<keelmark::TWaypoint>());
        route.add(std::make_unique<keelmark::TWaypoint>(numbers[0], numbers[1], numbers[2],
                                                        text.substr(12)));
        keelmark::LineBuffer line;
        route.getLine(line, 1, true);
        if (std::memchr(line, '\0', sizeof line) == nullptr)
            __builtin_trap();
        keelmark::TWaypointEntry entry;
        route.getWaypointText(entry, 1);
        route.makeWaypoint(entry);
    }
    return 0;
}
