/*
 * Keeps one process-wide table of printer drivers, keyed by upper-case file name, and opens
 * devices through it. CreateDC and CreatePrinter build a file name from the bare driver name, look
 * it up and pass device and port to the driver found. ScopedPrinterDriver edits the same table, so
 * a replacement takes effect for every later lookup.
 */
#include "framework/printing/printer_driver.h"

#include "framework/printing/pdf_file_driver.h"
#include "framework/printing/qt_printer_driver.h"

#include <QPrinter>

#include <algorithm>
#include <cctype>
#include <map>

namespace kmf {
namespace {

std::string upper(std::string_view text)
{
    std::string out(text);
    // The unsigned char parameter matters, because toupper is undefined for the negative values a
    // plain char above 0x7F can have.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return out;
}

// "qtprint" gives "QTPRINT.DRV", the form of the table's keys.
std::string fileNameOf(std::string_view driver) { return upper(driver) + ".DRV"; }

// Made on first use and kept for the program's life, so that each driver
// keeps its setup between jobs.
std::map<std::string, std::shared_ptr<PrinterDriver>>& installed()
{
    static std::map<std::string, std::shared_ptr<PrinterDriver>> drivers = {
        {fileNameOf(kQtPrinterDriver), std::make_shared<QtPrinterDriver>()},
        {fileNameOf(kPdfFileDriver), std::make_shared<PdfFileDriver>()},
    };
    return drivers;
}

}  // namespace

std::shared_ptr<PrinterDriver> LoadPrinterDriver(std::string_view fileName)
{
    auto& drivers = installed();
    auto it = drivers.find(upper(fileName));
    return it == drivers.end() ? nullptr : it->second;
}

std::unique_ptr<QPrinter> PrinterDriver::CreatePrinter(std::string_view, std::string_view) { return nullptr; }

std::unique_ptr<DeviceContext> CreateDC(std::string_view driver, std::string_view device, std::string_view port)
{
    const std::shared_ptr<PrinterDriver> loaded = LoadPrinterDriver(fileNameOf(driver));
    return loaded ? loaded->CreateDC(device, port) : nullptr;
}

std::unique_ptr<QPrinter> CreatePrinter(std::string_view driver, std::string_view device, std::string_view port)
{
    const std::shared_ptr<PrinterDriver> loaded = LoadPrinterDriver(fileNameOf(driver));
    return loaded ? loaded->CreatePrinter(device, port) : nullptr;
}

// Scopes must end in reverse order, since each destructor puts back exactly what its own
// constructor found.
ScopedPrinterDriver::ScopedPrinterDriver(std::string fileName, std::shared_ptr<PrinterDriver> driver)
    : key_(upper(fileName))
{
    auto& drivers = installed();
    auto it = drivers.find(key_);
    hadPrevious_ = it != drivers.end();
    if (hadPrevious_)
        previous_ = it->second;
    // A null driver erases the entry instead of storing null, so the table holds real drivers and
    // a lookup simply misses.
    if (driver)
        drivers[key_] = std::move(driver);
    else
        drivers.erase(key_);
}

ScopedPrinterDriver::~ScopedPrinterDriver()
{
    auto& drivers = installed();
    if (hadPrevious_)
        drivers[key_] = previous_;
    else
        drivers.erase(key_);
}

}  // namespace kmf
