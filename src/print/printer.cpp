#include "print/printer.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QPrinter>

#include "framework/windows/modal_answers.h"
#include "framework/printing/print_preview.h"
#include "framework/printing/printer_driver.h"
#include "framework/windows/t_window.h"
#include "print/printer_entry.h"
#include "print/printing_dialog.h"
#include "resources/resources.h"

namespace keelmark {
namespace {

// The driver's file name is the driver name and ".DRV" in 13 characters; a
// longer name would be cut into the name of some other driver.
constexpr std::size_t kMaxDriverName = 9;

constexpr const char* kNoDeviceContext = "Cannot print data.\nError creating device context";

}  // namespace

TPrinter::TPrinter(kmf::TWindow* parent) : Parent(parent)
{
    CancelRequested = 0;
    PrintingDialog = nullptr;
}

TPrinter::~TPrinter()
{
    // In a destructor the call runs this class's EndJob, not an override in a subclass that is
    // already gone.
    if (PrinterDC)
        EndJob();
}

bool TPrinter::Select()
{
    kmf::MessageBox(nullptr, "Function not implemented", "TPrinter::Select", kmf::MB_OK);
    return false;
}

bool TPrinter::Setup()
{
    const std::optional<PrinterEntry> entry = defaultPrinterEntry();
    std::shared_ptr<kmf::PrinterDriver> driver;
    // Nine characters and ".DRV" make 13; a ten-character name loads nothing and ends in the
    // message below.
    if (entry && entry->driver.size() <= kMaxDriverName)
        driver = kmf::LoadPrinterDriver(entry->driver + ".DRV");
    if (!driver || !driver->HasDeviceMode()) {
        kmf::MessageBox(Parent, "Cannot access printer device driver", "Printer Setup Error",
                        kmf::MB_OK | kmf::MB_ICONEXCLAMATION);
        return false;
    }
    driver->DeviceMode(Parent, entry->device, entry->port);
    return true;
}

void TPrinter::OpenDC()
{
    const std::optional<PrinterEntry> entry = defaultPrinterEntry();
    PrinterDC = entry ? kmf::CreateDC(entry->driver, entry->device, entry->port) : nullptr;
    if (!PrinterDC) {
        Tell(kNoDeviceContext);
        return;
    }
    Device = entry->device;
    Port = entry->port;
}

void TPrinter::ReadMetrics()
{
    const kmf::TextMetrics metrics = PrinterDC->GetTextMetrics();
    CharWidth = metrics.aveCharWidth;
    LineHeight = metrics.height + metrics.externalLeading;
    PageWidth = PrinterDC->GetDeviceCaps(kmf::HORZRES);
    PageHeight = PrinterDC->GetDeviceCaps(kmf::VERTRES);
}

bool TPrinter::StartJob(std::string_view docName)
{
    OpenDC();
    if (!PrinterDC)
        return false;
    ReadMetrics();
    PrinterDC->ProposeOutputFile(OutputFileProposal);
    Parent->setEnabled(false);
    CancelRequested = 0;
    Error = 0;
    DocName = docName;
    AbortProcInstance = &TPrinter::AbortProc;
    PrinterDC->SetAbortProc(AbortProcInstance);
    auto* dialog = new TPrintingDialog(Parent, resources::printingDialog(), *this);
    PrintingDialog = dialog;
    dialog->Create();
    const int started = PrinterDC->StartDoc(DocName.view());
    if (started <= 0) {
        Error = 1;
        // The driver's own question (the PDF file's name) was cancelled.
        if (started == kmf::SP_USERABORT)
            CancelRequested = 1;
    } else {
        Busy.emplace(kmf::BusyCursor::Kind::Busy);
    }
    return !Error;
}

bool TPrinter::RunJob(std::string_view docName, const std::function<void()>& drawPages)
{
    if (!StartJob(docName)) {
        if (HasJob())
            EndJob();
        return false;
    }
    drawPages();
    return EndJob();
}

void TPrinter::DrawText(int x, int y, unsigned align, std::string_view text)
{
    PrinterDC->SetTextAlign(align);
    PrinterDC->TextOut(x, y, text);
    PrinterDC->SetTextAlign(kmf::TA_LEFT);
}

bool TPrinter::ShowPreview(std::string_view docName, const QString& pdfFile, const std::function<void()>& drawPages)
{
    const std::optional<PrinterEntry> entry = defaultPrinterEntry();
    const std::unique_ptr<QPrinter> printer =
        entry ? kmf::CreatePrinter(entry->driver, entry->device, entry->port) : nullptr;
    if (!printer) {
        Tell(kNoDeviceContext);
        return false;
    }
    DocName = docName;
    kmf::ShowPrintPreview(Parent, *printer, pdfFile, [this, &drawPages](std::unique_ptr<kmf::DeviceContext> dc) {
        PrinterDC = std::move(dc);
        // Page by page the windows repaint; nothing the user does reaches them
        // before the pages are done.
        PrinterDC->SetAbortProc([](kmf::DeviceContext&, int) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            return true;
        });
        ReadMetrics();
        Error = 0;
        CancelRequested = 0;
        // Printed into a PDF file from the preview, a file that could not be
        // written says so as a job does.
        bool written = PrinterDC->StartDoc(DocName.view()) > 0;
        if (written) {
            drawPages();
            written = PrinterDC->EndDoc() > 0;
        }
        if (const std::string reason = written ? std::string() : PrinterDC->FailureReason(); !reason.empty())
            TellJobFailed(reason);
        PrinterDC.reset();
    });
    return true;
}

