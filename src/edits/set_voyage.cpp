/*
 * Redo and undo share one swap, which works because QUndoStack calls them strictly in turn, the
 * first redo coming from the push itself.
 */
#include "edits/set_voyage.h"

#include <utility>

#include "edits/edited_route.h"

namespace keelmark::edits {

SetVoyage::SetVoyage(EditedRoute& route, const char* name, const Voyage& voyage, int selected)
    : QUndoCommand(QString::fromLatin1(name)), route_(route), other_(voyage), selected_(selected)
{
    if (voyage == route.EditedVoyage())
        setObsolete(true);
}

void SetVoyage::redo() { Swap(); }

void SetVoyage::undo() { Swap(); }

void SetVoyage::Swap()
{
    std::swap(route_.EditedVoyage(), other_);
    route_.ShowVoyage(selected_);
}

}  // namespace keelmark::edits
