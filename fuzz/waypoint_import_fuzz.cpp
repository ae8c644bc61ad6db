// Waypoint data files are text from anywhere. Whatever they hold, the import
// reads them as far as they go without passing a field; it reads the same
// texts, the same waypoints and stops at the same line as a reader written
// from the format; and the route file written for it holds, to a reader of
// that format, every text and every waypoint bit for bit.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "persist/route_file.h"
#include "persist/waypoint_import.h"
#include "reference_route_file.h"
#include "reference_waypoint_data.h"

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
    const keelmark::ImportedRoute imported = keelmark::readWaypointData(text);
    check(imported.waypoints && imported.waypoints->count() <= keelmark::TWaypointArray::kMaxWaypoints);

    const reference::WaypointData expected = reference::WaypointDataReader(text).read();
    check(imported.chartUsed.view() == expected.chart);
    check(imported.startLocation.view() == expected.start);
    check(imported.endLocation.view() == expected.end);
    check(imported.stoppedAtLine == expected.stoppedAtLine);
    check(imported.waypoints->count() == expected.waypoints.size());
    for (std::size_t i = 0; i < expected.waypoints.size(); ++i) {
        const keelmark::TWaypoint& got = imported.waypoints->waypointAt(static_cast<int>(i));
        const reference::DataWaypoint& want = expected.waypoints[i];
        check(reference::sameValue(got.heading, want.heading));
        check(reference::sameValue(got.distance, want.distance));
        check(reference::sameValue(got.speed, want.speed));
        check(got.name.view() == want.name);
    }
    check(imported.empty()
          == (expected.waypoints.empty() && expected.chart.empty() && expected.start.empty() && expected.end.empty()));

    keelmark::TRoute description;
    description.chartUsed = imported.chartUsed.view();
    description.startLocation = imported.startLocation.view();
    description.endLocation = imported.endLocation.view();
    const std::string file = keelmark::encodeRouteFile(description, *imported.waypoints);
    const auto written = reference::RouteFileReader(file).read();
    check(written.has_value());
    check(written->chartUsed == imported.chartUsed.view());
    check(written->startLocation == imported.startLocation.view());
    check(written->endLocation == imported.endLocation.view());
    check(written->waypoints.size() == imported.waypoints->count());
    for (std::size_t i = 0; i < written->waypoints.size(); ++i) {
        const keelmark::TWaypoint& got = imported.waypoints->waypointAt(static_cast<int>(i));
        const reference::Waypoint& put = written->waypoints[i];
        check(put.heading == std::bit_cast<std::uint32_t>(got.heading));
        check(put.distance == std::bit_cast<std::uint32_t>(got.distance));
        check(put.speed == std::bit_cast<std::uint32_t>(got.speed));
        check(put.name == got.name.view());
    }
    return 0;
}
