#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/geo_position.h"

namespace keelmark {

// A point of a GPX route, or of its list of waypoints; texts in UTF-8.
struct GpxPoint {
    GeoPosition position;
    std::string name;
    std::string description;  // empty for none
};

struct GpxRoute {
    std::string name;
    std::vector<GpxPoint> points;
};

// GPX 1.1 with the one route, its metadata telling when it was written
// (seconds from 1970-01-01T00:00Z) and by "Keelmark".
std::string gpxDocument(const GpxRoute& route, std::int64_t writtenUtcSeconds);

// Why a file gave no route, and the line (from 1) where that shows.
struct GpxError {
    std::size_t line = 0;
    std::string reason;
};

struct GpxRead {
    GpxRoute route;                 // its points at most `maxPoints`
    bool fromRoute = false;         // the points are the first <rte>'s, not the <wpt> list
    std::size_t pointsLeftOut = 0;  // points past `maxPoints`
    std::optional<GpxError> error;  // set: nothing of the route is to be used
};

// GPX 1.0 or 1.1, with or without namespaces: the points of the first <rte>,
// or else the <wpt> list. A document that is no well-formed XML, is no GPX,
// holds neither, or holds a point without a sound latitude and longitude
// gives no route.
GpxRead readGpx(std::string_view bytes, std::size_t maxPoints);

// Far beyond any route a chartplotter keeps; read only this far rather than
// filling the memory.
inline constexpr std::size_t kMaxGpxFileBytes = std::size_t{64} << 20;

struct GpxFileRead {
    GpxRead gpx;
    bool opened = false;
    int systemError = 0;
};

GpxFileRead readGpxFile(const std::string& path, std::size_t maxPoints);

}  // namespace keelmark
