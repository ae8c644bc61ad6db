/*
 * Shows what a running job prints and where, and turns Cancel into the flag that the job's page
 * and abort steps check.
 */
#include "print/printing_dialog.h"

#include "framework/windows/t_window.h"
#include "print/printer.h"
#include "resources/command_ids.h"

namespace keelmark {

TPrintingDialog::TPrintingDialog(QWidget* parent, const kmf::DialogTemplate& dialogTemplate, TPrinter& printer)
    : kmf::TDialog(parent, dialogTemplate), OwnerPrinter(&printer)
{}

void TPrintingDialog::PrepareWindow()
{
    kmf::TDialog::PrepareWindow();
    RemoveCloseCommand();
    SetControlText(ID_PRINTDOCUMENT, OwnerPrinter->DocumentName());
    SetControlText(ID_PRINTDEVICE, OwnerPrinter->DeviceName());
    SetControlText(ID_PRINTPORT, OwnerPrinter->PortName());
}

void TPrintingDialog::HandleCancel()
{
    TPrinter::CancelRequested = 1;
    if (kmf::TWindow* window = OwnerPrinter->ParentWindow())
        window->setEnabled(true);
    // Cleared before the base class handles the cancel, so that CloseCancelDialog finds nothing to
    // delete when the job ends.
    TPrinter::PrintingDialog = nullptr;
    kmf::TDialog::CancelPressed();
}

}  // namespace keelmark
