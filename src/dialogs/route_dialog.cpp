#include "dialogs/route_dialog.h"

#include "model/fixed_text.h"
#include "model/totals_line.h"
#include "framework/windows/t_window.h"
#include "resources/command_ids.h"

namespace keelmark {

std::string routeSummary(const TWaypointArray& route, bool showSpeed)
{
    // The line's buffer holds 80 characters with its terminator; only
    // absurd totals come near it.
    return std::string(FixedText<80>(totalsLine(route, showSpeed, kSummaryWording)).view());
}

TRouteDialog::TRouteDialog(kmf::TWindow* parent, const kmf::DialogTemplate& dialogTemplate, TRoute& description,
                           const TWaypointArray& route, const TSettings& settings)
    : kmf::TDialog(parent, dialogTemplate), route_(route), settings_(settings)
{
    BindText(ID_STARTLOCATION, description.startLocation.field().data(), description.startLocation.capacity);
    BindText(ID_ENDLOCATION, description.endLocation.field().data(), description.endLocation.capacity);
    BindText(ID_CHARTUSED, description.chartUsed.field().data(), description.chartUsed.capacity);
}

// Composed once: the summary does not follow the typing.
void TRouteDialog::PrepareWindow()
{
    kmf::TDialog::PrepareWindow();
    SetControlText(ID_SUMMARY, routeSummary(route_, settings_.ShowSpeedYes != 0));
}

}  // namespace keelmark
