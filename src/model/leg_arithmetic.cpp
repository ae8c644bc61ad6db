#include "model/leg_arithmetic.h"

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

}  // namespace keelmark
