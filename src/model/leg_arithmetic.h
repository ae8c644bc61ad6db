#pragma once

#include <cstdint>
#include <optional>

namespace keelmark {

inline constexpr float kKilometresPerMile = 1.609f;
inline constexpr float kNauticalMilesPerMile = 0.8684f;
inline constexpr float kMetresPerSecondPerMph = 0.4469f;
inline constexpr float kFullCircle = 360.0f;

// A heading typed by the user, less the variation, brought into [0, 360).
// A value that is not finite (only a damaged input can make one) becomes 0;
// zero is always +0.0.
float normalizeHeading(float heading);

// The heading shown for a stored true heading: variation added, brought into
// [0, 360) like an entered one. May show as 360 when it rounds up.
float displayHeading(float storedHeading, float variation);

struct PassageTime {
    std::int64_t hours = 0;
    int minutes = 0;
};

// Hours and minutes of a route: the time to the nearest second, then
// truncated to the minute (1.999 hours is 1 h 59 min). Empty when there is no
// time to show: no distance, no speed, or a time too long to count.
std::optional<PassageTime> passageTime(float totalDistance, float averageSpeed,
                                       float speedFactor, float distanceFactor);

}  // namespace keelmark
