#pragma once

#include "framework/printing/printer_device_context.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QPrinter;

namespace kmf {

// A PDF file written as a save is: the printer writes a temporary file, and
// only a whole PDF takes the chosen file's place, through the program's file
// replacement. A job that fails or is dropped leaves the chosen file as it was.
class PendingPdfFile {
public:
    PendingPdfFile() = default;
    ~PendingPdfFile() { Drop(); }
    PendingPdfFile(const PendingPdfFile&) = delete;
    PendingPdfFile& operator=(const PendingPdfFile&) = delete;

    // Points the printer at a new temporary file for `target`; false when
    // none can be made.
    bool Begin(QPrinter& printer, const QString& target);
    // Once the printer has finished: false, with Failure() saying why and
    // where, when the PDF is not whole or cannot be put in place.
    bool Finish();
    void Drop();

    // The chosen file and the system's reason: "/path/route.pdf (No space left on device)".
    const std::string& Failure() const { return failure_; }
    const QString& Target() const { return target_; }

    // The file for the printer's job, which proposes its output file; nothing
    // when the user cancelled the question.
    using TargetChooser = std::function<std::optional<QString>(const QPrinter& printer)>;
    // The hooks by which a device context writes its PDF through `pending`:
    // the file is chosen at STARTDOC and put in place at ENDDOC; a failure
    // names the file and the reason.
    static PrinterDeviceContext::Hooks Hooks(std::shared_ptr<PendingPdfFile> pending, TargetChooser choose);

private:
    void Fail(const std::string& reason);

    QString target_;
    QString temporary_;
    std::string failure_;
};

}  // namespace kmf
