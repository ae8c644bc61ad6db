#include "model/totals_line.h"

#include "model/leg_arithmetic.h"
#include "model/number_text.h"
#include "model/waypoint_array.h"

namespace keelmark {

std::string totalsLine(const TWaypointArray& legs, bool showSpeed, const TotalsWording& wording)
{
    const RouteTotals totals = legs.totals();
    const float distance = totals.distance;
    const float speed = totals.averageSpeed;
    std::string line = wording.distance;
    line += oneDecimalText(distance).view();
    line += ' ';
    line += legs.distanceUnits();
    line += '.';
    // Written as !(x > 0) so that a NaN, which fails any comparison, ends the line here too.
    if (!showSpeed || !(speed > 0.0f) || !(distance > 0.0f))
        return line;
    const DisplayUnits& units = legs.display();
    // A time too long to count is left out with the speed, not printed wrong.
    const auto time = passageTime(distance, speed, units.speedFactor, units.distanceFactor);
    if (!time)
        return line;
    line += " in " + std::to_string(time->hours) + "h." + std::to_string(time->minutes) + "m. ";
    line += wording.speed;
    line += oneDecimalText(speed).view();
    line += ' ';
    line += legs.speedUnits();
    return line;
}

int firstLegWithoutSpeed(const TWaypointArray& legs)
{
    const int count = static_cast<int>(legs.count());
    // The running sums already know whether any leg stops the time: only then look for it.
    if (count < 2 || legs.runningTotalsAt(legs.count() - 1).timed())
        return -1;
    for (int i = 1; i < count; ++i) {
        const TWaypoint& leg = legs.waypointAt(i);
        // As the average speed counts them: a leg of no distance takes no time.
        if (leg.distance > 0.0f && !(leg.speed > 0.0f))
            return i;
    }
    return -1;
}

}  // namespace keelmark
