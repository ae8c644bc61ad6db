#include "dialogs/validating_dialog.h"

#include "framework/windows/modal_answers.h"
#include "model/number_syntax.h"

namespace keelmark {

bool TValidatingDialog::ValidateField(int controlId)
{
    if (CountDigits(ControlText(controlId, kJudgedCharacters)) > 0)
        return true;
    FocusControl(controlId);
    kmf::MessageBox(this, "Valid Floating Point\n Number Required", "Input Error",
                    kmf::MB_ICONEXCLAMATION | kmf::MB_OK);
    return false;
}

int TValidatingDialog::CountDigits(std::string_view text) const { return countDigits(text); }

}  // namespace keelmark
