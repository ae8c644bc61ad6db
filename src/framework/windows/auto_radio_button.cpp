#include "framework/windows/auto_radio_button.h"

namespace kmf {

AutoRadioButton::AutoRadioButton(const QString& text, int group, QWidget* parent)
    : QRadioButton(text, parent), group_(group)
{
    // Qt would make every radio button of the dialog one group.
    setAutoExclusive(false);
}

QList<AutoRadioButton*> AutoRadioButton::GroupMembers() const
{
    QList<AutoRadioButton*> members;
    if (!parentWidget())
        return members;
    const auto siblings = parentWidget()->findChildren<AutoRadioButton*>(Qt::FindDirectChildrenOnly);
    for (AutoRadioButton* button : siblings) {
        if (button->group_ == group_)
            members.push_back(button);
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
