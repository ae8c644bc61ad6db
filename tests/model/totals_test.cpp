/*
 * Checks the numbers and the text that sum up a route, from stored legs to the finished line. Legs
 * go in as statute miles and miles per hour, the route gives its total distance and average speed
 * in display units, and passageTime turns those two back into hours and minutes with the help of
 * the unit factors. The last tests read the outcome as the user does, in the wording of
 * totalsLine. The expected values are worked by hand, including the cases where no time can be
 * given.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "model/leg_arithmetic.h"
#include "model/number_text.h"
#include "model/totals_line.h"
#include "support/model_fixtures.h"

namespace keelmark {
namespace {

using test::addStored;
using test::settingsWith;
using test::Units;

struct Leg {
    float distance, speed;  // statute miles, miles per hour
};

// Puts a start with no numbers in front, since the first waypoint does not count; that way the
// listed legs all do.
void fill(TWaypointArray& route, std::initializer_list<Leg> legs)
{
    addStored(route, 0, 0, 0, "Start");
    for (const Leg& leg : legs)
        addStored(route, 90, leg.distance, leg.speed, "Leg");
}

TEST(Totals, EmptyAndSingleWaypointRoutesHaveNoTotals)
{
    TWaypointArray route;
    route.setOptions(TSettings{});
    EXPECT_EQ(route.totalDistance(), 0.0f);
    EXPECT_EQ(route.averageSpeed(), 0.0f);
    addStored(route, 45, 99, 9, "Only");
    EXPECT_EQ(route.totalDistance(), 0.0f) << "the start's own numbers never count";
    EXPECT_EQ(route.averageSpeed(), 0.0f);
    // With neither distance nor speed the result is empty, not a time of zero.
    EXPECT_FALSE(passageTime(route.totalDistance(), route.averageSpeed(), 1, 1));
}

TEST(Totals, AverageSpeedWeighsLegsByTime)
{
    TWaypointArray route;
    route.setOptions(TSettings{});
    fill(route, {{10, 5}, {10, 10}});
    EXPECT_EQ(route.totalDistance(), 20.0f);
    // The legs take 10/5 = 2 hours and 10/10 = 1 hour, so the average is 20 miles over 3 hours. A
    // plain mean of the two speeds would give 7.5.
    EXPECT_EQ(route.averageSpeed(), 20.0f / 3.0f);
    EXPECT_EQ(oneDecimalText(route.averageSpeed()).view(), "6.7");
    const auto time = passageTime(route.totalDistance(), route.averageSpeed(), 1, 1);
    ASSERT_TRUE(time);
    EXPECT_EQ(time->hours, 3);
    EXPECT_EQ(time->minutes, 0);
}

TEST(Totals, LegsWithoutDistanceAreSkippedButASpeedlessLegStopsTheAverage)
{
    // The negative leg shows the two sums parting: the total is 10 - 4 = 6, while the average
    // stays 10 miles in 2 hours. A leg with distance but no speed makes the average 0 for the
    // whole route, earlier legs included.
    const struct {
        const char* name;
        std::initializer_list<Leg> legs;
        float total, average;
    } cases[] = {
        {"zero distance, zero speed", {{10, 5}, {0, 0}}, 10, 5},
        {"negative distance skipped by the average", {{10, 5}, {-4, 0}}, 6, 5},
        {"distance without speed", {{10, 5}, {5, 0}}, 15, 0},
        {"negative speed", {{10, -5}}, 10, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TWaypointArray route;
        route.setOptions(TSettings{});
        fill(route, c.legs);
        EXPECT_EQ(route.totalDistance(), c.total);
        EXPECT_EQ(route.averageSpeed(), c.average);
    }
}

TEST(Totals, PassageTimeDoesNotDependOnUnits)
{
    // 12.575 miles at 10 mph: 1.2575 hours.
    const test::Units unitPairs[] = {{"mph", "mi"}, {"kts", "km"}, {"mps", "nm"}, {"kph", "km"}};
    for (const auto& units : unitPairs) {
        SCOPED_TRACE(std::string(units.speed) + "/" + units.distance);
        TWaypointArray route;
        route.setOptions(settingsWith(units));
        fill(route, {{10, 10}, {2.575f, 10}});
        const auto& d = route.display();
        // Distance and speed arrive here already converted, each by its own factor, so both
        // factors are passed along to cancel out. Otherwise knots paired with kilometres would
        // give a wrong time. In each pairing 1.2575 hours is 75.45 minutes, shown as 1 hour 15.
        const auto time = passageTime(route.totalDistance(), route.averageSpeed(), d.speedFactor, d.distanceFactor);
        ASSERT_TRUE(time);
        EXPECT_EQ(time->hours, 1);
        EXPECT_EQ(time->minutes, 15);
    }
}

TEST(Totals, PassageTimeIsTruncatedNotRounded)
{
    // 1.999 hours is 119.94 minutes and stays at 1 hour 59. Half a mile at 60 mph takes half a
    // minute, which is still a time, of 0 hours and 0 minutes.
    const struct {
        float distance, speed;
        std::int64_t hours;
        int minutes;
    } cases[] = {
        {6000, 10, 600, 0},
        {1.999f, 1, 1, 59},
        {0.5f, 60, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        const auto time = passageTime(c.distance, c.speed, 1, 1);
        ASSERT_TRUE(time);
        EXPECT_EQ(time->hours, c.hours);
        EXPECT_EQ(time->minutes, c.minutes);
    }
    // No time to show: no speed, no distance, or too long to count in minutes.
    EXPECT_FALSE(passageTime(10, 0, 1, 1));
    // The quotient is about 3e68 hours, beyond both float and a 64-bit count.
    EXPECT_FALSE(passageTime(3e38f, 1e-30f, 1, 1));
    EXPECT_FALSE(passageTime(0, 10, 1, 1));
    EXPECT_FALSE(passageTime(std::numeric_limits<float>::infinity(), 10, 1, 1));
    // NaN must end as no time too, although it is neither above nor below any limit.
    EXPECT_FALSE(passageTime(std::nanf(""), 10, 1, 1));
}

// The leg times are float sums: a route of exactly 5.2 hours sums to a hair
// less. Noise below half a second must not cost a minute; a real shortfall
// still truncates.
TEST(Totals, PassageTimeLosesNoMinuteToRoundingNoise)
{
    std::vector<Leg> fiveTwo(26, Leg{1, 5});
    // 26 legs of 0.2 hours make 312 minutes, but 0.2 has no exact binary form. The case of 3599
    // seconds guards the other side: a whole second short must still read 59 minutes, so the
    // allowance cannot grow that far.
    const struct {
        const char* name;
        std::vector<Leg> legs;
        std::int64_t hours;
        int minutes;
        const char* time;
    } cases[] = {
        {"26 legs of 1 mi at 5 mph: 5.2 hours", fiveTwo, 5, 12, " in 5h.12m. "},
        {"10 mi at 5 mph and 6 mi at 4 mph: 3.5 hours", {{10, 5}, {6, 4}}, 3, 30, " in 3h.30m. "},
        {"1.999 hours", {{1.999f, 1}}, 1, 59, " in 1h.59m. "},
        {"a second short of an hour", {{3599.0f / 3600.0f, 1}}, 0, 59, " in 0h.59m. "},
        {"600 hours", {{6000, 10}}, 600, 0, " in 600h.0m. "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TWaypointArray route;
        route.setOptions(TSettings{});
        addStored(route, 0, 0, 0, "Start");
        for (const Leg& leg : c.legs)
            addStored(route, 90, leg.distance, leg.speed, "Leg");
        const auto time = passageTime(route.totalDistance(), route.averageSpeed(), 1, 1);
        ASSERT_TRUE(time);
        EXPECT_EQ(time->hours, c.hours);
        EXPECT_EQ(time->minutes, c.minutes);
        // The search text includes the spaces and the closing stop, so a longer number that merely
        // ends in the same digits does not match.
        EXPECT_NE(totalsLine(route, true).find(c.time), std::string::npos) << totalsLine(route, true);
    }
}

TEST(Totals, TotalsLineOfThePrintedReportAndTheStatusBar)
{
    struct Case {
        const char* name;
        Units units;
        bool showSpeed;
        std::vector<std::array<float, 2>> legs;  // distance, speed in base units
        std::string expected;
    };
    // Legs are in base units and the expected text in display units. Dividing 123 and 6 by the
    // nautical factor makes the route convert them back to 123.0 nm and 6.0 kts, and 123/6 = 20.5
    // hours gives 20h.30m. With speeds hidden, the same legs yield the distance alone.
    const std::vector<Case> cases = {
        // clang-format off
        {"600 hours", {"mph", "mi"}, true, {{600, 1}}, "Total Distance Run = 600.0 mi. in 600h.0m. at an average speed of 1.0 mph"},
        {"speeds hidden", {"mph", "mi"}, false, {{10, 5}}, "Total Distance Run = 10.0 mi."},
        {"a leg without speed", {"mph", "mi"}, true, {{10, 5}, {4, 0}}, "Total Distance Run = 14.0 mi."},
        {"a leg without speed, then more legs", {"mph", "mi"}, true, {{4, 0}, {10, 5}, {6, 3}},
         "Total Distance Run = 20.0 mi."},
        {"knots and nautical miles", {"kts", "nm"}, true, {{10, 5}}, "Total Distance Run = 8.7 nm. in 2h.0m. at an average speed of 4.3 kts"},
        {"123 nm at 6 kts", {"kts", "nm"}, true, {{123 / kNauticalMilesPerMile, 6 / kNauticalMilesPerMile}},
         "Total Distance Run = 123.0 nm. in 20h.30m. at an average speed of 6.0 kts"},
        {"123 nm, speeds hidden", {"kts", "nm"}, false, {{123 / kNauticalMilesPerMile, 6 / kNauticalMilesPerMile}},
         "Total Distance Run = 123.0 nm."},
        {"only the start", {"mph", "mi"}, true, {}, "Total Distance Run = 0.0 mi."},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TWaypointArray route;
        // The choice to show speeds goes into the settings here and to totalsLine below, so both
        // agree.
        route.setOptions(settingsWith(c.units, "", false, true, c.showSpeed));
        addStored(route, 0, 0, 0, "Start");
        for (const auto& leg : c.legs)
            addStored(route, 90, leg[0], leg[1], "Leg");
        EXPECT_EQ(totalsLine(route, c.showSpeed), c.expected);
    }
}

}  // namespace
}  // namespace keelmark
