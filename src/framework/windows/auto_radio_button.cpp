#include "framework/windows/auto_radio_button.h"

#include <QButtonGroup>

namespace kmf {

AutoRadioButton::AutoRadioButton(const QString& text, QButtonGroup& group, QWidget* parent) : QRadioButton(text, parent)
{
    // Left automatic, a radio button is told as one; the group's own
    // exclusiveness stays off, so only a pick clears the others.
    group.setExclusive(false);
    group.addButton(this);
}

QList<AutoRadioButton*> AutoRadioButton::GroupMembers() const
{
    QList<AutoRadioButton*> members;
    if (!group())
        return members;
    for (QAbstractButton* button : group()->buttons()) {
        if (auto* radio = qobject_cast<AutoRadioButton*>(button))
            members.push_back(radio);
    }
    return members;
}

void AutoRadioButton::nextCheckState()
{
    // A click on a checked button keeps it checked.
    setChecked(true);
    for (AutoRadioButton* other : GroupMembers()) {
        if (other != this)
            other->setChecked(false);
    }
}

}  // namespace kmf
