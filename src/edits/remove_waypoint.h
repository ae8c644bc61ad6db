#pragma once

#include <memory>

#include <QUndoCommand>

#include "model/waypoint.h"

namespace keelmark::edits {

class EditedRoute;

// A waypoint taken out of the route: Delete and Cut. While done, the step
// owns the waypoint; undone, it puts the same one back at its place.
class RemoveWaypoint : public QUndoCommand {
public:
    // The line at index is the selected one.
    RemoveWaypoint(EditedRoute& route, const char* name, int index);

    void redo() override;
    void undo() override;

private:
    EditedRoute& route_;
    std::unique_ptr<TWaypoint> waypoint_;  // null while it is in the route
    int index_;
};

}  // namespace keelmark::edits
