#pragma once

#include "framework/windows/resource_types.h"

// The program's resources, as data for the window layer to build from.
namespace keelmark::resources {

const kmf::MenuResource& commandsMenu();      // "COMMANDS"
const kmf::AcceleratorTable& accelerators();  // "ORVANE"

const kmf::DialogTemplate& aboutDialog();     // "ABOUT"
const kmf::DialogTemplate& waypointDialog();  // "WAYPOINT", Create Waypoint
const kmf::DialogTemplate& wpeditDialog();    // "WPEDIT", Edit Waypoint
const kmf::DialogTemplate& optionsDialog();   // "OPTIONS"
const kmf::DialogTemplate& routeDialog();     // "ROUTE", Route Description
const kmf::DialogTemplate& printingDialog();  // "PRINTING", the cancel dialog of a print job
const kmf::DialogTemplate& voyageDialog();    // the departure and the start position kept with the route
const kmf::DialogTemplate& legSpeedDialog();  // the planned speed of the legs a GPX import makes

inline constexpr const char* kIconName = "ORVANE";
inline constexpr const char* kIconResource = ":/keelmark/orvane.xpm";
inline constexpr const char* kHelpFile = "ORVANE.HLP";
// The pages are compiled in under this folder; the program may read an installed copy instead.
inline constexpr const char* kHelpResourceFolder = ":/keelmark/help";
inline constexpr const char* kHelpIndexPage = "index.html";
inline constexpr const char* kHelpOnHelpPage = "using_help.html";

}  // namespace keelmark::resources
