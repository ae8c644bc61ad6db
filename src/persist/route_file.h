#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>

#include "model/route.h"
#include "model/voyage.h"
#include "model/waypoint_array.h"
#include "persist/atomic_file.h"
#include "persist/file_mark.h"
#include "persist/object_stream.h"

namespace keelmark {

// The most a route file can hold before bytes the reader never looks at: the
// longest description, 65,535 waypoints with the longest names and the
// voyage record with both its parts.
inline constexpr std::size_t kMaxRouteHeadBytes = 113 + 20;
inline constexpr std::size_t kMaxWaypointBytes = 13 + 65;
inline constexpr std::size_t kMaxVoyageRecordBytes = 45;
inline constexpr std::size_t kMaxRouteFileBytes =
    kMaxRouteHeadBytes + 65535 * kMaxWaypointBytes + kMaxVoyageRecordBytes;

// A route file is two object references, the route description and then the
// waypoint array, and nothing else; with a departure or a start fix set, a
// third reference to the voyage record follows, which older readers never
// look at.
std::string encodeRouteFile(const TRoute& description, const TWaypointArray& waypoints);
std::string encodeRouteFile(const TRoute& description, const TWaypointArray& waypoints, const Voyage& voyage);

struct LoadedRoute {
    std::unique_ptr<TRoute> description;
    std::unique_ptr<TWaypointArray> waypoints;  // its display state is the caller's to set
    Voyage voyage;                              // empty when the file holds no voyage record of ours, or a damaged one
};

struct RouteFileRead {
    LoadedRoute route;    // both set, or neither
    bool opened = false;  // false: the file could not be opened or read
    int systemError = 0;
    StreamError damage;  // set when the file opened but is no route file
    FileMark mark;       // of the bytes read
    explicit operator bool() const { return opened && !damage; }
};

// Both objects are read completely before either is handed out: a damaged
// file gives no part of a route. Bytes after them that are not a sound voyage
// record are passed over without a word, as any reader of the two passes them.
RouteFileRead decodeRouteFile(std::span<const std::byte> bytes);
RouteFileRead readRouteFile(const std::string& path);

// Encodes the whole route in memory, then replaces the file in one step;
// `written` receives the mark of what the file then holds.
FileWriteResult writeRouteFile(const std::string& path, const TRoute& description, const TWaypointArray& waypoints,
                               FileMark* written = nullptr);
FileWriteResult writeRouteFile(const std::string& path, const TRoute& description, const TWaypointArray& waypoints,
                               const Voyage& voyage, FileMark* written = nullptr);

}  // namespace keelmark
