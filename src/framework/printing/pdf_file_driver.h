#pragma once

#include "framework/printing/printer_driver.h"

#include <QPageLayout>

#include <vector>

namespace kmf {

// Writes the job into a PDF file whose name it asks for when the document
// starts; cancelling that question cancels the job. Used when the desktop has
// no printer of its own.
class PdfFileDriver : public PrinterDriver {
public:
    // Dots per inch of the file's device units.
    static constexpr int kResolution = 1200;

    PdfFileDriver();

    void DeviceMode(QWidget* parent, std::string_view device, std::string_view port) override;
    std::unique_ptr<DeviceContext> CreateDC(std::string_view device, std::string_view port) override;
    std::unique_ptr<QPrinter> CreatePrinter(std::string_view device, std::string_view port) override;

    // Every page size the setup offers, and the largest of them.
    static std::vector<QPageSize> OfferedPageSizes();
    static QPageSize LargestPageSize();

    const QPageLayout& Layout() const { return layout_; }
    void SetLayout(const QPageLayout& layout) { layout_ = layout; }

private:
    QPageLayout layout_;
};

}  // namespace kmf
