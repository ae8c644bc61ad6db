// Waypoint data files are text from anywhere. Whatever they hold, the import
// reads them as far as they go without passing a field, and what it reads is
// a route that a route file can hold.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "persist/route_file.h"
#include "persist/waypoint_import.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const keelmark::ImportedRoute imported = keelmark::readWaypointData(text);
    if (!imported.waypoints || imported.waypoints->count() > keelmark::TWaypointArray::kMaxWaypoints)
        __builtin_trap();

    keelmark::TRoute description;
    description.chartUsed = imported.chartUsed.view();
    description.startLocation = imported.startLocation.view();
    description.endLocation = imported.endLocation.view();
    const std::string file = keelmark::encodeRouteFile(description, *imported.waypoints);
    const keelmark::RouteFileRead read = keelmark::decodeRouteFile(keelmark::bytesOf(file));
    if (!read || read.route.waypoints->count() != imported.waypoints->count())
        __builtin_trap();
    return 0;
}
