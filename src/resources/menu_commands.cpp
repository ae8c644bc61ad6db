/*
 * Builds the main window's menu as a tree of plain entries. The three helpers make a command, a
 * dividing line and a submenu, and commandsMenu nests their results in one static object built on
 * the first call. An entry's id ties it to its command; the key shown after a tab is text, and the
 * working key comes from the table in accelerators.cpp, so the two must be changed together.
 */
#include "resources/command_ids.h"
#include "resources/resources.h"

namespace keelmark::resources {
namespace {

using Kind = kmf::MenuEntry::Kind;

kmf::MenuEntry item(int id, const char* text) { return {Kind::Item, id, text, false, {}}; }
// Id 0 is free for this, since the command numbers start at 1.
kmf::MenuEntry separator() { return {Kind::Separator, 0, "", false, {}}; }
// Takes the items by value and moves them into the entry. Help is the one menu that passes true
// for right.
kmf::MenuEntry popup(const char* text, std::vector<kmf::MenuEntry> items, bool right = false)
{
    return {Kind::Popup, 0, text, right, std::move(items)};
}

}  // namespace

const kmf::MenuResource& commandsMenu()
{
    // Order counts: the accessibility test finds Edit by its position, 1. The recent files take
    // the ids 57616 to 57619.
    static const kmf::MenuResource menu = {
        popup("&File",
              {item(CM_FILENEW, "&New"), item(CM_FILEOPEN, "&Open..."),
               item(CM_IMPORT, "&Import Waypoints...\tCtrl+Shift+O"), item(CM_IMPORTGPX, "Import GPX &Route..."),
               item(CM_FILESAVE, "&Save"), item(CM_FILESAVEAS, "Save &As..."), separator(), item(CM_PRINT, "&Print"),
               item(CM_PRINTPREVIEW, "Print Pre&view..."), item(CM_PRINTPLAN, "Print Passage P&lan..."),
               item(CM_EXPORTPLAN, "Expor&t Passage Plan..."), item(CM_EXPORTGPX, "Export &GPX Route..."),
               item(CM_PRINTERSETUP, "Printer Set&up..."), separator(),
               // The recent files, named by the window; hidden while it has none.
               item(CM_RECENTFILE1, ""), item(CM_RECENTFILE1 + 1, ""), item(CM_RECENTFILE1 + 2, ""),
               item(CM_RECENTFILE1 + 3, ""), separator(), item(CM_EXIT, "E&xit")}),
        popup("&Edit",
              {item(CM_EDITUNDO, "&Undo\tCtrl+Z"), item(CM_EDITREDO, "&Redo\tCtrl+Y"), separator(),
               item(CM_CREATEWAYPOINT, "Cre&ate Waypoint\tInsert"), item(CM_EDITWAYPOINT, "&Edit Waypoint\tEnter"),
               separator(), item(CM_EDITCUT, "Cu&t\tShift+Del"), item(CM_EDITCOPY, "&Copy\tCtrl+Ins"),
               item(CM_EDITPASTE, "&Paste\tShift+Ins"), item(CM_PASTEATEND, "Paste At E&nd\tShift+End"),
               item(CM_DELETEWAYPOINT, "&Delete\tDel"), item(CM_REVERSEROUTE, "Re&verse Route")}),
        item(CM_ROUTE, "&Route"),
        item(CM_OPTIONS, "&Options"),
        // Stays available while Create Waypoint is open, as Route and Help do.
        popup("&View", {item(CM_VIEWPLAN, "Passage &Plan"), item(CM_VIEWPLOT, "Route P&lot"), separator(),
                        item(CM_VOYAGE, "&Departure and Start Position...")}),
        popup("&Help",
              {item(CM_HELPINDEX, "&Index\tF1"), item(CM_HELPUSING, "&Using help"), separator(),
               item(CM_ABOUT, "&About...")},
              true),
    };
    return menu;
}

}  // namespace keelmark::resources
