// The two commands that edit what the window owns besides the legs: the route
// description and the options.
#include <QUndoStack>

#include "app/route_window.h"

#include "app/waypoint_list.h"
#include "dialogs/options_dialog.h"
#include "dialogs/route_dialog.h"
#include "edits/route_edits.h"
#include "resources/resources.h"

namespace keelmark {

// The description is part of the route: OK marks the route changed, edited or
// not; only an edit is a step to undo. The dialog edits a copy, which the step
// then puts in place.
void TRouteWindow::EditRouteDescription()
{
    TRoute edited = *Description;
    TRouteDialog dialog(this, resources::routeDialog(), edited, *Waypoints, *Settings);
    if (dialog.Execute() != kmf::IDOK)
        return;
    if (edits::editDescription(*EditHistory, *this, edited, WaypointList->SelectedIndex())
        == edits::EditResult::NothingChanged)
        MarkRouteChanged();
}

// The options are not part of the route: the same legs are shown again in the
// new units, and the route stays as changed as it was.
void TRouteWindow::EditOptions()
{
    TOptionsDialog dialog(this, resources::optionsDialog(), *Settings);
    if (dialog.Execute() != kmf::IDOK)
        return;
    Waypoints->setOptions(*Settings);
    ShowDisplaySettings();
    AnnounceWholeRoute(RouteChange::Kind::Display);
}

}  // namespace keelmark
