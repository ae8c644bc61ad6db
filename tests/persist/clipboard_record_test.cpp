/*
 * Fixes the byte layout of a waypoint record: a tag of 2 bytes, three little-endian floats for
 * heading, distance and speed, and a name field of 66 bytes, 80 in all. Writer and reader are
 * first checked apart against literal bytes, so that a mistake made alike in both cannot hide, and
 * then together on values that are easily altered. The reader has no way to fail: whatever the
 * block holds or lacks, it returns a waypoint.
 */
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "persist/clipboard_record.h"

namespace keelmark {
namespace {

using namespace std::string_literals;

// The Buoy leg: 90 degrees, 10 miles, 5 mph.
const std::string kBuoyNumbers = "\x00\x00\xB4\x42"
                                 "\x00\x00\x20\x41"
                                 "\x00\x00\xA0\x40"s;
// The 4 letters and 62 zeros fill the name field: 2 + 12 + 66 = 80 bytes. Defined after
// kBuoyNumbers, because it is built from it at start-up.
const std::string kBuoyRecord = "\xB0\x12"s + kBuoyNumbers + "Buoy" + std::string(62, '\0');

// The size is passed on, so the zeros inside the record are kept and a wrong length fails the
// comparison too.
std::string bytesOf(const WaypointRecord& record)
{
    return {reinterpret_cast<const char*>(record.data()), record.size()};
}

// Exactly as long as the text, so that a read past it is a read past the block.
std::vector<std::byte> blockOf(const std::string& bytes)
{
    std::vector<std::byte> block;
    for (char c : bytes)
        block.push_back(std::byte(static_cast<unsigned char>(c)));
    return block;
}

TEST(ClipboardRecordTest, WritesEightyBytesFieldByField)
{
    EXPECT_EQ(bytesOf(writeWaypointRecord(TWaypoint(90.0f, 10.0f, 5.0f, "Buoy"))), kBuoyRecord);

    // The longest name still leaves its terminator in the last byte.
    const std::string name(65, 'N');
    // clang-format off
    const std::string expected = "\xB0\x12"s + "\x00\x00\x80\x3F" "\x00\x00\x00\xC0" "\x00\x00\x00\x00"s +
                                 name + '\0';
    // clang-format on
    EXPECT_EQ(bytesOf(writeWaypointRecord(TWaypoint(1.0f, -2.0f, 0.0f, name))), expected);
}

TEST(ClipboardRecordTest, ReadsWhateverBlockItIsGiven)
{
    // The tag is not checked, bytes past the record are ignored and missing ones count as zero. A
    // name field without a terminator gives up its last byte: of 66 letters, 65 are kept.
    const struct {
        const char* name;
        std::string block;
        float heading, distance, speed;
        std::string waypointName;
    } cases[] = {
        {"whole record", kBuoyRecord, 90.0f, 10.0f, 5.0f, "Buoy"},
        {"any tag", "\xFF\xFF"s + kBuoyRecord.substr(2), 90.0f, 10.0f, 5.0f, "Buoy"},
        {"bytes after the terminator", "\xB0\x12"s + kBuoyNumbers + "Buoy\0junk"s + std::string(57, 'j'), 90.0f, 10.0f,
         5.0f, "Buoy"},
        {"code page kept", "\xB0\x12"s + kBuoyNumbers + "Fr\xE9hel" + std::string(60, '\0'), 90.0f, 10.0f, 5.0f,
         "Fr\xE9hel"},
        {"no terminator in the name", "\xB0\x12"s + kBuoyNumbers + std::string(66, 'x'), 90.0f, 10.0f, 5.0f,
         std::string(65, 'x')},
        {"longer than a record", kBuoyRecord + "more", 90.0f, 10.0f, 5.0f, "Buoy"},
        {"cut inside the name", "\xB0\x12"s + kBuoyNumbers + "Bu", 90.0f, 10.0f, 5.0f, "Bu"},
        {"cut before the name", "\xB0\x12"s + kBuoyNumbers, 90.0f, 10.0f, 5.0f, ""},
        // The missing high bytes read as zero: 10.0 loses its exponent.
        {"cut inside the distance", "\xB0\x12"s + kBuoyNumbers.substr(0, 6), 90.0f, 0.0f, 0.0f, ""},
        {"tag only", "\xB0\x12"s, 0.0f, 0.0f, 0.0f, ""},
        {"empty", "", 0.0f, 0.0f, 0.0f, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::byte> block = blockOf(c.block);
        const TWaypoint waypoint = readWaypointRecord(block);
        EXPECT_EQ(waypoint.heading, c.heading);
        EXPECT_EQ(waypoint.distance, c.distance);
        EXPECT_EQ(waypoint.speed, c.speed);
        EXPECT_EQ(waypoint.name.view(), c.waypointName);
        // The last byte of the name field is zero even after 66 letters came in, so the field can
        // be read as a C string.
        EXPECT_EQ(waypoint.name.field().back(), '\0');
    }
}

TEST(ClipboardRecordTest, StoredValuesComeBackBitForBit)
{
    // Values that a detour through text or arithmetic could change: a subnormal, a negative zero,
    // a number near the top of the range and a NaN with extra bits set.
    const float odd[] = {359.99997f, 1e-40f, -0.0f, 3.4e38f, std::bit_cast<float>(0x7FC01234u)};
    for (float value : odd) {
        SCOPED_TRACE(value);
        const TWaypoint original(value, value, value, std::string(65, '\xA0'));
        const WaypointRecord record = writeWaypointRecord(original);
        const TWaypoint copy = readWaypointRecord(record);
        // Compared as bits, because a NaN is unequal to itself and -0.0 equals 0.0.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(copy.heading), std::bit_cast<std::uint32_t>(value));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(copy.distance), std::bit_cast<std::uint32_t>(value));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(copy.speed), std::bit_cast<std::uint32_t>(value));
        EXPECT_EQ(copy.name, original.name);
    }
}

}  // namespace
}  // namespace keelmark
