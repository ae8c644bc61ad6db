#pragma once

#include <memory>
#include <vector>

#include <QUndoCommand>

#include "model/waypoint.h"

namespace keelmark::edits {

class EditedRoute;

// A run of waypoints put into the route together, in their order, as one
// step: Paste and Paste At End of rows of text. While undone, the step owns them.
class InsertWaypoints : public QUndoCommand {
public:
    // The caller has made sure the route has room for all of them.
    InsertWaypoints(EditedRoute& route, const char* name, std::vector<std::unique_ptr<TWaypoint>> waypoints, int index,
                    int selectedBefore, int selectedAfter);

    void redo() override;
    void undo() override;

private:
    EditedRoute& route_;
    std::vector<std::unique_ptr<TWaypoint>> waypoints_;  // empty while they are in the route
    int count_;
    int index_;
    int selectedBefore_;
    int selectedAfter_;
};

}  // namespace keelmark::edits
