/*
 * Asks for one speed, bound straight to the caller's entry, which must therefore outlive the
 * dialog. PrepareWindow puts the unit in the label, and closing waits until ValidateField finds a
 * number in the field.
 */
#include "dialogs/leg_speed_dialog.h"

#include "framework/windows/t_window.h"
#include "resources/command_ids.h"

namespace keelmark {

TLegSpeedDialog::TLegSpeedDialog(kmf::TWindow* parent, const kmf::DialogTemplate& dialogTemplate, TWaypointEntry& entry,
                                 std::string speedUnit)
    : TValidatingDialog(parent, dialogTemplate), speedUnit_(std::move(speedUnit))
{
    BindText(ID_LEGSPEED, entry.Speed.field().data(), entry.Speed.capacity);
}

void TLegSpeedDialog::PrepareWindow()
{
    TValidatingDialog::PrepareWindow();
    SetControlText(ID_LEGSPEEDLABEL, speedUnit_);
}

bool TLegSpeedDialog::QueryClose() { return ValidateField(ID_LEGSPEED); }

}  // namespace keelmark
