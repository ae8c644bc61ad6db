#pragma once

#include "framework/printer_driver.h"

#include <QPageLayout>

#include <map>
#include <string>

namespace kmf {

// Prints on a queue of the desktop's print system (CUPS) through Qt; the
// device is the queue's name. Its setup is Qt's page setup for that queue.
class QtPrinterDriver : public PrinterDriver {
public:
    void DeviceMode(QWidget* parent, std::string_view device, std::string_view port) override;
    std::unique_ptr<DeviceContext> CreateDC(std::string_view device, std::string_view port) override;

private:
    std::map<std::string, QPageLayout, std::less<>> layouts_;  // by device
};

}  // namespace kmf
