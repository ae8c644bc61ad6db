// The voyage kept with the route, and the route to and from GPX: positions by
// dead reckoning from the start fix, written by the same safe save as the
// route files; a GPX route read in as legs along the rhumb lines between its points.
#include "app/route_window.h"

#include <chrono>

#include <QUndoStack>

#include "app/file_messages.h"
#include "app/passage_plan_file.h"
#include "app/waypoint_list.h"
#include "dialogs/leg_speed_dialog.h"
#include "dialogs/voyage_dialog.h"
#include "edits/route_edits.h"
#include "framework/system/ansi_text.h"
#include "framework/system/file_extension.h"
#include "framework/windows/busy_cursor.h"
#include "framework/windows/modal_answers.h"
#include "model/dead_reckoning.h"
#include "persist/atomic_file.h"
#include "persist/gpx_file.h"
#include "persist/gpx_route.h"
#include "resources/resources.h"

namespace keelmark {
namespace {

// Carries the voyage and the route between the window, the edit history and GPX files. Export
// looks in turn for waypoints, a start fix and a leg that cannot be placed, and asks for a file
// name only when all three checks are passed. Import reads the file and asks for a speed before it
// replaces Description, Waypoints and CurrentVoyage, so an unreadable file or a Cancel leaves the
// route as it was. Both turn on CurrentVoyage.start: export needs it, import sets it from what was
// read.
constexpr const char* kGpxExtension = "gpx";

// The words passed in carry the verb too: 1 gives "1 name was", while 0 or 3 takes the other form,
// "3 names were".
std::string plural(std::size_t count, const char* one, const char* many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// What the status bar says after an import that had to change something.
std::string importNotes(const GpxImport& imported, std::size_t pointsLeftOut)
{
    // Stays empty when nothing was changed or left out, and ImportGpx then shows no note.
    std::string notes;
    if (imported.namesChanged > 0)
        notes += plural(imported.namesChanged, "name was", "names were")
                 + " changed to fit the route: letters the route file cannot hold became '?', long names were cut.";
    if (pointsLeftOut > 0) {
        if (!notes.empty())
            notes += " ";
        notes += plural(pointsLeftOut, "point was", "points were") + " left out: a route holds 65,535 waypoints.";
    }
    return notes;
}

std::int64_t nowUtcSeconds()
{
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

void TRouteWindow::EditVoyage()
{
    // The dialog works on this copy, so Cancel leaves CurrentVoyage alone.
    VoyageEntry entry = voyageEntryOf(CurrentVoyage);
    TVoyageDialog dialog(this, resources::voyageDialog(), entry);
    if (dialog.Execute() != kmf::IDOK)
        return;
    // OK on what was there is no step, and keeps what Redo would bring back.
    edits::setVoyage(*EditHistory, *this, voyageOf(entry, CurrentVoyage), WaypointList->SelectedIndex());
}

void TRouteWindow::ExportGpxRoute()
{
    if (Waypoints->count() == 0) {
        kmf::MessageBox(this, "The route has no waypoints to export.", kProductName,
                        kmf::MB_OK | kmf::MB_ICONINFORMATION);
        return;
    }
    if (!CurrentVoyage.start) {
        const int answer =
            kmf::MessageBox(this,
                            "The route has no start position, so its waypoints cannot be placed on a chart.\n"
                            "Do you want to set the start position now?",
                            kProductName, kmf::MB_YESNO | kmf::MB_ICONQUESTION);
        if (answer != kmf::IDYES)
            return;
        EditVoyage();
        // EditVoyage does not say how it ended, so the fix is looked for again: a Cancel, or an OK
        // that gave no start, ends the export here.
        if (!CurrentVoyage.start)
            return;
    }
    const auto positions = deadReckoning(*Waypoints, *CurrentVoyage.start);
    if (const auto unplaced = firstUnplacedWaypoint(positions)) {
        // One index picks the waypoint and is printed as the leg's number with nothing added:
        // index 3 is reported as "Leg 3".
        const TWaypoint& leg = Waypoints->waypointAt(static_cast<int>(*unplaced));
        kmf::MessageBox(this,
                        "Leg " + std::to_string(*unplaced) + " (to " + std::string(leg.name.view())
                            + ") cannot be worked out from the start position: it would pass a pole, or its"
                              " numbers are no distance.\nThe route has not been exported.",
                        kProductName, kmf::MB_OK | kmf::MB_ICONEXCLAMATION);
        return;
    }
    const auto picked = kmf::SaveFileDialog(this, "Export GPX Route",
                                            Unnamed ? std::string() : proposedExportPath(FileName, kGpxExtension),
                                            "GPX files (*.gpx)", kGpxExtension);
    if (!picked)
        return;
    // The positions are optional values and are unwrapped here without a test. That rests on the
    // return above, taken when one of them is missing.
    std::vector<GeoPosition> placed;
    placed.reserve(positions.size());
    for (const auto& position : positions)
        placed.push_back(*position);
    const std::string gpx = gpxDocument(gpxRouteOf(*Description, *Waypoints, placed, utf8OfAnsi()), nowUtcSeconds());
    const std::string path = kmf::WithExtension(*picked, kGpxExtension);
    ReportWrite(replaceFileAtomically(path, gpx), path);
}

void TRouteWindow::ImportGpxRoute()
{
    if (!ChangesSettled())
        return;
    const auto path = kmf::FileDialog(this, kOpenCaption, "*.gpx", false);
    // A file that cannot be read leaves the caption saying whose route it is.
    if (path && ImportGpx(*path))
        UpdateTitle(false);
}

bool TRouteWindow::ImportGpx(const std::string& path)
{
    // Read inside a lambda so that the busy cursor is gone before a message or the speed dialog
    // appears.
    GpxFileRead read = [&path] {
        const kmf::BusyCursor busy;
        return readGpxFile(path, TWaypointArray::kMaxWaypoints);
    }();
    if (!read.opened) {
        ShowFileError(fileMessage(kUnableToOpen, systemReason(read.systemError), path));
        return false;
    }
    if (read.gpx.error) {
        ShowFileError(fileMessage("Not a GPX route",
                                  read.gpx.error->reason + " at line " + std::to_string(read.gpx.error->line), path));
        return false;
    }
    // One speed serves the whole import. The route still in the window lends its unit and its way
    // of reading the entry, so this has to come before Waypoints is replaced.
    TWaypointEntry speed;
    Waypoints->clearWaypointText(speed);
    TLegSpeedDialog question(this, resources::legSpeedDialog(), speed, Waypoints->speedUnits());
    if (question.Execute() != kmf::IDOK)
        return false;
    // Read as a waypoint's speed is read, in the unit shown.
    const float storedSpeed = Waypoints->makeWaypoint(speed)->speed;
    GpxImport imported = routeOfGpx(read.gpx.route, storedSpeed, utf8OfAnsi());
    // Cleared first, or the fields a GPX import does not fill would still describe the former
    // route.
    Description->clear();
    Description->startLocation = imported.startLocation.view();
    Description->endLocation = imported.endLocation.view();
    Waypoints = std::move(imported.waypoints);
    // The former departure goes along with the former route; only the start comes from the import.
    CurrentVoyage = Voyage{std::nullopt, imported.start};
    // The waypoints just moved in get the window's options here.
    ShowNewRoute();
    StartNewHistory(RouteChanged != 0);
    // Save now asks for a name, so the import does not go over the file FileName still names.
    Unnamed = 1;
    if (const std::string notes = importNotes(imported, read.gpx.pointsLeftOut); !notes.empty())
        ShowNote(kmf::fromAnsi(notes));
    return true;
}

}  // namespace keelmark
