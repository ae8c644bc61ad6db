// File > Export Passage Plan: the route as a table for a spreadsheet, written
// by the same safe save as the route files, with the arrivals from the
// departure kept with the route and, with a start fix, the positions.
#include "app/route_window.h"

#include "app/passage_plan_file.h"
#include "framework/system/file_extension.h"
#include "framework/windows/modal_answers.h"
#include "persist/atomic_file.h"

namespace keelmark {

void TRouteWindow::ExportPassagePlan()
{
    const auto picked = kmf::SaveFileDialog(
        this, "Export Passage Plan", Unnamed ? std::string() : proposedPlanPath(FileName), "CSV files (*.csv)", "csv");
    if (!picked)
        return;
    const std::string plan = passagePlanFile(*Waypoints, PlannedDeparture(), CurrentVoyage.start);
    const std::string path = kmf::WithExtension(*picked, "csv");
    ReportWrite(replaceFileAtomically(path, plan), path);
}

}  // namespace keelmark
