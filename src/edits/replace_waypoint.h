#pragma once

#include <memory>

#include <QUndoCommand>

#include "model/waypoint.h"

namespace keelmark::edits {

class EditedRoute;

// Edit Waypoint's Update: the step holds whichever of the two waypoints is
// not in the route, and each way swaps them.
class ReplaceWaypoint : public QUndoCommand {
public:
    ReplaceWaypoint(EditedRoute& route, const char* name, std::unique_ptr<TWaypoint> waypoint, int index);

    void redo() override;
    void undo() override;

private:
    void Swap();

    EditedRoute& route_;
    std::unique_ptr<TWaypoint> other_;
    int index_;
};

}  // namespace keelmark::edits
