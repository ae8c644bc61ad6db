#pragma once

#include <string_view>

#include "framework/windows/t_dialog.h"

namespace keelmark {

// A dialog whose number fields must hold a plain number before it closes.
class TValidatingDialog : public kmf::TDialog {
    Q_OBJECT

public:
    static constexpr std::size_t kJudgedCharacters = 19;

    using kmf::TDialog::TDialog;

    // True when the control holds a number; otherwise says so, with the focus
    // on that control.
    virtual bool ValidateField(int controlId);
    virtual int CountDigits(std::string_view text) const;
};

}  // namespace keelmark
