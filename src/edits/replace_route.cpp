/*
 * Exchanges the route's whole set of waypoints for the set the step holds. Redo and undo are the
 * same swap, so two in a row restore the first set.
 */
#include "edits/replace_route.h"

#include "edits/edited_route.h"
#include "model/waypoint_array.h"

namespace keelmark::edits {

ReplaceRoute::ReplaceRoute(EditedRoute& route, const char* name, std::vector<std::unique_ptr<TWaypoint>> waypoints,
                           int selected)
    : QUndoCommand(QString::fromLatin1(name)), route_(route), other_(std::move(waypoints)), selected_(selected)
{}

void ReplaceRoute::redo()
{
    // Swap reads one held waypoint for each line of the route, so the two counts have to match
    // before it starts.
    if (other_.size() != route_.EditedWaypoints().count() || other_.empty()) {
        setObsolete(true);
        return;
    }
    Swap();
}

void ReplaceRoute::undo() { Swap(); }

void ReplaceRoute::Swap()
{
    TWaypointArray& route = route_.EditedWaypoints();
    // Taken once up front, since the array's own count falls as the first loop empties it.
    const int count = static_cast<int>(route.count());
    std::vector<std::unique_ptr<TWaypoint>> taken(route.count());
    // From the last: nothing moves down as the route empties.
    for (int i = count; i-- > 0;)
        taken[static_cast<std::size_t>(i)] = route.takeAt(i);
    for (int i = 0; i < count; ++i)
        route.insertAt(std::move(other_[static_cast<std::size_t>(i)]), i);
    other_ = std::move(taken);
    route_.ShowReplacedRun(0, count, selected_);
}

}  // namespace keelmark::edits
