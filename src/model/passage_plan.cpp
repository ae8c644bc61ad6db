/*
 * Writes a route as a table, one row at a time, into a PlanRow the caller supplies: a header, a
 * row for each waypoint and a row of totals. The constructor settles the list of columns, and
 * header, fillWaypoint and fillTotals all walk that list, so a cell's index means the same column
 * in each. Positions are reckoned from the start on demand and kept in positions_, which
 * routeChangedFrom must cut back when a leg changes. Arrival times go through a writer that keeps
 * the last date it worked out.
 */
#include "model/passage_plan.h"

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "model/dead_reckoning.h"
#include "model/leg_arithmetic.h"
#include "model/number_text.h"
#include "model/position_text.h"

namespace keelmark {
namespace {

// Far beyond any passage, and far inside what the clock arithmetic can add.
constexpr std::int64_t kLongestEtaSeconds = std::int64_t{1} << 40;

constexpr char kDegreeSign = '\xB0';

// A cell is wider than any number: numbers are written straight into it.
NumberRoom numberRoom(PlanRow& row, std::size_t column) { return row.room(column).first<kNumberCapacity>(); }

template <typename Integer>
void putWhole(PlanRow& row, std::size_t column, Integer value)
{
    const std::span<char, PlanRow::kCellCapacity> room = row.room(column);
    const char* end = std::to_chars(room.data(), room.data() + room.size(), value).ptr;
    row.setLength(column, static_cast<std::size_t>(end - room.data()));
}

// h:mm, as the totals line counts a passage time.
void putHoursAndMinutes(PlanRow& row, std::size_t column, const PassageTime& time)
{
    const std::span<char, PlanRow::kCellCapacity> room = row.room(column);
    // Three characters are held back for the colon and the two minute digits. Hours are not padded
    // or wrapped at a day: 125 minutes reads 2:05, and 1500 reads 25:00.
    char* end = std::to_chars(room.data(), room.data() + room.size() - 3, time.hours).ptr;
    *end++ = ':';
    *end++ = static_cast<char>('0' + time.minutes / 10);
    *end++ = static_cast<char>('0' + time.minutes % 10);
    row.setLength(column, static_cast<std::size_t>(end - room.data()));
}

void putMinutes(PlanRow& row, std::size_t column, std::int64_t minutes)
{
    putHoursAndMinutes(row, column, PassageTime{minutes / 60, static_cast<int>(minutes % 60)});
}

std::int64_t floorDivide(std::int64_t value, std::int64_t divisor)
{
    // Integer division cuts toward zero, which would put times before 1970 in the wrong minute or
    // day: -1 / 60 is 0, but the floor is -1. The correction holds for a positive divisor.
    const std::int64_t quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

// Writes `digits` decimal digits of the value, with leading zeros.
void putDigits(char* text, std::size_t digits, unsigned value)
{
    // Filled from the right, so a short value gets its zeros in front (5 in two digits is 05) and
    // digits beyond the room are dropped.
    for (std::size_t i = digits; i > 0; --i, value /= 10)
        text[i - 1] = static_cast<char>('0' + value % 10);
}

constexpr std::size_t kOffsetLength = sizeof "+00:00" - 1;

std::size_t putOffset(char* text, int offsetSeconds)
{
    // The sign is written apart from the digits, so the division works on the size alone: -12600
    // seconds is 210 minutes, written -03:30. Odd seconds are cut off.
    const int offsetMinutes = std::abs(offsetSeconds) / 60;
    text[0] = offsetSeconds < 0 ? '-' : '+';
    putDigits(text + 1, 2, static_cast<unsigned>(offsetMinutes / 60));
    text[3] = ':';
    putDigits(text + 4, 2, static_cast<unsigned>(offsetMinutes % 60));
    return kOffsetLength;
}

bool isMagnetic(const DisplayUnits& units) { return units.headingLabel.view() == "M"; }

}  // namespace

// The order and count matter to readLegRows, which takes a plan row apart by position: eleven
// columns, or twelve with the true heading beside a magnetic one, and two more of each with
// positions. It tells the two layouts apart by whether the count is even, so adding or removing a
// single column here would make it read the wrong cells.
std::vector<PlanColumn> planColumns(const DisplayUnits& units, bool withPositions)
{
    std::vector<PlanColumn> columns = {PlanColumn::Number, PlanColumn::Waypoint, PlanColumn::Heading};
    if (isMagnetic(units))
        columns.push_back(PlanColumn::TrueHeading);
    for (PlanColumn column : {PlanColumn::Distance, PlanColumn::Speed, PlanColumn::LegTime, PlanColumn::DistanceRun,
                              PlanColumn::DistanceToGo, PlanColumn::TimeRun, PlanColumn::Eta, PlanColumn::UtcOffset})
        columns.push_back(column);
    if (withPositions) {
        columns.push_back(PlanColumn::Latitude);
        columns.push_back(PlanColumn::Longitude);
    }
    return columns;
}

bool isTextColumn(PlanColumn column) { return column == PlanColumn::Waypoint; }

PassagePlan::PassagePlan(const TWaypointArray& route, std::optional<Departure> departure,
                         std::optional<GeoPosition> start)
    : route_(route), departure_(departure), columns_(planColumns(route.display(), start.has_value())),
      hoursFactor_(hoursFactor(route.display().speedFactor, route.display().distanceFactor)), start_(start)
{}

// Forgets the positions from this waypoint on. Those before it stay, since a position depends only
// on the start and the legs up to it.
void PassagePlan::routeChangedFrom(std::size_t index) const
{
    // Without this test a larger index would lengthen the list with empty entries, which
    // positionOf would take for legs that cannot be placed.
    if (index < positions_.size())
        positions_.resize(index);
}

std::optional<GeoPosition> PassagePlan::positionOf(std::size_t index) const
{
    if (!start_ || index >= route_.count())
        return std::nullopt;
    // Goes on from the last position known: with three kept, asking for index 5 reckons 3, 4 and
    // 5. Index 0 is the start itself, whatever numbers its waypoint carries.
    while (positions_.size() <= index) {
        const std::size_t next = positions_.size();
        if (next == 0)
            positions_.push_back(start_);
        else if (!positions_.back())
            positions_.push_back(std::nullopt);  // a leg that cannot be placed leaves every later one unplaced
        else
            positions_.push_back(reckonLeg(*positions_.back(), route_.waypointAt(static_cast<int>(next))));
    }
    return positions_[index];
}

void PassagePlan::header(PlanRow& row) const
{
    const std::string distance = std::string(" (") + route_.distanceUnits() + ")";
    const std::string time = " (h:mm)";
    const std::string degrees = std::string(" (") + kDegreeSign;
    row.clear(columns_.size());
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        switch (columns_[i]) {
        case PlanColumn::Number: row.set(i, "No."); break;
        case PlanColumn::Waypoint: row.set(i, "Waypoint"); break;
        case PlanColumn::Heading:
            row.set(i, "Heading" + degrees + std::string(route_.display().headingLabel.view()) + ")");
            break;
        case PlanColumn::TrueHeading: row.set(i, "Heading" + degrees + "T)"); break;
        case PlanColumn::Distance: row.set(i, "Distance" + distance); break;
        case PlanColumn::Speed: row.set(i, std::string("Speed (") + route_.speedUnits() + ")"); break;
        case PlanColumn::LegTime: row.set(i, "Leg time" + time); break;
        case PlanColumn::DistanceRun: row.set(i, "Distance run" + distance); break;
        case PlanColumn::DistanceToGo: row.set(i, "Distance to go" + distance); break;
        case PlanColumn::TimeRun: row.set(i, "Time run" + time); break;
        case PlanColumn::Eta: row.set(i, "ETA"); break;
        case PlanColumn::UtcOffset: row.set(i, "UTC offset"); break;
        case PlanColumn::Latitude: row.set(i, "Latitude"); break;
        case PlanColumn::Longitude: row.set(i, "Longitude"); break;
        }
    }
}

// Rows run from 0 to the waypoint count, the last being the totals; any index past that gives a
// row with nothing filled in. The row is cleared first because the fills below skip cells that
// have nothing to show.
void PassagePlan::row(PlanRow& row, std::size_t index) const
{
    row.clear(columns_.size());
    if (index < route_.count())
        fillWaypoint(row, index);
    else if (index == route_.count())
        fillTotals(row);
}

void PassagePlan::fillWaypoint(PlanRow& row, std::size_t index) const
{
    const TWaypoint& waypoint = route_.waypointAt(static_cast<int>(index));
    const DisplayUnits& units = route_.display();
    const RunningTotals sofar = route_.runningTotalsAt(index);
    // Taking the last index is sound here because row calls this only for an index below the
    // count, so the route is not empty.
    const RunningTotals whole = route_.runningTotalsAt(route_.count() - 1);
    // The start's own numbers are never shown, nor counted.
    const bool leg = index > 0 && hasLegNumbers(waypoint);
    // A later waypoint without leg numbers gets no number of its own, which readLegRows takes as a
    // second name at the place before.
    const bool numbered = index == 0 || leg;
    // The time divides by the speed, so a leg with a speed of zero, or one that is not a number,
    // has no time.
    const bool timedLeg = leg && waypoint.speed > 0.0f;
    const auto legMinutes = timedLeg ? nearestMinutes(legSeconds(waypoint.distance, waypoint.speed)) : std::nullopt;
    const auto minutesRun = sofar.timed() ? nearestMinutes(sofar.secondsRun()) : std::nullopt;
    std::optional<std::int64_t> arrival;
    // The arrival is counted from the rounded minutes, so it agrees with the time run in the same
    // row: 3629 seconds shows as 1:00 and arrives 3600 seconds after departure. The limit is
    // tested before the sum, to keep the addition from overflowing.
    if (departure_ && minutesRun && *minutesRun * 60 <= kLongestEtaSeconds)
        arrival = departure_->utcSeconds + *minutesRun * 60;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        switch (columns_[i]) {
        case PlanColumn::Number:
            // The sum is made in 64 bits, so adding one cannot wrap a narrower count.
            if (numbered)
                putWhole(row, i, std::uint64_t{1} + sofar.legsNumbered());
            break;
        case PlanColumn::Waypoint: row.set(i, waypoint.name.view()); break;
        case PlanColumn::Heading:
            if (leg)
                row.setLength(i, route_.putHeading(numberRoom(row, i), waypoint));
            break;
        case PlanColumn::TrueHeading:
            if (leg)
                row.setLength(i, route_.putTrueHeading(numberRoom(row, i), waypoint));
            break;
        case PlanColumn::Distance:
            if (leg)
                row.setLength(i, route_.putDistance(numberRoom(row, i), waypoint));
            break;
        case PlanColumn::Speed:
            if (leg)
                row.setLength(i, route_.putSpeedOneDecimal(numberRoom(row, i), waypoint));
            break;
        case PlanColumn::LegTime:
            if (legMinutes)
                putMinutes(row, i, *legMinutes);
            break;
        case PlanColumn::DistanceRun:
            row.setLength(i, putOneDecimal(numberRoom(row, i), units.distanceFactor * sofar.distanceRun()));
            break;
        case PlanColumn::DistanceToGo:
            // On the last waypoint both totals come from the same index, so nothing is left to go.
            row.setLength(i, putOneDecimal(numberRoom(row, i),
                                           units.distanceFactor * (whole.distanceRun() - sofar.distanceRun())));
            break;
        case PlanColumn::TimeRun:
            if (minutesRun)
                putMinutes(row, i, *minutesRun);
            break;
        case PlanColumn::Eta:
            // The zone is asked for its offset at the arrival, not at the departure, so a clock
            // change during the passage shows in this cell and in the offset beside it. The writer
            // gives length 0 for a date it cannot show, which leaves the cell empty.
            if (arrival)
                row.setLength(i, arrivals_.write(row.room(i).data(), *arrival, departure_->zone->offsetAt(*arrival)));
            break;
        case PlanColumn::UtcOffset:
            if (arrival)
                row.setLength(i, putOffset(row.room(i).data(), departure_->zone->offsetAt(*arrival)));
            break;
        case PlanColumn::Latitude:
            // The latitude cell has the position reckoned; the longitude cell then finds it
            // already kept.
            if (const auto position = positionOf(index))
                row.set(i, coordinateText(position->latitude, Axis::Latitude));
            break;
        case PlanColumn::Longitude:
            if (const auto position = positionOf(index))
                row.set(i, coordinateText(position->longitude, Axis::Longitude));
            break;
        }
    }
}

