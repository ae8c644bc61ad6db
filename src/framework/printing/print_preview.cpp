#include "framework/printing/print_preview.h"

#include "framework/system/file_extension.h"
#include "framework/windows/busy_cursor.h"
#include "framework/printing/pending_pdf_file.h"
#include "framework/printing/printer_device_context.h"
#include "framework/printing/page_filter_device_context.h"

#include <QAction>
#include <QBoxLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPicture>
#include <QPrintDialog>
#include <QPaintEngine>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>

#include <algorithm>
#include <list>
#include <utility>

namespace kmf {
namespace {

// Pages kept drawn: those a window shows at once and a few either side.
constexpr std::size_t kPagesKept = 8;
constexpr int kPageGap = 12;  // pixels around each page

}  // namespace

// The pages one under the other, each drawn into a picture the first time it
// is in sight, at the printer's own resolution, and shown scaled.
class PreviewPages : public QWidget {
public:
    PreviewPages(QPrinter& printer, const DocumentPainter& draw, int pages)
        : printer_(printer), draw_(draw), pages_(std::max(1, pages)),
          full_(printer.pageLayout().fullRectPixels(printer.resolution())),
          paint_(printer.pageLayout().paintRectPixels(printer.resolution()))
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        SetScale(1.0);
    }

    int Pages() const { return pages_; }
    int Drawn() const { return drawn_; }
    double Scale() const { return scale_; }

    // Pixels on the screen for each pixel of the printer.
    void SetScale(double scale)
    {
        // However many pages, the whole column stays within a widget's reach.
        const double tallest = (double(QWIDGETSIZE_MAX - kPageGap) / pages_ - kPageGap) / std::max(1, full_.height());
        scale_ = std::min(scale, tallest);
        setFixedSize(PageSize().width() + 2 * kPageGap, pages_ * (PageSize().height() + kPageGap) + kPageGap);
        update();
    }

    QSize PageSize() const
    {
        return QSize(std::max(1, int(full_.width() * scale_)), std::max(1, int(full_.height() * scale_)));
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), palette().dark());
        const int step = PageSize().height() + kPageGap;
        const int first = std::max(0, (event->rect().top() - kPageGap) / step);
        const int last = std::min(pages_ - 1, event->rect().bottom() / step);
        for (int page = first; page <= last; ++page) {
            const QRect sheet(QPoint(kPageGap, kPageGap + page * step), PageSize());
            painter.fillRect(sheet, Qt::white);
            painter.save();
            painter.setClipRect(sheet);
            painter.translate(sheet.topLeft());
            painter.scale(scale_, scale_);
            painter.translate(paint_.topLeft() - full_.topLeft());
            painter.drawPicture(0, 0, Page(page));
            painter.restore();
        }
    }

private:
    const QPicture& Page(int page)
    {
        const auto kept = std::find_if(kept_.begin(), kept_.end(), [page](const auto& p) { return p.first == page; });
        if (kept != kept_.end()) {
            kept_.splice(kept_.begin(), kept_, kept);
            return kept_.front().second;
        }
        if (kept_.size() >= kPagesKept)
            kept_.pop_back();
        kept_.emplace_front(page, QPicture());
        QPicture& picture = kept_.front().second;
        const BusyCursor busy;
        PageFilterDeviceContext::Seen seen;
        draw_(std::make_unique<PageFilterDeviceContext>(std::make_unique<PrinterDeviceContext>(printer_, picture), page,
                                                        seen, false));
        ++drawn_;
        return picture;
    }

    QPrinter& printer_;
    const DocumentPainter& draw_;
    int pages_;
    QRect full_;   // the sheet, in printer pixels
    QRect paint_;  // the printable part of it, where the document's origin is
    double scale_ = 1.0;
    std::list<std::pair<int, QPicture>> kept_;  // the pages last shown first
    int drawn_ = 0;
};

