/*
 * Pins down, byte for byte, the line of text formatted for a waypoint: heading, distance, speed
 * and name, parted by tabs. A route gets its options first, since units, heading reference and
 * variation shape the display, and formatLine then writes into a buffer the caller supplies. Some
 * tests pass a waypoint directly through formatted(); others store waypoints and ask for a line by
 * index, which brings in the rule for the starting point.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "support/model_fixtures.h"

namespace keelmark {
namespace {

using test::addStored;
using test::settingsWith;

std::string formatted(const TWaypointArray& route, const TWaypoint& w, bool showSpeed, bool isFirst = false)
{
    LineBuffer buffer;
    route.formatLine(buffer, w, showSpeed, isFirst);
    return buffer;
}

TEST(LegLine, LayoutsToTheByte)
{
    TWaypointArray route;
    route.setOptions(TSettings{});
    // The start flag wins over the distance, so Harbour's 3 miles are not shown. A distance of
    // zero or less drops the other fields and leaves one tab for each, three with speeds and two
    // without. No wrap follows the rounding, so 359.6 shows as 360 and not 000. Widths are
    // minimums, and 1000.0 simply widens the line.
    const struct {
        const char* name;
        TWaypoint waypoint;
        bool showSpeed, isFirst;
        const char* expected;
    } cases[] = {
        {"start with speeds", {12, 3, 4, "Harbour"}, true, true, "Starting at:\t\tHarbour"},
        {"start without speeds", {12, 3, 4, "Harbour"}, false, true, "Starting at:\tHarbour"},
        {"zero distance", {12, 0, 4, "Beacon"}, true, false, "\t\t\tBeacon"},
        {"negative distance", {12, -1, 4, "Beacon"}, false, false, "\t\tBeacon"},
        {"leg", {45.2f, 5, 6.4f, "Buoy"}, true, false, "045\xB0M\t 5.0 mi\t 6 mph\tBuoy"},
        {"leg rounding up", {359.6f, 12.25f, 12, "Point"}, true, false, "360\xB0M\t12.3 mi\t12 mph\tPoint"},
        {"long numbers", {7, 123.44f, 120, "Cape"}, true, false, "007\xB0M\t123.4 mi\t120 mph\tCape"},
        {"without speed", {45.2f, 5, 6.4f, "Buoy"}, false, false, "045\xB0M\t 5.0 mi\tBuoy"},
        {"near north", {0.4f, 1, 1, "N"}, true, false, "000\xB0M\t 1.0 mi\t 1 mph\tN"},
        {"tiny distance", {90, 0.04f, 0.4f, "T"}, true, false, "090\xB0M\t 0.0 mi\t 0 mph\tT"},
        {"wide distance", {90, 1000, 5, "W"}, true, false, "090\xB0M\t1000.0 mi\t 5 mph\tW"},
        {"empty name", {90, 1, 1, ""}, true, false, "090\xB0M\t 1.0 mi\t 1 mph\t"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(formatted(route, c.waypoint, c.showSpeed, c.isFirst), c.expected);
    }
}

TEST(LegLine, HeadingReferenceAndUnitsChangeOnlyTheDisplay)
{
    TWaypointArray route;
    addStored(route, 0, 0, 0, "Start");
    addStored(route, 85, 10, 10, "Leg");
    // A West variation is added for display, 85 + 5 = 090, and an East one is subtracted, giving
    // 080. Ten miles are 8.69 nautical miles, shown as 8.7.
    route.setOptions(settingsWith({"kts", "nm"}, "5"));
    EXPECT_EQ(test::line(route, 1), "090\xB0M\t 8.7 nm\t 9 kts\tLeg");
    route.setOptions(settingsWith({"kph", "km"}, "5", false, false));
    EXPECT_EQ(test::line(route, 1), "085\xB0T\t16.1 km\t16 kph\tLeg");
    route.setOptions(settingsWith({"mph", "mi"}, "5", true));
    EXPECT_EQ(test::line(route, 1), "080\xB0M\t10.0 mi\t10 mph\tLeg");
    // The stored heading must stay as entered; writing the shown one back would apply the
    // variation again at each change of options.
    EXPECT_EQ(route.waypointAt(1).heading, 85.0f);
    EXPECT_EQ(test::line(route, 0), "Starting at:\t\tStart");
}

TEST(LegLine, DisplayHeadingWrapsOnceEachWay)
{
    TWaypointArray route;
    route.setOptions(settingsWith({"mph", "mi"}, "10", true));  // East: shown 10 less
    EXPECT_EQ(formatted(route, {5, 1, 1, ""}, false), "355\xB0M\t 1.0 mi\t");
    route.setOptions(settingsWith({"mph", "mi"}, "10"));
    EXPECT_EQ(formatted(route, {355, 1, 1, ""}, false), "005\xB0M\t 1.0 mi\t");
}

TEST(LegLine, DisplayHeadingLiesInTheCircleWhateverTheVariation)
{
    // Variations beyond a full turn need a remainder, not one correction by 360. 9999 is 27 turns
    // and 279 degrees, so West shows 90 as 369 - 360 = 009 and East shows 300 as 021. For -999
    // West, 10 - 999 = -989, and three turns added give 091.
    const struct {
        const char* variation;
        bool east;
        float stored;
        const char* shown;
    } cases[] = {
        {"9999", false, 0, "279"},  {"9999", false, 90, "009"}, {"9999", true, 0, "081"},
        {"9999", true, 300, "021"}, {"720", false, 45, "045"},  {"-720", false, 45, "045"},
        {"1080", true, 359, "359"}, {"-999", false, 10, "091"}, {"400", false, 359.6f, "040"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.variation) + (c.east ? " E " : " W ") + std::to_string(c.stored));
        TWaypointArray route;
        route.setOptions(settingsWith({"mph", "mi"}, c.variation, c.east));
        EXPECT_EQ(formatted(route, {c.stored, 1, 1, ""}, false), std::string(c.shown) + "\xB0M\t 1.0 mi\t");
    }
}

TEST(LegLine, IsCutAtTheCapacityAndAlwaysTerminated)
{
    TWaypointArray route;
    route.setOptions(TSettings{});
    const TWaypoint longName{90, 100, 10, std::string(65, 'N')};
    const std::string whole = "090\xB0M\t100.0 mi\t10 mph\t" + std::string(65, 'N');
    // The fields before the name take 22 bytes, so the whole line has 87 and the 84 kept end after
    // 62 of the 65 letters.
    ASSERT_GT(whole.size(), 84u);

    EXPECT_EQ(formatted(route, longName, true), whole.substr(0, 84));

    char small[8];
    // The non-zero fill means that a terminator found later was written by formatLine. Seven bytes
    // fit before it: the heading with its tab, then the 1 of 100.0.
    std::memset(small, 'x', sizeof small);
    route.formatLine(small, longName, true, false);
    EXPECT_EQ(std::string(small), whole.substr(0, 7));

    char one[1] = {'x'};
    route.formatLine(one, longName, true, false);
    EXPECT_EQ(one[0], '\0');

    // Numbers from a damaged file are written whole and never overflow.
    const TWaypoint huge{3e38f, 3e38f, 3e38f, "H"};
    EXPECT_EQ(formatted(route, huge, true).size(), 84u);
    const TWaypoint nan{std::nanf(""), std::nanf(""), std::nanf(""), "N"};
    EXPECT_EQ(formatted(route, nan, true, false), "\t\t\tN") << "NaN is no distance";
    // With a real distance the leg layout stays, and each NaN becomes a question mark padded to
    // the width of its field.
    const TWaypoint nanHeading{std::nanf(""), 1, std::nanf(""), "N"};
    EXPECT_EQ(formatted(route, nanHeading, true), "  ?\xB0M\t 1.0 mi\t ? mph\tN");
}

TEST(LegLine, GetLineMarksOnlyIndexZeroAsTheStart)
{
    TWaypointArray route;
    route.setOptions(TSettings{});
    // A has a distance of 5, so its index and not an empty leg makes it the start.
    addStored(route, 90, 5, 5, "A");
    addStored(route, 90, 5, 5, "B");
    EXPECT_EQ(test::line(route, 0), "Starting at:\t\tA");
    EXPECT_EQ(test::line(route, 1, false), "090\xB0M\t 5.0 mi\tB");
}

}  // namespace
}  // namespace keelmark
