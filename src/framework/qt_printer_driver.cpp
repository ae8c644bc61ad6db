/*
 * Opens a print queue by its device name and draws on it through a PrinterDeviceContext.
 * DeviceMode stores an accepted page layout in layouts_ under the device name, and CreateDC
 * applies it to the next printer made for that device. The layouts last as long as this driver
 * object.
 */
#include "framework/qt_printer_driver.h"

#include "framework/ansi_text.h"
#include "framework/printer_device_context.h"

#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace kmf {

void QtPrinterDriver::DeviceMode(QWidget* parent, std::string_view device, std::string_view) {
    const QPrinterInfo info = QPrinterInfo::printerInfo(fromAnsi(device));
    if (info.isNull())
        return;
    QPrinter printer(info, QPrinter::HighResolution);
    if (auto kept = layouts_.find(device); kept != layouts_.end())
        printer.setPageLayout(kept->second);
    QPageSetupDialog dialog(&printer, parent);
    // A cancelled dialog leaves the layout kept earlier as it was.
    if (dialog.exec() == QDialog::Accepted)
        layouts_[std::string(device)] = printer.pageLayout();
}

std::unique_ptr<DeviceContext> QtPrinterDriver::CreateDC(std::string_view device, std::string_view) {
    const QPrinterInfo info = QPrinterInfo::printerInfo(fromAnsi(device));
    if (info.isNull())
        return nullptr;
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    // A queue that is known may still give an unusable printer, so this is a second check.
    if (!printer->isValid())
        return nullptr;
    if (auto kept = layouts_.find(device); kept != layouts_.end())
        printer->setPageLayout(kept->second);
    return std::make_unique<PrinterDeviceContext>(std::move(printer));
}

}  // namespace kmf
