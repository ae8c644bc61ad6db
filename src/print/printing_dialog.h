#pragma once

#include "framework/windows/t_dialog.h"

namespace keelmark {

class TPrinter;

// The modeless "Printer" box of a running job: what is printed where, and
// Cancel. Enter and Escape cancel too; it has no Close.
class TPrintingDialog : public kmf::TDialog {
    Q_OBJECT

public:
    TPrintingDialog(QWidget* parent, const kmf::DialogTemplate& dialogTemplate, TPrinter& printer);

protected:
    void PrepareWindow() override;
    void CancelPressed() override { HandleCancel(); }

private:
    void HandleCancel();

    TPrinter* OwnerPrinter;
};

}  // namespace keelmark
