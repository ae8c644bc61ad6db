#pragma once

#include <string>
#include <string_view>

#include "model/settings.h"
#include "persist/atomic_file.h"

namespace keelmark {

// The settings file: one line, the marker and then the options, blank-separated.
inline constexpr std::string_view kSettingsFileName = "orvane.ini";

// The options a settings text holds; the defaults, with Changed 0, when the
// text does not begin with the marker or a number is missing or not a
// number. A variation longer than its field can hold reads as empty.
TSettings readSettingsText(std::string_view text);

// The file at `path`, or the defaults when it cannot be read or is not valid.
TSettings loadSettings(const std::string& path);

// The one line the file holds for these options.
std::string settingsText(const TSettings& settings);

// Writes the file, replacing it whole, only when the options were confirmed
// (Changed 1), and then clears Changed. Nothing written counts as success.
FileWriteResult storeSettings(const std::string& path, TSettings& settings);

}  // namespace keelmark
