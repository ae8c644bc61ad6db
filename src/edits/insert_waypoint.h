#pragma once

#include <memory>

#include <QUndoCommand>

#include "model/waypoint.h"

namespace keelmark::edits {

class EditedRoute;

// A waypoint put into the route: Add, Insert, Paste and Paste At End. While
// undone, the step owns the waypoint.
class InsertWaypoint : public QUndoCommand {
public:
    // The caller has made sure the route has room for one more.
    InsertWaypoint(EditedRoute& route, const char* name, std::unique_ptr<TWaypoint> waypoint, int index,
                   int selectedBefore, int selectedAfter);

    void redo() override;
    void undo() override;

private:
    EditedRoute& route_;
    std::unique_ptr<TWaypoint> waypoint_;  // null while it is in the route
    int index_;
    int selectedBefore_;
    int selectedAfter_;
};

}  // namespace keelmark::edits
