#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <QPointer>

#include "framework/windows/busy_cursor.h"
#include "framework/printing/device_context.h"
#include "model/fixed_text.h"

class QString;

namespace kmf {
class TWindow;
}

namespace keelmark {

class TPrintingDialog;

// The program's printer: always the system's default printer. Finds it, shows
// its driver's setup, and runs a print job on it with a cancel dialog while
// the main window is disabled. Subclasses draw the pages in Print.
class TPrinter {
public:
    explicit TPrinter(kmf::TWindow* parent);
    virtual ~TPrinter();
    TPrinter(const TPrinter&) = delete;
    TPrinter& operator=(const TPrinter&) = delete;

    virtual bool Select();
    virtual bool Setup();
    virtual bool Print() = 0;
    virtual void OpenDC();
    virtual void ReadMetrics();
    virtual bool StartJob(std::string_view docName);
    virtual bool EndJob();
    virtual bool NewPage();

    // Called by the device while it finishes a page: lets the user reach the
    // cancel dialog. False once the job is to stop.
    static bool AbortProc(kmf::DeviceContext& dc, int code);

    // Shared by every printer, the cancel dialog and the abort procedure.
    static inline std::uint16_t CancelRequested = 0;
    static inline QPointer<TPrintingDialog> PrintingDialog;

    // What the cancel dialog shows, and the metrics of the last job.
    std::string_view DeviceName() const { return Device.view(); }
    std::string_view PortName() const { return Port.view(); }
    std::string_view DocumentName() const { return DocName.view(); }
    bool HasJob() const { return PrinterDC != nullptr; }
    kmf::TWindow* ParentWindow() const { return Parent; }

protected:
    // A job of the pages drawPages draws, under docName: false when it could
    // not start, or failed or was cancelled, which the user has been told.
    bool RunJob(std::string_view docName, const std::function<void()>& drawPages);
    // The pages drawPages draws, in a preview on the default printer's page.
    // No cancel dialog: nothing goes to a printer until the user prints from
    // the preview, which draws the pages once more; printed into a PDF file,
    // it proposes pdfFile. False when there is no printer to lay the pages out for.
    bool ShowPreview(std::string_view docName, const QString& pdfFile, const std::function<void()>& drawPages);
    // The file a job on a printer that writes a file proposes, as the
    // preview's does; the file system's own bytes.
    void ProposeOutputFile(std::string path) { OutputFileProposal = std::move(path); }
    // One text at (x, y), aligned as kmf::TA_ says; the alignment is left after.
    void DrawText(int x, int y, unsigned align, std::string_view text);

    kmf::TWindow* Parent;
    kmf::AbortProc AbortProcInstance;
    std::uint16_t Error = 0;
    FixedText<40> Device;
    FixedText<10> Port;
    FixedText<80> DocName;
    // 32 bits: a large sheet at a printer's resolution is more device units
    // high than 16 bits can count.
    std::int32_t CharWidth = 0;
    std::int32_t LineHeight = 0;
    std::int32_t PageWidth = 0;
    std::int32_t PageHeight = 0;
    std::unique_ptr<kmf::DeviceContext> PrinterDC;

private:
    // From the start of the document to the end of the job, not over its messages.
    std::optional<kmf::BusyCursor> Busy;
    std::string OutputFileProposal;

    void CloseCancelDialog();
    void Tell(std::string_view text);
    // The Part's message, and what the device knows of why, when it knows.
    void TellJobFailed(const std::string& reason);
};

}  // namespace keelmark
