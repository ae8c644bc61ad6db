#include "framework/printing/print_preview.h"

#include "framework/system/file_extension.h"
#include "framework/windows/busy_cursor.h"
#include "framework/printing/pending_pdf_file.h"
#include "framework/printing/printer_device_context.h"

#include <QPaintEngine>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace kmf {

void ShowPrintPreview(QWidget* parent, QPrinter& printer, const QString& pdfFile, const DocumentPainter& draw)
{
    // Without a name of its own Qt's print dialog proposes the home folder
    // joined to the whole document name.
    if (printer.outputFormat() == QPrinter::PdfFormat)
        printer.setOutputFileName(pdfFile);
    QPrintPreviewDialog dialog(&printer, parent);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&draw](QPrinter* target) {
        const BusyCursor busy;
        // The pages the preview shows are pictures; printed, they go to the
        // printer's own engine, into a PDF file as a save writes one.
        if (target->outputFormat() != QPrinter::PdfFormat || target->paintEngine()->type() != QPaintEngine::Pdf) {
            draw(std::make_unique<PrinterDeviceContext>(*target));
            return;
        }
        // The print dialog takes a name typed without extension as it is.
        const QString named = WithExtension(target->outputFileName(), "pdf");
        auto pending = std::make_shared<PendingPdfFile>();
        draw(std::make_unique<PrinterDeviceContext>(*target, PendingPdfFile::Hooks(pending, [named](const QPrinter&) {
            return std::optional<QString>(named);
        })));
        // The name the user chose, not the temporary file, for a second print.
        target->setOutputFileName(named);
    });
    dialog.exec();
}

}  // namespace kmf
