#include "leg_arithmetic.h"

#include <cmath>

namespace keelmark {

float normalizeHeading(float heading)
{
    if (!std::isfinite(heading))
        return 0.0f;
    // Stepping by 360 never ends once a float is too coarse to change by 360;
    // the remainder is exact, and the steps below then take at most one turn.
    if (std::fabs(heading) >= 2.0f * kFullCircle)
        heading = std::fmod(heading, kFullCircle);
    while (heading < 0.0f)
        heading = heading + kFullCircle;
    while (heading >= kFullCircle)
        heading = heading - kFullCircle;
    // A whole number of turns below zero leaves -0.0, which files and the
    // clipboard would carry as other bytes than 0.0.
    return heading == 0.0f ? 0.0f : heading;
}

float displayHeading(float storedHeading, float variation)
{
    // A variation of several turns must still show a heading on the compass;
    // a damaged number stays one, so that the line shows it as such.
    const float shown = storedHeading + variation;
    return std::isfinite(shown) ? normalizeHeading(shown) : shown;
}

std::optional<PassageTime> passageTime(float totalDistance, float averageSpeed,
                                       float speedFactor, float distanceFactor)
{
    const auto seconds = passageSeconds(totalDistance, averageSpeed, speedFactor, distanceFactor);
    if (!seconds)
        return std::nullopt;
    return passageTimeOf(*seconds);
}

std::optional<std::int64_t> passageSeconds(float totalDistance, float averageSpeed,
                                           float speedFactor, float distanceFactor)
{
    if (!(totalDistance > 0.0f) || !(averageSpeed > 0.0f))
        return std::nullopt;
    const double hours = (static_cast<double>(totalDistance) / static_cast<double>(averageSpeed))
        * (static_cast<double>(speedFactor) / static_cast<double>(distanceFactor));
    return wholeSeconds(hours);
}

std::optional<std::int64_t> wholeSeconds(double hours)
{
    // A time a few ulps short of a whole minute is that minute: the float sums
    // behind it cannot tell the two apart.
    const double seconds = std::round(3600.0 * hours);
    // Past this a count of seconds no longer fits a 64-bit integer.
    if (!(seconds >= 0.0) || seconds >= 9.0e18)
        return std::nullopt;
    return static_cast<std::int64_t>(seconds);
}

PassageTime passageTimeOf(std::int64_t seconds)
{
    return PassageTime{seconds / 3600, static_cast<int>(seconds / 60 % 60)};
}

}  // namespace keelmark
