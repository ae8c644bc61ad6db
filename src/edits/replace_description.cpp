/*
 * Swaps the route's description texts with the ones held in the step. Since a second swap reverses
 * the first, redo and undo share one routine.
 */
#include "edits/replace_description.h"

#include <utility>

#include "edits/edited_route.h"

namespace keelmark::edits {

ReplaceDescription::ReplaceDescription(EditedRoute& route, const char* name, const TRoute& description, int selected)
    : QUndoCommand(QString::fromLatin1(name)), route_(route), other_(description), selected_(selected)
{}

void ReplaceDescription::redo() { Swap(); }

void ReplaceDescription::undo() { Swap(); }

void ReplaceDescription::Swap()
{
    TRoute& description = route_.EditedDescription();
    // Swapped field by field, so the route keeps its own TRoute object.
    std::swap(description.startLocation, other_.startLocation);
    std::swap(description.endLocation, other_.endLocation);
    std::swap(description.chartUsed, other_.chartUsed);
    route_.ShowDescription(selected_);
}

}  // namespace keelmark::edits
