#include "dialogs/waypoint_dialog.h"

#include <QLineEdit>
#include <QMouseEvent>

#include "framework/windows/t_window.h"
#include "framework/windows/modal_answers.h"
#include "model/number_text.h"

namespace keelmark {

TWaypointDialog::TWaypointDialog(kmf::TWindow* parent, const kmf::DialogTemplate& dialogTemplate, bool firstWaypoint,
                                 TWaypointEntry& entry, WaypointUnits units)
    : TValidatingDialog(parent, dialogTemplate), owner_(parent), firstWaypoint_(firstWaypoint), units_(std::move(units))
{
    // Creation order is the layout of the entry record.
    BindText(ID_NAME, entry.Name.field().data(), entry.Name.capacity);
    BindText(ID_HEADING, entry.Heading.field().data(), entry.Heading.capacity);
    BindText(ID_DISTANCE, entry.Distance.field().data(), entry.Distance.capacity);
    BindText(ID_SPEED, entry.Speed.field().data(), entry.Speed.capacity);
    for (int id : kNumberFields)
        Control(id)->installEventFilter(this);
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
        for (int id : {ID_HEADING, ID_HEADINGLABEL, ID_DISTANCE, ID_DISTANCELABEL, ID_SPEED, ID_SPEEDLABEL})
            EnableControl(id, false);
    }
}

bool TWaypointDialog::QueryClose() { return NumbersAreValid(); }

// Stops at the first field that is not a number, or not one a leg can have,
// which then has the focus.
bool TWaypointDialog::NumbersAreValid()
{
    for (int id : kNumberFields)
        if (!ValidateField(id))
            return false;
    return NotNegative(ID_DISTANCE, "The distance cannot be negative.")
           && NotNegative(ID_SPEED, "The speed cannot be negative.");
}

bool TWaypointDialog::NotNegative(int id, const char* message)
{
    const std::optional<float> value = readNumber(ControlText(id, kJudgedCharacters));
    if (!value || *value >= 0)
        return true;
    FocusControl(id);
    kmf::MessageBox(this, message, "Input Error", kmf::MB_ICONEXCLAMATION | kmf::MB_OK);
    return false;
}

// A click into the "0" the dialog put there selects it, as Tab does, so that
// what is typed replaces it instead of landing beside it ("450" for 45).
bool TWaypointDialog::eventFilter(QObject* watched, QEvent* event)
{
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (field && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && field->isEnabled() && !field->isModified()
        && field->text() == QLatin1String("0")) {
        field->setFocus(Qt::MouseFocusReason);
        field->selectAll();
        return true;
    }
    return TValidatingDialog::eventFilter(watched, event);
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

// Checked as Update checks: a number field the route could not read would
// silently drop it and every number after it.
void TWaypointDialog::HandOver(int button)
{
    if (!NumbersAreValid())
        return;
    TransferFromControls();
    if (owner_)
        owner_->Command(CM_WAYPOINTENTRY, button);
    TransferToControls();
    FocusControl(ID_NAME);
}

}  // namespace keelmark
