#pragma once

// Command numbers: a menu item and its accelerator key share one.
namespace keelmark {

enum CommandId : int {
    CM_HELPINDEX = 1,
    CM_HELPUSING = 2,
    CM_ABOUT = 3,
    CM_EDITWAYPOINT = 4,
    CM_CREATEWAYPOINT = 5,
    CM_DELETEWAYPOINT = 6,
    CM_PASTEATEND = 7,
    CM_ROUTE = 8,
    CM_OPTIONS = 9,
    CM_PRINTERSELECT = 10,
    CM_PRINTERSETUP = 11,
    CM_PRINT = 12,
    CM_PRINTPREVIEW = 13,
    CM_EXPORTPLAN = 30,
    // Additions beside the described menus: the passage beyond the route's own lines.
    CM_PRINTPLAN = 31,
    CM_EXPORTGPX = 32,
    CM_IMPORTGPX = 33,
    CM_REVERSEROUTE = 34,
    CM_VIEWPLAN = 35,
    CM_VIEWPLOT = 36,
    CM_VOYAGE = 37,
    CM_WAYPOINTDONE = 101,
    CM_WAYPOINTENTRY = 102,
    CM_IMPORT = 103,
    CM_EDITCUT = 24320,
    CM_EDITCOPY = 24321,
    CM_EDITPASTE = 24322,
    CM_EDITUNDO = 24325,
    CM_EDITREDO = 24326,
    CM_FILENEW = 24329,
    CM_FILEOPEN = 24330,
    CM_FILESAVE = 24333,
    CM_FILESAVEAS = 24334,
    CM_EXIT = 24340,
    // The File menu's recent files: this id and the three after it.
    CM_RECENTFILE1 = 57616,
};

// Controls of the main window and of the waypoint dialogs; OK and Cancel are
// the window layer's own IDOK and IDCANCEL.
enum ControlId : int {
    ID_WAYPOINTLIST = 111,
    ID_NAME = 40,
    ID_HEADING = 50,
    ID_DISTANCE = 60,
    ID_SPEED = 70,
    ID_HEADINGLABEL = 10,
    ID_DISTANCELABEL = 20,
    ID_SPEEDLABEL = 30,
    ID_ADD = 110,
    ID_INSERT = 115,
    // The cancel dialog of a print job: what is printed, on which printer, at which port.
    ID_PRINTDOCUMENT = 100,
    ID_PRINTDEVICE = 101,
    ID_PRINTPORT = 102,
};

// Controls of the Options and Route Description dialogs.
enum OptionsControlId : int {
    ID_SPEEDMPH = 130,
    ID_SPEEDKPH = 140,
    ID_SPEEDKNOTS = 150,
    ID_SPEEDMPS = 160,
    ID_DISTSTATUTE = 170,
    ID_DISTKM = 180,
    ID_DISTNAUTICAL = 190,
    ID_VARIATION = 200,
    ID_WEST = 210,
    ID_EAST = 220,
    ID_TRUENORTH = 230,
    ID_MAGNETIC = 240,
    ID_SHOWSPEEDYES = 250,
    ID_SHOWSPEEDNO = 260,
};

enum RouteControlId : int {
    ID_STARTLOCATION = 80,
    ID_ENDLOCATION = 90,
    ID_CHARTUSED = 100,
    ID_SUMMARY = 105,
};

// The departure fields of the voyage dialog.
enum ExportControlId : int {
    ID_DEPARTURE = 310,
    ID_DEPARTUREZONE = 320,
};

// Controls of the departure and start position dialog besides the departure's,
// and of the speed question of the GPX import.
enum VoyageControlId : int {
    ID_LATITUDE = 330,
    ID_LONGITUDE = 340,
    ID_LEGSPEED = 350,
    ID_LEGSPEEDLABEL = 360,
};

}  // namespace keelmark
