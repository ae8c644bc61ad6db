#pragma once

#include "model/waypoint_array.h"

namespace keelmark {

// Appends to `returnRoute` the route run backwards: it starts at the last
// waypoint, and each leg reverses a leg of the route with the heading turned
// half a circle. A leg of no distance (a second name for the place before it)
// keeps following the waypoint it belongs to.
void buildReturnRoute(const TWaypointArray& route, TWaypointArray& returnRoute);

// One step of the above, for the waypoint at `index` and the run of
// zero-distance legs that ends there. `next` counts down the route's waypoints
// still to reverse; `first` is true for the first leg appended in a step.
void addReturnLeg(const TWaypointArray& route, TWaypointArray& returnRoute, int& next, int index,
                  bool& first);

// The steps of a return route of a route of `count` waypoints: each call of
// addLeg(next, index, first) takes at least one waypoint off `next`.
template <class AddLeg>
void runReturnSteps(int count, AddLeg addLeg)
{
    int next = count - 1;
    while (next >= 0) {
        bool first = true;
        addLeg(next, next, first);
    }
}

}  // namespace keelmark
