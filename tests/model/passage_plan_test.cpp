/*
 * Tests the passage plan, a table that turns a route into rows of distances, running sums, times
 * and arrivals. tableOf() asks PassagePlan for the columns and passagePlanRows for the rows, and
 * Table finds a cell by the kind of its column, because the set of columns changes with the
 * heading reference. The time helpers come first, as the rows depend on the same rounding. Other
 * tests hold the plan against independent figures: the totals line, the route's own text lines and
 * a sum kept in higher precision.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "model/leg_arithmetic.h"
#include "model/passage_plan.h"
#include "model/totals_line.h"
#include "support/model_fixtures.h"

namespace keelmark {
namespace {

using test::addStored;

// The plan's rows, header first, with its cells found by what they tell.
struct Table {
    std::vector<PlanColumn> columns;
    // Row 0 is the header and the last row the totals, so waypoint i stands in row i + 1.
    std::vector<PlanRow> rows;

    // A missing column gives a text no cell is expected to hold, so the comparison fails readably;
    // a missing row throws. The column's position is used as the index into the row, so both must
    // keep the same order.
    std::string at(std::size_t row, PlanColumn column) const
    {
        const auto found = std::find(columns.begin(), columns.end(), column);
        if (found == columns.end())
            return "(no such column)";
        return rows.at(row)[static_cast<std::size_t>(found - columns.begin())];
    }
    bool has(PlanColumn column) const { return std::find(columns.begin(), columns.end(), column) != columns.end(); }
};

// Without a departure there is no clock time to start from, and the ETA and offset cells stay
// empty.
Table tableOf(const TWaypointArray& route, std::optional<Departure> departure = std::nullopt)
{
    Table table{PassagePlan(route, departure).columns(), {}};
    passagePlanRows(route, departure, [&table](const PlanRow& row) { table.rows.push_back(row); });
    return table;
}

TEST(PassagePlan, LocalTimesAsSpreadsheetsReadThemWithTheOffsetApart)
{
    // 2026-06-14T06:15Z
    constexpr std::int64_t kMorning = 1781417700;
    // The offset is added before the split into date and time, so 06:15Z with 18 hours lands on
    // the next day at 00:15. The minute before 1970 needs rounding downwards to reach 1969-12-31.
    // Years have four digits: the second after the end of 9999 gives an empty text, while the
    // offset is still written.
    const struct {
        std::int64_t utc;
        int offset;
        const char* expected;
        const char* offsetText;
    } cases[] = {
        {0, 0, "1970-01-01 00:00", "+00:00"},
        {kMorning, 3600, "2026-06-14 07:15", "+01:00"},
        {kMorning + 59, 3600, "2026-06-14 07:15", "+01:00"},  // seconds are cut, not rounded
        {kMorning, -5 * 3600, "2026-06-14 01:15", "-05:00"},
        {kMorning, 5 * 3600 + 1800, "2026-06-14 11:45", "+05:30"},
        {kMorning, -(3 * 3600 + 1800), "2026-06-14 02:45", "-03:30"},
        {kMorning, 18 * 3600, "2026-06-15 00:15", "+18:00"},
        {-60, 0, "1969-12-31 23:59", "+00:00"},
        {1709208000, 0, "2024-02-29 12:00", "+00:00"},
        {253402300799, 0, "9999-12-31 23:59", "+00:00"},
        {253402300800, 0, "", "+00:00"},
        {std::numeric_limits<std::int64_t>::max() / 2, 0, "", "+00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(localMinuteText(c.utc, c.offset), c.expected);
        EXPECT_EQ(utcOffsetText(c.offset), c.offsetText);
    }
}

TEST(PassagePlan, TimesAreTakenToTheNearestSecondThenCutToTheMinute)
{
    // 2.9999999 hours are 10799.9996 seconds, which a plain cut would turn into 2:59. Times that
    // are negative, NaN or too large for the integer have no value.
    const struct {
        double hours;
        std::optional<std::int64_t> seconds;
    } cases[] = {
        {1.999, 7196},       // 7196.4 s
        {2.9999999, 10800},  // a float sum a hair short of three hours
        {0.5 / 3600, 1},     // half a second rounds up
        {0.0, 0},           {-0.001, std::nullopt}, {std::nan(""), std::nullopt}, {1e30, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hours);
        EXPECT_EQ(wholeSeconds(c.hours), c.seconds);
    }
    EXPECT_EQ(passageTimeOf(7196).hours, 1);
    EXPECT_EQ(passageTimeOf(7196).minutes, 59);
    EXPECT_EQ(passageTimeOf(600 * 3600 + 59).minutes, 0);
    // nearestMinutes rounds twice, to the second and then to the minute. So 29.5 becomes 30
    // seconds and then 1 minute, while 29.4 becomes 29 seconds and gives 0.
    const struct {
        double seconds;
        std::optional<std::int64_t> minutes;
    } rounded[] = {
        {29.4, 0}, {29.5, 1}, {30.0, 1}, {89.0, 1}, {90.0, 2}, {3599.6, 60}, {-1.0, std::nullopt},
    };
    for (const auto& c : rounded) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(nearestMinutes(c.seconds), c.minutes);
    }
}

// A zone that moves its clocks forward an hour at 01:00Z, as Europe/London
// does on 2026-03-29.
class SpringForward : public DepartureZone {
public:
    static constexpr std::int64_t kChange = 1774746000;  // 2026-03-29T01:00Z
    // The offset is chosen by the UTC instant, which is never ambiguous, and the instant of the
    // change already has the new one.
    int offsetAt(std::int64_t utcSeconds) const override { return utcSeconds < kChange ? 0 : 3600; }
};

TEST(PassagePlan, ArrivalsAcrossAClockChangeRunInElapsedTime)
{
    TWaypointArray route;
    route.setOptions(TSettings{});
    addStored(route, 0, 0, 0, "Start");
    addStored(route, 90, 5, 10, "Half an hour");
    addStored(route, 90, 10, 10, "One hour more");
    // Departure takes the zone's address, so the zone must live until the table is built.
    const SpringForward zone;
    // Leaves at 00:30Z. Five miles at 10 mph end at 01:00Z, the moment of the change, which is
    // 02:00 local; an hour more ends at 03:00 local. The clock moves on by two and a half hours
    // while the time run is 1:30.
    const Table table = tableOf(route, Departure{SpringForward::kChange - 1800, &zone});
    ASSERT_EQ(table.rows.size(), 5u);
    EXPECT_EQ(table.at(1, PlanColumn::Eta), "2026-03-29 00:30");
    EXPECT_EQ(table.at(1, PlanColumn::UtcOffset), "+00:00");
    EXPECT_EQ(table.at(2, PlanColumn::Eta), "2026-03-29 02:00") << "01:00 local never happens that night";
    EXPECT_EQ(table.at(2, PlanColumn::UtcOffset), "+01:00");
    EXPECT_EQ(table.at(3, PlanColumn::Eta), "2026-03-29 03:00");
    EXPECT_EQ(table.at(3, PlanColumn::TimeRun), "1:30");
}

TEST(PassagePlan, LastRunningFiguresAreTheTotals)
{
    // Enough awkward legs for the float sums to drift if they were added twice
    // in different ways.
    TWaypointArray route;
    route.setOptions(test::settingsWith({"kts", "km"}));
    addStored(route, 0, 0, 0, "Start");
    for (int i = 0; i < 5000; ++i)
        addStored(route, 10, 1.3f + static_cast<float>(i % 7) * 0.11f, 4.7f + static_cast<float>(i % 5), "Leg");
    const Table table = tableOf(route);
    const std::size_t last = table.rows.size() - 2;
    const std::size_t total = table.rows.size() - 1;
    EXPECT_EQ(table.at(total, PlanColumn::Number), "Total");
    EXPECT_EQ(table.at(last, PlanColumn::DistanceRun), table.at(total, PlanColumn::Distance));
    EXPECT_EQ(table.at(last, PlanColumn::DistanceToGo), "0.0");
    // At the start nothing has been run, so the distance to go is the whole total.
    EXPECT_EQ(table.at(1, PlanColumn::DistanceToGo), table.at(total, PlanColumn::Distance));
    // The totals row says what the totals line says, its time cut to the minute.
    const std::string time = table.at(total, PlanColumn::LegTime);
    // The expected line is put together from the cells, which holds the two outputs to the same
    // figures. stoi drops the leading zero of the minutes, as the line writes 5m where a cell has
    // 05.
    const std::string line = totalsLine(route, true);
    EXPECT_EQ(line, "Total Distance Run = " + table.at(total, PlanColumn::Distance) + " km. in "
                        + time.substr(0, time.find(':')) + "h."
                        + std::to_string(std::stoi(time.substr(time.find(':') + 1))) + "m. at an average speed of "
                        + table.at(total, PlanColumn::Speed) + " kts");
}

// The time run rounds where the totals line cuts: on a cruise of 150 legs
// the last time run is the totals line's time or a minute more.
TEST(PassagePlan, LastTimeRunIsTheTotalsTimeOrAMinuteMore)
{
    const auto minutesOf = [](const std::string& hm) {
        return std::stoll(hm.substr(0, hm.find(':'))) * 60 + std::stoll(hm.substr(hm.find(':') + 1));
    };
    int ahead = 0;
    for (int cruise = 0; cruise < 40; ++cruise) {
        TWaypointArray route;
        route.setOptions(test::settingsWith({"kts", "nm"}));
        addStored(route, 0, 0, 0, "Start");
        for (int i = 0; i < 150; ++i)
            addStored(route, 10, 3.0f + static_cast<float>((i * 7 + cruise) % 23) * 1.37f,
                      4.5f + static_cast<float>((i + cruise) % 5) * 0.5f, "Leg");
        const Table table = tableOf(route);
        // A sum of 10 h 5 min 40 s, for instance, gives 10:06 as the time run and 10:05 as the
        // total, a difference of 1.
        const long long parting = minutesOf(table.at(table.rows.size() - 2, PlanColumn::TimeRun))
                                  - minutesOf(table.at(table.rows.size() - 1, PlanColumn::LegTime));
        EXPECT_TRUE(parting == 0 || parting == 1) << "cruise " << cruise << ": " << parting;
        ahead += parting == 1;
    }
    // Without this the test would also pass if both figures were cut the same way.
    EXPECT_GT(ahead, 0) << "some cruise ends in the second half of a minute";
}

// Every cell of small routes, with the columns as the plan names them.
TEST(PassagePlan, SmallRoutesCellByCell)
{
    using C = PlanColumn;
    // The true heading has a column of its own only beside a magnetic one; with True headings the
    // other eleven remain.
    const std::vector<C> magnetic = {C::Number,       C::Waypoint, C::Heading, C::TrueHeading,
                                     C::Distance,     C::Speed,    C::LegTime, C::DistanceRun,
                                     C::DistanceToGo, C::TimeRun,  C::Eta,     C::UtcOffset};
    struct Stored {
        float heading, distance, speed;
        const char* name;
    };
    // Times come from the stored miles and mph: 10 at 5 gives 2:00, where the shown 8.7 nm at 4.3
    // knots would give 2:01. Rock's zero speed blanks its own leg time and every later time run,
    // since the sum is no longer known, but Dock keeps its leg time of 1:30 and the distances go
    // on counting.
    const struct {
        const char* name;
        TSettings settings;
        std::vector<Stored> legs;
        // Two legs of 30 seconds show 0:01 each, and the time run after both is 0:01 too: it is
        // rounded from the sum of seconds, not added up from rounded cells. With the last leg's
        // hour, 3660 seconds give 1:01.
        std::vector<std::vector<std::string>> rows;  // header, then every row but the totals
    } cases[] = {
        {"Magnetic with a West variation: the true heading beside it",
         test::settingsWith({"kts", "nm"}, "5"),
         {{0, 0, 0, "A"}, {90, 10, 5, "B"}},
         {{"No.", "Waypoint", "Heading (\xB0M)", "Heading (\xB0T)", "Distance (nm)", "Speed (kts)", "Leg time (h:mm)",
           "Distance run (nm)", "Distance to go (nm)", "Time run (h:mm)", "ETA", "UTC offset"},
          {"1", "A", "", "", "", "", "", "0.0", "8.7", "0:00", "", ""},
          {"2", "B", "095\xB0M", "090\xB0T", "8.7", "4.3", "2:00", "8.7", "0.0", "2:00", "", ""}}},
        {"True: one heading",
         test::settingsWith({"mph", "mi"}, "5", false, false),
         {{0, 0, 0, "A"}, {90, 1, 1, "B"}},
         {{"No.", "Waypoint", "Heading (\xB0T)", "Distance (mi)", "Speed (mph)", "Leg time (h:mm)", "Distance run (mi)",
           "Distance to go (mi)", "Time run (h:mm)", "ETA", "UTC offset"},
          {"1", "A", "", "", "", "", "0.0", "1.0", "0:00", "", ""},
          {"2", "B", "090\xB0T", "1.0", "1.0", "1:00", "1.0", "0.0", "1:00", "", ""}}},
        {"zero distance: unnumbered, as the report leaves it; zero speed: no times from there on",
         test::settingsWith({"mph", "mi"}, "", false, false),
         {{0, 0, 0, "H"}, {90, 10, 5, "Buoy"}, {0, 0, 0, "Beacon"}, {45, 3, 0, "Rock"}, {45, 6, 4, "Dock"}},
         {{"No.", "Waypoint", "Heading (\xB0T)", "Distance (mi)", "Speed (mph)", "Leg time (h:mm)", "Distance run (mi)",
           "Distance to go (mi)", "Time run (h:mm)", "ETA", "UTC offset"},
          {"1", "H", "", "", "", "", "0.0", "19.0", "0:00", "", ""},
          {"2", "Buoy", "090\xB0T", "10.0", "5.0", "2:00", "10.0", "9.0", "2:00", "", ""},
          {"", "Beacon", "", "", "", "", "10.0", "9.0", "2:00", "", ""},
          {"3", "Rock", "045\xB0T", "3.0", "0.0", "", "13.0", "6.0", "", "", ""},
          {"4", "Dock", "045\xB0T", "6.0", "4.0", "1:30", "19.0", "0.0", "", "", ""}}},
        {"legs of 30 s exactly round up; of 6.5 knots one decimal",
         test::settingsWith({"mph", "mi"}, "", false, false),
         {{0, 0, 0, "H"}, {0, 1, 120, "Half a minute"}, {0, 1, 120, "Another"}, {0, 6.5f, 6.5f, "Slow"}},
         {{"No.", "Waypoint", "Heading (\xB0T)", "Distance (mi)", "Speed (mph)", "Leg time (h:mm)", "Distance run (mi)",
           "Distance to go (mi)", "Time run (h:mm)", "ETA", "UTC offset"},
          {"1", "H", "", "", "", "", "0.0", "8.5", "0:00", "", ""},
          {"2", "Half a minute", "000\xB0T", "1.0", "120.0", "0:01", "1.0", "7.5", "0:01", "", ""},
          {"3", "Another", "000\xB0T", "1.0", "120.0", "0:01", "2.0", "6.5", "0:01", "", ""},
          {"4", "Slow", "000\xB0T", "6.5", "6.5", "1:00", "8.5", "0.0", "1:01", "", ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TWaypointArray route;
        route.setOptions(c.settings);
        for (const Stored& leg : c.legs)
            addStored(route, leg.heading, leg.distance, leg.speed, leg.name);
        const Table table = tableOf(route);
        ASSERT_EQ(table.rows.size(), c.rows.size() + 1);
        for (std::size_t row = 0; row < c.rows.size(); ++row) {
            SCOPED_TRACE("row " + std::to_string(row));
            // Comparing whole rows also catches a cell too many or too few.
            std::vector<std::string> cells;
            for (std::size_t cell = 0; cell < table.rows[row].size(); ++cell)
                cells.push_back(table.rows[row][cell]);
            EXPECT_EQ(cells, c.rows[row]);
        }
    }
    EXPECT_EQ(planColumns(TWaypointArray().display()), magnetic);
}

TEST(PassagePlan, CellsAreTheListLinesColumnsWithoutTheirPadding)
{
    TWaypointArray route;
    route.setOptions(TSettings{});
    addStored(route, 0, 0, 0, "Start");
    addStored(route, 7, 5, 6.4f, "Buoy");
    // The distance is a real one, so this counts as a leg and not as a stop, and its cells show
    // what becomes of the two NaNs.
    addStored(route, std::nanf(""), 1, std::nanf(""), "Damaged");
    const Table table = tableOf(route);
    EXPECT_EQ(test::line(route, 1), "007\xB0M\t 5.0 mi\t 6 mph\tBuoy");
    EXPECT_EQ(table.at(2, PlanColumn::Heading), "007\xB0M");
    EXPECT_EQ(table.at(2, PlanColumn::Distance), "5.0");
    // The list's whole number hides the tenth the times are worked from.
    EXPECT_EQ(table.at(2, PlanColumn::Speed), "6.4");
    // A number that is none shows as the list shows it, and has no time.
    EXPECT_EQ(table.at(3, PlanColumn::Heading), "?\xB0M");
    EXPECT_EQ(table.at(3, PlanColumn::Speed), "?");
    EXPECT_EQ(table.at(3, PlanColumn::LegTime), "");
    EXPECT_EQ(table.at(3, PlanColumn::TimeRun), "");
}

// The time run is the exact sum of the legs to the nearest minute, however
// long the route: it never drifts from the legs' own times.
TEST(PassagePlan, TimeRunIsTheExactSumOfTheLegsRounded)
{
    TWaypointArray route;
    route.setOptions(test::settingsWith({"kts", "nm"}));
    addStored(route, 0, 0, 0, "Start");
    // A fixed seed gives the same route on every run, so a failure can be repeated.
    std::uint32_t state = 12345;
    const auto next = [&state] {
        // The generator relies on unsigned arithmetic wrapping at 32 bits. The upper 24 bits
        // divided by 2^24 give a number from 0 up to but not including 1, which float holds
        // exactly.
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    long double exact = 0.0L;
    std::vector<long double> sums;
    for (int i = 0; i < 20000; ++i) {
        // Distance and speed have a floor above zero, so every leg has a time and the running sum
        // is never broken off.
        const float distance = 0.1f + 30.0f * next();
        const float speed = 0.5f + 12.0f * next();
        addStored(route, 0, distance, speed, "Leg");
        // Uses the same floats the route is given, widened before the division, so a difference
        // points to the summing and not to the input.
        exact += 3600.0L * static_cast<long double>(distance) / static_cast<long double>(speed);
        sums.push_back(exact);
    }
    const PassagePlan plan(route, std::nullopt);
    // Time run sits here because both heading columns come before it. The assertion stops the test
    // if the columns change, before wrong cells are compared.
    const std::size_t timeRun = 9;
    ASSERT_EQ(plan.columns()[timeRun], PlanColumn::TimeRun);
    PlanRow row;
    int checked = 0;
    // Steps of 97 check 207 waypoints spread over the route. Here i is the waypoint's own index,
    // with no header row to count, and sums[i - 1] is the time after it, as the start has no entry
    // there.
    for (std::size_t i = 1; i < route.count(); i += 97) {
        plan.row(row, i);
        // The same two roundings as nearestMinutes, to the second and then to the minute.
        const long long minutes = std::llroundl(std::roundl(sums[i - 1]) / 60.0L);
        const std::string expected =
            std::to_string(minutes / 60) + ":" + (minutes % 60 < 10 ? "0" : "") + std::to_string(minutes % 60);
        // A sum on a half second could round either way; none of these is.
        EXPECT_EQ(row[timeRun], expected) << "after leg " << i;
        ++checked;
    }
    EXPECT_GT(checked, 200);
}

}  // namespace
}  // namespace keelmark
