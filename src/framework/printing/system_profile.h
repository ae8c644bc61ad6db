#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The system profile: what the old system kept in its own settings file. The
// one entry the program reads is the default printer, key "device" of section
// "windows", in the form "device,driver,port".
namespace kmf {

// The value of key in section, or defaultValue when there is none; at most
// bufferSize - 1 characters of it.
std::string GetProfileString(std::string_view section, std::string_view key, std::string_view defaultValue,
                             std::size_t bufferSize);

// The default-printer entry the desktop gives: its default print queue
// through the Qt driver when it has one, else the PDF file driver.
std::string DesktopPrinterEntry();

// Sets one entry for its lifetime (nullopt: the entry is missing), in place
// of what the desktop says. Scopes nest.
class ScopedProfileString {
public:
    ScopedProfileString(std::string section, std::string key, std::optional<std::string> value);
    ~ScopedProfileString();
    ScopedProfileString(const ScopedProfileString&) = delete;
    ScopedProfileString& operator=(const ScopedProfileString&) = delete;

private:
    std::string name_;
    std::optional<std::optional<std::string>> previous_;
};

}  // namespace kmf
