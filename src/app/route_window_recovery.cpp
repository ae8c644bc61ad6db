// The saves that did not finish: a save that had to write over the file kept
// the whole new route in the state folder first, and one that ended just
// before its rename left the whole new file beside the old. Either is offered
// back once, at the next start or when its file is next opened or saved.
#include "app/route_window.h"

#include "framework/system/ansi_text.h"
#include "framework/windows/modal_answers.h"
#include "persist/file_error.h"
#include "persist/recovery_copy.h"
#include "persist/route_file.h"

namespace keelmark {
namespace {

bool holdsRoute(const std::string& bytes) { return bool(decodeRouteFile(bytesOf(bytes))); }

std::string restoreQuestion(const InterruptedSave& save, bool route)
{
    return "A save of " + kmf::fileNameToAnsi(save.path) + " was interrupted. Keelmark kept the complete "
           + (route ? "route" : "file") + ". Restore it?";
}

}  // namespace

void TRouteWindow::OfferInterruptedSaves()
{
    bool opened = false;
    for (const InterruptedSave& save : interruptedSaves()) {
        const bool route = holdsRoute(save.bytes);
        // The first route brought back is the one the window shows.
        if (OfferRestore(save, route) && route && !opened && !RouteChanged) {
            opened = LoadRoute(save.path);
            if (opened)
                UpdateTitle(true);
        }
    }
}

bool TRouteWindow::OfferInterruptedSaveOf(const std::string& path)
{
    const std::optional<InterruptedSave> save = interruptedSaveOf(path);
    if (!save)
        return false;
    const bool route = holdsRoute(save->bytes);
    // A hidden file that is no whole route was cut off while it was written:
    // the file beside it was never touched.
    if (!route && save->copy == hiddenCopyOf(path)) {
        discardInterruptedSave(*save);
        return false;
    }
    return OfferRestore(*save, route);
}

bool TRouteWindow::OfferRestore(const InterruptedSave& save, bool route)
{
    const int answer =
        kmf::MessageBox(this, restoreQuestion(save, route), kProductName, kmf::MB_YESNO | kmf::MB_ICONQUESTION);
    if (answer != kmf::IDYES) {
        discardInterruptedSave(save);
        return false;
    }
    return ReportWrite(restoreInterruptedSave(save), save.path);
}

}  // namespace keelmark
