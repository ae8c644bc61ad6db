/*
 * Converts a waypoint to and from the fixed 80-byte clipboard block. Both directions go through
 * the same offset constants, so changing one moves a field for the writer and the reader alike,
 * and blocks already placed would then be misread. Numbers pass as little-endian bit patterns,
 * independent of the machine's byte order.
 */
#include "persist/clipboard_record.h"
#include "model/little_endian.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace keelmark {
namespace {

constexpr std::size_t kTagOffset = 0;
constexpr std::size_t kHeadingOffset = 2;
constexpr std::size_t kDistanceOffset = 6;
constexpr std::size_t kSpeedOffset = 10;
constexpr std::size_t kNameOffset = 14;
// The name fills the rest of the block, bytes 14 to 79, so it can take 66 bytes.
static_assert(kNameOffset + WaypointName::capacity == kWaypointRecordSize);

void putNumber(WaypointRecord& record, std::size_t offset, std::size_t size, std::uint32_t value)
{
    storeLittleEndian(std::span(record).subspan(offset, size), value);
}

float getFloat(const WaypointRecord& record, std::size_t offset)
{
    return floatFromBits(loadLittleEndian(std::span(record).subspan(offset, 4)));
}

}  // namespace

WaypointRecord writeWaypointRecord(const TWaypoint& waypoint)
{
    // Zeroed first, since only the name's own characters are copied below.
    WaypointRecord record{};
    putNumber(record, kTagOffset, 2, kWaypointRecordTag);
    putNumber(record, kHeadingOffset, 4, floatBits(waypoint.heading));
    putNumber(record, kDistanceOffset, 4, floatBits(waypoint.distance));
    putNumber(record, kSpeedOffset, 4, floatBits(waypoint.speed));
    const std::string_view name = waypoint.name.view();
    std::memcpy(record.data() + kNameOffset, name.data(), name.size());
    return record;
}

TWaypoint readWaypointRecord(std::span<const std::byte> block)
{
    // As the zero-filled block a writer would have placed.
    WaypointRecord record{};
    // Bytes past the record are ignored; a block of 10 bytes yields heading and distance, with
    // speed 0 and an empty name.
    std::copy_n(block.begin(), std::min(block.size(), record.size()), record.begin());

    TWaypoint waypoint;
    waypoint.heading = getFloat(record, kHeadingOffset);
    waypoint.distance = getFloat(record, kDistanceOffset);
    waypoint.speed = getFloat(record, kSpeedOffset);
    const auto name = record.begin() + kNameOffset;
    // Stops at the record's end when no zero byte is found.
    const auto end = std::find(name, record.end(), std::byte{0});
    waypoint.name = std::string_view(reinterpret_cast<const char*>(&*name), static_cast<std::size_t>(end - name));
    return waypoint;
}

}  // namespace keelmark
