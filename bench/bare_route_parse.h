// The yardstick of the route load: the same bytes parsed by hand into plain
// structs in one vector reserved from the count, with only the checks that
// any loader of outside bytes needs. Nothing of Keelmark is used.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace bare {

struct Waypoint {
    float heading, distance, speed;
    char name[66];
};

struct Route {
    char startLocation[41], endLocation[41], chartUsed[21];
    std::vector<Waypoint> waypoints;
};

// A cursor over bytes it does not own, so the viewed buffer must outlive it. A failed call may
// already have moved past earlier bytes, so the caller stops at the first false.
class Bytes {
public:
    explicit Bytes(std::string_view bytes) : bytes_(bytes) {}

    bool is(std::uint8_t expected)
    {
        const char* at = take(1);
        return at && static_cast<std::uint8_t>(*at) == expected;
    }

    bool word(std::uint16_t& value)
    {
        const char* at = take(2);
        if (!at)
            return false;
        // Low byte first: 0x34 0x12 reads as 0x1234.
        value = static_cast<std::uint16_t>(byte(at, 0) | byte(at, 1) << 8);
        return true;
    }

    bool real(float& value)
    {
        const char* at = take(4);
        if (!at)
            return false;
        // The unsigned bytes keep the shift by 24 out of a sign bit; 00 00 80 3F gives 1.0f.
        value = std::bit_cast<float>(byte(at, 0) | byte(at, 1) << 8 | byte(at, 2) << 16 | byte(at, 3) << 24);
        return true;
    }

    template <std::size_t N>
    bool text(char (&field)[N])
    {
        const char* length = take(1);
        if (!length)
            return false;
        const std::size_t count = static_cast<std::uint8_t>(*length);
        // Strictly less leaves room for the terminator: a char[66] takes 65 characters and refuses
        // 66. An empty text still gets a non-null pointer.
        const char* chars = count < N ? take(count) : nullptr;
        if (!chars)
            return false;
        std::memcpy(field, chars, count);
        field[count] = '\0';
        return true;
    }

    // An object record's opening: a new object, its bracket and its class name.
    bool opens(std::string_view className)
    {
        char name[128];
        return is(0x02) && is(0x5B) && text(name) && className == name;
    }

private:
    const char* take(std::size_t count)
    {
        // Since at_ never passes the size, the subtraction cannot wrap, as at_ + count could.
        if (bytes_.size() - at_ < count)
            return nullptr;
        const char* at = bytes_.data() + at_;
        at_ += count;
        return at;
    }
    // Going through uint8_t stops sign extension: 0xFF becomes 255, not 0xFFFFFFFF.
    static std::uint32_t byte(const char* at, int i) { return static_cast<std::uint8_t>(at[i]); }

    std::string_view bytes_;
    std::size_t at_ = 0;
};

// On false the route may be partly filled. Waypoints are appended, so pass an empty route.
inline bool parseRoute(std::string_view bytes, Route& route)
{
    Bytes in(bytes);
    if (!in.opens("TRoute") || !in.text(route.startLocation) || !in.text(route.endLocation) || !in.text(route.chartUsed)
        || !in.is(0x5D))
        return false;
    std::uint16_t count = 0;
    if (!in.opens("TWaypointArray") || !in.word(count))
        return false;
    // A 16-bit count bounds this at 65535 waypoints, even when the bytes run out sooner.
    route.waypoints.reserve(count);
    for (std::uint16_t i = 0; i < count; ++i) {
        Waypoint& waypoint = route.waypoints.emplace_back();
        if (!in.real(waypoint.heading) || !in.real(waypoint.distance) || !in.real(waypoint.speed)
            || !in.text(waypoint.name))
            return false;
    }
    // Bytes after this closing bracket are not looked at.
    return in.is(0x5D);
}

}  // namespace bare
