#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "model/waypoint.h"

namespace keelmark {

// One waypoint as it travels through the clipboard between running copies:
// tag, heading, distance, speed and name, little-endian, in base units.
inline constexpr std::size_t kWaypointRecordSize = 80;
inline constexpr std::uint16_t kWaypointRecordTag = 0x12B0;
using WaypointRecord = std::array<std::byte, kWaypointRecordSize>;

// Everything after the name's terminator is zero.
WaypointRecord writeWaypointRecord(const TWaypoint& waypoint);

// Any block is read, whoever placed it: a short one reads as if the missing
// bytes were zero, and a name without its NUL ends after 65 characters.
// The tag is not looked at.
TWaypoint readWaypointRecord(std::span<const std::byte> block);

}  // namespace keelmark
