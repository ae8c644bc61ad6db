#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace kmf {

// The keyboard groups of a dialog. A control with WS_GROUP begins a group that
// runs to the next one; controls before the first such control stand alone.
// Tab and Shift+Tab stop once per group: at its checked radio button when the
// group is one of radio buttons, else at its first control that takes the
// focus. A group that begins with another control and goes on with radio
// buttons (a variation edit with its West and East) has a second stop, at its
// checked radio button, so that the buttons are reached from the keyboard
// too. The arrow keys go round a group, picking each radio button they land
// on; an edit keeps its arrows for the caret.
class KeyboardGroups : public QObject {
    Q_OBJECT

public:
    explicit KeyboardGroups(QWidget& dialog);

    // In creation order. `grouped` is false for a control before the first group start.
    void Add(QWidget& control, int group, bool grouped);
    // Where Tab lands in one of the stops; null when nothing there takes the focus.
    QWidget* TabStop(int stop) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Member {
        QPointer<QWidget> widget;  // a control deleted early is passed over
        int group;
        bool grouped;
        int stop;  // the Tab stop it belongs to: its group, or the radio buttons of its group
    };

    const Member* Find(const QObject* widget) const;
    void MoveToNextStop(const Member& from, bool forward);
    void MoveWithinGroup(const Member& from, int step);

    std::vector<Member> members_;
};

}  // namespace kmf
