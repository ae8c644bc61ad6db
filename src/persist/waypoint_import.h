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

// More than 65,535 lines of a thousand characters each: a file beyond this is
// no waypoint file, and is read only this far rather than filling the memory.
inline constexpr std::size_t kMaxWaypointFileBytes = std::size_t{64} << 20;

struct WaypointFileRead {
    ImportedRoute route;
    bool opened = false;
    int systemError = 0;
};

WaypointFileRead readWaypointFile(const std::string& path);

}  // namespace keelmark
