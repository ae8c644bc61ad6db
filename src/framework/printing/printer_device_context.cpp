#include "framework/printing/printer_device_context.h"

#include "framework/system/ansi_text.h"
#include "framework/system/tab_layout.h"

#include <QGlyphRun>
#include <QFile>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace kmf {

QFont PrinterDeviceContext::DefaultFont()
{
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSize(10);
    return font;
}

PrinterDeviceContext::PrinterDeviceContext(std::unique_ptr<QPrinter> printer, Hooks hooks)
    : PrinterDeviceContext(*printer, std::move(hooks))
{
    ownPrinter_ = std::move(printer);
}

PrinterDeviceContext::PrinterDeviceContext(QPrinter& printer, Hooks hooks)
    : printer_(&printer), target_(&printer), hooks_(std::move(hooks)), font_(DefaultFont(), printer_),
      metrics_(font_, printer_), glyphs_(QRawFont::fromFont(font_))
{}

PrinterDeviceContext::PrinterDeviceContext(QPrinter& printer, QPaintDevice& target) : PrinterDeviceContext(printer)
{
    target_ = &target;
}

PrinterDeviceContext::~PrinterDeviceContext()
{
    // A job that was neither ended nor dropped must not come out half done.
    if (painter_.isActive())
        AbortDoc();
}

// The average width is the advance of an "x", as a printer font reports it:
// in a fixed-pitch font every glyph then advances exactly one character
// width, so a field that fills its columns ends on the tab stop, never short of it.
TextMetrics PrinterDeviceContext::GetTextMetrics() const
{
    const int x = Width("x");
    return {metrics_.height(), std::max(0, metrics_.leading()),
            x > 0 ? x : static_cast<int>(std::lround(metrics_.averageCharWidth()))};
}

int PrinterDeviceContext::GetDeviceCaps(DeviceCapability index) const
{
    const QRect printable = printer_->pageLayout().paintRectPixels(printer_->resolution());
    switch (index) {
    case HORZRES: return printable.width();
    case VERTRES: return printable.height();
    }
    return 0;
}

unsigned PrinterDeviceContext::SetTextAlign(unsigned align) { return std::exchange(align_, align); }

namespace {

// The glyphs of a text in the font, or nothing when the font lacks one.
QList<quint32> glyphIndexes(const QRawFont& font, const QString& text)
{
    if (!font.isValid())
        return {};
    QList<quint32> indexes = font.glyphIndexesForString(text);
    if (indexes.size() != text.size() || indexes.contains(0u))
        return {};
    return indexes;
}

}  // namespace

std::vector<int> PrinterDeviceContext::Advances(std::string_view text, QList<quint32>& indexes) const
{
    indexes = glyphIndexes(glyphs_, fromAnsi(text));
    std::vector<int> advances;
    advances.reserve(static_cast<std::size_t>(indexes.size()));
    for (const QPointF& advance : glyphs_.advancesForGlyphIndexes(indexes))
        advances.push_back(static_cast<int>(std::lround(advance.x())));
    return advances;
}

// Measured as drawn: the layout of a line and the glyphs on the page must
// agree to the unit, or a text that fills its columns ends a fraction short
// of the stop and the next field starts right against it.
int PrinterDeviceContext::Width(std::string_view text) const
{
    QList<quint32> indexes;
    const std::vector<int> advances = Advances(text, indexes);
    if (indexes.isEmpty())
        return metrics_.horizontalAdvance(fromAnsi(text));
    int width = 0;
    for (int advance : advances)
        width += advance;
    return width;
}

int PrinterDeviceContext::GetTextExtent(std::string_view text) const { return Width(text); }

// A whole line as one run of glyphs at the positions laid out, each glyph
// on its whole-unit advance: Qt neither shapes nor places a piece again.
bool PrinterDeviceContext::DrawGlyphs(const std::vector<TextRun>& runs, int shift, int y)
{
    QList<quint32> line;
    QList<QPointF> positions;
    for (const TextRun& run : runs) {
        QList<quint32> indexes;
        const std::vector<int> advances = Advances(run.text, indexes);
        if (indexes.isEmpty())
            return false;
        int x = run.x + shift;
        for (int advance : advances) {
            positions.append(QPointF(x, 0));
            x += advance;
        }
        line.append(indexes);
    }
    QGlyphRun glyphRun;
    glyphRun.setRawFont(glyphs_);
    glyphRun.setGlyphIndexes(line);
    glyphRun.setPositions(positions);
    painter_.drawGlyphRun(QPointF(0, y + metrics_.ascent()), glyphRun);
    return true;
}

int PrinterDeviceContext::AlignedX(int x, int width) const
{
    switch (align_) {
    case TA_CENTER: return x - width / 2;
    case TA_RIGHT: return x - width;
    default: return x;
    }
}

