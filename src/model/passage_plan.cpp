#include "passage_plan.h"

#include <chrono>
#include <cstdlib>

#include "leg_arithmetic.h"
#include "number_text.h"
#include "running_totals.h"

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
};

// Far beyond any passage, and far inside what the clock arithmetic can add.
constexpr std::int64_t kLongestEtaSeconds = std::int64_t{1} << 40;

std::string hoursAndMinutes(const PassageTime& time)
{
    std::string text = std::to_string(time.hours);
    text += ':';
    text += static_cast<char>('0' + time.minutes / 10);
    text += static_cast<char>('0' + time.minutes % 10);
    return text;
}

void fillHeader(PlanRow& row, const TWaypointArray& route)
{
    const std::string distanceUnit = std::string(" (") + route.distanceUnits() + ")";
    row[kLeg] = "Leg";
    row[kWaypoint] = "Waypoint";
    row[kHeading] = "Heading";
    row[kDistance] = "Distance" + distanceUnit;
    row[kSpeed] = std::string("Speed (") + route.speedUnits() + ")";
    row[kLegTime] = "Leg time";
    row[kDistanceRun] = "Distance run" + distanceUnit;
    row[kTimeRun] = "Time run";
    row[kEta] = "ETA";
}

void clear(PlanRow& row)
{
    for (std::string& cell : row)
        cell.clear();
}

// Heading, distance, speed and time of a leg, as its line shows them.
void fillLeg(PlanRow& row, const TWaypointArray& route, const TWaypoint& leg)
{
    const DisplayUnits& units = route.display();
    row[kHeading] = route.headingText(leg).view();
    row[kDistance] = route.distanceText(leg).view();
    row[kSpeed] = route.speedText(leg).view();
    const float distance = leg.distance * units.distanceFactor;
    const float speed = leg.speed * units.speedFactor;
    if (const auto time = passageTime(distance, speed, units.speedFactor, units.distanceFactor))
        row[kLegTime] = hoursAndMinutes(*time);
}

// The figures so far, the route's totals had it ended here: distance and time
// run, and the arrival when there is a departure.
void fillRunning(PlanRow& row, const RunningTotals& sums, const DisplayUnits& units,
                 const std::optional<Departure>& departure)
{
    const RouteTotals sofar = sums.totals(units);
    row[kDistanceRun] = oneDecimalText(sofar.distance).view();
    const bool notUnderWay = sums.timed() && sums.hoursRun() == 0.0f;
    const auto seconds = notUnderWay ? std::optional<std::int64_t>(0)
                                     : passageSeconds(sofar.distance, sofar.averageSpeed,
                                                      units.speedFactor, units.distanceFactor);
    if (!seconds)
        return;
    row[kTimeRun] = hoursAndMinutes(passageTimeOf(*seconds));
    if (departure && *seconds <= kLongestEtaSeconds) {
        const std::int64_t arrival = departure->utcSeconds + *seconds;
        row[kEta] = isoLocalMinute(arrival, departure->zone->offsetAt(arrival));
    }
}

// The same figures as the totals line, speeds shown or not.
void fillTotals(PlanRow& row, const TWaypointArray& route)
{
    const RouteTotals totals = route.totals();
    const DisplayUnits& units = route.display();
    row[kLeg] = "Total";
    row[kDistance] = oneDecimalText(totals.distance).view();
    const auto time = passageTime(totals.distance, totals.averageSpeed, units.speedFactor,
                                  units.distanceFactor);
    if (!time)
        return;
    row[kSpeed] = oneDecimalText(totals.averageSpeed).view();
    row[kLegTime] = hoursAndMinutes(*time);
}

std::int64_t floorDivide(std::int64_t value, std::int64_t divisor)
{
    const std::int64_t quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

}  // namespace

void passagePlanRows(const TWaypointArray& route, std::optional<Departure> departure,
                     const std::function<void(const PlanRow&)>& row)
{
    PlanRow cells;
    fillHeader(cells, route);
    row(cells);
    RunningTotals sums;
    for (std::size_t i = 0; i < route.count(); ++i) {
        const TWaypoint& waypoint = route.waypointAt(static_cast<int>(i));
        clear(cells);
        cells[kLeg] = std::to_string(i);
        cells[kWaypoint] = waypoint.name.view();
        // The start's own numbers are never shown, nor counted.
        if (i > 0) {
            sums.add(waypoint);
            if (hasLegNumbers(waypoint))
                fillLeg(cells, route, waypoint);
        }
        fillRunning(cells, sums, route.display(), departure);
        row(cells);
    }
    clear(cells);
    fillTotals(cells, route);
    row(cells);
}

std::string isoLocalMinute(std::int64_t utcSeconds, int offsetSeconds)
{
    using namespace std::chrono;
    const std::int64_t minutes = floorDivide(utcSeconds + offsetSeconds, 60);
    const std::int64_t day = floorDivide(minutes, 24 * 60);
    const std::int64_t minuteOfDay = minutes - day * 24 * 60;
    // The calendar's own range ends long before an int64 of days does.
    if (day < -800000 || day > 3000000)
        return {};
    const year_month_day date{sys_days{days{day}}};
    const int year = static_cast<int>(date.year());
    if (year < 0 || year > 9999)
        return {};
    const int offsetMinutes = std::abs(offsetSeconds) / 60;
    // Written digit by digit: a plan tells one of these for every waypoint.
    std::string text = "0000-00-00T00:00+00:00";
    const auto put = [&text](std::size_t at, std::size_t digits, unsigned value) {
        for (std::size_t i = digits; i > 0; --i, value /= 10)
            text[at + i - 1] = static_cast<char>('0' + value % 10);
    };
    put(0, 4, static_cast<unsigned>(year));
    put(5, 2, static_cast<unsigned>(date.month()));
    put(8, 2, static_cast<unsigned>(date.day()));
    put(11, 2, static_cast<unsigned>(minuteOfDay / 60));
    put(14, 2, static_cast<unsigned>(minuteOfDay % 60));
    text[16] = offsetSeconds < 0 ? '-' : '+';
    put(17, 2, static_cast<unsigned>(offsetMinutes / 60));
    put(20, 2, static_cast<unsigned>(offsetMinutes % 60));
    return text;
}

}  // namespace keelmark
