#pragma once

#include "dialogs/validating_dialog.h"
#include "model/settings.h"

namespace kmf {
class TWindow;
}

namespace keelmark {

// Units, variation, heading reference and speed display, edited in the
// owner's settings record in place: loaded when the dialog opens, stored only
// when OK is accepted.
class TOptionsDialog : public TValidatingDialog {
    Q_OBJECT

public:
    TOptionsDialog(kmf::TWindow* parent, const kmf::DialogTemplate& dialogTemplate, TSettings& settings);

protected:
    bool QueryClose() override;
    void OkPressed() override { HandleOk(); }
    // Marks the options confirmed, whether or not the variation then passes.
    virtual void HandleOk();

private:
    TSettings& settings_;
};

}  // namespace keelmark