bool TPrinter::NewPage()
{
    // After an error the device is not asked again. CancelRequested is tested last because the
    // user can cancel while the page is being finished.
    if (!Error && PrinterDC->NewFrame() <= 0)
        Error = 1;
    return !Error && !CancelRequested;
}

bool TPrinter::EndJob()
{
    // What the device knows of a failure, such as a PDF file it could not write.
    std::string reason;
    if (PrinterDC) {
        if (!Error && !CancelRequested) {
            if (PrinterDC->EndDoc() <= 0)
                Error = 1;
        } else {
            // Without this the device would still put out the pages it has.
            PrinterDC->AbortDoc();
        }
        reason = PrinterDC->FailureReason();
        // However the job ended, the window comes back and the dialog goes.
        CloseCancelDialog();
        Parent->setEnabled(true);
        AbortProcInstance = nullptr;
        PrinterDC.reset();
    }
    Busy.reset();
    if (CancelRequested)
        Tell("Print job cancelled by user.");
    else if (Error)
        TellJobFailed(reason);
    return !Error && !CancelRequested;
}

bool TPrinter::AbortProc(kmf::DeviceContext&, int)
{
    // Bounded, so that a timer that always has work cannot hold the job.
    constexpr int kMaxRounds = 100;
    auto* dispatcher = QCoreApplication::eventDispatcher();
    // Each round handles what is waiting; the loop ends early when nothing was handled or Cancel
    // was pressed.
    for (int round = 0; round < kMaxRounds && !CancelRequested; ++round) {
        if (!dispatcher || !dispatcher->processEvents(QEventLoop::AllEvents))
            break;
    }
    return !CancelRequested;
}

void TPrinter::CloseCancelDialog()
{
    // Null when Cancel has already closed the dialog.
    if (TPrintingDialog* dialog = PrintingDialog.data()) {
        PrintingDialog = nullptr;
        delete dialog;
    }
}

void TPrinter::TellJobFailed(const std::string& reason)
{
    const std::string text = "Print job cancelled due error.";
    Tell(reason.empty() ? text : text + "\n" + reason);
}

void TPrinter::Tell(std::string_view text)
{
    kmf::MessageBox(Parent, text, Parent->Caption(), kmf::MB_OK | kmf::MB_ICONEXCLAMATION);
}

}  // namespace keelmark
