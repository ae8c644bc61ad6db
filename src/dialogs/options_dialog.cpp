/*
 * Edits the settings record in place by binding each control to a field of it. The base class
 * moves the values between the two, and this class adds the check on the variation and the mark
 * that the options were confirmed.
 */
#include "dialogs/options_dialog.h"

#include "framework/windows/t_window.h"
#include "resources/command_ids.h"

namespace keelmark {

// The record is kept by reference as well as bound, since HandleOk writes to it directly; it must
// outlive the dialog.
TOptionsDialog::TOptionsDialog(kmf::TWindow* parent, const kmf::DialogTemplate& dialogTemplate, TSettings& settings)
    : TValidatingDialog(parent, dialogTemplate), settings_(settings)
{
    // The transfer order is the layout of the settings record, not the template's order.
    BindWord(ID_SPEEDMPH, &settings.SpeedMph);
    BindWord(ID_SPEEDKPH, &settings.SpeedKph);
    BindWord(ID_SPEEDKNOTS, &settings.SpeedKnots);
    BindWord(ID_SPEEDMPS, &settings.SpeedMps);
    BindWord(ID_DISTSTATUTE, &settings.DistStatute);
    BindWord(ID_DISTKM, &settings.DistKm);
    BindWord(ID_DISTNAUTICAL, &settings.DistNautical);
    BindText(ID_VARIATION, settings.Variation.field().data(), settings.Variation.capacity);
    BindWord(ID_WEST, &settings.West);
    BindWord(ID_EAST, &settings.East);
    BindWord(ID_MAGNETIC, &settings.Magnetic);
    BindWord(ID_TRUENORTH, &settings.TrueNorth);
    BindWord(ID_SHOWSPEEDNO, &settings.ShowSpeedNo);
    BindWord(ID_SHOWSPEEDYES, &settings.ShowSpeedYes);
}

// The variation is the one text field bound here, so it is the one that needs its syntax checked.
bool TOptionsDialog::QueryClose() { return ValidateField(ID_VARIATION); }

void TOptionsDialog::HandleOk()
{
    settings_.Changed = 1;
    TValidatingDialog::OkPressed();
}

}  // namespace keelmark
