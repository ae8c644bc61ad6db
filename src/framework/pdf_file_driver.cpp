/*
 * Prints into PDF files with one page layout shared by whatever device and port names come in. The
 * layout is loaded at construction, changed and saved through the page dialog, and copied into
 * each printer made afterwards. A device context wraps such a printer and carries hooks that ask
 * for the output file and delete it when a job is dropped.
 */
#include "framework/pdf_file_driver.h"

#include "framework/modal_answers.h"
#include "framework/page_layout_dialog.h"
#include "framework/page_layout_store.h"
#include "framework/printer_device_context.h"

#include <QFile>
#include <QPrinter>

#include <algorithm>

namespace kmf {
namespace {

// A printer cannot print to the edge of the sheet either.
const QMarginsF kMarginsMillimetres(10, 10, 10, 10);

// Measured in points, so that sizes defined in millimetres and in inches compare in one unit: A4
// is 595 x 842, or 500990.
double area(const QPageSize& size) {
    const QSizeF points = size.size(QPageSize::Point);
    return points.width() * points.height();
}

}  // namespace

PdfFileDriver::PdfFileDriver()
    : layout_(PageLayoutStore::Load(kPdfFileDriver, {})
                  .value_or(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                        kMarginsMillimetres, QPageLayout::Millimeter))) {}

// Custom is left out because its id stands for no particular sheet; PageLayoutStore also refuses
// it, so a size offered here can be saved and loaded again.
std::vector<QPageSize> PdfFileDriver::OfferedPageSizes() {
    std::vector<QPageSize> sizes;
    for (int id = 0; id <= QPageSize::LastPageSize; ++id)
        if (id != QPageSize::Custom)
            sizes.emplace_back(static_cast<QPageSize::PageSizeId>(id));
    return sizes;
}

QPageSize PdfFileDriver::LargestPageSize() {
    const std::vector<QPageSize> sizes = OfferedPageSizes();
    return *std::max_element(sizes.begin(), sizes.end(),
                             [](const QPageSize& a, const QPageSize& b) { return area(a) < area(b); });
}

// Cancelling leaves both layout_ and the stored layout as they were.
void PdfFileDriver::DeviceMode(QWidget* parent, std::string_view, std::string_view) {
    PageLayoutDialog dialog(parent, layout_, OfferedPageSizes());
    if (dialog.exec() != QDialog::Accepted)
        return;
    layout_ = dialog.Chosen();
    // One file driver: its page is the same whatever the device is called.
    PageLayoutStore::Save(kPdfFileDriver, {}, layout_);
}

std::unique_ptr<QPrinter> PdfFileDriver::CreatePrinter(std::string_view, std::string_view) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setResolution(kResolution);
    printer->setPageLayout(layout_);
    return printer;
}

std::unique_ptr<DeviceContext> PdfFileDriver::CreateDC(std::string_view device, std::string_view port) {
    // The result follows the escape convention, above 0 for success. The cast makes both returns
    // int, as the lambda's deduced return type requires.
    auto askForFile = [](QPrinter& target, std::string_view) {
        const std::optional<std::string> path = FileDialog(nullptr, "Print To File", "*.PDF", true);
        if (!path)
            return static_cast<int>(SP_USERABORT);
        target.setOutputFileName(QFile::decodeName(QByteArray::fromStdString(*path)));
        return 1;
    };
    // Whatever was written of a dropped job is no use to anybody.
    auto removeFile = [](QPrinter& target) { QFile::remove(target.outputFileName()); };
    // The hooks are filled by position, with the middle one left empty. The removing hook needs no
    // path of its own: it reads back the name the asking hook set on the printer.
    return std::make_unique<PrinterDeviceContext>(CreatePrinter(device, port),
                                                  PrinterDeviceContext::Hooks{askForFile, {}, removeFile});
}

}  // namespace kmf
