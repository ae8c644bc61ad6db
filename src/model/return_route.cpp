#include "model/return_route.h"

#include <memory>

#include "model/leg_arithmetic.h"

namespace keelmark {
namespace {

constexpr float kHalfCircle = kFullCircle / 2.0f;

void appendReversed(const TWaypointArray& route, TWaypointArray& returnRoute, int next, int index, bool first)
{
    auto reversed = std::make_unique<TWaypoint>();
    const bool hasLegAfter = static_cast<std::size_t>(next) + 1 < route.count();
    if (hasLegAfter) {
        const TWaypoint& legAfter = route.waypointAt(next + 1);
        if (first) {
            reversed->distance = legAfter.distance;
            reversed->speed = legAfter.speed;
        }
        reversed->heading = legAfter.heading + kHalfCircle;
        if (reversed->heading >= kFullCircle)
            reversed->heading = reversed->heading - kFullCircle;
    }
    reversed->name = route.waypointAt(index).name.view();
    // The return route has as many waypoints as the route, so it always fits.
    returnRoute.add(std::move(reversed));
}

}  // namespace

void addReturnLeg(const TWaypointArray& route, TWaypointArray& returnRoute, int& next, int index, bool& first)
{
    // The waypoints of a zero-distance run are reversed from the front of the
    // run: walk back to it instead of recursing once per leg, since an import
    // can bring a run tens of thousands long.
    int start = index;
    while (start > 0 && route.waypointAt(start).distance == 0.0f)
        --start;
    for (int i = start; i <= index; ++i) {
        appendReversed(route, returnRoute, next, i, first);
        first = false;
        --next;
    }
}

void buildReturnRoute(const TWaypointArray& route, TWaypointArray& returnRoute, const ReturnStep& step)
{
    int next = static_cast<int>(route.count()) - 1;
    while (next >= 0) {
        bool first = true;
        if (step)
            step(next, next, first);
        else
            addReturnLeg(route, returnRoute, next, next, first);
    }
}

}  // namespace keelmark
