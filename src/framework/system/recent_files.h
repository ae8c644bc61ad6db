#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class QSettings;

// The files last opened or saved, newest first, in the paths' own bytes (a
// name need not be valid in any encoding). Every call reads or writes the
// configuration through, so copies of the program running side by side keep
// one list between them.
namespace kmf::RecentFiles {

inline constexpr std::size_t kMaxFiles = 4;

std::vector<std::string> Read(QSettings& config);
// Puts path first, once; the oldest beyond kMaxFiles goes.
void Add(QSettings& config, const std::string& path);
void Remove(QSettings& config, const std::string& path);

// The menu item of the file at position (from 1): the mnemonic digit, then
// the path in the code page, its folders cut to roomInChars behind "...";
// ampersands are doubled so that they show.
std::string ItemText(std::size_t position, std::string_view systemPath, std::size_t roomInChars);

}  // namespace kmf::RecentFiles
