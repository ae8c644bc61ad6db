/*
 * Exchanges the waypoint at one index with the one held in the step; redo and undo are the same
 * exchange.
 */
#include "edits/replace_waypoint.h"

#include "edits/edited_route.h"
#include "model/waypoint_array.h"

namespace keelmark::edits {

ReplaceWaypoint::ReplaceWaypoint(EditedRoute& route, const char* name, std::unique_ptr<TWaypoint> waypoint, int index)
    : QUndoCommand(QString::fromLatin1(name)), route_(route), other_(std::move(waypoint)), index_(index)
{}

void ReplaceWaypoint::redo() { Swap(); }

void ReplaceWaypoint::undo() { Swap(); }

void ReplaceWaypoint::Swap()
{
    other_ = route_.EditedWaypoints().exchangeAt(index_, std::move(other_));
    // Nothing came back, so there is nothing a later swap could restore.
    if (!other_) {
        setObsolete(true);
        return;
    }
    route_.ShowReplaced(index_, index_);
}

}  // namespace keelmark::edits
