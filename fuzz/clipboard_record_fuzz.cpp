// Any program can put any block under the waypoint format; reading it must stay
// inside the block and always leave a terminated name.
#include <cstddef>
#include <cstdint>
#include <span>

#include "model/waypoint_array.h"
#include "persist/clipboard_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto block = std::as_bytes(std::span(data, size));
    const keelmark::TWaypoint waypoint = keelmark::readWaypointRecord(block);
    if (waypoint.name.field().back() != '\0' || waypoint.name.length() > keelmark::WaypointName::maxLength)
        __builtin_trap();

    // What was read is written back the same, and shows as a line like any leg.
    const keelmark::WaypointRecord record = keelmark::writeWaypointRecord(waypoint);
    const keelmark::TWaypoint again = keelmark::readWaypointRecord(record);
    if (again.name != waypoint.name)
        __builtin_trap();
    keelmark::TWaypointArray route;
    route.add(std::make_unique<keelmark::TWaypoint>(waypoint));
    route.add(std::make_unique<keelmark::TWaypoint>(waypoint));
    keelmark::LineBuffer line;
    route.getLine(line, 1, true);
    return 0;
}
