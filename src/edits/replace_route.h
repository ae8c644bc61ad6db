#pragma once

#include <memory>
#include <vector>

#include <QUndoCommand>

#include "model/waypoint.h"

namespace keelmark::edits {

class EditedRoute;

// Every waypoint of the route replaced by as many others at once: Reverse
// Route. The step holds whichever set is not in the route, and each way swaps
// them; the selected line stays where it was.
class ReplaceRoute : public QUndoCommand {
public:
    // As many waypoints as the route holds.
    ReplaceRoute(EditedRoute& route, const char* name, std::vector<std::unique_ptr<TWaypoint>> waypoints, int selected);

    void redo() override;
    void undo() override;

private:
    void Swap();

    EditedRoute& route_;
    std::vector<std::unique_ptr<TWaypoint>> other_;
    int selected_;
};

}  // namespace keelmark::edits
