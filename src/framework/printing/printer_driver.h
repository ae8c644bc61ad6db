#pragma once

#include "framework/printing/device_context.h"

#include <memory>
#include <string>
#include <string_view>

class QPrinter;
class QWidget;

namespace kmf {

// A printer driver, found by its file name ("PDFFILE.DRV") as the old system
// loaded one. Each keeps its own setup between jobs.
class PrinterDriver {
public:
    virtual ~PrinterDriver() = default;

    // Whether the driver has a setup entry ("DEVICEMODE").
    virtual bool HasDeviceMode() const { return true; }
    // The driver's own modal setup dialog for the device; the driver keeps
    // what the user chose.
    virtual void DeviceMode(QWidget* parent, std::string_view device, std::string_view port) = 0;
    // Null when the device cannot be opened.
    virtual std::unique_ptr<DeviceContext> CreateDC(std::string_view device, std::string_view port) = 0;
    // The printer its device contexts draw on, set up alike (page, resolution),
    // for a print preview; null when the device cannot be opened or the driver
    // has no such printer.
    virtual std::unique_ptr<QPrinter> CreatePrinter(std::string_view device, std::string_view port);
};

// The driver that prints on a queue of the desktop's print system through Qt.
inline constexpr const char* kQtPrinterDriver = "QTPRINT";
// The driver that writes a PDF file; its job asks for the file's name.
inline constexpr const char* kPdfFileDriver = "PDFFILE";
inline constexpr const char* kFilePort = "FILE:";

// The driver installed under this file name, letter case aside; null when none is.
std::shared_ptr<PrinterDriver> LoadPrinterDriver(std::string_view fileName);

// A device context for the device on the driver named (without ".DRV"); null
// when there is no such driver or the driver cannot open the device.
std::unique_ptr<DeviceContext> CreateDC(std::string_view driver, std::string_view device, std::string_view port);
// The same driver's printer for a preview; null as CreateDC's device context.
std::unique_ptr<QPrinter> CreatePrinter(std::string_view driver, std::string_view device, std::string_view port);

// Installs a driver under a file name for its lifetime; a null driver hides
// the one installed there. Scopes nest.
class ScopedPrinterDriver {
public:
    ScopedPrinterDriver(std::string fileName, std::shared_ptr<PrinterDriver> driver);
    ~ScopedPrinterDriver();
    ScopedPrinterDriver(const ScopedPrinterDriver&) = delete;
    ScopedPrinterDriver& operator=(const ScopedPrinterDriver&) = delete;

private:
    std::string key_;
    std::shared_ptr<PrinterDriver> previous_;
    bool hadPrevious_;
};

}  // namespace kmf
