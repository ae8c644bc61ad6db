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

enum Column : std::size_t {
    kLeg,
    kWaypoint,
    kHeading,
    kDistance,
    kSpeed,
    kLegTime,
    kDistanceRun,
    kTimeRun,
    kEta,
    kLatitude,
    kLongitude,
};

// Far beyond any passage, and far inside what the clock arithmetic can add.
constexpr std::int64_t kLongestEtaSeconds = std::int64_t{1} << 40;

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
    char* end = std::to_chars(room.data(), room.data() + room.size() - 3, time.hours).ptr;
    *end++ = ':';
    *end++ = static_cast<char>('0' + time.minutes / 10);
    *end++ = static_cast<char>('0' + time.minutes % 10);
    row.setLength(column, static_cast<std::size_t>(end - room.data()));
}

std::int64_t floorDivide(std::int64_t value, std::int64_t divisor)
{
    const std::int64_t quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

// Writes `digits` decimal digits of the value, with leading zeros.
void putDigits(char* text, std::size_t digits, unsigned value)
{
    for (std::size_t i = digits; i > 0; --i, value /= 10)
        text[i - 1] = static_cast<char>('0' + value % 10);
}

}  // namespace

PassagePlanTable::PassagePlanTable(const TWaypointArray& route, std::optional<Departure> departure,
                                   std::optional<GeoPosition> start)
    : route_(route), departure_(departure),
      hoursFactor_(hoursFactor(route.display().speedFactor, route.display().distanceFactor))
{
    // A route of no waypoints has no start to stand on either.
    if (start && route.count() > 0)
        positions_ = deadReckoning(route, *start);
}

bool PassagePlanTable::next(PlanRow& row)
{
    const std::size_t index = nextRow_;
    if (index >= rowCount())
        return false;
    ++nextRow_;
    row.clear();
    if (index == 0)
        fillHeader(row);
    else if (index <= route_.count())
        fillWaypoint(row, index - 1);
    else
        fillTotals(row);
    return true;
}

void PassagePlanTable::fillHeader(PlanRow& row) const
{
    const std::string distanceUnit = std::string(" (") + route_.distanceUnits() + ")";
    row.set(kLeg, "Leg");
    row.set(kWaypoint, "Waypoint");
    row.set(kHeading, "Heading");
    row.set(kDistance, "Distance" + distanceUnit);
    row.set(kSpeed, std::string("Speed (") + route_.speedUnits() + ")");
    row.set(kLegTime, "Leg time");
    row.set(kDistanceRun, "Distance run" + distanceUnit);
    row.set(kTimeRun, "Time run");
    row.set(kEta, "ETA");
    if (!positions_.empty()) {
        row.set(kLatitude, "Latitude");
        row.set(kLongitude, "Longitude");
    }
}

void PassagePlanTable::fillWaypoint(PlanRow& row, std::size_t index)
{
    const TWaypoint& waypoint = route_.waypointAt(static_cast<int>(index));
    putWhole(row, kLeg, index);
    row.set(kWaypoint, waypoint.name.view());
    // The start's own numbers are never shown, nor counted.
    if (index > 0) {
        sums_.add(waypoint);
        if (hasLegNumbers(waypoint))
            fillLeg(row, waypoint);
    }
    fillRunning(row);
    if (index < positions_.size() && positions_[index]) {
        row.set(kLatitude, coordinateText(positions_[index]->latitude, Axis::Latitude));
        row.set(kLongitude, coordinateText(positions_[index]->longitude, Axis::Longitude));
    }
}

// Heading, distance, speed and time of a leg, as its line shows them.
void PassagePlanTable::fillLeg(PlanRow& row, const TWaypoint& leg) const
{
    const DisplayUnits& units = route_.display();
    row.setLength(kHeading, route_.putHeading(numberRoom(row, kHeading), leg));
    row.setLength(kDistance, route_.putDistance(numberRoom(row, kDistance), leg));
    row.setLength(kSpeed, route_.putSpeed(numberRoom(row, kSpeed), leg));
    const float distance = leg.distance * units.distanceFactor;
    const float speed = leg.speed * units.speedFactor;
    if (const auto time = passageTime(distance, speed, hoursFactor_))
        putHoursAndMinutes(row, kLegTime, *time);
}

// The figures so far, the route's totals had it ended here: distance and time
// run, and the arrival when there is a departure.
void PassagePlanTable::fillRunning(PlanRow& row)
{
    const DisplayUnits& units = route_.display();
    const RouteTotals sofar = sums_.totals(units);
    row.setLength(kDistanceRun, putOneDecimal(numberRoom(row, kDistanceRun), sofar.distance));
    const bool notUnderWay = sums_.timed() && sums_.hoursRun() == 0.0f;
    const auto seconds =
        notUnderWay ? std::optional<std::int64_t>(0) : passageSeconds(sofar.distance, sofar.averageSpeed, hoursFactor_);
    if (!seconds)
        return;
    putHoursAndMinutes(row, kTimeRun, passageTimeOf(*seconds));
    if (departure_ && *seconds <= kLongestEtaSeconds) {
        const std::int64_t arrival = departure_->utcSeconds + *seconds;
        const int offset = departure_->zone->offsetAt(arrival);
        row.setLength(kEta, arrivals_.write(row.room(kEta).data(), arrival, offset));
    }
}

// The same figures as the totals line, speeds shown or not: the sums of every
// leg are the route's totals to the last bit.
void PassagePlanTable::fillTotals(PlanRow& row) const
{
    const DisplayUnits& units = route_.display();
    const RouteTotals totals = sums_.totals(units);
    row.set(kLeg, "Total");
    row.set(kDistance, oneDecimalText(totals.distance).view());
    const auto time = passageTime(totals.distance, totals.averageSpeed, hoursFactor_);
    if (!time)
        return;
    row.set(kSpeed, oneDecimalText(totals.averageSpeed).view());
    putHoursAndMinutes(row, kLegTime, *time);
}

std::size_t IsoMinuteWriter::write(char* text, std::int64_t utcSeconds, int offsetSeconds)
{
    using namespace std::chrono;
    const std::int64_t minutes = floorDivide(utcSeconds + offsetSeconds, 60);
    const std::int64_t day = floorDivide(minutes, 24 * 60);
    const std::int64_t minuteOfDay = minutes - day * 24 * 60;
    if (day != day_) {
        day_ = day;
        // The calendar's own range ends long before an int64 of days does.
        dateInRange_ = day >= -800000 && day <= 3000000;
        if (dateInRange_) {
            const year_month_day date{sys_days{days{day}}};
            const int year = static_cast<int>(date.year());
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
    const int offsetMinutes = std::abs(offsetSeconds) / 60;
    std::memcpy(text, date_, sizeof date_);
    text[10] = 'T';
    putDigits(text + 11, 2, static_cast<unsigned>(minuteOfDay / 60));
    text[13] = ':';
    putDigits(text + 14, 2, static_cast<unsigned>(minuteOfDay % 60));
    text[16] = offsetSeconds < 0 ? '-' : '+';
    putDigits(text + 17, 2, static_cast<unsigned>(offsetMinutes / 60));
    text[19] = ':';
    putDigits(text + 20, 2, static_cast<unsigned>(offsetMinutes % 60));
    return kLength;
}

std::string isoLocalMinute(std::int64_t utcSeconds, int offsetSeconds)
{
    char text[IsoMinuteWriter::kLength];
    return std::string(text, IsoMinuteWriter().write(text, utcSeconds, offsetSeconds));
}

}  // namespace keelmark
