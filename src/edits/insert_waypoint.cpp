/*
 * Passes one waypoint back and forth between the step and the route: redo gives it to the array,
 * undo takes it back. Pushing the step on a QUndoStack runs the first redo.
 */
#include "edits/insert_waypoint.h"

#include "edits/edited_route.h"
#include "model/waypoint_array.h"

namespace keelmark::edits {

InsertWaypoint::InsertWaypoint(EditedRoute& route, const char* name, std::unique_ptr<TWaypoint> waypoint, int index,
                               int selectedBefore, int selectedAfter)
    : QUndoCommand(QString::fromLatin1(name)), route_(route), waypoint_(std::move(waypoint)), index_(index),
      selectedBefore_(selectedBefore), selectedAfter_(selectedAfter)
{}

void InsertWaypoint::redo()
{
    // Undo took out exactly this one, so the room it had is there again.
    if (!route_.EditedWaypoints().insertAt(std::move(waypoint_), index_)) {
        // QUndoStack drops an obsolete step, so a refused insertion leaves nothing to undo.
        setObsolete(true);
        return;
    }
    route_.ShowInserted(index_, selectedAfter_);
}

void InsertWaypoint::undo()
{
    waypoint_ = route_.EditedWaypoints().takeAt(index_);
    route_.ShowRemoved(index_, selectedBefore_);
}

}  // namespace keelmark::edits
