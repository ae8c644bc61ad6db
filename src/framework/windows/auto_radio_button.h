#pragma once

#include <QList>
#include <QRadioButton>

namespace kmf {

// A radio button that clears the others of its group when the user picks it,
// as the old automatic radio buttons did. Setting one checked from the
// program clears nothing, so a record with two words set shows both. The
// arrow keys are the dialog's keyboard groups' (KeyboardGroups).
class AutoRadioButton : public QRadioButton {
    Q_OBJECT

public:
    AutoRadioButton(const QString& text, int group, QWidget* parent);

    int Group() const { return group_; }
    // The buttons of this group among the siblings, in creation order.
    QList<AutoRadioButton*> GroupMembers() const;

protected:
    void nextCheckState() override;

private:
    int group_;
};

}  // namespace kmf
