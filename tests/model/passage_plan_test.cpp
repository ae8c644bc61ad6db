#include <gtest/gtest.h>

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

enum Column { kLeg, kWaypoint, kHeading, kDistance, kSpeed, kLegTime, kDistanceRun, kTimeRun, kEta };

std::vector<PlanRow> rowsOf(const TWaypointArray& route, std::optional<Departure> departure = std::nullopt)
{
    std::vector<PlanRow> rows;
    passagePlanRows(route, departure, [&rows](const PlanRow& row) { rows.push_back(row); });
    return rows;
}

TEST(PassagePlan, LocalTimesInIsoFormWithTheirOffset)
{
    // 2026-06-14T06:15Z
    constexpr std::int64_t kMorning = 1781417700;
    const struct {
        std::int64_t utc;
        int offset;
        const char* expected;
    } cases[] = {
        {0, 0, "1970-01-01T00:00+00:00"},
        {kMorning, 3600, "2026-06-14T07:15+01:00"},
        {kMorning + 59, 3600, "2026-06-14T07:15+01:00"},  // seconds are cut, not rounded
        {kMorning, -5 * 3600, "2026-06-14T01:15-05:00"},
        {kMorning, 5 * 3600 + 1800, "2026-06-14T11:45+05:30"},
        {kMorning, -(3 * 3600 + 1800), "2026-06-14T02:45-03:30"},
        {kMorning, 18 * 3600, "2026-06-15T00:15+18:00"},
        {-60, 0, "1969-12-31T23:59+00:00"},
        {1709208000, 0, "2024-02-29T12:00+00:00"},
        {253402300799, 0, "9999-12-31T23:59+00:00"},
        {253402300800, 0, ""},
        {std::numeric_limits<std::int64_t>::max() / 2, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(isoLocalMinute(c.utc, c.offset), c.expected);
    }
}

TEST(PassagePlan, TimesAreTakenToTheNearestSecondThenCutToTheMinute)
{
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
}

// A zone that moves its clocks forward an hour at 01:00Z, as Europe/London
// does on 2026-03-29.
class SpringForward : public DepartureZone {
public:
    static constexpr std::int64_t kChange = 1774746000;  // 2026-03-29T01:00Z
    int offsetAt(std::int64_t utcSeconds) const override { return utcSeconds < kChange ? 0 : 3600; }
};

TEST(PassagePlan, ArrivalsAcrossAClockChangeRunInElapsedTime)
{
    TWaypointArray route;
    route.setOptions(TSettings{});
    addStored(route, 0, 0, 0, "Start");
    addStored(route, 90, 5, 10, "Half an hour");
    addStored(route, 90, 10, 10, "One hour more");
    const SpringForward zone;
    const std::vector<PlanRow> rows = rowsOf(route, Departure{SpringForward::kChange - 1800, &zone});
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[1][kEta], "2026-03-29T00:30+00:00");
    EXPECT_EQ(rows[2][kEta], "2026-03-29T02:00+01:00") << "01:00 local never happens that night";
    EXPECT_EQ(rows[3][kEta], "2026-03-29T03:00+01:00");
    EXPECT_EQ(rows[3][kTimeRun], "1:30");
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
    const std::vector<PlanRow> rows = rowsOf(route);
    const PlanRow& last = rows[rows.size() - 2];
    const PlanRow& total = rows.back();
    EXPECT_EQ(total[kLeg], "Total");
    EXPECT_EQ(last[kDistanceRun], total[kDistance]);
    EXPECT_EQ(last[kTimeRun], total[kLegTime]);
    // The totals row says what the totals line says.
    const std::string line = totalsLine(route, true);
    EXPECT_EQ(line, "Total Distance Run = " + total[kDistance] + " km. in "
                        + total[kLegTime].substr(0, total[kLegTime].find(':')) + "h."
                        + std::to_string(std::stoi(total[kLegTime].substr(total[kLegTime].find(':') + 1)))
                        + "m. at an average speed of " + total[kSpeed] + " kts");
}

TEST(PassagePlan, CellsAreTheListLinesColumnsWithoutTheirPadding)
{
    TWaypointArray route;
    route.setOptions(TSettings{});
    addStored(route, 0, 0, 0, "Start");
    addStored(route, 7, 5, 6.4f, "Buoy");
    addStored(route, std::nanf(""), 1, std::nanf(""), "Damaged");
    const std::vector<PlanRow> rows = rowsOf(route);
    EXPECT_EQ(test::line(route, 1), "007\xB0M\t 5.0 mi\t 6 mph\tBuoy");
    EXPECT_EQ(rows[2][kHeading], "007\xB0M");
    EXPECT_EQ(rows[2][kDistance], "5.0");
    EXPECT_EQ(rows[2][kSpeed], "6");
    // A number that is none shows as the list shows it, and has no time.
    EXPECT_EQ(rows[3][kHeading], "?\xB0M");
    EXPECT_EQ(rows[3][kSpeed], "?");
    EXPECT_EQ(rows[3][kLegTime], "");
    EXPECT_EQ(rows[3][kTimeRun], "");
}

}  // namespace
}  // namespace keelmark