bool PrinterDeviceContext::ReadyToDraw()
{
    if (!painter_.isActive())
        return false;
    if (pageFinished_) {
        pageFinished_ = false;
        if (target_ == printer_)
            printer_->newPage();
    }
    return true;
}

void PrinterDeviceContext::DrawRun(int x, int y, std::string_view text)
{
    painter_.drawText(QPoint(x, y + metrics_.ascent()), fromAnsi(text));
}

void PrinterDeviceContext::TextOut(int x, int y, std::string_view text)
{
    if (!ReadyToDraw() || text.empty())
        return;
    const int left = AlignedX(x, Width(text));
    if (!DrawGlyphs({TextRun{left, text}}, 0, y))
        DrawRun(left, y, text);
}

void PrinterDeviceContext::DrawPicture(int x, int y, int width, int height, const PictureDrawing& draw)
{
    if (!ReadyToDraw() || !draw || width <= 0 || height <= 0)
        return;
    // Whatever the picture does to the painter stays with the picture.
    painter_.save();
    const QRectF area(x, y, width, height);
    painter_.setClipRect(area);
    draw(painter_, area);
    painter_.restore();
}

// Qt would scale tab distances by the printer's resolution over the screen's;
// the stops are device units, so the line is laid out here, piece by piece.
void PrinterDeviceContext::TabbedTextOut(int x, int y, std::string_view text, std::span<const int> tabStops,
                                         int tabOrigin)
{
    if (!ReadyToDraw())
        return;
    const TextWidth width = [this](std::string_view piece) { return Width(piece); };
    const std::vector<TextRun> runs = LayOutTabs(x, text, tabStops, tabOrigin, width);
    const int shift = AlignedX(x, RunsEnd(runs, width) - x) - x;
    if (runs.empty() || DrawGlyphs(runs, shift, y))
        return;
    for (const TextRun& run : runs)
        DrawRun(run.x + shift, y, run.text);
}

void PrinterDeviceContext::SetFontScale(int percent)
{
    QFont scaled = DefaultFont();
    scaled.setPointSizeF(scaled.pointSizeF() * percent / 100.0);
    font_ = QFont(scaled, printer_);
    metrics_ = QFontMetrics(font_, printer_);
    glyphs_ = QRawFont::fromFont(font_);
    if (painter_.isActive())
        painter_.setFont(font_);
}

void PrinterDeviceContext::DrawRule(int left, int right, int y)
{
    if (!ReadyToDraw())
        return;
    const QPen pen = painter_.pen();
    // A hair of a line, a tenth of a point, whatever the resolution.
    painter_.setPen(QPen(Qt::lightGray, std::max(1, printer_->resolution() / 720)));
    painter_.drawLine(left, y, right, y);
    painter_.setPen(pen);
}

int PrinterDeviceContext::SetAbortProc(AbortProc proc)
{
    abortProc_ = std::move(proc);
    return 1;
}

int PrinterDeviceContext::StartDoc(std::string_view docName)
{
    if (painter_.isActive())
        return SP_ERROR;
    printer_->setDocName(fromAnsi(docName));
    if (hooks_.start) {
        const int result = hooks_.start(*printer_, docName);
        // A question the user cancelled is no failure to explain.
        if (result <= 0)
            return result == SP_USERABORT ? result : Failed();
    }
    if (!painter_.begin(target_))
        return Failed();
    painter_.setFont(font_);
    painter_.setPen(Qt::black);
    pageFinished_ = false;
    return 1;
}

int PrinterDeviceContext::NewFrame()
{
    if (!painter_.isActive())
        return SP_ERROR;
    // The driver lets the program look at its messages while it works.
    if (abortProc_ && !abortProc_(*this, 0))
        return SP_APPABORT;
    // Two frames in a row leave an empty page between them.
    if (pageFinished_ && target_ == printer_)
        printer_->newPage();
    pageFinished_ = true;
    return 1;
}

int PrinterDeviceContext::EndDoc()
{
    if (!painter_.isActive())
        return SP_ERROR;
    if (!painter_.end())
        return Failed();
    // The driver's own last step (the queue takes the file, the PDF takes its place).
    const int done = hooks_.done ? hooks_.done(*printer_) : 1;
    return done > 0 ? done : Failed();
}

int PrinterDeviceContext::Failed()
{
    if (hooks_.failed)
        failure_ = hooks_.failed(*printer_);
    return SP_ERROR;
}

void PrinterDeviceContext::ProposeOutputFile(const std::string& path)
{
    if (printer_->outputFormat() == QPrinter::PdfFormat)
        printer_->setOutputFileName(QFile::decodeName(QByteArray::fromStdString(path)));
}

int PrinterDeviceContext::AbortDoc()
{
    if (!painter_.isActive())
        return SP_ERROR;
    if (target_ == printer_)
        printer_->abort();
    painter_.end();
    if (hooks_.dropped)
        hooks_.dropped(*printer_);
    return 1;
}

}  // namespace kmf
