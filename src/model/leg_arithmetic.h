#pragma once

#include <cmath>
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

// A time in seconds to the nearest second: the one rounding every shown time
// takes. Empty for a time that is negative, not a number or too long to count.
inline std::optional<std::int64_t> nearestSecond(double seconds)
{
    // A time a few ulps short of a whole minute is that minute: the float sums
    // behind it cannot tell the two apart.
    const double rounded = std::round(seconds);
    // Past this a count of seconds no longer fits a 64-bit integer.
    if (!(rounded >= 0.0) || rounded >= 9.0e18)
        return std::nullopt;
    return static_cast<std::int64_t>(rounded);
}

// The same for a time in hours.
inline std::optional<std::int64_t> wholeSeconds(double hours) { return nearestSecond(3600.0 * hours); }

// The time of one leg in base units, in seconds, worked out in double so that
// the sum of many stays exact to well under a second.
inline double legSeconds(float distance, float speed)
{
    return 3600.0 * static_cast<double>(distance) / static_cast<double>(speed);
}

// A time in seconds to the nearest minute, a half minute up; taken to the
// nearest second first, as every shown time is. Empty as nearestSecond is.
inline std::optional<std::int64_t> nearestMinutes(double seconds)
{
    const auto whole = nearestSecond(seconds);
    if (!whole)
        return std::nullopt;
    return (*whole + 30) / 60;
}

// Hours and minutes of a count of seconds, cut to the minute.
inline PassageTime passageTimeOf(std::int64_t seconds)
{
    return PassageTime{seconds / 3600, static_cast<int>(seconds / 60 % 60)};
}

// What turns a distance over a speed, both in display units, into hours: the
// same for every leg of a route, so a long table works it out once.
inline double hoursFactor(float speedFactor, float distanceFactor)
{
    return static_cast<double>(speedFactor) / static_cast<double>(distanceFactor);
}

// The time of a route in whole seconds, for clocks that run on from it.
// Empty when there is no time to show: no distance, no speed, or a time too
// long to count.
inline std::optional<std::int64_t> passageSeconds(float totalDistance, float averageSpeed, double hoursFactor)
{
    if (!(totalDistance > 0.0f) || !(averageSpeed > 0.0f))
        return std::nullopt;
    const double hours = (static_cast<double>(totalDistance) / static_cast<double>(averageSpeed)) * hoursFactor;
    return wholeSeconds(hours);
}

inline std::optional<std::int64_t> passageSeconds(float totalDistance, float averageSpeed, float speedFactor,
                                                  float distanceFactor)
{
    return passageSeconds(totalDistance, averageSpeed, hoursFactor(speedFactor, distanceFactor));
}

// Hours and minutes of a route: to the nearest second, then cut to the minute.
inline std::optional<PassageTime> passageTime(float totalDistance, float averageSpeed, double hoursFactor)
{
    const auto seconds = passageSeconds(totalDistance, averageSpeed, hoursFactor);
    if (!seconds)
        return std::nullopt;
    return passageTimeOf(*seconds);
}

inline std::optional<PassageTime> passageTime(float totalDistance, float averageSpeed, float speedFactor,
                                              float distanceFactor)
{
    return passageTime(totalDistance, averageSpeed, hoursFactor(speedFactor, distanceFactor));
}

}  // namespace keelmark
