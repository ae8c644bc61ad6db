#pragma once

namespace kmf {

// What a dialog or a message box ends with; also the ids of the OK and
// Cancel buttons of a dialog template.
enum DialogResult : int {
    IDOK = 1,
    IDCANCEL = 2,
    IDYES = 6,
    IDNO = 7,
};

}  // namespace kmf
