/*
 * Scales the sums to display units, giving speed 0 when no time can be told.
 */
#include "model/running_totals.h"

namespace keelmark {

RouteTotals RunningTotals::totals(const DisplayUnits& units) const
{
    const float speed = timed_ && hours_ > 0.0f ? units.speedFactor * (timedDistance_ / hours_) : 0.0f;
    return {units.distanceFactor * run_, speed};
}

}  // namespace keelmark
