#pragma once

#include <cstdint>
#include <optional>

#include "model/geo_position.h"

namespace keelmark {

// When the passage starts and where: kept with the route, each part optional.
struct Voyage {
    std::optional<std::int64_t> departureUtcSeconds;  // seconds from 1970-01-01T00:00Z
    std::optional<GeoPosition> start;                 // the fix of the starting point

    bool empty() const { return !departureUtcSeconds && !start; }
    friend bool operator==(const Voyage&, const Voyage&) = default;
};

}  // namespace keelmark
