#pragma once

#include "framework/printing/device_context.h"

#include <functional>
#include <memory>

class QPrinter;
class QString;
class QWidget;

namespace kmf {

// Draws a whole document, STARTDOC to ENDDOC, on the device context handed to it.
using DocumentPainter = std::function<void(std::unique_ptr<DeviceContext> dc)>;

// Qt's print preview of the pages draw puts on printer, run modally. The
// preview asks for the pages again whenever it lays them out anew, and once
// more, on the printer itself, when the user prints from it: what comes out
// is what was shown. Printed into a PDF file, it proposes pdfFile. The busy
// cursor shows while the pages are drawn.
void ShowPrintPreview(QWidget* parent, QPrinter& printer, const QString& pdfFile, const DocumentPainter& draw);

}  // namespace kmf
