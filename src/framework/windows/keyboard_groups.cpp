#include "framework/windows/keyboard_groups.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QWidget>

#include <algorithm>

namespace kmf {
namespace {

bool takesFocus(const QWidget* widget)
{
    return widget && widget->isEnabled() && widget->isVisible() && widget->focusPolicy() != Qt::NoFocus;
}

// Up goes back and Down on; across, back is the way the dialog reads from.
int stepFor(int key, bool rightToLeft)
{
    switch (key) {
    case Qt::Key_Up: return -1;
    case Qt::Key_Left: return rightToLeft ? +1 : -1;
    case Qt::Key_Right: return rightToLeft ? -1 : +1;
    default: return +1;
    }
}

// Qt takes Tab away from the radio buttons of a group that are not checked;
// here the groups decide where Tab goes.
bool takesTabFocus(const QWidget* widget)
{
    return takesFocus(widget) && (qobject_cast<const QRadioButton*>(widget) || (widget->focusPolicy() & Qt::TabFocus));
}

}  // namespace

KeyboardGroups::KeyboardGroups(QWidget& dialog) : QObject(&dialog) {}

void KeyboardGroups::Add(QWidget& control, int group, bool grouped)
{
    const bool radio = qobject_cast<QRadioButton*>(&control) != nullptr;
    // The radio buttons after another control of the group are a stop of their own.
    const bool afterOtherControl = std::any_of(members_.begin(), members_.end(), [group](const Member& m) {
        return m.group == group && !qobject_cast<QRadioButton*>(m.widget.data());
    });
    const int stop = 2 * group + (grouped && radio && afterOtherControl ? 1 : 0);
    members_.push_back({&control, group, grouped, stop});
    control.installEventFilter(this);
}

QWidget* KeyboardGroups::TabStop(int stop) const
{
    QWidget* first = nullptr;
    for (const Member& member : members_) {
        if (member.stop != stop || !takesTabFocus(member.widget))
            continue;
        if (!first) {
            first = member.widget.data();
            if (!qobject_cast<QRadioButton*>(first))
                return first;
        }
        if (auto* radio = qobject_cast<QRadioButton*>(member.widget.data()); radio && radio->isChecked())
            return radio;
    }
    return first;
}

const KeyboardGroups::Member* KeyboardGroups::Find(const QObject* widget) const
{
    auto it = std::find_if(members_.begin(), members_.end(),
                           [widget](const Member& m) { return m.widget && m.widget == widget; });
    return it == members_.end() ? nullptr : &*it;
}

bool KeyboardGroups::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const Member* member = Find(watched);
    auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (!member || (modifiers & ~Qt::ShiftModifier))
        return false;
    switch (key->key()) {
    case Qt::Key_Tab: MoveToNextStop(*member, !(modifiers & Qt::ShiftModifier)); return true;
    case Qt::Key_Backtab: MoveToNextStop(*member, false); return true;
    case Qt::Key_Up:
    case Qt::Key_Left:
    case Qt::Key_Down:
    case Qt::Key_Right:
        // Controls outside any group keep the arrows as the toolkit has them.
        if (!member->grouped || modifiers || qobject_cast<QLineEdit*>(member->widget.data()))
            return false;
        MoveWithinGroup(*member, stepFor(key->key(), member->widget->isRightToLeft()));
        return true;
    default: return false;
    }
}

void KeyboardGroups::MoveToNextStop(const Member& from, bool forward)
{
    const auto count = static_cast<std::ptrdiff_t>(members_.size());
    const std::ptrdiff_t here = &from - members_.data();
    const int step = forward ? 1 : -1;
    // Round the dialog once, a stop at a time, back to the stop we started in.
    for (std::ptrdiff_t n = 1; n <= count; ++n) {
        const Member& candidate = members_[static_cast<std::size_t>(((here + step * n) % count + count) % count)];
        if (candidate.stop == from.stop && n < count)
            continue;
        QWidget* stop = TabStop(candidate.stop);
        if (!stop)
            continue;
        stop->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return;
    }
}

void KeyboardGroups::MoveWithinGroup(const Member& from, int step)
{
    std::vector<QWidget*> group;
    for (const Member& member : members_) {
        if (member.group == from.group && (member.widget == from.widget || takesFocus(member.widget)))
            group.push_back(member.widget.data());
    }
    const auto count = static_cast<std::ptrdiff_t>(group.size());
    if (count < 2)
        return;
    const std::ptrdiff_t here = std::find(group.begin(), group.end(), from.widget) - group.begin();
    QWidget* next = group[static_cast<std::size_t>(((here + step) % count + count) % count)];
    next->setFocus(Qt::TabFocusReason);
    // An automatic radio button is picked as the arrows reach it.
    if (auto* radio = qobject_cast<QRadioButton*>(next))
        radio->click();
}

}  // namespace kmf
