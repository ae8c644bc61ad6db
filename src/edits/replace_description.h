#pragma once

#include <QUndoCommand>

#include "model/route.h"

namespace keelmark::edits {

class EditedRoute;

// The Route dialog's OK: the step holds the description that is not in the
// route, and each way swaps the two. The selected line is left as it was
// when the step was taken.
class ReplaceDescription : public QUndoCommand {
public:
    ReplaceDescription(EditedRoute& route, const char* name, const TRoute& description, int selected);

    void redo() override;
    void undo() override;

private:
    void Swap();

    EditedRoute& route_;
    TRoute other_;
    int selected_;
};

}  // namespace keelmark::edits
