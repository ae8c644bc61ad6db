// The File commands and the waypoint data import of the main window. A route
// file is the user's work: a file that cannot be read changes nothing, and a
// save that does not finish leaves the old file as it was.
#include "app/route_window.h"

#include <cstring>

#include <QFile>
#include <QUndoStack>

#include "app/file_kind.h"
#include "app/waypoint_list.h"
#include "framework/ansi_text.h"
#include "framework/modal_answers.h"
#include "persist/route_file.h"
#include "persist/waypoint_import.h"

namespace keelmark {
namespace {

constexpr const char* kFileError = "File Error";
constexpr const char* kUnableToOpen = "Unable to open file";
constexpr const char* kOpenCaption = "File Open";
constexpr const char* kSaveAsCaption = "File Save As";

std::string damageText(const StreamError& damage)
{
    return "Not a valid route file:\n" + std::string(describe(damage.fault)) + " at byte "
           + std::to_string(damage.offset) + ".";
}

std::string writeFailureText(const FileWriteResult& result)
{
    std::string text = "Unable to write file";
    if (result.systemError != 0)
        text += std::string(" (") + std::strerror(result.systemError) + ")";
    return text + ".\nThe file on disk has not been changed.";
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

void TRouteWindow::FileNew()
{
    if (RouteChanged && !QuerySave())
        return;
    Waypoints->flush();
    WaypointList->ShowRoute(*Waypoints, *Settings);
    Description->clear();
    UpdateTitle(false);
    StartNewHistory(false);
    Unnamed = 1;
}

void TRouteWindow::FileOpen()
{
    if (RouteChanged && !QuerySave())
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
    RouteFileRead read = readRouteFile(path);
    if (!read.opened) {
        ShowFileError(kUnableToOpen);
        return false;
    }
    if (!read) {
        ShowFileError(damageText(read.damage));
        return false;
    }
    Description = std::move(read.route.description);
    Waypoints = std::move(read.route.waypoints);
    Waypoints->setOptions(*Settings);
    WaypointList->ShowRoute(*Waypoints, *Settings);
    FileName = path;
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
    const FileWriteResult written = writeRouteFile(path, *Description, *Waypoints);
    if (written.error == FileWriteError::CannotCreate)
        ShowFileError(kUnableToOpen);
    else if (!written)
        ShowFileError(writeFailureText(written));
    return bool(written);
}

void TRouteWindow::RouteSaved()
{
    EditHistory->setClean();
    Unnamed = 0;
    kmf::MessageBox(this, "Data has been saved", kmf::fileNameToAnsi(FileName), kmf::MB_OK);
}

void TRouteWindow::ImportWaypointData()
{
    if (RouteChanged && !QuerySave())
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

void TRouteWindow::OpenNamedFile(const QString& path)
{
    if (RouteChanged && !QuerySave())
        return;
    const std::string systemPath = QFile::encodeName(path).toStdString();
    if (fileKindOf(path) == FileKind::WaypointData)
        ImportRoute(systemPath);
    else
        OpenRoute(systemPath);
}

void TRouteWindow::DropFiles(const QStringList& paths) { OpenNamedFile(paths.constFirst()); }

bool TRouteWindow::ImportWaypoints(const std::string& path)
{
    WaypointFileRead read = readWaypointFile(path);
    if (!read.opened) {
        ShowFileError(kUnableToOpen);
        return false;
    }
    Description->chartUsed = read.route.chartUsed.view();
    Description->startLocation = read.route.startLocation.view();
    Description->endLocation = read.route.endLocation.view();
    Waypoints = std::move(read.route.waypoints);
    Waypoints->setOptions(*Settings);
    WaypointList->ShowRoute(*Waypoints, *Settings);
    StartNewHistory(RouteChanged != 0);
    Unnamed = 1;
    return true;
}

void TRouteWindow::ShowFileError(std::string_view text)
{
    kmf::MessageBox(this, text, kFileError, kmf::MB_OK | kmf::MB_ICONEXCLAMATION);
}

}  // namespace keelmark
