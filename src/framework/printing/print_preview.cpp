#include "framework/printing/print_preview.h"

#include "framework/system/file_extension.h"
#include "framework/windows/busy_cursor.h"
#include "framework/printing/printer_device_context.h"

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
        // The print dialog takes a name typed without extension as it is.
        if (target->outputFormat() == QPrinter::PdfFormat) {
            const QString named = WithExtension(target->outputFileName(), "pdf");
            if (named != target->outputFileName())
                target->setOutputFileName(named);
        }
        draw(std::make_unique<PrinterDeviceContext>(*target));
    });
    dialog.exec();
}

}  // namespace kmf
