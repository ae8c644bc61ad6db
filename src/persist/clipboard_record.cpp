#include "persist/clipboard_record.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string_view>

namespace keelmark {
namespace {

constexpr std::size_t kTagOffset = 0;
constexpr std::size_t kHeadingOffset = 2;
constexpr std::size_t kDistanceOffset = 6;
constexpr std::size_t kSpeedOffset = 10;
constexpr std::size_t kNameOffset = 14;
static_assert(kNameOffset + WaypointName::capacity == kWaypointRecordSize);

void putWord(WaypointRecord& record, std::size_t offset, std::uint16_t value)
{
    record[offset] = std::byte(value & 0xFF);
    record[offset + 1] = std::byte(value >> 8);
}

void putFloat(WaypointRecord& record, std::size_t offset, float value)
{
    const auto bits = std::bit_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i)
        record[offset + i] = std::byte((bits >> (8 * i)) & 0xFF);
}

float getFloat(const WaypointRecord& record, std::size_t offset)
{
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < 4; ++i)
        bits |= std::to_integer<std::uint32_t>(record[offset + i]) << (8 * i);
    return std::bit_cast<float>(bits);
}

}  // namespace

WaypointRecord writeWaypointRecord(const TWaypoint& waypoint)
{
    WaypointRecord record{};
    putWord(record, kTagOffset, kWaypointRecordTag);
    putFloat(record, kHeadingOffset, waypoint.heading);
    putFloat(record, kDistanceOffset, waypoint.distance);
    putFloat(record, kSpeedOffset, waypoint.speed);
    const std::string_view name = waypoint.name.view();
    std::memcpy(record.data() + kNameOffset, name.data(), name.size());
    return record;
}

TWaypoint readWaypointRecord(std::span<const std::byte> block)
{
    // As the zero-filled block a writer would have placed.
    WaypointRecord record{};
    std::copy_n(block.begin(), std::min(block.size(), record.size()), record.begin());

    TWaypoint waypoint;
    waypoint.heading = getFloat(record, kHeadingOffset);
    waypoint.distance = getFloat(record, kDistanceOffset);
    waypoint.speed = getFloat(record, kSpeedOffset);
    const auto name = record.begin() + kNameOffset;
    const auto end = std::find(name, record.end(), std::byte{0});
    waypoint.name = std::string_view(reinterpret_cast<const char*>(&*name),
                                     static_cast<std::size_t>(end - name));
    return waypoint;
}

}  // namespace keelmark
