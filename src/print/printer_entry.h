#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace keelmark {

// The default printer as the system profile names it.
struct PrinterEntry {
    std::string device;
    std::string driver;
    std::string port;
};

// "device,driver,port" (a blank may part driver and port); empty when a part
// is missing.
std::optional<PrinterEntry> parsePrinterEntry(std::string_view entry);

// The default printer now, read afresh each time so that a change in the
// system takes effect at once.
std::optional<PrinterEntry> defaultPrinterEntry();

}  // namespace keelmark
