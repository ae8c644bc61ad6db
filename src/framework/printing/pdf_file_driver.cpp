#include "framework/printing/pdf_file_driver.h"

#include "framework/system/file_extension.h"
#include "framework/windows/modal_answers.h"
#include "framework/printing/page_layout_dialog.h"
#include "framework/printing/page_layout_store.h"
#include "framework/printing/pending_pdf_file.h"
#include "framework/printing/printer_device_context.h"
#include "framework/system/ansi_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>

#include <algorithm>

namespace kmf {
namespace {

// A printer cannot print to the edge of the sheet either.
const QMarginsF kMarginsMillimetres(10, 10, 10, 10);

double area(const QPageSize& size)
{
    const QSizeF points = size.size(QPageSize::Point);
    return points.width() * points.height();
}

}  // namespace

PdfFileDriver::PdfFileDriver()
    : layout_(PageLayoutStore::Load(kPdfFileDriver, {})
                  .value_or(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, kMarginsMillimetres,
                                        QPageLayout::Millimeter)))
{}

// The sizes most pages are printed on come first; then every other size
// Qt knows, each sheet once, under its own name rather than that of a
// variant of the same sheet ("A4 Small" is A4).
std::vector<QPageSize> PdfFileDriver::OfferedPageSizes()
{
    constexpr QPageSize::PageSizeId kCommon[] = {QPageSize::A4,        QPageSize::Letter, QPageSize::Legal,
                                                 QPageSize::A3,        QPageSize::A5,     QPageSize::B5,
                                                 QPageSize::Executive, QPageSize::Tabloid};
    std::vector<QPageSize> sizes;
    auto offer = [&sizes](QPageSize::PageSizeId id) {
        const QPageSize size(id);
        if (std::none_of(sizes.begin(), sizes.end(), [&size](const QPageSize& s) { return s.isEquivalentTo(size); }))
            sizes.push_back(size);
    };
    for (QPageSize::PageSizeId id : kCommon)
        offer(id);
    for (int id = 0; id <= QPageSize::LastPageSize; ++id)
        if (id != QPageSize::Custom)
            offer(static_cast<QPageSize::PageSizeId>(id));
    return sizes;
}

QPageSize PdfFileDriver::LargestPageSize()
{
    const std::vector<QPageSize> sizes = OfferedPageSizes();
    return *std::max_element(sizes.begin(), sizes.end(),
                             [](const QPageSize& a, const QPageSize& b) { return area(a) < area(b); });
}

void PdfFileDriver::DeviceMode(QWidget* parent, std::string_view, std::string_view)
{
    PageLayoutDialog dialog(parent, layout_, OfferedPageSizes());
    if (dialog.exec() != QDialog::Accepted)
        return;
    layout_ = dialog.Chosen();
    // One file driver: its page is the same whatever the device is called.
    PageLayoutStore::Save(kPdfFileDriver, {}, layout_);
}

std::unique_ptr<QPrinter> PdfFileDriver::CreatePrinter(std::string_view, std::string_view)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setResolution(kResolution);
    printer->setPageLayout(layout_);
    return printer;
}

// The file is written as a save is: a job that fails or is dropped leaves
// the chosen file as it was, and a failure says why.
std::unique_ptr<DeviceContext> PdfFileDriver::CreateDC(std::string_view device, std::string_view port)
{
    // The name given without an extension gets ".pdf" before the dialog asks
    // whether to replace a file, so that it asks about the file it writes.
    auto askForFile = [](const QPrinter& target) -> std::optional<QString> {
        const std::optional<std::string> path =
            SaveFileDialog(nullptr, "Print To File", QFile::encodeName(target.outputFileName()).toStdString(),
                           "PDF files (*.pdf)", "pdf");
        if (!path)
            return std::nullopt;
        return QFile::decodeName(QByteArray::fromStdString(WithExtension(*path, "pdf")));
    };
    return std::make_unique<PrinterDeviceContext>(
        CreatePrinter(device, port), PendingPdfFile::Hooks(std::make_shared<PendingPdfFile>(), askForFile));
}

}  // namespace kmf
