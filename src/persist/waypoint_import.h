#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "model/route.h"
#include "model/waypoint_array.h"

namespace keelmark {

// A waypoint data file read as far as it goes: the three header texts (empty
// where they could not be read) and the waypoints up to the first line whose
// three numbers cannot be read, at most TWaypointArray::kMaxWaypoints of them.
struct ImportedRoute {
    FixedText<21> chartUsed;
    FixedText<41> startLocation;
    FixedText<41> endLocation;
    std::unique_ptr<TWaypointArray> waypoints;  // its display state is the caller's to set
    // The line (from 1) whose numbers could not be read, or that would have
    // been one waypoint too many; 0 when the file was read to its end.
    std::size_t stoppedAtLine = 0;

    // Neither a waypoint nor a header text: whatever it is, no waypoint file.
    bool empty() const
    {
        return waypoints->count() == 0 && chartUsed.empty() && startLocation.empty() && endLocation.empty();
    }
};

ImportedRoute readWaypointData(std::string_view text);

// 65,535 lines of sixteen thousand characters each: a file beyond this is too
// large to be a route, and is refused unread rather than filling the memory
// or being cut somewhere in its middle.
inline constexpr std::size_t kMaxWaypointFileBytes = std::size_t{1} << 30;

struct WaypointFileRead {
    ImportedRoute route;
    bool opened = false;
    int systemError = 0;    // ENOMEM when the memory ran out while it was read
    bool tooLarge = false;  // longer than kMaxWaypointFileBytes: nothing was read
    std::size_t fileSize = 0;
};

// The whole file or nothing: a file too large, or one the memory cannot
// hold, is not opened.
WaypointFileRead readWaypointFile(const std::string& path);

}  // namespace keelmark
