#pragma once

#include <QList>
#include <QRadioButton>

class QButtonGroup;

namespace kmf {

// A radio button that clears the others of its group when the user picks it,
// as the old automatic radio buttons did. Setting one checked from the
// program clears nothing, so a record with two words set shows both. The
// arrow keys are the dialog's keyboard groups' (KeyboardGroups).
//
// The group is a button group that is not exclusive: the clearing is ours,
// and the button still tells assistive tools it is a radio button.
class AutoRadioButton : public QRadioButton {
    Q_OBJECT

public:
    AutoRadioButton(const QString& text, QButtonGroup& group, QWidget* parent);

    // The buttons of this group, in the order they joined it.
    QList<AutoRadioButton*> GroupMembers() const;

protected:
    void nextCheckState() override;
};

}  // namespace kmf
