#pragma once

// A route file read straight from its format: two object references, a
// "TRoute" record and then a "TWaypointArray" record, each opened by 0x02 0x5B
// and its counted class name and closed by 0x5D; texts counted by a length
// byte; words and floats little-endian. Anything else is no route file. After
// them a "TVoyage" record may follow: format byte 1, a flags byte (1 a
// departure, 2 a start fix, nothing else), an eight-byte departure, two
// eight-byte doubles; a fix off the globe, or anything else there, is no voyage.
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reference_texts.h"

namespace reference {

struct Waypoint {
    std::uint32_t heading = 0, distance = 0, speed = 0;  // the floats' bits
    std::string name;
};

struct Voyage {
    std::optional<std::int64_t> departure;
    std::optional<std::pair<double, double>> start;
};

struct Route {
    std::string startLocation, endLocation, chartUsed;
    std::vector<Waypoint> waypoints;
    Voyage voyage;
};

class RouteFileReader {
public:
    explicit RouteFileReader(std::string_view bytes) : bytes_(bytes) {}

    std::optional<Route> read()
    {
        Route route;
        if (!record("TRoute"))
            return std::nullopt;
        // Fields of 41, 41 and 21 bytes, terminator included.
        const auto start = text(41), end = text(41), chart = text(21);
        if (!start || !end || !chart || !byte(0x5D))
            return std::nullopt;
        route.startLocation = *start;
        route.endLocation = *end;
        route.chartUsed = *chart;
        if (!record("TWaypointArray"))
            return std::nullopt;
        const auto count = little(2);
        if (!count)
            return std::nullopt;
        for (std::uint32_t i = 0; i < *count; ++i) {
            Waypoint waypoint;
            const auto heading = little(4), distance = little(4), speed = little(4);
            const auto name = text(66);
            if (!heading || !distance || !speed || !name)
                return std::nullopt;
            waypoint.heading = *heading;
            waypoint.distance = *distance;
            waypoint.speed = *speed;
            waypoint.name = *name;
            route.waypoints.push_back(waypoint);
        }
        if (!byte(0x5D))
            return std::nullopt;
        if (const auto voyage = voyageRecord())
            route.voyage = *voyage;
        return route;
    }

private:
    std::optional<std::uint8_t> next()
    {
        if (at_ >= bytes_.size())
            return std::nullopt;
        return static_cast<std::uint8_t>(bytes_[at_++]);
    }

    bool byte(std::uint8_t wanted)
    {
        const auto got = next();
        return got && *got == wanted;
    }

    std::optional<std::uint32_t> little(int count)
    {
        std::uint32_t value = 0;
        for (int i = 0; i < count; ++i) {
            const auto got = next();
            if (!got)
                return std::nullopt;
            value |= std::uint32_t{*got} << (8 * i);
        }
        return value;
    }

    // The counted characters, when they fit a field of `capacity` bytes.
    std::optional<std::string_view> counted(std::size_t capacity)
    {
        const auto length = next();
        if (!length || *length >= capacity || bytes_.size() - at_ < *length)
            return std::nullopt;
        const std::string_view chars = bytes_.substr(at_, *length);
        at_ += *length;
        return chars;
    }

    std::optional<std::string> text(std::size_t capacity)
    {
        const auto chars = counted(capacity);
        if (!chars)
            return std::nullopt;
        return fieldText(*chars, capacity);
    }

    std::optional<Voyage> voyageRecord()
    {
        Voyage voyage;
        if (!record("TVoyage") || !byte(1))
            return std::nullopt;
        const auto flags = next();
        if (!flags || (*flags & ~3) != 0)
            return std::nullopt;
        if (*flags & 1) {
            const auto low = little(4), high = little(4);
            if (!low || !high)
                return std::nullopt;
            voyage.departure = static_cast<std::int64_t>(std::uint64_t{*high} << 32 | *low);
        }
        if (*flags & 2) {
            const auto latLow = little(4), latHigh = little(4), lonLow = little(4), lonHigh = little(4);
            if (!latLow || !latHigh || !lonLow || !lonHigh)
                return std::nullopt;
            const double latitude = std::bit_cast<double>(std::uint64_t{*latHigh} << 32 | *latLow);
            const double longitude = std::bit_cast<double>(std::uint64_t{*lonHigh} << 32 | *lonLow);
            if (!(std::fabs(latitude) <= 90.0) || !(std::fabs(longitude) <= 180.0))
                return std::nullopt;
            voyage.start = std::pair(latitude, longitude);
        }
        if (!byte(0x5D))
            return std::nullopt;
        return voyage;
    }

    // A new object of this class, and nothing else: no null, no back-reference.
    bool record(std::string_view className)
    {
        if (!byte(0x02) || !byte(0x5B))
            return false;
        const auto name = counted(128);
        return name && *name == className;
    }

    std::string_view bytes_;
    std::size_t at_ = 0;
};

}  // namespace reference
