#pragma once

#include <cstdint>

#include "model/display_units.h"
#include "model/leg_arithmetic.h"
#include "model/waypoint.h"

namespace keelmark {

// The sums of a route's legs in base units, taken one leg at a time in leg
// order: the totals, their cache and the passage plan add exactly the same
// floats, so the plan's last running figures are the totals to the last bit.
class RunningTotals {
public:
    // Inline: the totals' cache adds a whole route again after a change at its start.
    void add(float distance, float speed)
    {
        run_ = run_ + distance;
        if (!(distance > 0.0f))
            return;
        ++legsNumbered_;
        if (!timed_)
            return;
        if (!(speed > 0.0f)) {
            timed_ = false;
            return;
        }
        hours_ = hours_ + distance / speed;
        timedDistance_ = timedDistance_ + distance;
        secondsRun_ += legSeconds(distance, speed);
    }
    void add(const TWaypoint& leg) { add(leg.distance, leg.speed); }
    // The totals of the legs added so far, as the route's own totals would be.
    RouteTotals totals(const DisplayUnits& units) const;

    float distanceRun() const { return run_; }              // every leg, negative ones too
    float timedDistance() const { return timedDistance_; }  // the legs the speed is weighed by
    float hoursRun() const { return hours_; }               // the time of those legs
    bool timed() const { return timed_; }                   // false once a leg with a distance has no speed
    // The exact time of the timed legs, never rounded on the way: shown
    // times rounded from it never drift from the legs'.
    double secondsRun() const { return secondsRun_; }
    // The legs with a distance: the lines the report numbers after the start.
    std::uint32_t legsNumbered() const { return legsNumbered_; }

private:
    float run_ = 0.0f;
    float timedDistance_ = 0.0f;
    float hours_ = 0.0f;
    bool timed_ = true;
    std::uint32_t legsNumbered_ = 0;
    double secondsRun_ = 0.0;
};

}  // namespace keelmark
