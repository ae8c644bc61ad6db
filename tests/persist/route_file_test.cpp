/*
 * Pins down the byte layout of a saved route and how its reader and writer behave, both in memory
 * and on disk. The helper functions build the expected bytes without calling the encoder, so a
 * mistake made alike in encoding and decoding still shows. Tests compare the encoder's output with
 * those bytes, feed good and damaged bytes to the decoder, and then go through real files in a
 * temporary folder. Routes that were read back are compared through a text listing, which needs
 * both halves of the route to be present, so a successful read is asserted first.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <limits>
#include <string>

#include "support/file_size_limit.h"
#include "persist/route_file.h"
#include "support/temp_folder.h"

namespace keelmark {
namespace {

using namespace std::string_literals;
using test::FileSizeLimit;
using test::readWholeFile;
using test::TempFolder;
using test::writeWholeFile;

// The s suffix matters: it keeps the NUL bytes, which an ordinary C string conversion would stop
// at. The first record takes 2 + 1 + 6 + 3 + 1 = 13 bytes, its three zeros being the lengths of
// three empty texts. The second takes 2 + 1 + 14 + 2 + 1 = 20, its two zeros being the count.
const std::string kEmptyRoute = "\x02\x5B\x06TRoute\x00\x00\x00\x5D\x02\x5B\x0ETWaypointArray\x00\x00\x5D"s;
// Three floats, low byte first, then a length byte and the name: 90 is 42B40000, 12.5 is 41480000
// and 6 is 40C00000, 17 bytes in all. The literal is split before "Buoy" because B is a hex digit
// and would otherwise be taken into the \x04 escape.
const std::string kBuoy = "\x00\x00\xB4\x42\x00\x00\x48\x41\x00\x00\xC0\x40\x04"
                          "Buoy"s;

// The format spelled out piece by piece, independently of the writer.
std::string text(const std::string& chars) { return char(chars.size()) + chars; }
// Emits the lowest byte first by shifting, so the result doesn't depend on the byte order of the
// machine running the test. 12.5f, bits 41480000, becomes 00 00 48 41.
std::string floatBytes(float value)
{
    // Working on the bits rather than the value keeps the sign of zero and the payload of a NaN.
    const auto bits = std::bit_cast<std::uint32_t>(value);
    std::string out;
    for (int shift = 0; shift < 32; shift += 8)
        out += char((bits >> shift) & 0xFF);
    return out;
}
// The tag, bracket and class name fill bytes 0 to 8, so the start location's length byte is at
// offset 9. The damage offsets expected further down rely on this.
std::string routeRecord(const std::string& start, const std::string& end, const std::string& chart)
{
    return "\x02\x5B" + text("TRoute") + text(start) + text(end) + text(chart) + "\x5D";
}
// The count is written low byte first, so 3000 (0BB8) becomes B8 0B. It is taken as given and not
// checked against the waypoints, which lets a test build a record that promises more than it
// holds. With no waypoints the record is 20 bytes: 19 ahead of them and the closing bracket.
std::string arrayRecord(std::uint16_t count, const std::string& waypoints)
{
    return "\x02\x5B" + text("TWaypointArray") + char(count & 0xFF) + char(count >> 8) + waypoints + "\x5D";
}

// One canonical line per object, floats as their bits, for readable diffs.
std::string listing(const TRoute& route, const TWaypointArray& waypoints)
{
    std::string out = std::string(route.startLocation.view()) + "|" + std::string(route.endLocation.view()) + "|"
                      + std::string(route.chartUsed.view()) + "\n";
    for (std::size_t i = 0; i < waypoints.count(); ++i) {
        const TWaypoint& w = waypoints.waypointAt(static_cast<int>(i));
        // Three groups of eight hex digits and a blank need 27 characters and the terminator. The
        // name is appended outside this buffer, so a 65-character name can't be cut short by it.
        char line[64];
        std::snprintf(line, sizeof line, "%08x %08x %08x ", std::bit_cast<std::uint32_t>(w.heading),
                      std::bit_cast<std::uint32_t>(w.distance), std::bit_cast<std::uint32_t>(w.speed));
        out += line + std::string(w.name.view()) + "\n";
    }
    return out;
}
// Dereferences both pointers, so call it only after the read has been asserted to succeed.
std::string listing(const LoadedRoute& loaded) { return listing(*loaded.description, *loaded.waypoints); }

// Holds the two objects the writer takes side by side, where a loaded route holds them through
// pointers. The array takes over ownership of each waypoint added.
struct Route {
    TRoute description;
    TWaypointArray waypoints;
    void add(float h, float d, float s, const std::string& name)
    {
        waypoints.add(std::make_unique<TWaypoint>(h, d, s, name));
    }
};

// Compares the encoder with the literal and the literal with the helpers, which ties the helpers
// to known bytes before the other tests lean on them.
TEST(RouteFile, EmptyRouteIsThe33BytesOfTheFormat)
{
    Route route;
    route.description.clear();
    const std::string bytes = encodeRouteFile(route.description, route.waypoints);
    EXPECT_EQ(bytes.size(), 33u);
    EXPECT_EQ(bytes, kEmptyRoute);
    EXPECT_EQ(bytes, routeRecord("", "", "") + arrayRecord(0, ""));
}

TEST(RouteFile, WaypointsAndLongestTextsAreWrittenByteForByte)
{
    Route route;
    route.add(90, 12.5f, 6, "Buoy");
    EXPECT_EQ(encodeRouteFile(route.description, route.waypoints), routeRecord("", "", "") + arrayRecord(1, kBuoy));

    Route longest;
    // These are the longest texts the format accepts: 40, 40, 20 and 65 characters. The damage
    // cases below use 41, 21 and 66 to show that one more is refused.
    const std::string start(40, 'S'), end(40, 'E'), chart(20, 'C'), name(65, 'n');
    longest.description.startLocation = start;
    longest.description.endLocation = end;
    longest.description.chartUsed = chart;
    longest.add(359.5f, 0.25f, 7.75f, name);
    longest.add(1, 2, 3, "\xB0\x01 high and low bytes");
    const std::string expected =
        routeRecord(start, end, chart)
        + arrayRecord(2, floatBytes(359.5f) + floatBytes(0.25f) + floatBytes(7.75f) + text(name) + floatBytes(1)
                             + floatBytes(2) + floatBytes(3) + text("\xB0\x01 high and low bytes"));
    const std::string bytes = encodeRouteFile(longest.description, longest.waypoints);
    // The description is 9 + 41 + 41 + 21 + 1 = 113 bytes, each text counting its length byte. The
    // array adds 19 ahead of the waypoints, 13 per waypoint for three floats and a length byte,
    // the names of 65 and 21 characters, and the closing bracket, making 245 in all.
    EXPECT_EQ(bytes.size(), 9u + 41 + 41 + 21 + 1 + 19 + 2 * 13 + 65 + 21 + 1);
    EXPECT_EQ(bytes, expected);

    const RouteFileRead read = decodeRouteFile(bytesOf(bytes));
    ASSERT_TRUE(read);
    EXPECT_EQ(listing(read.route), listing(longest.description, longest.waypoints));
    EXPECT_EQ(read.route.waypoints->count(), 2u);
}

// Comparing values would not do here: a NaN is unequal to itself, and -0.0f equals 0.0f. The
// listing prints bits, so a lost sign or a changed NaN shows.
TEST(RouteFile, EveryFloatReadsBackBitForBit)
{
    Route route;
    route.add(std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
              -std::numeric_limits<float>::infinity(), "odd");
    route.add(-0.0f, std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max(), "");
    const RouteFileRead read = decodeRouteFile(bytesOf(encodeRouteFile(route.description, route.waypoints)));
    ASSERT_TRUE(read);
    EXPECT_EQ(listing(read.route), listing(route.description, route.waypoints));
}

// The trailing bytes end in 02, the byte that opens a record, and still no third record is looked
// for.
TEST(RouteFile, BytesAfterTheSecondRecordAreIgnored)
{
    const RouteFileRead read =
        decodeRouteFile(bytesOf(routeRecord("A", "B", "C") + arrayRecord(1, kBuoy) + "junk\x02"));
    ASSERT_TRUE(read);
    EXPECT_EQ(listing(read.route), "A|B|C\n42b40000 41480000 40c00000 Buoy\n");
}

TEST(RouteFile, DamagedFilesAreRefusedWhole)
{
    const std::string good = routeRecord("A", "B", "C") + arrayRecord(1, kBuoy);
    const std::string array = arrayRecord(0, "");
    // Offsets point at the byte that is wrong. With empty texts the description takes 13 bytes, so
    // the second record starts at 13 and its class name's length byte is at 15. A chart length is
    // at 11, after two empty texts, and the first waypoint's name length is at 13 + 19 + 12 = 44.
    // Running out of data is reported at the end of the input instead: the missing second waypoint
    // gives 50, the whole size. Back-reference 1 names the description, a known object of the
    // wrong class, while 2 names nothing yet.
    const struct {
        const char* name;
        std::string bytes;
        StreamFault fault;
        std::size_t offset;
    } cases[] = {
        {"unknown reference kind", "\x03" + good.substr(1), StreamFault::BadReferenceTag, 0},
        {"null in place of the description", "\x00"s + array, StreamFault::UnexpectedObject, 0},
        {"wrong opening tag", "\x02\x5C" + good.substr(2), StreamFault::MissingOpenBracket, 1},
        {"description not closed", routeRecord("A", "B", "C").substr(0, 15) + "\x00" + array,
         StreamFault::MissingCloseBracket, 15},
        {"unknown class", "\x02\x5B\x06TRoutX" + good.substr(9), StreamFault::UnknownClass, 2},
        {"class name in other case", "\x02\x5B\x06troute" + good.substr(9), StreamFault::UnknownClass, 2},
        {"description's class name with a NUL inside", "\x02\x5B\x0ATRoute\x00XYZ" + good.substr(9),
         StreamFault::UnknownClass, 2},
        {"array's class name with a NUL inside",
         routeRecord("", "", "") + "\x02\x5B\x14TWaypointArray\x00junk!\x00\x00\x5D"s, StreamFault::UnknownClass, 15},
        {"objects in the other order", array + routeRecord("", "", ""), StreamFault::UnexpectedObject, 0},
        {"description twice", routeRecord("", "", "") + routeRecord("", "", ""), StreamFault::UnexpectedObject, 13},
        {"back-reference for the array", routeRecord("", "", "") + "\x01\x01\x00"s, StreamFault::UnexpectedObject, 13},
        {"back-reference to nothing", routeRecord("", "", "") + "\x01\x02\x00"s, StreamFault::UnknownObjectNumber, 13},
        {"start location of 41", routeRecord(std::string(41, 's'), "", "") + array, StreamFault::TextTooLong, 9},
        {"chart of 21", routeRecord("", "", std::string(21, 'c')) + array, StreamFault::TextTooLong, 11},
        {"name of 66", routeRecord("", "", "") + arrayRecord(1, kBuoy.substr(0, 12) + text(std::string(66, 'n'))),
         StreamFault::TextTooLong, 44},
        {"more waypoints than there are", routeRecord("", "", "") + arrayRecord(2, kBuoy), StreamFault::EndOfData, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RouteFileRead read = decodeRouteFile(bytesOf(c.bytes));
        EXPECT_FALSE(read);
        // Damage is kept apart from failing to open: bytes that were reached but are no route
        // still count as opened.
        EXPECT_TRUE(read.opened);
        EXPECT_FALSE(read.route.description || read.route.waypoints) << "no part of a route";
        EXPECT_EQ(read.damage.fault, c.fault);
        EXPECT_EQ(read.damage.offset, c.offset);
    }
}

// Long routes read their waypoints in one run over the bytes; the slots are
// still the ones that adding the waypoints one by one gives, and damage deep
// inside the run is refused exactly where it is.
TEST(RouteFile, LongRoutesReadBackWithTheirSlotsAndTheirDamage)
{
    // 3000 is the one count here that needs the high byte of the count field.
    for (const std::uint16_t count : {1, 50, 51, 52, 101, 102, 3000}) {
        SCOPED_TRACE(count);
        std::string waypoints;
        Route route;
        route.description.startLocation = "A";
        route.description.endLocation = "B";
        route.description.chartUsed = "C";
        for (std::uint16_t i = 0; i < count; ++i) {
            const std::string name = "Mark " + std::to_string(i);
            route.add(float(i), 1.5f, 6.0f, name);
            waypoints += floatBytes(float(i)) + floatBytes(1.5f) + floatBytes(6.0f) + text(name);
        }
        // The first 19 bytes of an empty array record are everything but its closing bracket,
        // which is added back after the waypoints.
        const std::string head = routeRecord("A", "B", "C") + arrayRecord(count, "").substr(0, 19);
        const RouteFileRead read = decodeRouteFile(bytesOf(head + waypoints + "\x5D"));
        ASSERT_TRUE(read);
        EXPECT_EQ(listing(read.route), listing(route.description, route.waypoints));
        // The listing shows waypoints but not the number of slots, so that is compared separately.
        EXPECT_EQ(read.route.waypoints->slotCount(), route.waypoints.slotCount());

        // The last waypoint's name one longer than its field.
        const std::size_t lastAt = waypoints.size() - text("Mark " + std::to_string(count - 1)).size();
        // Cutting at lastAt removes the last name along with its length byte but keeps its three
        // floats. For one waypoint, "Mark 0" takes 7 of 19 bytes, so lastAt is 12 and the fault is
        // expected at 35 + 12 = 47.
        const std::string tooLong = head + waypoints.substr(0, lastAt) + text(std::string(66, 'n')) + "\x5D";
        const RouteFileRead refused = decodeRouteFile(bytesOf(tooLong));
        EXPECT_FALSE(refused);
        EXPECT_EQ(refused.damage.fault, StreamFault::TextTooLong);
        EXPECT_EQ(refused.damage.offset, head.size() + lastAt);
    }
}

TEST(RouteFile, EveryTruncationIsRefused)
{
    const std::string good = routeRecord("Start", "End", "BA 32") + arrayRecord(2, kBuoy + kBuoy);
    // Without this check, a mistake in the sample itself could make each shortened copy fail for
    // the wrong reason.
    ASSERT_TRUE(decodeRouteFile(bytesOf(good)));
    // The cuts run from nothing at all to everything but the final bracket, so a route whose
    // waypoints are complete is still refused if that one byte is missing.
    for (std::size_t length = 0; length < good.size(); ++length) {
        SCOPED_TRACE(length);
        const RouteFileRead read = decodeRouteFile(bytesOf(good.substr(0, length)));
        EXPECT_FALSE(read);
        EXPECT_FALSE(read.route.description || read.route.waypoints);
        EXPECT_EQ(read.damage.fault, StreamFault::EndOfData);
        EXPECT_EQ(read.damage.offset, length);
    }
}

TEST(RouteFile, SavingOverALongerFileLeavesExactlyTheNewRoute)
{
    TempFolder folder;
    const std::string path = folder.file("Passage Plans/Longer Than Seventy-Nine Characters In All, "
                                         "As Linux Allows.Rte");
    std::filesystem::create_directory(folder.file("Passage Plans"));
    Route big;
    for (int i = 0; i < 100; ++i)
        big.add(float(i), 1, 2, "a waypoint with a long name");
    ASSERT_TRUE(writeRouteFile(path, big.description, big.waypoints));
    const RouteFileRead bigRead = readRouteFile(path);
    ASSERT_TRUE(bigRead);
    EXPECT_EQ(listing(bigRead.route), listing(big.description, big.waypoints));

    // The old file is 33 + 100 * 40 = 4033 bytes and the new one 33. Leftover bytes would go
    // unnoticed by the reader, which ignores whatever follows the second record, so the raw file
    // is compared instead.
    Route empty;
    ASSERT_TRUE(writeRouteFile(path, empty.description, empty.waypoints));
    EXPECT_EQ(readWholeFile(path), kEmptyRoute);
}

TEST(RouteFile, AFailedSaveLeavesTheOldFile)
{
    TempFolder folder;
    const std::string path = folder.file("route.RTE");
    writeWholeFile(path, kEmptyRoute);
    Route route;
    route.add(1, 2, 3, std::string(65, 'x'));
    route.add(1, 2, 3, std::string(65, 'x'));
    FileWriteResult result;
    {
        // The route needs 33 + 2 * 78 = 189 bytes, so the write fails partway against a limit of
        // 64. The limit lives only in this block, after the old file has been made and before it
        // is read back.
        FileSizeLimit limit(64);
        result = writeRouteFile(path, route.description, route.waypoints);
    }
    EXPECT_EQ(result.error, FileWriteError::WriteFailed);
    EXPECT_EQ(readWholeFile(path), kEmptyRoute);
}

TEST(RouteFile, WhatCannotBeOpenedIsSaidSo)
{
    TempFolder folder;
    // A folder and a device exist but are not regular files, and they are reported like a missing
    // one.
    const std::string cases[] = {folder.file("missing.RTE"), folder.path().string(), "/dev/null"};
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        const RouteFileRead read = readRouteFile(path);
        EXPECT_FALSE(read.opened);
        EXPECT_FALSE(read.route.description || read.route.waypoints);
    }
    const std::string empty = folder.file("empty.RTE");
    writeWholeFile(empty, "");
    const RouteFileRead read = readRouteFile(empty);
    EXPECT_TRUE(read.opened) << "an empty file opens, and is no route file";
    EXPECT_EQ(read.damage.fault, StreamFault::EndOfData);
}

}  // namespace
}  // namespace keelmark
