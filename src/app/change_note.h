#pragma once

#include <string>

#include "app/route_change.h"

namespace keelmark {

class TWaypointArray;

// The few words the status bar says after a change, in the code page:
// "Leg 5 added: 095°M 2.5 mi 5 mph Outer Buoy", "Undo Delete: Leg 2 restored: ...".
// Empty for a change that is no step of the history. The route is the one
// after the change; the flag is the one its lines are shown with.
std::string changeNote(const RouteChange& change, const TWaypointArray& route, bool showSpeed);

}  // namespace keelmark
