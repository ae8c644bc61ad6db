#include "dialogs/route_dialog.h"

#include "model/fixed_text.h"
#include "model/leg_arithmetic.h"
#include "model/number_text.h"
#include "framework/t_window.h"
#include "resources/command_ids.h"

namespace keelmark {

std::string routeSummary(const TWaypointArray& route, bool showSpeed)
{
    const RouteTotals totals = route.totals();
    const float distance = totals.distance;
    const float speed = totals.averageSpeed;
    std::string text = "Dist. = ";
    text += oneDecimalText(distance).view();
    text += ' ';
    text += route.distanceUnits();
    text += '.';
    const DisplayUnits& units = route.display();
    const auto time = passageTime(distance, speed, units.speedFactor, units.distanceFactor);
    if (showSpeed && speed > 0.0f && distance > 0.0f && time) {
        text += " in " + std::to_string(time->hours) + "h." + std::to_string(time->minutes) + "m. ";
        text += "   Avg. speed = ";
        text += oneDecimalText(speed).view();
        text += ' ';
        text += route.speedUnits();
    }
    // The line's buffer holds 80 characters with its terminator; only
    // absurd totals come near it.
    return std::string(FixedText<80>(text).view());
}

TRouteDialog::TRouteDialog(kmf::TWindow* parent, const kmf::DialogTemplate& dialogTemplate,
                           TRoute& description, const TWaypointArray& route,
                           const TSettings& settings)
    : kmf::TDialog(parent, dialogTemplate), route_(route), settings_(settings)
{
    BindText(ID_STARTLOCATION, description.startLocation.field().data(),
             description.startLocation.capacity);
    BindText(ID_ENDLOCATION, description.endLocation.field().data(),
             description.endLocation.capacity);
    BindText(ID_CHARTUSED, description.chartUsed.field().data(), description.chartUsed.capacity);
}

// Composed once: the summary does not follow the typing.
void TRouteDialog::PrepareWindow()
{
    kmf::TDialog::PrepareWindow();
    SetControlText(ID_SUMMARY, routeSummary(route_, settings_.ShowSpeedYes != 0));
}

}  // namespace keelmark
