#pragma once

#include "framework/printing/printer_device_context.h"
#include "framework/printing/printer_driver.h"

#include <QString>

namespace kmf {

// Prints on a queue of the desktop's print system (CUPS): Qt draws the pages
// for that queue, the print system's lp takes them. The device is the queue's
// name; its setup is Qt's page setup for that queue.
class QtPrinterDriver : public PrinterDriver {
public:
    void DeviceMode(QWidget* parent, std::string_view device, std::string_view port) override;
    std::unique_ptr<DeviceContext> CreateDC(std::string_view device, std::string_view port) override;
    std::unique_ptr<QPrinter> CreatePrinter(std::string_view device, std::string_view port) override;

private:
    static constexpr int kSubmitMilliseconds = 30000;
    static PrinterDeviceContext::Hooks SpoolThroughFile(const QString& queue);
};

}  // namespace kmf
