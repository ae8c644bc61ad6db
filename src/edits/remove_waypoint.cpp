/*
 * Takes a waypoint out of the route on redo and keeps that same object, so that undo can put it
 * back at the same index.
 */
#include "edits/remove_waypoint.h"

#include "edits/edited_route.h"
#include "model/waypoint_array.h"

namespace keelmark::edits {

RemoveWaypoint::RemoveWaypoint(EditedRoute& route, const char* name, int index)
    : QUndoCommand(QString::fromLatin1(name)), route_(route), index_(index)
{}

void RemoveWaypoint::redo()
{
    TWaypointArray& waypoints = route_.EditedWaypoints();
    waypoint_ = waypoints.takeAt(index_);
    if (!waypoint_) {
        setObsolete(true);
        return;
    }
    // The line that moved up into the gap, or the new last line.
    const int count = static_cast<int>(waypoints.count());
    // With four waypoints, removing index 3 leaves count 3 and selects 2; removing the only one
    // selects -1.
    route_.ShowRemoved(index_, index_ < count ? index_ : count - 1);
}

void RemoveWaypoint::undo()
{
    route_.EditedWaypoints().insertAt(std::move(waypoint_), index_);
    route_.ShowInserted(index_, index_);
}

}  // namespace keelmark::edits
