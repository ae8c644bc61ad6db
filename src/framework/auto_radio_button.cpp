#include "framework/auto_radio_button.h"

#include <QKeyEvent>

namespace kmf {

AutoRadioButton::AutoRadioButton(const QString& text, int group, QWidget* parent)
    : QRadioButton(text, parent), group_(group) {
    // Qt would make every radio button of the dialog one group.
    setAutoExclusive(false);
}

QList<AutoRadioButton*> AutoRadioButton::GroupMembers() const {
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

void AutoRadioButton::nextCheckState() {
    // A click on a checked button keeps it checked.
    setChecked(true);
    for (AutoRadioButton* other : GroupMembers()) {
        if (other != this)
            other->setChecked(false);
    }
}

void AutoRadioButton::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        MoveWithinGroup(-1);
        break;
    case Qt::Key_Down:
    case Qt::Key_Right:
        MoveWithinGroup(+1);
        break;
    default:
        QRadioButton::keyPressEvent(event);
    }
}

void AutoRadioButton::MoveWithinGroup(int step) {
    const QList<AutoRadioButton*> members = GroupMembers();
    const qsizetype count = members.size();
    const qsizetype here = members.indexOf(this);
    // Arrows go round the group and pick the button they land on.
    for (qsizetype n = 1; n < count; ++n) {
        AutoRadioButton* next = members[((here + step * n) % count + count) % count];
        if (next->isEnabled() && next->isVisible()) {
            next->setFocus(Qt::TabFocusReason);
            next->click();
            return;
        }
    }
}

}  // namespace kmf
