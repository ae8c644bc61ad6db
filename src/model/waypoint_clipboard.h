#pragma once

#include <optional>
#include <string_view>

#include "model/waypoint.h"

namespace keelmark {

// Where the route puts a copied waypoint and finds one to paste: the desktop
// clipboard under the program's own format, with the waypoint's line beside it
// as text for other programs.
class WaypointClipboard {
public:
    virtual ~WaypointClipboard() = default;
    // False when nothing was placed.
    virtual bool place(const TWaypoint& waypoint, std::string_view line) = 0;
    // Nothing when the clipboard is closed to us or holds no waypoint.
    virtual std::optional<TWaypoint> waypoint() = 0;
};

}  // namespace keelmark
