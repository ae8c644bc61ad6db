// The window's side of the history: each step shows itself by the list's own
// line rules, Undo and Redo run the steps, and the history's clean state is
// the route as last saved.
#include <QUndoStack>

#include "app/route_window.h"
#include "app/waypoint_list.h"
#include "edits/history_texts.h"
#include "edits/insert_waypoint.h"
#include "edits/remove_waypoint.h"
#include "resources/command_ids.h"

namespace keelmark {

void TRouteWindow::ShowInserted(int index, int selected)
{
    if (index == static_cast<int>(Waypoints->count()) - 1)
        WaypointList->ShowAppended(*Waypoints, index, ShowSpeed());
    else
        WaypointList->ShowInserted(*Waypoints, index, ShowSpeed());
    WaypointList->SelectIndex(selected);
    AnnounceChange(RouteChange::Kind::Inserted, index, 1);
}

void TRouteWindow::ShowRemoved(int index, int selected)
{
    WaypointList->RemoveLine(index);
    WaypointList->ShowRemoved(*Waypoints, index, ShowSpeed());
    WaypointList->SelectIndex(selected);
    AnnounceChange(RouteChange::Kind::Removed, index, 1);
}

void TRouteWindow::ShowReplaced(int index, int selected)
{
    WaypointList->ShowReplaced(*Waypoints, index, ShowSpeed());
    WaypointList->SelectIndex(selected);
    AnnounceChange(RouteChange::Kind::Replaced, index, 1);
}

void TRouteWindow::ShowDescription(int selected)
{
    WaypointList->SelectIndex(selected);
    AnnounceChange(RouteChange::Kind::Description, 0, 0);
}

void TRouteWindow::ShowVoyage(int selected)
{
    WaypointList->SelectIndex(selected);
    AnnounceChange(RouteChange::Kind::Voyage, 0, 0);
}

void TRouteWindow::AnnounceChange(RouteChange::Kind kind, int first, int count)
{
    emit ChangeAnnounced(RouteChange{kind, first, count, WaypointList->SelectedIndex()});
}

bool TRouteWindow::InsertStep(QWidget* owner, const char* name, std::unique_ptr<TWaypoint> waypoint, int index,
                              int selectedAfter)
{
    // The only store the route refuses is one past its 16-bit count.
    if (Waypoints->count() >= TWaypointArray::kMaxWaypoints) {
        SayRouteIsFull(owner);
        return false;
    }
    const int selectedBefore = WaypointList->SelectedIndex();
    EditHistory->push(
        new edits::InsertWaypoint(*this, name, std::move(waypoint), index, selectedBefore, selectedAfter));
    return true;
}

void TRouteWindow::RemoveStep(const char* name, int index)
{
    if (Waypoints->holdsIndex(index))
        EditHistory->push(new edits::RemoveWaypoint(*this, name, index));
}

void TRouteWindow::EditUndo() { EditHistory->undo(); }

void TRouteWindow::EditRedo() { EditHistory->redo(); }

void TRouteWindow::StartNewHistory(bool routeChanged)
{
    EditHistory->clear();
    // The import brings a route that is in no route file: it stays as
    // changed as the one it replaced, and no undo leads back to "saved".
    if (routeChanged)
        EditHistory->resetClean();
}

void TRouteWindow::ShowHistoryItems()
{
    SetMenuItemText(CM_EDITUNDO, edits::undoItemText(*EditHistory));
    SetMenuItemText(CM_EDITREDO, edits::redoItemText(*EditHistory));
    EnableMenuItem(CM_EDITUNDO, EditHistory->canUndo());
    EnableMenuItem(CM_EDITREDO, EditHistory->canRedo());
}

}  // namespace keelmark
