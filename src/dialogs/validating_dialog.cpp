/*
 * Checks that a number field holds a number, and otherwise moves the focus there and tells the
 * user. Derived dialogs call ValidateField from QueryClose and pass on its result.
 */
#include "dialogs/validating_dialog.h"

#include <algorithm>
#include <string>

#include "framework/system/ansi_text.h"
#include "framework/windows/modal_answers.h"
#include "framework/windows/t_window.h"
#include "model/number_syntax.h"

namespace keelmark {

bool TValidatingDialog::ValidateField(int controlId)
{
    const std::string text = ControlText(controlId, kJudgedCharacters);
    if (CountDigits(text) > 0)
        return true;
    FocusControl(controlId);
    // "12,5" as many locales write it: the message alone would not say why.
    std::string pointed = text;
    // The comma is replaced only in a copy, to see whether it alone was at fault: "12,5" earns the
    // hint, "abc," does not. The field keeps what was typed.
    std::replace(pointed.begin(), pointed.end(), ',', '.');
    if (pointed != text && CountDigits(pointed) > 0 && ParentWindow())
        ParentWindow()->ShowNote(kmf::fromAnsi("Use a point for decimals: " + pointed));
    kmf::MessageBox(this, "Valid Floating Point\n Number Required", "Input Error",
                    kmf::MB_ICONEXCLAMATION | kmf::MB_OK);
    return false;
}

int TValidatingDialog::CountDigits(std::string_view text) const { return countDigits(text); }

}  // namespace keelmark
