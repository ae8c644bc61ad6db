/*
 * Answers profile lookups from two sources: a process-wide table of overrides first, then the
 * desktop's default printer. ScopedProfileString writes to that table and restores it, and both
 * sides build their keys with entryName so that they meet. The caller's default serves when
 * neither source has a value.
 */
#include "framework/printing/system_profile.h"

#include "framework/system/ansi_text.h"
#include "framework/printing/printer_driver.h"

#include <QPrinterInfo>

#include <algorithm>
#include <cctype>
#include <map>

namespace kmf {
namespace {

// Names are compared without regard to letter case, as the old profile did.
std::string entryName(std::string_view section, std::string_view key)
{
    // The newline keeps section and key apart: "ab" with "c" and "a" with "bc" give different
    // names.
    std::string name = std::string(section) + '\n' + std::string(key);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

// A nullopt stored here means the entry is missing; a name absent from the map is left to the
// desktop.
std::map<std::string, std::optional<std::string>>& overrides()
{
    static std::map<std::string, std::optional<std::string>> entries;
    return entries;
}

std::optional<std::string> desktopValue(const std::string& name)
{
    if (name == entryName("windows", "device"))
        return DesktopPrinterEntry();
    return std::nullopt;
}

}  // namespace

std::string DesktopPrinterEntry()
{
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    // A default queue called Office gives "Office,QTPRINT,CUPS:".
    if (!printer.isNull())
        return toAnsi(printer.printerName()) + "," + kQtPrinterDriver + ",CUPS:";
    return std::string("PDF File,") + kPdfFileDriver + "," + kFilePort;
}

std::string GetProfileString(std::string_view section, std::string_view key, std::string_view defaultValue,
                             std::size_t bufferSize)
{
    // Zero must leave here, as bufferSize - 1 below would wrap round to a huge number.
    if (bufferSize == 0)
        return {};
    const std::string name = entryName(section, key);
    std::optional<std::string> value;
    // An override holding nullopt still wins over the desktop, and then defaultValue is returned.
    if (auto it = overrides().find(name); it != overrides().end())
        value = it->second;
    else
        value = desktopValue(name);
    std::string text = value ? *value : std::string(defaultValue);
    if (text.size() > bufferSize - 1)
        text.resize(bufferSize - 1);
    return text;
}

ScopedProfileString::ScopedProfileString(std::string section, std::string key, std::optional<std::string> value)
    : name_(entryName(section, key))
{
    auto& entries = overrides();
    // The outer optional records that an override existed, the inner one its value, so an outer
    // scope's "missing" entry is restored as such.
    if (auto it = entries.find(name_); it != entries.end())
        previous_ = it->second;
    entries[name_] = std::move(value);
}

ScopedProfileString::~ScopedProfileString()
{
    auto& entries = overrides();
    if (previous_)
        entries[name_] = *previous_;
    else
        entries.erase(name_);
}

}  // namespace kmf
