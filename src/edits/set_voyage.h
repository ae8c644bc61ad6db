#pragma once

#include <QUndoCommand>

#include "model/voyage.h"

namespace keelmark::edits {

class EditedRoute;

// The departure and start position dialog's OK: the step holds the voyage
// that is not in the route, and each way swaps the two. A voyage equal to the
// route's is no step.
class SetVoyage : public QUndoCommand {
public:
    SetVoyage(EditedRoute& route, const char* name, const Voyage& voyage, int selected);

    void redo() override;
    void undo() override;

private:
    void Swap();

    EditedRoute& route_;
    Voyage other_;
    int selected_;
};

}  // namespace keelmark::edits
