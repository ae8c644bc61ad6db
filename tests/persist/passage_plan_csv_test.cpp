/*
 * Checks the passage plan's CSV byte by byte. One group of tests builds a route from stored legs,
 * applies the settings and compares the text passagePlanCsv returns, covering units, variation,
 * missing speeds, departure times and names that look like formulas. The last test calls
 * appendCsvRecord directly to pin down the quoting of a single field.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/model_fixtures.h"
#include "persist/passage_plan_csv.h"

namespace keelmark {
namespace {

using test::settingsWith;

// A leg as the route stores it, whatever units the plan shows: true heading in degrees, distance
// in miles, speed in miles an hour.
struct Stored {
    float heading, distance, speed;
    const char* name;
};

// A zone one hour east of UTC all year.
class OneHourEast : public DepartureZone {
public:
    // In seconds, which the plan prints as +01:00.
    int offsetAt(std::int64_t) const override { return 3600; }
};

// The degree sign is the single byte B0, as the plan is not UTF-8. With true headings the magnetic
// column is left out, so those records have eleven fields instead of twelve.
constexpr const char* kMilesHeader =
    "No.,Waypoint,Heading (\xB0M),Heading (\xB0T),Distance (mi),Speed (mph),Leg time (h:mm),Distance run (mi),"
    "Distance to go (mi),Time run (h:mm),ETA,UTC offset\r\n";

// Without a departure the ETA and UTC offset columns remain, but empty.
std::string csvOf(const TSettings& settings, const std::vector<Stored>& legs,
                  std::optional<Departure> departure = std::nullopt)
{
    TWaypointArray route;
    for (const Stored& leg : legs)
        test::addStored(route, leg.heading, leg.distance, leg.speed, leg.name);
    route.setOptions(settings);
    return passagePlanCsv(route, departure);
}

TEST(PassagePlanCsv, SmallRoutesToTheByte)
{
    // The departure keeps a pointer to the zone, so the zone has to outlive it.
    const OneHourEast zone;
    // 2026-06-14T06:15Z, a quarter past seven in the zone.
    const Departure morning{1781417700, &zone};
    const TSettings miles = settingsWith({"mph", "mi"});
    const std::vector<Stored> oneLeg = {{0, 0, 0, "Harbour"}, {90, 10, 4, "Buoy"}};
    // The leg of 10 miles at 4 mph takes 2:30. The first waypoint has no leg, so its heading,
    // distance, speed and leg time stay empty while the running figures start at zero. Hiding
    // speeds in the options does not change these rows.
    const std::string oneLegRows = "1,Harbour,,,,,,0.0,10.0,0:00,,\r\n"
                                   "2,Buoy,090\xB0M,090\xB0T,10.0,4.0,2:30,10.0,0.0,2:30,,\r\n"
                                   "Total,,,,10.0,4.0,2:30,,,,,\r\n";
    // The total speed is distance over time, not a mean of the speeds: 10 miles at 5 and 6 at 4
    // take 3:30, and 16 over 3.5 gives 4.6. A leg of no distance gets no number, so Dock after
    // Beacon is 3. A leg with no speed empties its own time and every later time run and ETA, as
    // well as the total time and speed, while distances run on. A west variation of 5 turns 090
    // true into 095 magnetic; an east one turns 003 into 358.
    const struct {
        const char* name;
        TSettings settings;
        std::vector<Stored> legs;
        std::optional<Departure> departure;
        std::string expected;
    } cases[] = {
        // clang-format off
        {"no waypoints", miles, {}, std::nullopt, std::string(kMilesHeader) + "Total,,,,0.0,,,,,,,\r\n"},
        {"start only", miles, {{45, 9, 9, "Harbour"}}, std::nullopt,
         std::string(kMilesHeader) + "1,Harbour,,,,,,0.0,0.0,0:00,,\r\nTotal,,,,0.0,,,,,,,\r\n"},
        {"one leg", miles, oneLeg, std::nullopt, kMilesHeader + oneLegRows},
        {"speeds hidden in Options", settingsWith({"mph", "mi"}, "", false, true, false), oneLeg, std::nullopt,
         kMilesHeader + oneLegRows},
        {"a departure", miles, oneLeg, morning,
         std::string(kMilesHeader)
             + "1,Harbour,,,,,,0.0,10.0,0:00,2026-06-14 07:15,+01:00\r\n"
               "2,Buoy,090\xB0M,090\xB0T,10.0,4.0,2:30,10.0,0.0,2:30,2026-06-14 09:45,+01:00\r\n"
               "Total,,,,10.0,4.0,2:30,,,,,\r\n"},
        {"zero-distance leg",
         miles,
         {{0, 0, 0, "Harbour"}, {90, 10, 5, "Buoy"}, {0, 0, 0, "Beacon"}, {45, 6, 4, "Dock"}},
         morning,
         std::string(kMilesHeader)
             + "1,Harbour,,,,,,0.0,16.0,0:00,2026-06-14 07:15,+01:00\r\n"
               "2,Buoy,090\xB0M,090\xB0T,10.0,5.0,2:00,10.0,6.0,2:00,2026-06-14 09:15,+01:00\r\n"
               ",Beacon,,,,,,10.0,6.0,2:00,2026-06-14 09:15,+01:00\r\n"
               "3,Dock,045\xB0M,045\xB0T,6.0,4.0,1:30,16.0,0.0,3:30,2026-06-14 10:45,+01:00\r\n"
               "Total,,,,16.0,4.6,3:30,,,,,\r\n"},
        {"a leg with no speed",
         miles,
         {{0, 0, 0, "Harbour"}, {90, 10, 5, "Buoy"}, {180, 3, 0, "Rock"}, {45, 6, 4, "Dock"}},
         morning,
         std::string(kMilesHeader) + "1,Harbour,,,,,,0.0,19.0,0:00,2026-06-14 07:15,+01:00\r\n"
             "2,Buoy,090\xB0M,090\xB0T,10.0,5.0,2:00,10.0,9.0,2:00,2026-06-14 09:15,+01:00\r\n"
             "3,Rock,180\xB0M,180\xB0T,3.0,0.0,,13.0,6.0,,,\r\n"
             "4,Dock,045\xB0M,045\xB0T,6.0,4.0,1:30,19.0,0.0,,,\r\n"
             "Total,,,,19.0,,,,,,,\r\n"},
        {"West variation, knots and nautical miles", settingsWith({"kts", "nm"}, "5"), {{0, 0, 0, "A"}, {90, 10, 5, "B"}},
         std::nullopt,
         "No.,Waypoint,Heading (\xB0M),Heading (\xB0T),Distance (nm),Speed (kts),Leg time (h:mm),Distance run (nm),"
         "Distance to go (nm),Time run (h:mm),ETA,UTC offset\r\n"
         "1,A,,,,,,0.0,8.7,0:00,,\r\n"
         "2,B,095\xB0M,090\xB0T,8.7,4.3,2:00,8.7,0.0,2:00,,\r\n"
         "Total,,,,8.7,4.3,2:00,,,,,\r\n"},
        {"East variation, kph and km",
         settingsWith({"kph", "km"}, "5", true),
         {{0, 0, 0, "A"}, {3, 10, 10, "B"}},
         std::nullopt,
         "No.,Waypoint,Heading (\xB0M),Heading (\xB0T),Distance (km),Speed (kph),Leg time (h:mm),Distance run (km),"
         "Distance to go (km),Time run (h:mm),ETA,UTC offset\r\n"
         "1,A,,,,,,0.0,16.1,0:00,,\r\n"
         "2,B,358\xB0M,003\xB0T,16.1,16.1,1:00,16.1,0.0,1:00,,\r\n"
         "Total,,,,16.1,16.1,1:00,,,,,\r\n"},
        {"True headings ignore the variation",
         settingsWith({"mps", "mi"}, "5", false, false),
         {{0, 0, 0, "A"}, {90, 1, 1, "B"}},
         std::nullopt,
         "No.,Waypoint,Heading (\xB0T),Distance (mi),Speed (mps),Leg time (h:mm),Distance run (mi),"
         "Distance to go (mi),Time run (h:mm),ETA,UTC offset\r\n"
         "1,A,,,,,0.0,1.0,0:00,,\r\n"
         "2,B,090\xB0T,1.0,0.4,1:00,1.0,0.0,1:00,,\r\n"
         "Total,,,1.0,0.4,1:00,,,,,\r\n"},
        {"58 nm at 6.5 knots: the speed the times come from",
         settingsWith({"kts", "nm"}, "", false, false),
         {{0, 0, 0, "A"}, {90, 58.0f / 0.8684f, 6.5f / 0.8684f, "B"}},
         std::nullopt,
         "No.,Waypoint,Heading (\xB0T),Distance (nm),Speed (kts),Leg time (h:mm),Distance run (nm),"
         "Distance to go (nm),Time run (h:mm),ETA,UTC offset\r\n"
         "1,A,,,,,0.0,58.0,0:00,,\r\n"
         "2,B,090\xB0T,58.0,6.5,8:55,58.0,0.0,8:55,,\r\n"
         "Total,,,58.0,6.5,8:55,,,,,\r\n"},
        // clang-format on
    };
    // The hidden division matters in the last case: 58 miles at 6.5 knots is 8.92 hours, shown as
    // 8:55.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(csvOf(c.settings, c.legs, c.departure), c.expected);
    }
}

// A name a spreadsheet would run as a formula is kept as text; a name that
// only holds such a character further on, and the figures, are left alone.
TEST(PassagePlanCsv, ANameThatBeginsAsAFormulaIsKeptAsText)
{
    // The apostrophe goes in before the CSV quoting, so a name that needs both has it inside the
    // quotes. A leading tab or carriage return is treated like =, +, - and @, while a name that
    // already starts with an apostrophe gets no second one.
    const TSettings miles = settingsWith({"mph", "mi"}, "", false, false);
    const struct {
        const char* name;
        const char* written;
    } cases[] = {
        {"=1+2", "'=1+2"},
        {"+44 buoy", "'+44 buoy"},
        {"-1 mark", "'-1 mark"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\tTabbed", "'\tTabbed"},
        {"\rReturn", "\"'\rReturn\""},
        {"=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\""},
        {"Buoy =1+2", "Buoy =1+2"},
        {"'quoted", "'quoted"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string csv = csvOf(miles, {{0, 0, 0, "Start"}, {90, 10, 5, c.name}});
        // Finds the record of the second waypoint, the one that carries the name under test.
        const std::size_t row = csv.find("\r\n2,");
        ASSERT_NE(row, std::string::npos);
        // The 4 skips the line break, the 2 and its comma. Taking one character more than the
        // expected field includes the comma after it, so a field that runs on too long fails as
        // well.
        EXPECT_EQ(csv.substr(row + 4, std::string_view(c.written).size() + 1), std::string(c.written) + ",");
    }
    // The longest name there is keeps every character behind its apostrophe.
    const std::string longest = "=" + std::string(WaypointName::maxLength - 1, 'x');
    // The name already fills the longest length allowed, so the apostrophe has to be added to the
    // written text and not to the stored name, where it would push out the last character.
    const std::string csv = csvOf(miles, {{0, 0, 0, longest.c_str()}});
    EXPECT_NE(csv.find("\r\n1,'" + longest + ","), std::string::npos);
}

// A comma, a quote, a carriage return or a line feed each calls for quotes, and a quote inside is
// doubled, so a lone quote is written as four. Blanks at the ends and bytes above 7F do not, and
// are kept as they are.
TEST(PassagePlanCsv, FieldsWithCommasQuotesOrLineBreaksAreQuoted)
{
    const struct {
        const char* field;
        const char* expected;
    } cases[] = {
        {"Plain name", "Plain name"},
        {"", ""},
        {"Fowey, harbour", "\"Fowey, harbour\""},
        {"The \"Bell\" buoy", "\"The \"\"Bell\"\" buoy\""},
        {"\"", "\"\"\"\""},
        {"two\r\nlines", "\"two\r\nlines\""},
        {"line\nfeed", "\"line\nfeed\""},
        {"carriage\rreturn", "\"carriage\rreturn\""},
        {"Caf\xE9 \x80 \x93", "Caf\xE9 \x80 \x93"},
        {"  spaced  ", "  spaced  "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        std::string out;
        // The field stands between two others, so the separators on both sides are checked along
        // with it.
        const std::vector<std::string> fields = {"1", c.field, "x"};
        appendCsvRecord(out, fields);
        EXPECT_EQ(out, std::string("1,") + c.expected + ",x\r\n");
    }
}

}  // namespace
}  // namespace keelmark
