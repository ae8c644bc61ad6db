// The two commands that edit what the window owns besides the legs: the route
// description and the options.
#include "app/route_window.h"

#include "app/waypoint_list.h"
#include "dialogs/options_dialog.h"
#include "dialogs/route_dialog.h"
#include "resources/resources.h"

namespace keelmark {

// The description is part of the route: OK changes the route, edited or not.
void TRouteWindow::EditRouteDescription()
{
    TRouteDialog dialog(this, resources::routeDialog(), *Description, *Waypoints, *Settings);
    if (dialog.Execute() == kmf::IDOK)
        RouteChanged = 1;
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
}

}  // namespace keelmark