// The same figures as the totals line, speeds shown or not: the sums of every
// leg are the route's totals to the last bit. The time is the totals line's,
// cut to the minute, where the time run rounds: the two may part by a minute.
void PassagePlan::fillTotals(PlanRow& row) const
{
    const RouteTotals totals = route_.totals();
    // The totals are already in display units, unlike the running totals, which fillWaypoint
    // scales by the distance factor. A route of 3599 seconds reads 0:59 here, while its time run
    // rounds to 1:00. Without a distance or a speed the result is empty, and both the speed and
    // the time cells stay blank.
    const auto time = passageTime(totals.distance, totals.averageSpeed, hoursFactor_);
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        switch (columns_[i]) {
        case PlanColumn::Number: row.set(i, "Total"); break;
        case PlanColumn::Distance: row.set(i, oneDecimalText(totals.distance).view()); break;
        case PlanColumn::Speed:
            if (time)
                row.set(i, oneDecimalText(totals.averageSpeed).view());
            break;
        case PlanColumn::LegTime:
            if (time)
                putHoursAndMinutes(row, i, *time);
            break;
        default: break;
        }
    }
}

// Writes year, month, day, hour and minute without a terminator, so the caller needs room for
// kLength characters and must use the length returned.
std::size_t LocalMinuteWriter::write(char* text, std::int64_t utcSeconds, int offsetSeconds)
{
    using namespace std::chrono;
    // The offset is added before the split into days, so the date is the local one: 0 seconds UTC
    // at -3600 is minute -60, hence day -1 and minute 1380, or 23:00 on 31 December 1969.
    const std::int64_t minutes = floorDivide(utcSeconds + offsetSeconds, 60);
    const std::int64_t day = floorDivide(minutes, 24 * 60);
    const std::int64_t minuteOfDay = minutes - day * 24 * 60;
    // Times on the same local day reuse the digits in date_, so a table of many arrivals seldom
    // goes through the calendar.
    if (day != day_) {
        day_ = day;
        // The calendar's own range ends long before an int64 of days does.
        dateInRange_ = day >= -800000 && day <= 3000000;
        if (dateInRange_) {
            const year_month_day date{sys_days{days{day}}};
            const int year = static_cast<int>(date.year());
            // The range of days above still reaches from about year -220 to 10183; this narrows it
            // to years of four digits. Digits written for a year outside it are not copied out,
            // because the flag is tested first.
            dateInRange_ = year >= 0 && year <= 9999;
            putDigits(date_, 4, static_cast<unsigned>(year));
            date_[4] = '-';
            putDigits(date_ + 5, 2, static_cast<unsigned>(date.month()));
            date_[7] = '-';
            putDigits(date_ + 8, 2, static_cast<unsigned>(date.day()));
        }
    }
    if (!dateInRange_)
        return 0;
    std::memcpy(text, date_, sizeof date_);
    text[10] = ' ';
    putDigits(text + 11, 2, static_cast<unsigned>(minuteOfDay / 60));
    text[13] = ':';
    putDigits(text + 14, 2, static_cast<unsigned>(minuteOfDay % 60));
    return kLength;
}

std::string localMinuteText(std::int64_t utcSeconds, int offsetSeconds)
{
    char text[LocalMinuteWriter::kLength];
    // A time outside those years has length 0 and gives an empty string.
    return std::string(text, LocalMinuteWriter().write(text, utcSeconds, offsetSeconds));
}

std::string utcOffsetText(int offsetSeconds)
{
    char text[kOffsetLength];
    return std::string(text, putOffset(text, offsetSeconds));
}

}  // namespace keelmark
