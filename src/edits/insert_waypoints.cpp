/*
 * Moves a run of waypoints into the route and back out as one undo step. Ownership goes with them:
 * redo hands each pointer to the array, and undo takes them back into the vector for the next
 * redo.
 */
#include "edits/insert_waypoints.h"

#include "edits/edited_route.h"
#include "model/waypoint_array.h"

namespace keelmark::edits {

InsertWaypoints::InsertWaypoints(EditedRoute& route, const char* name,
                                 std::vector<std::unique_ptr<TWaypoint>> waypoints, int index, int selectedBefore,
                                 int selectedAfter)
    : QUndoCommand(QString::fromLatin1(name)), route_(route), waypoints_(std::move(waypoints)),
      count_(static_cast<int>(waypoints_.size())), index_(index), selectedBefore_(selectedBefore),
      selectedAfter_(selectedAfter)
{}

void InsertWaypoints::redo()
{
    TWaypointArray& route = route_.EditedWaypoints();
    // Tested before anything moves, so a refused run leaves the route untouched; the undo stack
    // deletes an obsolete command instead of keeping it.
    if (waypoints_.empty() || route.count() + waypoints_.size() > TWaypointArray::kMaxWaypoints) {
        setObsolete(true);
        return;
    }
    for (std::size_t i = 0; i < waypoints_.size(); ++i)
        route.insertAt(std::move(waypoints_[i]), index_ + static_cast<int>(i));
    waypoints_.clear();
    route_.ShowInsertedRun(index_, count_, selectedAfter_);
}

void InsertWaypoints::undo()
{
    TWaypointArray& route = route_.EditedWaypoints();
    waypoints_.resize(static_cast<std::size_t>(count_));
    // From the last, so that none of the later waypoints moves more than once.
    for (int i = count_; i-- > 0;)
        waypoints_[static_cast<std::size_t>(i)] = route.takeAt(index_ + i);
    route_.ShowRemovedRun(index_, count_, selectedBefore_);
}

}  // namespace keelmark::edits
