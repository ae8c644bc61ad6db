#include "dialogs/waypoint_dialog.h"

#include "resources/command_ids.h"
#include "framework/t_window.h"

namespace keelmark {

TWaypointDialog::TWaypointDialog(kmf::TWindow* parent, const kmf::DialogTemplate& dialogTemplate,
                                 bool firstWaypoint, TWaypointEntry& entry, WaypointUnits units)
    : TValidatingDialog(parent, dialogTemplate),
      owner_(parent),
      firstWaypoint_(firstWaypoint),
      units_(std::move(units))
{
    // Creation order is the layout of the entry record.
    BindText(ID_NAME, entry.Name.field().data(), entry.Name.capacity);
    BindText(ID_HEADING, entry.Heading.field().data(), entry.Heading.capacity);
    BindText(ID_DISTANCE, entry.Distance.field().data(), entry.Distance.capacity);
    BindText(ID_SPEED, entry.Speed.field().data(), entry.Speed.capacity);
}

void TWaypointDialog::PrepareWindow()
{
    TValidatingDialog::PrepareWindow();
    SetControlText(ID_HEADINGLABEL, units_.magnetic ? "Magnetic" : "True");
    SetControlText(ID_DISTANCELABEL, units_.distance);
    SetControlText(ID_SPEEDLABEL, units_.speed);
    // The templates are not initially visible; a modal run shows itself.
    if (IsModeless())
        show();
    // The starting point has no heading, distance or speed of its own.
    if (firstWaypoint_) {
        for (int id : {ID_HEADING, ID_HEADINGLABEL, ID_DISTANCE, ID_DISTANCELABEL, ID_SPEED,
                       ID_SPEEDLABEL})
            EnableControl(id, false);
    }
}

bool TWaypointDialog::QueryClose()
{
    return ValidateField(ID_HEADING) && ValidateField(ID_DISTANCE) && ValidateField(ID_SPEED);
}

void TWaypointDialog::RemoveWindow()
{
    if (IsModeless() && owner_)
        owner_->Command(CM_WAYPOINTDONE, 0);
    TValidatingDialog::RemoveWindow();
}

void TWaypointDialog::ButtonPressed(int id)
{
    if (id == ID_ADD)
        HandleAdd();
    else if (id == ID_INSERT)
        HandleInsert();
    else
        TValidatingDialog::ButtonPressed(id);
}

void TWaypointDialog::HandleAdd() { HandOver(ID_ADD); }

void TWaypointDialog::HandleInsert() { HandOver(ID_INSERT); }

// No number check here: the route makes what numbers it can of the texts.
void TWaypointDialog::HandOver(int button)
{
    TransferFromControls();
    if (owner_)
        owner_->Command(CM_WAYPOINTENTRY, button);
    TransferToControls();
    FocusControl(ID_NAME);
}

}  // namespace keelmark
