// The departure and the start fix as the third record of a route file: there
// only when something is set, read back whole, and anything else after the
// two records passed over as before.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>

#include "persist/route_file.h"
#include "support/temp_folder.h"

namespace keelmark {
namespace {

using namespace std::string_literals;

// A route file with nothing in it, 33 bytes: one record of 13 and one of 20. Each class name
// follows its own length, 6 for TRoute and 0x0E, or 14, for TWaypointArray. The s suffix keeps the
// zero bytes, at which a plain C string would end.
const std::string kEmptyRoute = "\x02\x5B\x06TRoute\x00\x00\x00\x5D\x02\x5B\x0ETWaypointArray\x00\x00\x5D"s;

// The record spelled out from its format, apart from the writer.
std::string quad(std::uint64_t value)
{
    std::string out;
    // Low byte first, whatever the machine's own byte order: 258 gives 02 01 and then six zero
    // bytes.
    for (int shift = 0; shift < 64; shift += 8)
        out += char((value >> shift) & 0xFF);
    return out;
}
// The flags say what data holds: 1 a departure, 2 a start, 3 both with the departure first.
// Nothing checks that they agree, which lets the tests below build records that are wrong in one
// place.
std::string voyageRecord(std::uint8_t flags, const std::string& data, std::uint8_t format = 1)
{
    // The s suffix makes this a string concatenation; a bare literal plus a char would move a
    // pointer. The frame takes 13 bytes, so a record with both values, 24 bytes of data, is 37
    // long.
    return "\x02\x5B\x07TVoyage"s + char(format) + char(flags) + data + "\x5D";
}

constexpr std::int64_t kDeparture = 1'781'430'300;  // 2026-06-14T09:45Z
const GeoPosition kFalmouth{50.158333333333, -5.07};

std::string startBytes(const GeoPosition& at)
{
    // Latitude first, each as the bit pattern of its double, so no rounding to text comes between
    // writing and comparing.
    return quad(std::bit_cast<std::uint64_t>(at.latitude)) + quad(std::bit_cast<std::uint64_t>(at.longitude));
}

TEST(VoyageRecord, NothingSetWritesTheTwoRecordsAlone)
{
    TRoute description;
    TWaypointArray waypoints;
    EXPECT_EQ(encodeRouteFile(description, waypoints, Voyage{}), kEmptyRoute);
    // Leaving the voyage out must give the same bytes as passing an empty one.
    EXPECT_EQ(encodeRouteFile(description, waypoints), kEmptyRoute);
}

TEST(VoyageRecord, WrittenAfterTheTwoRecordsAsTheFormatSays)
{
    // The negative departure is stored as two's complement: -86'400 becomes 80 AE FE and then five
    // bytes of FF.
    struct Case {
        const char* what;
        Voyage voyage;
        std::string record;
    } cases[] = {
        {"departure", {kDeparture, std::nullopt}, voyageRecord(1, quad(kDeparture))},
        {"start", {std::nullopt, kFalmouth}, voyageRecord(2, startBytes(kFalmouth))},
        {"both", {kDeparture, kFalmouth}, voyageRecord(3, quad(kDeparture) + startBytes(kFalmouth))},
        {"a departure before 1970", {-86'400, std::nullopt}, voyageRecord(1, quad(std::uint64_t(-86'400)))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TRoute description;
        TWaypointArray waypoints;
        const std::string bytes = encodeRouteFile(description, waypoints, c.voyage);
        EXPECT_EQ(bytes, kEmptyRoute + c.record);
        EXPECT_LE(bytes.size() - kEmptyRoute.size(), kMaxVoyageRecordBytes);
        const RouteFileRead read = decodeRouteFile(bytesOf(bytes));
        ASSERT_TRUE(read);
        EXPECT_EQ(read.route.voyage, c.voyage);
    }
}

// Another program's bytes, or ours damaged, open as the two records alone do.
TEST(VoyageRecord, ForeignOrDamagedTrailingBytesOpenAsBefore)
{
    const std::string both = quad(kDeparture) + startBytes(kFalmouth);
    const std::string whole = voyageRecord(3, both);
    // Most cases change one thing in a good record. Cutting 5 bytes takes the closing bracket and
    // half the longitude; flags of 7 add an unknown bit 4 to the known 1 and 2.
    struct Case {
        const char* what;
        std::string trailing;
    } cases[] = {
        {"text", "written by hand\n"},
        {"a single byte", "\x01"},
        {"cut short", whole.substr(0, whole.size() - 5)},
        {"without its closing bracket", whole.substr(0, whole.size() - 1) + "X"},
        {"a format of another day", voyageRecord(3, both, 2)},
        {"a flag we do not know", voyageRecord(7, both)},
        {"a latitude past the pole", voyageRecord(2, startBytes({90.5, 0.0}))},
        {"a longitude that is no number", voyageRecord(2, startBytes({0.0, std::nan("")}))},
        {"a route record again", "\x02\x5B\x06TRoute\x00\x00\x00\x5D"s},
        {"a back-reference", "\x01\x01\x00"s},
        {"an unknown class", "\x02\x5B\x08TVoyage2\x01\x00\x5D"s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RouteFileRead read = decodeRouteFile(bytesOf(kEmptyRoute + c.trailing));
        ASSERT_TRUE(read) << "no message: the route opens";
        // Nothing is kept in part: the good latitude beside a bad longitude goes too.
        EXPECT_TRUE(read.route.voyage.empty());
        EXPECT_EQ(read.route.waypoints->count(), 0u);
    }
}

TEST(VoyageRecord, ARouteFileKeepsItsVoyageOnDiskAndLosesForeignBytesWhenSaved)
{
    test::TempFolder folder;
    const std::string path = folder.file("voyage.RTE");
    TRoute description;
    description.startLocation = "Falmouth";
    TWaypointArray waypoints;
    waypoints.add(std::make_unique<TWaypoint>(74.0f, 20.0f, 5.0f, "Fowey"));
    const Voyage voyage{kDeparture, kFalmouth};
    ASSERT_TRUE(writeRouteFile(path, description, waypoints, voyage));
    const RouteFileRead read = readRouteFile(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(read.route.voyage, voyage);
    EXPECT_EQ(read.route.description->startLocation.view(), "Falmouth");

    // A file with foreign bytes after the records, saved without a voyage: they go.
    test::writeWholeFile(path, kEmptyRoute + "foreign");
    const RouteFileRead foreign = readRouteFile(path);
    ASSERT_TRUE(foreign);
    ASSERT_TRUE(writeRouteFile(path, *foreign.route.description, *foreign.route.waypoints, foreign.route.voyage));
    // Comparing the whole file also shows that the old, longer content was replaced, not just
    // written over at its start.
    EXPECT_EQ(test::readWholeFile(path), kEmptyRoute);
}

}  // namespace
}  // namespace keelmark
