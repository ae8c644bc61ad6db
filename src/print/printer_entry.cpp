/*
 * Finds the default printer by splitting the system profile's device entry into three parts. Each
 * nextToken call shortens the shared rest, so device, driver and port must be taken in that order.
 */
#include "print/printer_entry.h"

#include "framework/printing/system_profile.h"

namespace keelmark {
namespace {

// As a tokenizer takes them: delimiters before the token are skipped, and the
// one that ends it is used up.
std::optional<std::string_view> nextToken(std::string_view& rest, std::string_view delimiters)
{
    const std::size_t start = rest.find_first_not_of(delimiters);
    if (start == std::string_view::npos) {
        rest = {};
        return std::nullopt;
    }
    rest.remove_prefix(start);
    const std::size_t end = rest.find_first_of(delimiters);
    const std::string_view token = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    return token;
}

}  // namespace

std::optional<PrinterEntry> parsePrinterEntry(std::string_view entry)
{
    std::string_view rest = entry;
    // Only a comma ends the device, so its name may hold blanks: "Deck Laser,winspool LPT1:" gives
    // "Deck Laser", "winspool" and "LPT1:".
    const auto device = nextToken(rest, ",");
    const auto driver = nextToken(rest, ", ");
    const auto port = nextToken(rest, ", ");
    if (!device || !driver || !port)
        return std::nullopt;
    return PrinterEntry{std::string(*device), std::string(*driver), std::string(*port)};
}

std::optional<PrinterEntry> defaultPrinterEntry()
{
    constexpr std::size_t kEntryBuffer = 80;
    // The fallback is all delimiters, so a missing entry yields no tokens and thus nullopt.
    return parsePrinterEntry(kmf::GetProfileString("windows", "device", ",,,", kEntryBuffer));
}

}  // namespace keelmark
