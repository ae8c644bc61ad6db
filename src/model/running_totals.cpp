#include "running_totals.h"

namespace keelmark {

void RunningTotals::add(const TWaypoint& leg)
{
    run_ = run_ + leg.distance;
    if (!timed_ || !(leg.distance > 0.0f))
        return;
    if (!(leg.speed > 0.0f)) {
        timed_ = false;
        return;
    }
    hours_ = hours_ + leg.distance / leg.speed;
    timedDistance_ = timedDistance_ + leg.distance;
}

RouteTotals RunningTotals::totals(const DisplayUnits& units) const
{
    const float speed = timed_ && hours_ > 0.0f ? units.speedFactor * (timedDistance_ / hours_) : 0.0f;
    return {units.distanceFactor * run_, speed};
}

}  // namespace keelmark
