/*
 * Checks the conversions between typed text, stored waypoints and displayed text. setOptions turns
 * the settings into factors, labels and a signed variation; makeWaypoint divides by the factors
 * and subtracts the variation, and getWaypointText multiplies and adds. Stored values are
 * therefore in miles, miles per hour and true degrees whatever units are shown. The tests also fix
 * what unreadable or out-of-range numbers become and keep stored headings from 0 up to but not
 * including 360.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/leg_arithmetic.h"
#include "support/model_fixtures.h"

namespace keelmark {
namespace {

using test::entry;
using test::settingsWith;

// Variation is held as the amount added to a true heading for display, so West is positive and
// East negative; with true headings it is 0 whatever was typed. The text is read as a leading
// number: blanks before it and letters after it are ignored, and W5, which starts with a letter,
// gives 0.
TEST(SetOptions, DerivesFactorsLabelsAndVariation)
{
    const struct {
        TSettings settings;
        float speedFactor, distanceFactor, variation;
        const char *speedLabel, *distanceLabel, *headingLabel;
    } cases[] = {
        {TSettings{}, 1.0f, 1.0f, 0.0f, "mph", "mi", "M"},
        {settingsWith({"kph", "km"}), 1.609f, 1.609f, 0.0f, "kph", "km", "M"},
        {settingsWith({"kts", "nm"}), 0.8684f, 0.8684f, 0.0f, "kts", "nm", "M"},
        {settingsWith({"mps", "mi"}), 0.4469f, 1.0f, 0.0f, "mps", "mi", "M"},
        {settingsWith({"mph", "mi"}, "5"), 1.0f, 1.0f, 5.0f, "mph", "mi", "M"},
        {settingsWith({"mph", "mi"}, "5", true), 1.0f, 1.0f, -5.0f, "mph", "mi", "M"},
        {settingsWith({"mph", "mi"}, "5", true, false), 1.0f, 1.0f, 0.0f, "mph", "mi", "T"},
        {settingsWith({"mph", "mi"}, " 2.5e0x"), 1.0f, 1.0f, 2.5f, "mph", "mi", "M"},
        {settingsWith({"mph", "mi"}, "W5"), 1.0f, 1.0f, 0.0f, "mph", "mi", "M"},
        // No button of a group set: factor 1 and the group's last label.
        {settingsWith({"", ""}), 1.0f, 1.0f, 0.0f, "mps", "nm", "M"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.speedLabel) + " " + c.distanceLabel + " " + c.settings.Variation.c_str());
        TWaypointArray route;
        route.setOptions(c.settings);
        // The factors are compared exactly, since they are constants passed through and not
        // results of arithmetic.
        EXPECT_EQ(route.display().speedFactor, c.speedFactor);
        EXPECT_EQ(route.display().distanceFactor, c.distanceFactor);
        EXPECT_EQ(route.display().variation, c.variation);
        EXPECT_STREQ(route.speedUnits(), c.speedLabel);
        EXPECT_STREQ(route.distanceUnits(), c.distanceLabel);
        EXPECT_EQ(route.display().headingLabel, c.headingLabel);
    }
}

// A typed heading loses the variation: 90 with 5 West is stored as 85, with 5 East as 90 + 5 = 95.
// An unreadable heading counts as 0, so with 5 West it becomes -5 and wraps to 355. Expected
// quotients are written as divisions so that they round to the same float as the code's own.
TEST(MakeWaypoint, StoresBaseUnitsAndTrueHeadings)
{
    const struct {
        const char* name;
        TSettings settings;
        TWaypointEntry typed;
        float heading, distance, speed;
    } cases[] = {
        {"west variation", settingsWith({"mph", "mi"}, "5"), entry("A", "90", "1", "1"), 85.0f, 1, 1},
        {"east variation", settingsWith({"mph", "mi"}, "5", true), entry("A", "90", "1", "1"), 95.0f, 1, 1},
        {"true ignores variation", settingsWith({"mph", "mi"}, "5", false, false), entry("A", "90", "1", "1"), 90.0f, 1,
         1},
        {"full circle", TSettings{}, entry("A", "360", "1", "1"), 0.0f, 1, 1},
        {"negative", TSettings{}, entry("A", "-10", "1", "1"), 350.0f, 1, 1},
        {"two turns", TSettings{}, entry("A", "725", "1", "1"), 5.0f, 1, 1},
        {"kilometres", settingsWith({"kph", "km"}), entry("A", "0", "16.09", "16.09"), 0.0f, 16.09f / 1.609f,
         16.09f / 1.609f},
        {"knots", settingsWith({"kts", "mi"}), entry("A", "0", "1", "10"), 0.0f, 1.0f, 10.0f / 0.8684f},
        {"trailing text", TSettings{}, entry("A", "12abc", "3 mi", "4kts"), 12.0f, 3, 4},
        // One reader: after a text that is no number, later fields are not read.
        {"bad heading", settingsWith({"mph", "mi"}, "5"), entry("A", "x", "5", "6"), 355.0f, 0, 0},
        {"bad distance", TSettings{}, entry("A", "10", "?", "6"), 10.0f, 0, 0},
        {"bad speed", TSettings{}, entry("A", "10", "5", ""), 10.0f, 5, 0},
        // A number beyond the float range reads as 0 and the later fields are read.
        {"heading out of range", settingsWith({"mph", "mi"}, "5"), entry("A", "1e39", "5", "6"), 355.0f, 5, 6},
        {"distance out of range", TSettings{}, entry("A", "10", "1e39", "5"), 10.0f, 0, 5},
        {"speed out of range", TSettings{}, entry("A", "10", "5", "-9e99"), 10.0f, 5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TWaypointArray route;
        // Options come before makeWaypoint because the entry is converted with the units in force
        // at that moment.
        route.setOptions(c.settings);
        const auto waypoint = route.makeWaypoint(c.typed);
        EXPECT_EQ(waypoint->heading, c.heading);
        EXPECT_EQ(waypoint->distance, c.distance);
        EXPECT_EQ(waypoint->speed, c.speed);
        EXPECT_EQ(waypoint->name, "A");
    }
}

TEST(MakeWaypoint, EveryFiniteHeadingEndsInTheCircle)
{
    // Floats just below 360 lie about 0.00003 apart, so -0.00001 plus 360 rounds to 360 itself and
    // adding a turn is not enough. The huge values lie beyond the range of a 32-bit integer, which
    // rules out counting turns in one.
    const float cases[] = {1e30f,     -1e30f,     3.4e38f, -3.4e38f, 9e9f,  4294967296.0f,
                           -0.00001f, 359.99999f, 720.0f,  -720.0f,  1e-40f};
    for (float heading : cases) {
        SCOPED_TRACE(heading);
        const float result = normalizeHeading(heading);
        EXPECT_GE(result, 0.0f);
        EXPECT_LT(result, 360.0f);
    }
    // Infinity and NaN have no place on the circle and become 0.
    EXPECT_EQ(normalizeHeading(std::numeric_limits<float>::infinity()), 0.0f);
    EXPECT_EQ(normalizeHeading(std::nanf("")), 0.0f);

    // A variation and a heading at the ends of the float range overflow when
    // subtracted; the entry still ends in the circle.
    TWaypointArray route;
    route.setOptions(settingsWith({"mph", "mi"}, "9e37"));
    // -3e38 less 9e37 is -3.9e38, beyond the largest float of about 3.4e38.
    EXPECT_EQ(route.makeWaypoint(entry("A", "-3e38", "1", "1"))->heading, 0.0f);
}

TEST(MakeWaypoint, WholeTurnsBelowZeroStorePlusZero)
{
    // -0.0 would go to files and the clipboard as other bytes than 0.0.
    const struct {
        const char* heading;
        const char* variation;
    } cases[] = {{"-720", ""}, {"-1080", ""}, {"-360", ""}, {"x", "720"}, {"0", "720"}, {"-0", ""}, {"10", "1090"}};
    // Some cases reach whole negative turns through the variation: 10 less 1090 is -1080, three
    // turns.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.heading) + " with variation " + c.variation);
        TWaypointArray route;
        route.setOptions(settingsWith({"mph", "mi"}, c.variation));
        const float heading = route.makeWaypoint(entry("A", c.heading, "1", "1"))->heading;
        EXPECT_EQ(heading, 0.0f);
        // The comparison above takes -0.0 as equal to 0.0, so the sign needs a check of its own.
        EXPECT_FALSE(std::signbit(heading));
    }
    EXPECT_FALSE(std::signbit(normalizeHeading(-720.0f)));
    EXPECT_FALSE(std::signbit(normalizeHeading(-0.0f)));
}

TEST(GetWaypointText, ShowsDisplayUnitsAndTheStartAsZeros)
{
    TWaypointArray route;
    route.setOptions(settingsWith({"kts", "km"}, "5"));
    // The start is stored with values other than zero, so the zeros expected for it come from its
    // position as first waypoint and not from its contents.
    test::addStored(route, 123.0f, 7.0f, 8.0f, "Start");
    test::addStored(route, 358.0f, 16.09f / 1.609f, 10.0f / 0.8684f, "Leg");
    test::addStored(route, 10.0f, 1000.0f, 0.0f, "Far");

    TWaypointEntry e;
    route.getWaypointText(e, 0);
    EXPECT_EQ(e.Name, "Start");
    EXPECT_EQ(e.Heading, "0");
    EXPECT_EQ(e.Distance, "0");
    EXPECT_EQ(e.Speed, "0");

    route.getWaypointText(e, 1);
    EXPECT_EQ(e.Name, "Leg");
    // 358 plus 5 West is 363.
    EXPECT_EQ(e.Heading, "363.0") << "the variation is added, not normalised";
    EXPECT_EQ(e.Distance, "16.1");
    EXPECT_EQ(e.Speed, "10.0");

    // 1000 miles times 1.609 is 1609 kilometres.
    route.getWaypointText(e, 2);
    EXPECT_EQ(e.Distance, "1609") << "1609.0 does not fit five characters";
}

TEST(GetWaypointText, TextsReadBackAsTheSameWaypoint)
{
    // Pressing Update without a change must not move a leg.
    TWaypointArray route;
    // East 3.5 is held as -3.5, so the stored 271.3 shows as 267.8, and reading that text adds 3.5
    // again.
    route.setOptions(settingsWith({"kts", "nm"}, "3.5", true));
    test::addStored(route, 0, 0, 0, "Start");
    test::addStored(route, 271.3f, 12.3f / 0.8684f, 6.1f / 0.8684f, "Leg");
    TWaypointEntry shown;
    route.getWaypointText(shown, 1);
    route.exchangeAt(1, route.makeReplacement(shown, 1));
    TWaypointEntry again;
    route.getWaypointText(again, 1);
    // The texts are compared rather than the stored floats: a text with one decimal cannot carry
    // every bit, so the stored value may shift slightly while the display stays the same.
    EXPECT_EQ(again.Heading, shown.Heading);
    EXPECT_EQ(again.Distance, shown.Distance);
    EXPECT_EQ(again.Speed, shown.Speed);
    EXPECT_EQ(shown.Heading, "267.8");
    EXPECT_EQ(shown.Distance, "12.3");
    EXPECT_EQ(shown.Speed, "6.1");
}

TEST(ClearWaypointText, EmptiesTheNameAndZeroesTheNumbers)
{
    TWaypointArray route;
    // Starting from filled fields shows that the zeros are written and not left over.
    TWaypointEntry e = entry("Name", "1", "2", "3");
    route.clearWaypointText(e);
    EXPECT_EQ(e.Name, "");
    EXPECT_EQ(e.Heading, "0");
    EXPECT_EQ(e.Distance, "0");
    EXPECT_EQ(e.Speed, "0");
}

}  // namespace
}  // namespace keelmark
