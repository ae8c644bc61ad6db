#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include <vector>

#include "model/geo_position.h"
#include "model/running_totals.h"
#include "model/waypoint_array.h"

namespace keelmark {

// Leg, Waypoint, Heading, Distance, Speed, Leg time, Distance run, Time run, ETA.
inline constexpr std::size_t kPlanColumns = 9;
// Then Latitude and Longitude, when the route has a start fix.
inline constexpr std::size_t kMaxPlanColumns = kPlanColumns + 2;

// One row of the passage plan, its cells in the code page's 8-bit text. The
// cells live in the row itself, so a long route is tabled without allocating.
class PlanRow {
public:
    // Room for a waypoint's name and for any number the list writes.
    static constexpr std::size_t kCellCapacity = 72;
    static_assert(kCellCapacity >= WaypointName::maxLength && kCellCapacity >= kNumberCapacity);

    std::string_view cell(std::size_t column) const { return {cells_[column].text, cells_[column].length}; }
    // A cell of its own, for a caller that keeps it past the next row.
    std::string operator[](std::size_t column) const { return std::string(cell(column)); }
    std::array<std::string_view, kMaxPlanColumns> cells() const
    {
        std::array<std::string_view, kMaxPlanColumns> views;
        for (std::size_t i = 0; i < kMaxPlanColumns; ++i)
            views[i] = cell(i);
        return views;
    }

    void clear()
    {
        for (Cell& cell : cells_)
            cell.length = 0;
    }
    // A text longer than a cell is cut off; none of the plan's comes near it.
    void set(std::size_t column, std::string_view text)
    {
        setLength(column, text.size());
        std::memcpy(cells_[column].text, text.data(), cells_[column].length);
    }
    // For a text written in place: the cell's bytes, then how many of them it took.
    std::span<char, kCellCapacity> room(std::size_t column) { return cells_[column].text; }
    void setLength(std::size_t column, std::size_t length)
    {
        cells_[column].length = length < kCellCapacity ? length : kCellCapacity;
    }

private:
    struct Cell {
        char text[kCellCapacity];
        std::size_t length = 0;
    };
    std::array<Cell, kMaxPlanColumns> cells_{};
};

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

// Writes local times to the minute as isoLocalMinute gives them. The date is
// worked out again only when the day changes: the arrivals of a plan share
// one for several legs at a time.
class IsoMinuteWriter {
public:
    static constexpr std::size_t kLength = sizeof "0000-00-00T00:00+00:00" - 1;
    // Into room for kLength characters; gives the length, 0 outside the
    // years 0000 to 9999.
    std::size_t write(char* text, std::int64_t utcSeconds, int offsetSeconds);

private:
    static constexpr std::int64_t kNoDay = std::numeric_limits<std::int64_t>::min();
    std::int64_t day_ = kNoDay;  // the day of date_, counted from 1970-01-01
    bool dateInRange_ = false;
    char date_[10] = {};
};

// The route as a table in its display units, one row at a time: the header,
// one row per waypoint and the totals row. With a departure every timed row
// tells its arrival, in real elapsed time; with a start fix every waypoint its
// position by dead reckoning, empty where it cannot be worked out.
class PassagePlanTable {
public:
    PassagePlanTable(const TWaypointArray& route, std::optional<Departure> departure,
                     std::optional<GeoPosition> start = std::nullopt);

    std::size_t rowCount() const { return route_.count() + 2; }
    std::size_t columnCount() const { return positions_.empty() ? kPlanColumns : kMaxPlanColumns; }
    // Refills the row with the next one; false once every row has been given.
    bool next(PlanRow& row);

private:
    void fillHeader(PlanRow& row) const;
    void fillWaypoint(PlanRow& row, std::size_t index);
    void fillLeg(PlanRow& row, const TWaypoint& leg) const;
    void fillRunning(PlanRow& row);
    void fillTotals(PlanRow& row) const;

    const TWaypointArray& route_;
    std::optional<Departure> departure_;
    double hoursFactor_;
    RunningTotals sums_;
    IsoMinuteWriter arrivals_;
    std::vector<std::optional<GeoPosition>> positions_;  // empty without a start fix
    std::size_t nextRow_ = 0;
};

// Hands every row of the table to `row`, as a const PlanRow&. The row is
// refilled in place, so a long route needs no table in memory.
template <typename RowVisitor>
void passagePlanRows(const TWaypointArray& route, std::optional<Departure> departure, RowVisitor&& row,
                     std::optional<GeoPosition> start = std::nullopt)
{
    PassagePlanTable table(route, departure, start);
    PlanRow cells;
    while (table.next(cells))
        row(std::as_const(cells));
}

// A local time to the minute, ISO 8601 with the offset: 2026-06-14T09:45+01:00.
// Empty outside the years 0000 to 9999.
std::string isoLocalMinute(std::int64_t utcSeconds, int offsetSeconds);

}  // namespace keelmark
