// The two commands that edit what the window owns besides the legs: the route
// description and the options.
#include <QUndoStack>

#include "app/route_window.h"

#include "app/waypoint_list.h"
#include "dialogs/options_dialog.h"
#include "dialogs/route_dialog.h"
#include "edits/history_texts.h"
#include "edits/replace_description.h"
#include "resources/resources.h"

namespace keelmark {

// The description is part of the route: OK changes the route, edited or not.
// The dialog edits a copy, which the step then puts in place.
void TRouteWindow::EditRouteDescription()
{
    TRoute edited = *Description;
    TRouteDialog dialog(this, resources::routeDialog(), edited, *Waypoints, *Settings);
    if (dialog.Execute() == kmf::IDOK)
        RunStep(new edits::ReplaceDescription(*this, edits::kRouteStep, edited, WaypointList->SelectedIndex()));
}

// The options are not part of the route: the same legs are shown again in the
// new units, and the route stays as changed as it was.
void TRouteWindow::EditOptions()
{
    TOptionsDialog dialog(this, resources::optionsDialog(), *Settings);
    if (dialog.Execute() != kmf::IDOK)
        return;
    Waypoints->setOptions(*Settings);
    WaypointList->ShowRoute(*Waypoints, *Settings);
    ShowDisplaySettings();
    AnnounceChange(RouteChange::Kind::Display, 0, static_cast<int>(Waypoints->count()));
}

}  // namespace keelmark
