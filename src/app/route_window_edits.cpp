// The window's side of the history: the edit functions push the steps, each
// step tells the window what it changed and the line to select, and the
// window announces that to every view. Undo and Redo run the steps, and the
// history's clean state is the route as last saved.
#include <QUndoStack>

#include "app/route_window.h"
#include "edits/edited_route.h"
#include "edits/history_texts.h"
#include "resources/command_ids.h"

namespace keelmark {

void TRouteWindow::ShowInserted(int index, int selected)
{
    AnnounceChange(RouteChange::Kind::Inserted, index, 1, selected);
}

void TRouteWindow::ShowRemoved(int index, int selected)
{
    AnnounceChange(RouteChange::Kind::Removed, index, 1, selected);
}

void TRouteWindow::ShowReplaced(int index, int selected)
{
    AnnounceChange(RouteChange::Kind::Replaced, index, 1, selected);
}

void TRouteWindow::ShowInsertedRun(int index, int count, int selected)
{
    AnnounceChange(RouteChange::Kind::Inserted, index, count, selected);
}

void TRouteWindow::ShowRemovedRun(int index, int count, int selected)
{
    AnnounceChange(RouteChange::Kind::Removed, index, count, selected);
}

void TRouteWindow::ShowReplacedRun(int index, int count, int selected)
{
    AnnounceChange(RouteChange::Kind::Replaced, index, count, selected);
}

void TRouteWindow::ShowDescription(int selected) { AnnounceChange(RouteChange::Kind::Description, 0, 0, selected); }

void TRouteWindow::ShowVoyage(int selected) { AnnounceChange(RouteChange::Kind::Voyage, 0, 0, selected); }

void TRouteWindow::AnnounceChange(RouteChange::Kind kind, int first, int count, int selected)
{
    emit ChangeAnnounced(RouteChange{kind, first, count, selected, RunningStep, RunningAs});
}

void TRouteWindow::AnnounceWholeRoute(RouteChange::Kind kind)
{
    const int count = static_cast<int>(Waypoints->count());
    AnnounceChange(kind, 0, count, count > 0 ? 0 : -1);
}

// The saved state is then out of reach until the next save, as after the import.
void TRouteWindow::MarkRouteChanged()
{
    if (EditHistory->isClean())
        EditHistory->resetClean();
}

void TRouteWindow::StepBegins(const std::string& name) { RunningStep = name; }

void TRouteWindow::StepEnds()
{
    RunningStep.clear();
    RunningAs = RouteChange::Run::Done;
}

// The step is named as it was when it was done.
void TRouteWindow::EditUndo()
{
    RunningAs = RouteChange::Run::Undone;
    const edits::NamedStep step(*this, EditHistory->undoText().toStdString());
    EditHistory->undo();
}

void TRouteWindow::EditRedo()
{
    RunningAs = RouteChange::Run::Redone;
    const edits::NamedStep step(*this, EditHistory->redoText().toStdString());
    EditHistory->redo();
}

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
