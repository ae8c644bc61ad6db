// The File commands and the waypoint data import of the main window. A route
// file is the user's work: a file that cannot be read changes nothing, and a
// save that does not finish leaves the old file as it was.
#include "app/route_window.h"

#include <cerrno>
#include <cstring>

#include <QUndoStack>

#include "app/file_kind.h"
#include "app/file_messages.h"
#include "app/waypoint_list.h"
#include "framework/windows/busy_cursor.h"
#include "framework/system/ansi_text.h"
#include "framework/windows/modal_answers.h"
#include "persist/file_error.h"
#include "persist/file_mark.h"
#include "persist/route_file.h"
#include "persist/waypoint_import.h"

namespace keelmark {
namespace {

constexpr const char* kFileError = "File Error";
constexpr const char* kSaveAsCaption = "File Save As";

std::string damageText(const StreamError& damage, const std::string& path)
{
    return fileMessage("Not a valid route file",
                       std::string(describe(damage.fault)) + " at byte " + std::to_string(damage.offset), path);
}

std::string writeFailureText(const FileWriteResult& result, const std::string& path)
{
    if (result.error == FileWriteError::CannotCreate)
        return fileMessage(kUnableToOpen, systemReason(result.systemError), path);
    std::string reason = systemReason(result.systemError);
    if (result.error == FileWriteError::NoRecoveryCopy)
        reason = "no recovery copy could be kept in " + recoveryFolder() + ": " + reason;
    return fileMessage("Unable to write file", reason, path) + "\nThe file on disk has not been changed.";
}

// Why nothing was read, when nothing was: the file or the memory.
std::string readFailureText(int systemError, const std::string& path)
{
    if (systemError == ENOMEM)
        return fileMessage("Not enough memory to read the file", "", path) + "\nThe route has not been changed.";
    return fileMessage(kUnableToOpen, systemReason(systemError), path);
}

std::string stoppedText(std::size_t waypoints, std::size_t line)
{
    return "Read " + std::to_string(waypoints) + (waypoints == 1 ? " waypoint" : " waypoints")
           + "; reading stopped at line " + std::to_string(line) + ".";
}

}  // namespace

bool TRouteWindow::QuerySave()
{
    const int answer = kmf::MessageBox(this, "Do you want to save?", "ORVANE - Data has changed",
                                       kmf::MB_YESNOCANCEL | kmf::MB_ICONQUESTION);
    if (answer == kmf::IDCANCEL)
        return false;
    // Yes goes on only once the route is safe in a file.
    if (answer == kmf::IDYES)
        return Unnamed ? SaveRouteAs() : SaveRoute();
    return true;
}

bool TRouteWindow::ChangesSettled() { return !RouteChanged || QuerySave(); }

void TRouteWindow::FileNew()
{
    if (!ChangesSettled())
        return;
    Waypoints->flush();
    Description->clear();
    CurrentVoyage = {};
    AnnounceWholeRoute(RouteChange::Kind::Reset);
    UpdateTitle(false);
    StartNewHistory(false);
    Unnamed = 1;
}

void TRouteWindow::FileOpen()
{
    if (!ChangesSettled())
        return;
    if (const auto path = kmf::FileDialog(this, kOpenCaption, "*.RTE", false))
        OpenRoute(*path);
}

void TRouteWindow::OpenRoute(const std::string& path)
{
    if (LoadRoute(path))
        UpdateTitle(true);
}

// Both objects are read whole before either replaces the window's own.
bool TRouteWindow::LoadRoute(const std::string& path)
{
    OfferInterruptedSaveOf(path);
    RouteFileRead read = [&path] {
        const kmf::BusyCursor busy;
        return readRouteFile(path);
    }();
    if (!read.opened) {
        ShowFileError(readFailureText(read.systemError, path));
        return false;
    }
    if (!read) {
        ShowFileError(damageText(read.damage, path));
        return false;
    }
    FileOnDisk = read.mark;
    Description = std::move(read.route.description);
    Waypoints = std::move(read.route.waypoints);
    CurrentVoyage = read.route.voyage;
    ShowNewRoute();
    FileName = path;
    RememberRecentFile(FileName);
    StartNewHistory(false);
    Unnamed = 0;
    return true;
}

void TRouteWindow::FileSave()
{
    if (Unnamed)
        SaveRouteAs();
    else
        SaveRoute();
}

void TRouteWindow::FileSaveAs() { SaveRouteAs(); }

bool TRouteWindow::SaveRoute()
{
    if (!WriteRouteTo(FileName))
        return false;
    RouteSaved();
    return true;
}

// The path becomes the route's own only once the route is in it.
bool TRouteWindow::SaveRouteAs()
{
    const auto path = kmf::FileDialog(this, kSaveAsCaption, ".RTE", true);
    if (!path || !WriteRouteTo(*path))
        return false;
    FileName = *path;
    UpdateTitle(true);
    RouteSaved();
    return true;
}

bool TRouteWindow::WriteRouteTo(const std::string& path)
{
    // A save put back in the file goes before this one: the user may want
    // the file as it was kept, and saves the route in memory elsewhere.
    if (OfferInterruptedSaveOf(path))
        return false;
    if (!Unnamed && path == FileName && !MayReplaceFileOnDisk())
        return false;
    FileMark mark;
    if (!ReportWrite(writeRouteFile(path, *Description, *Waypoints, CurrentVoyage, &mark), path))
        return false;
    FileOnDisk = mark;
    return true;
}

bool TRouteWindow::ReportWrite(const FileWriteResult& written, const std::string& path)
{
    if (!written)
        ShowFileError(writeFailureText(written, path));
    return bool(written);
}

// Another copy or another program may have written the route's file since we
// read or wrote it; their work is not replaced without a word.
bool TRouteWindow::MayReplaceFileOnDisk()
{
    const std::optional<FileMark> now = markOfFile(FileName, kMaxRouteFileBytes);
    if (!now || !FileOnDisk || *now == *FileOnDisk)
        return true;
    const std::string question =
        fileMessage("The file has been changed by another program since it was opened or saved", "", FileName)
        + "\nDo you want to replace it?";
    return kmf::MessageBox(this, question, kProductName, kmf::MB_YESNO | kmf::MB_ICONQUESTION) == kmf::IDYES;
}

void TRouteWindow::RouteSaved()
{
    EditHistory->setClean();
    Unnamed = 0;
    RememberRecentFile(FileName);
    kmf::MessageBox(this, "Data has been saved", kmf::fileNameToAnsi(FileName), kmf::MB_OK);
}

void TRouteWindow::ImportWaypointData()
{
    if (!ChangesSettled())
        return;
    if (const auto path = kmf::FileDialog(this, kOpenCaption, "*.WPD", false))
        ImportRoute(*path);
}

void TRouteWindow::ImportRoute(const std::string& path)
{
    // A file that cannot be read leaves the caption saying whose route it is.
    if (ImportWaypoints(path))
        UpdateTitle(false);
}

void TRouteWindow::OpenNamedFile(const std::string& path)
{
    if (!ChangesSettled())
        return;
    if (fileKindOf(path) == FileKind::WaypointData)
        ImportRoute(path);
    else
        OpenRoute(path);
}

void TRouteWindow::DropFiles(const std::vector<std::string>& paths) { OpenNamedFile(paths.front()); }

bool TRouteWindow::ImportWaypoints(const std::string& path)
{
    WaypointFileRead read = [&path] {
        const kmf::BusyCursor busy;
        return readWaypointFile(path);
    }();
    if (read.tooLarge) {
        ShowFileError(
            fileMessage("The file is too large to be a route", std::to_string(read.fileSize) + " bytes", path));
        return false;
    }
    if (!read.opened) {
        ShowFileError(readFailureText(read.systemError, path));
        return false;
    }
    // Whatever was picked by mistake, it does not take the place of the route.
    if (read.route.empty()) {
        ShowFileError(fileMessage("No waypoints were found in the file", "", path));
        return false;
    }
    Description->chartUsed = read.route.chartUsed.view();
    Description->startLocation = read.route.startLocation.view();
    Description->endLocation = read.route.endLocation.view();
    Waypoints = std::move(read.route.waypoints);
    // A waypoint data file tells no start fix: the old one would place other legs.
    CurrentVoyage = {};
    ShowNewRoute();
    StartNewHistory(RouteChanged != 0);
    Unnamed = 1;
    if (read.route.stoppedAtLine != 0)
        ShowNote(QString::fromStdString(stoppedText(Waypoints->count(), read.route.stoppedAtLine)));
    return true;
}

// A route of 65,535 lines takes a moment to show.
void TRouteWindow::ShowNewRoute()
{
    const kmf::BusyCursor busy;
    Waypoints->setOptions(*Settings);
    AnnounceWholeRoute(RouteChange::Kind::Reset);
}

void TRouteWindow::ShowFileError(std::string_view text)
{
    kmf::MessageBox(this, text, kFileError, kmf::MB_OK | kmf::MB_ICONEXCLAMATION);
}

}  // namespace keelmark
