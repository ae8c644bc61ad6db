// File > Export Passage Plan: the route as a table for a spreadsheet, written
// by the same safe save as the route files.
#include "app/route_window.h"

#include "app/passage_plan_file.h"
#include "dialogs/departure_dialog.h"
#include "dialogs/voyage_dialog.h"
#include "framework/system/file_extension.h"
#include "framework/windows/modal_answers.h"
#include "persist/atomic_file.h"
#include "resources/resources.h"

namespace keelmark {

void TRouteWindow::ExportPassagePlan()
{
    // The departure kept with the route is the one proposed.
    DepartureEntry departure;
    departure.Departure = voyageEntryOf(CurrentVoyage).Departure.view();
    TDepartureDialog dialog(this, resources::exportPlanDialog(), departure);
    if (dialog.Execute() != kmf::IDOK)
        return;
    const auto picked = kmf::SaveFileDialog(
        this, "Export Passage Plan", Unnamed ? std::string() : proposedPlanPath(FileName), "CSV files (*.csv)", "csv");
    if (!picked)
        return;
    const std::string plan =
        passagePlanFile(*Waypoints, parseDeparture(departure.Departure.view()), CurrentVoyage.start);
    const std::string path = kmf::WithExtension(*picked, "csv");
    ReportWrite(replaceFileAtomically(path, plan), path);
}

}  // namespace keelmark
