#pragma once

#include <functional>

#include "model/waypoint_array.h"

namespace keelmark {

// One step of the return route, for the waypoint at `index` and the run of
// zero-distance legs that ends there. `next` counts down the route's waypoints
// still to reverse; `first` is true for the first leg appended in a step.
void addReturnLeg(const TWaypointArray& route, TWaypointArray& returnRoute, int& next, int index, bool& first);

// The steps of a return route; each takes at least one waypoint off `next`.
using ReturnStep = std::function<void(int& next, int index, bool& first)>;

// Appends to `returnRoute` the route run backwards: it starts at the last
// waypoint, and each leg reverses a leg of the route with the heading turned
// half a circle. A leg of no distance (a second name for the place before it)
// keeps following the waypoint it belongs to. Each step is addReturnLeg's,
// or `step`'s when given.
void buildReturnRoute(const TWaypointArray& route, TWaypointArray& returnRoute, const ReturnStep& step = {});

}  // namespace keelmark
