#pragma once

#include "framework/printing/device_context.h"
#include "framework/system/tab_layout.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QRawFont>

#include <functional>
#include <memory>
#include <vector>

class QPaintDevice;
class QPrinter;

namespace kmf {

// A device context drawn by a QPainter on a QPrinter (a printer queue or a PDF
// file). Its font is a fixed-pitch font of about 10 points, as a printer's
// resident font was, so that padded columns line up; every measure is taken on
// the printer itself, at its resolution.
class PrinterDeviceContext : public DeviceContext {
public:
    // Runs at STARTDOC before the painter opens the printer and returns an
    // escape result; the PDF driver asks for its output file here.
    using DocumentStart = std::function<int(QPrinter& printer, std::string_view docName)>;
    // Runs once the painter has finished the document and returns an escape
    // result; the queue's driver hands the document to the print system here.
    using DocumentDone = std::function<int(QPrinter& printer)>;
    // Runs after the document was dropped (a PDF driver removes its part-file).
    using DocumentDropped = std::function<void(QPrinter& printer)>;
    // Says, after the printer failed to open or finish the document, why:
    // a PDF driver names the file and the system's reason.
    using DocumentFailed = std::function<std::string(const QPrinter& printer)>;

    struct Hooks {
        DocumentStart start;
        DocumentDone done;
        DocumentDropped dropped;
        DocumentFailed failed;
    };

    explicit PrinterDeviceContext(std::unique_ptr<QPrinter> printer, Hooks hooks = {});
    // Draws on a printer that stays its owner's, as a print preview's does.
    explicit PrinterDeviceContext(QPrinter& printer, Hooks hooks = {});
    // Measures on the printer and draws on target, in the printer's units: a
    // page of a preview, recorded to be shown at any scale.
    PrinterDeviceContext(QPrinter& printer, QPaintDevice& target);
    ~PrinterDeviceContext() override;

    TextMetrics GetTextMetrics() const override;
    int GetDeviceCaps(DeviceCapability index) const override;
    int GetTextExtent(std::string_view text) const override;
    unsigned SetTextAlign(unsigned align) override;
    void TextOut(int x, int y, std::string_view text) override;
    void TabbedTextOut(int x, int y, std::string_view text, std::span<const int> tabStops, int tabOrigin) override;
    void SetFontScale(int percent) override;
    void DrawRule(int left, int right, int y) override;
    void DrawPicture(int x, int y, int width, int height, const PictureDrawing& draw) override;
    int SetAbortProc(AbortProc proc) override;
    int StartDoc(std::string_view docName) override;
    int NewFrame() override;
    int EndDoc() override;
    int AbortDoc() override;
    void ProposeOutputFile(const std::string& path) override;
    std::string FailureReason() const override { return failure_; }

    QPrinter& Printer() const { return *printer_; }
    static QFont DefaultFont();

private:
    bool ReadyToDraw();
    int Failed();
    int Width(std::string_view text) const;
    // Each glyph's advance in whole device units, as a printer's own font
    // has them; empty when the font lacks a glyph of the text.
    std::vector<int> Advances(std::string_view text, QList<quint32>& indexes) const;
    bool DrawGlyphs(const std::vector<TextRun>& runs, int shift, int y);
    void DrawRun(int x, int y, std::string_view text);
    int AlignedX(int x, int width) const;

    std::unique_ptr<QPrinter> ownPrinter_;  // null for a borrowed printer
    QPrinter* printer_;
    QPaintDevice* target_;  // the printer, or a preview's page
    Hooks hooks_;
    QFont font_;
    QFontMetrics metrics_;
    QRawFont glyphs_;  // the font's own glyphs: no shaping needed for a fixed-pitch line
    QPainter painter_;
    AbortProc abortProc_;
    unsigned align_ = TA_LEFT;
    bool pageFinished_ = false;  // NEWFRAME came; the next text opens a page
    std::string failure_;
};

}  // namespace kmf
