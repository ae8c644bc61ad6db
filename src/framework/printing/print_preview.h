#pragma once

#include "framework/printing/device_context.h"

#include <QDialog>

#include <functional>
#include <memory>

class QPrinter;
class QString;
class QWidget;

namespace kmf {

class PreviewPages;

// Draws a whole document, STARTDOC to ENDDOC, on the device context handed to it.
using DocumentPainter = std::function<void(std::unique_ptr<DeviceContext> dc)>;

// The pages of a document as they come out of a printer, drawn when they come
// into sight and no sooner: a route of thousands of pages opens at once and
// holds a few pages in memory. Printing from it draws the whole document
// again, on the printer itself: what comes out is what was shown.
class PrintPreviewDialog : public QDialog {
    Q_OBJECT

public:
    PrintPreviewDialog(QWidget* parent, QPrinter& printer, const DocumentPainter& draw);
    ~PrintPreviewDialog() override;

    QPrinter* printer() const { return &printer_; }
    int PageCount() const;
    // How many times a page was drawn for the screen.
    int PagesDrawn() const;
    // The whole document on the preview's printer, as the Print button does
    // once its dialog is answered.
    void PrintDocument();

private:
    void AskAndPrint();

    QPrinter& printer_;
    const DocumentPainter& draw_;
    PreviewPages* pages_;
};

// The preview of the pages draw puts on printer, run modally. Printed into a
// PDF file, it proposes pdfFile. The busy cursor shows while the pages are
// counted, which takes one pass over the document that draws nothing.
void ShowPrintPreview(QWidget* parent, QPrinter& printer, const QString& pdfFile, const DocumentPainter& draw);

}  // namespace kmf