PrintPreviewDialog::PrintPreviewDialog(QWidget* parent, QPrinter& printer, const DocumentPainter& draw)
    : QDialog(parent), printer_(printer), draw_(draw)
{
    setWindowTitle(QStringLiteral("Print Preview"));
    PageFilterDeviceContext::Seen seen;
    {
        // Counted on a page that is never shown: the printer itself takes
        // nothing until the user prints.
        const BusyCursor busy;
        QPicture scratch;
        draw_(std::make_unique<PageFilterDeviceContext>(std::make_unique<PrinterDeviceContext>(printer_, scratch),
                                                        PageFilterDeviceContext::kNoPage, seen, true));
    }
    pages_ = new PreviewPages(printer_, draw_, seen.pages);

    auto* scroll = new QScrollArea;
    scroll->setWidget(pages_);
    scroll->setAlignment(Qt::AlignHCenter);
    scroll->setBackgroundRole(QPalette::Dark);
    auto* tools = new QToolBar;
    QAction* print = tools->addAction(QStringLiteral("Print"));
    connect(print, &QAction::triggered, this, &PrintPreviewDialog::AskAndPrint);
    const auto zoom = [this, scroll](double factor) {
        const double place = double(scroll->verticalScrollBar()->value()) / std::max(1, pages_->height());
        pages_->SetScale(pages_->Scale() * factor);
        scroll->verticalScrollBar()->setValue(int(place * pages_->height()));
    };
    connect(tools->addAction(QStringLiteral("Zoom In")), &QAction::triggered, this, [zoom] { zoom(1.25); });
    connect(tools->addAction(QStringLiteral("Zoom Out")), &QAction::triggered, this, [zoom] { zoom(0.8); });
    tools->addSeparator();
    tools->addWidget(
        new QLabel(pages_->Pages() == 1 ? QStringLiteral("1 page") : QStringLiteral("%1 pages").arg(pages_->Pages())));
    connect(tools->addAction(QStringLiteral("Close")), &QAction::triggered, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tools);
    layout->addWidget(scroll, 1);

    // A page across, as far as the screen allows.
    QSize size(760, 900);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() * 0.9);
    resize(size);
    const QRect full = printer_.pageLayout().fullRectPixels(printer_.resolution());
    pages_->SetScale(double(size.width() - 2 * kPageGap - 40) / std::max(1, full.width()));
}

PrintPreviewDialog::~PrintPreviewDialog() = default;

int PrintPreviewDialog::PageCount() const { return pages_->Pages(); }

int PrintPreviewDialog::PagesDrawn() const { return pages_->Drawn(); }

// Printed, the pages go to the printer's own engine, into a PDF file as a
// save writes one.
void PrintPreviewDialog::PrintDocument()
{
    const BusyCursor busy;
    if (printer_.outputFormat() != QPrinter::PdfFormat || printer_.paintEngine()->type() != QPaintEngine::Pdf) {
        draw_(std::make_unique<PrinterDeviceContext>(printer_));
        return;
    }
    // The print dialog takes a name typed without extension as it is.
    const QString named = WithExtension(printer_.outputFileName(), "pdf");
    auto pending = std::make_shared<PendingPdfFile>();
    draw_(std::make_unique<PrinterDeviceContext>(
        printer_, PendingPdfFile::Hooks(pending, [named](const QPrinter&) { return std::optional<QString>(named); })));
    // The name the user chose, not the temporary file, for a second print.
    printer_.setOutputFileName(named);
}

void PrintPreviewDialog::AskAndPrint()
{
    QPrintDialog ask(&printer_, this);
    if (ask.exec() == QDialog::Accepted)
        PrintDocument();
}

void ShowPrintPreview(QWidget* parent, QPrinter& printer, const QString& pdfFile, const DocumentPainter& draw)
{
    // Without a name of its own Qt's print dialog proposes the home folder
    // joined to the whole document name.
    if (printer.outputFormat() == QPrinter::PdfFormat)
        printer.setOutputFileName(pdfFile);
    PrintPreviewDialog dialog(parent, printer, draw);
    dialog.exec();
}

}  // namespace kmf
