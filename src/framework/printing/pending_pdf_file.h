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

    // "Unable to write file (reason)" and the chosen file, as Save says it.
    const std::string& Failure() const { return failure_; }
    const QString& Target() const { return target_; }

    // Nothing when the user cancelled the question for the file.
    using TargetChooser = std::function<std::optional<QString>()>;
    // The hooks by which a device context writes its PDF through `pending`:
    // the file is chosen at STARTDOC and put in place at ENDDOC.
    static PrinterDeviceContext::Hooks Hooks(std::shared_ptr<PendingPdfFile> pending, TargetChooser choose);

private:
    void Fail(const std::string& reason);

    QString target_;
    QString temporary_;
    std::string failure_;
};

}  // namespace kmf
