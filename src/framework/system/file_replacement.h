#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kmf {

// Puts the whole bytes of a finished file in the place of `path` (the file
// system's own bytes), or answers why it could not, in the system's words.
using FileReplacement = std::function<std::optional<std::string>(const std::string& path, std::string_view bytes)>;

// The program installs its own safe replacement, which keeps what the file
// system holds besides the bytes; until then a QSaveFile writes the file.
void InstallFileReplacement(FileReplacement replacement);
std::optional<std::string> ReplaceFile(const std::string& path, std::string_view bytes);

}  // namespace kmf
