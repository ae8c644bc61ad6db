#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "waypoint_array.h"

namespace keelmark {

// Leg, Waypoint, Heading, Distance, Speed, Leg time, Distance run, Time run, ETA.
inline constexpr std::size_t kPlanColumns = 9;

// One row of the passage plan, its cells in the code page's 8-bit text.
using PlanRow = std::array<std::string, kPlanColumns>;

// The zone a departure time is given in.
class DepartureZone {
public:
    virtual ~DepartureZone() = default;
    // Seconds east of UTC in force at an instant, counted in seconds from
    // 1970-01-01T00:00Z.
    virtual int offsetAt(std::int64_t utcSeconds) const = 0;
};

struct Departure {
    std::int64_t utcSeconds = 0;
    const DepartureZone* zone = nullptr;  // never null
};

// The route as a table in its display units: the header, one row per
// waypoint and the totals row, each handed to `row` in turn. The row is
// refilled in place, so a long route needs no table in memory. With a
// departure every timed row tells its arrival, in real elapsed time.
void passagePlanRows(const TWaypointArray& route, std::optional<Departure> departure,
                     const std::function<void(const PlanRow&)>& row);

// A local time to the minute, ISO 8601 with the offset: 2026-06-14T09:45+01:00.
// Empty outside the years 0000 to 9999.
std::string isoLocalMinute(std::int64_t utcSeconds, int offsetSeconds);

}  // namespace keelmark
