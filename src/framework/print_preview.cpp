/*
 * Shows a modal print preview that runs the caller's drawing on a new device context each time the
 * dialog asks for its pages.
 */
#include "framework/print_preview.h"

#include "framework/printer_device_context.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

namespace kmf {

void ShowPrintPreview(QWidget* parent, QPrinter& printer, const DocumentPainter& draw) {
    QPrintPreviewDialog dialog(&printer, parent);
    // Capturing draw by reference holds because exec() returns before draw goes away.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&draw](QPrinter* target) { draw(std::make_unique<PrinterDeviceContext>(*target)); });
    dialog.exec();
}

}  // namespace kmf
