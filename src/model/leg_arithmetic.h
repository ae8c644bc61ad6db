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

// Hours and minutes of a route: to the nearest second, then cut to the
// minute. Empty when there is no time to show: no distance, no speed, or a
// time too long to count.
std::optional<PassageTime> passageTime(float totalDistance, float averageSpeed,
                                       float speedFactor, float distanceFactor);

// The same time in whole seconds, for clocks that run on from it.
std::optional<std::int64_t> passageSeconds(float totalDistance, float averageSpeed,
                                           float speedFactor, float distanceFactor);

// A time in hours to the nearest second: the one rounding every shown time
// takes. Empty for a time that is negative, not a number or too long to count.
std::optional<std::int64_t> wholeSeconds(double hours);

// Hours and minutes of a count of seconds, cut to the minute.
PassageTime passageTimeOf(std::int64_t seconds);

}  // namespace keelmark
