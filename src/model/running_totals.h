#pragma once

#include "waypoint.h"
#include "waypoint_array.h"

namespace keelmark {

// The sums of a route's legs in base units, taken one leg at a time in leg
// order: the totals and the passage plan add exactly the same floats, so the
// plan's last running figures are the totals to the last bit.
class RunningTotals {
public:
    void add(const TWaypoint& leg);
    // The totals of the legs added so far, as the route's own totals would be.
    RouteTotals totals(const DisplayUnits& units) const;

    float distanceRun() const { return run_; }         // every leg, negative ones too
    float timedDistance() const { return timedDistance_; }  // the legs the speed is weighed by
    float hoursRun() const { return hours_; }          // the time of those legs
    bool timed() const { return timed_; }               // false once a leg with a distance has no speed

private:
    float run_ = 0.0f;
    float timedDistance_ = 0.0f;
    float hours_ = 0.0f;
    bool timed_ = true;
};

}  // namespace keelmark
