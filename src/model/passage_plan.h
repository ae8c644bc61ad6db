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

// What a column of the passage plan tells, in the order the plan shows them.
enum class PlanColumn {
    Number,        // the report's number for the line; none where the report leaves it unnumbered
    Waypoint,      // the waypoint's name
    Heading,       // as the list shows it
    TrueHeading,   // beside a Magnetic heading only
    Distance,      // of the leg
    Speed,         // of the leg, one decimal
    LegTime,       // h:mm, to the nearest minute
    DistanceRun,   // from the start
    DistanceToGo,  // to the end
    TimeRun,       // h:mm, the exact sum to the nearest minute
    Eta,           // local date and time in the departure's zone
    UtcOffset,     // of that local time
    Latitude,      // by dead reckoning from the start fix, with one only
    Longitude,
};

// The columns of a route's plan in its display state, with the position's
// pair last when the route has a start fix.
std::vector<PlanColumn> planColumns(const DisplayUnits& units, bool withPositions = false);
// A column of words rather than figures: figures are set right, and a word
// is what a spreadsheet could take for a formula.
bool isTextColumn(PlanColumn column);

// One row of the passage plan, its cells in the code page's 8-bit text. The
// cells live in the row itself, so a long route is tabled without allocating.
class PlanRow {
public:
    // Room for a waypoint's name and for any number the list writes.
    static constexpr std::size_t kCellCapacity = 72;
    static_assert(kCellCapacity >= WaypointName::maxLength + 1 && kCellCapacity >= kNumberCapacity);
    // Room for every column there is, and a few more to come.
    static constexpr std::size_t kMaxCells = 16;

    std::size_t size() const { return size_; }
    std::string_view cell(std::size_t column) const { return {cells_[column].text, cells_[column].length}; }
    // A cell of its own, for a caller that keeps it past the next row.
    std::string operator[](std::size_t column) const { return std::string(cell(column)); }
    std::vector<std::string_view> cells() const
    {
        std::vector<std::string_view> views(size_);
        for (std::size_t i = 0; i < size_; ++i)
            views[i] = cell(i);
        return views;
    }

    // Empty cells, as many as the plan has columns.
    void clear(std::size_t size)
    {
        size_ = size < kMaxCells ? size : kMaxCells;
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
    std::array<Cell, kMaxCells> cells_{};
    std::size_t size_ = 0;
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

// Writes local times to the minute as localMinuteText gives them. The date is
// worked out again only when the day changes: the arrivals of a plan share
// one for several legs at a time.
class LocalMinuteWriter {
public:
    static constexpr std::size_t kLength = sizeof "0000-00-00 00:00" - 1;
    // Into room for kLength characters; gives the length, 0 outside the
    // years 0000 to 9999.
    std::size_t write(char* text, std::int64_t utcSeconds, int offsetSeconds);

private:
    static constexpr std::int64_t kNoDay = std::numeric_limits<std::int64_t>::min();
    std::int64_t day_ = kNoDay;  // the day of date_, counted from 1970-01-01
    bool dateInRange_ = false;
    char date_[10] = {};
};

// The route as a table in its display units: the header, one row per
// waypoint and the totals row. Any row is worked out when it is asked for,
// from the running sums the route keeps for its totals, so a view of a long
// route pays only for the rows it shows. With a departure every timed row
// tells its arrival, in real elapsed time; with a start fix every waypoint
// its position by dead reckoning, empty where it cannot be worked out.
class PassagePlan {
public:
    PassagePlan(const TWaypointArray& route, std::optional<Departure> departure,
                std::optional<GeoPosition> start = std::nullopt);

    const std::vector<PlanColumn>& columns() const { return columns_; }
    // The waypoints' rows and the totals row after them.
    std::size_t rowCount() const { return route_.count() + 1; }
    bool isTotalsRow(std::size_t index) const { return index == route_.count(); }

    void header(PlanRow& row) const;
    // Row index: the waypoint at index, or the totals.
    void row(PlanRow& row, std::size_t index) const;
    // The legs from index on are not those the positions were reckoned on.
    void routeChangedFrom(std::size_t index) const;

private:
    // Each position follows from the one before: they are reckoned as far as
    // a row asks, and kept.
    std::optional<GeoPosition> positionOf(std::size_t index) const;

    void fillWaypoint(PlanRow& row, std::size_t index) const;
    void fillTotals(PlanRow& row) const;

    const TWaypointArray& route_;
    std::optional<Departure> departure_;
    std::vector<PlanColumn> columns_;
    double hoursFactor_;
    mutable LocalMinuteWriter arrivals_;
    std::optional<GeoPosition> start_;
    mutable std::vector<std::optional<GeoPosition>> positions_;  // of waypoints 0 on, as far as reckoned
};

// Hands the header and then every row of the plan to `row`, as a const
// PlanRow&. The row is refilled in place, so a long route needs no table in memory.
template <typename RowVisitor>
void passagePlanRows(const TWaypointArray& route, std::optional<Departure> departure, RowVisitor&& row,
                     std::optional<GeoPosition> start = std::nullopt)
{
    const PassagePlan plan(route, departure, start);
    PlanRow cells;
    plan.header(cells);
    row(std::as_const(cells));
    for (std::size_t i = 0; i < plan.rowCount(); ++i) {
        plan.row(cells, i);
        row(std::as_const(cells));
    }
}

// A local time to the minute as spreadsheets read a date and time:
// 2026-06-14 09:45. Empty outside the years 0000 to 9999.
std::string localMinuteText(std::int64_t utcSeconds, int offsetSeconds);
// An offset from UTC as ISO 8601 writes it: +01:00, -03:30.
std::string utcOffsetText(int offsetSeconds);

}  // namespace keelmark
