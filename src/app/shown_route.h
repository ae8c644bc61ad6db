#pragma once

#include <functional>

namespace keelmark {

class TWaypointArray;

// Where a view of the route finds what it shows when a change is announced.
// Asked every time, because opening a file replaces the route object itself.
struct ShownRoute {
    std::function<const TWaypointArray*()> waypoints;  // nullptr shows nothing
    std::function<bool()> showSpeed;                   // the lines' and totals' speed column
};

}  // namespace keelmark
