#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/model_fixtures.h"
#include "persist/passage_plan_csv.h"

namespace keelmark {
namespace {

using test::settingsWith;

struct Stored {
    float heading, distance, speed;
    const char* name;
};

// A zone one hour east of UTC all year.
class OneHourEast : public DepartureZone {
public:
    int offsetAt(std::int64_t) const override { return 3600; }
};

constexpr const char* kMilesHeader =
    "Leg,Waypoint,Heading,Distance (mi),Speed (mph),Leg time,Distance run (mi),Time run,ETA\r\n";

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
    const OneHourEast zone;
    // 2026-06-14T06:15Z, a quarter past seven in the zone.
    const Departure morning{1781417700, &zone};
    const TSettings miles = settingsWith({"mph", "mi"});
    const std::vector<Stored> oneLeg = {{0, 0, 0, "Harbour"}, {90, 10, 4, "Buoy"}};
    const std::string oneLegRows = "0,Harbour,,,,,0.0,0:00,\r\n"
                                   "1,Buoy,090\xB0M,10.0,4,2:30,10.0,2:30,\r\n"
                                   "Total,,,10.0,4.0,2:30,,,\r\n";
    const struct {
        const char* name;
        TSettings settings;
        std::vector<Stored> legs;
        std::optional<Departure> departure;
        std::string expected;
    } cases[] = {
        // clang-format off
        {"no waypoints", miles, {}, std::nullopt, std::string(kMilesHeader) + "Total,,,0.0,,,,,\r\n"},
        {"start only", miles, {{45, 9, 9, "Harbour"}}, std::nullopt,
         std::string(kMilesHeader) + "0,Harbour,,,,,0.0,0:00,\r\nTotal,,,0.0,,,,,\r\n"},
        {"one leg", miles, oneLeg, std::nullopt, kMilesHeader + oneLegRows},
        {"speeds hidden in Options", settingsWith({"mph", "mi"}, "", false, true, false), oneLeg, std::nullopt,
         kMilesHeader + oneLegRows},
        {"a departure", miles, oneLeg, morning,
         std::string(kMilesHeader)
             + "0,Harbour,,,,,0.0,0:00,2026-06-14T07:15+01:00\r\n"
               "1,Buoy,090\xB0M,10.0,4,2:30,10.0,2:30,2026-06-14T09:45+01:00\r\n"
               "Total,,,10.0,4.0,2:30,,,\r\n"},
        {"zero-distance leg",
         miles,
         {{0, 0, 0, "Harbour"}, {90, 10, 5, "Buoy"}, {0, 0, 0, "Beacon"}, {45, 6, 4, "Dock"}},
         morning,
         std::string(kMilesHeader)
             + "0,Harbour,,,,,0.0,0:00,2026-06-14T07:15+01:00\r\n"
               "1,Buoy,090\xB0M,10.0,5,2:00,10.0,2:00,2026-06-14T09:15+01:00\r\n"
               "2,Beacon,,,,,10.0,2:00,2026-06-14T09:15+01:00\r\n"
               "3,Dock,045\xB0M,6.0,4,1:30,16.0,3:30,2026-06-14T10:45+01:00\r\n"
               "Total,,,16.0,4.6,3:30,,,\r\n"},
        {"a leg with no speed",
         miles,
         {{0, 0, 0, "Harbour"}, {90, 10, 5, "Buoy"}, {180, 3, 0, "Rock"}, {45, 6, 4, "Dock"}},
         morning,
         std::string(kMilesHeader) + "0,Harbour,,,,,0.0,0:00,2026-06-14T07:15+01:00\r\n"
             "1,Buoy,090\xB0M,10.0,5,2:00,10.0,2:00,2026-06-14T09:15+01:00\r\n"
             "2,Rock,180\xB0M,3.0,0,,13.0,,\r\n"
             "3,Dock,045\xB0M,6.0,4,1:30,19.0,,\r\n"
             "Total,,,19.0,,,,,\r\n"},
        {"West variation, knots and nautical miles", settingsWith({"kts", "nm"}, "5"), {{0, 0, 0, "A"}, {90, 10, 5, "B"}},
         std::nullopt,
         "Leg,Waypoint,Heading,Distance (nm),Speed (kts),Leg time,Distance run (nm),Time run,ETA\r\n"
         "0,A,,,,,0.0,0:00,\r\n"
         "1,B,095\xB0M,8.7,4,2:00,8.7,2:00,\r\n"
         "Total,,,8.7,4.3,2:00,,,\r\n"},
        {"East variation, kph and km",
         settingsWith({"kph", "km"}, "5", true),
         {{0, 0, 0, "A"}, {3, 10, 10, "B"}},
         std::nullopt,
         "Leg,Waypoint,Heading,Distance (km),Speed (kph),Leg time,Distance run (km),Time run,ETA\r\n"
         "0,A,,,,,0.0,0:00,\r\n"
         "1,B,358\xB0M,16.1,16,1:00,16.1,1:00,\r\n"
         "Total,,,16.1,16.1,1:00,,,\r\n"},
        {"True headings ignore the variation",
         settingsWith({"mps", "mi"}, "5", false, false),
         {{0, 0, 0, "A"}, {90, 1, 1, "B"}},
         std::nullopt,
         "Leg,Waypoint,Heading,Distance (mi),Speed (mps),Leg time,Distance run (mi),Time run,ETA\r\n"
         "0,A,,,,,0.0,0:00,\r\n"
         "1,B,090\xB0T,1.0,0,1:00,1.0,1:00,\r\n"
         "Total,,,1.0,0.4,1:00,,,\r\n"},
        // clang-format on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(csvOf(c.settings, c.legs, c.departure), c.expected);
    }
}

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
        const std::vector<std::string> fields = {"1", c.field, "x"};
        appendCsvRecord(out, fields);
        EXPECT_EQ(out, std::string("1,") + c.expected + ",x\r\n");
    }
}

}  // namespace
}  // namespace keelmark
