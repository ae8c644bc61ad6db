#pragma once

#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <vector>

#include "app/route_window.h"
#include "model/waypoint_array.h"
#include "support/temp_folder.h"

namespace keelmark::test {

// The waypoint data file that holds route: four header lines with empty texts,
// then one line per waypoint in base units, each number written so that it
// reads back to the bit.
inline std::string waypointDataText(const TWaypointArray& route)
{
    std::string text = "0 0 0\n0 0 0  \n0 0 0  \n0 0 0  \n";
    const auto put = [&text](float value) {
        char digits[32];
        const auto written = std::to_chars(digits, digits + sizeof digits, value);
        text.append(digits, written.ptr);
        text += ' ';
    };
    for (std::size_t i = 0; i < route.count(); ++i) {
        const TWaypoint& waypoint = route.waypointAt(static_cast<int>(i));
        put(waypoint.heading);
        put(waypoint.distance);
        put(waypoint.speed);
        text += ' ';
        text += waypoint.name.view();
        text += '\n';
    }
    return text;
}

// Puts a route no one would type into the window as a waypoint data file
// brings one: through the window's own import, so the route stays unnamed and
// as changed as it was, the history starts afresh and every view is told. As
// with any such file, a waypoint of no distance comes in with no heading or
// speed either.
inline void importRoute(TRouteWindow& window, const TWaypointArray& route)
{
    const TempFolder folder;
    const std::string path = folder.file("route.WPD");
    writeWholeFile(path, waypointDataText(route));
    ASSERT_TRUE(window.ImportWaypoints(path));
    ASSERT_EQ(window.Route().count(), route.count()) << "every waypoint came in";
}

inline void importRoute(TRouteWindow& window, const std::vector<TWaypoint>& waypoints)
{
    TWaypointArray route;
    for (const TWaypoint& waypoint : waypoints)
        route.add(std::make_unique<TWaypoint>(waypoint));
    importRoute(window, route);
}

}  // namespace keelmark::test
