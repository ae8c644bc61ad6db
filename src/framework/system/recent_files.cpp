#include "framework/system/recent_files.h"

#include "framework/system/ansi_text.h"
#include "framework/system/path_elision.h"

#include <QByteArray>
#include <QSettings>

#include <algorithm>

namespace kmf::RecentFiles {
namespace {

const QString kArray = QStringLiteral("recentFiles");
const QString kPath = QStringLiteral("path");

void Write(QSettings& config, const std::vector<std::string>& paths)
{
    config.remove(kArray);
    config.beginWriteArray(kArray, static_cast<int>(paths.size()));
    for (std::size_t i = 0; i < paths.size(); ++i) {
        config.setArrayIndex(static_cast<int>(i));
        config.setValue(kPath, QByteArray::fromStdString(paths[i]));
    }
    config.endArray();
    config.sync();
}

}  // namespace

std::vector<std::string> Read(QSettings& config)
{
    config.sync();
    std::vector<std::string> paths;
    // The file is the user's to edit: a size of any value, empty or repeated paths.
    constexpr int kEntriesLookedAt = 64;
    const int size = std::min(config.beginReadArray(kArray), kEntriesLookedAt);
    for (int i = 0; i < size && paths.size() < kMaxFiles; ++i) {
        config.setArrayIndex(i);
        const std::string path = config.value(kPath).toByteArray().toStdString();
        if (!path.empty() && std::find(paths.begin(), paths.end(), path) == paths.end())
            paths.push_back(path);
    }
    config.endArray();
    return paths;
}

void Add(QSettings& config, const std::string& path)
{
    std::vector<std::string> paths = Read(config);
    std::erase(paths, path);
    paths.insert(paths.begin(), path);
    if (paths.size() > kMaxFiles)
        paths.resize(kMaxFiles);
    Write(config, paths);
}

void Remove(QSettings& config, const std::string& path)
{
    std::vector<std::string> paths = Read(config);
    if (std::erase(paths, path) > 0)
        Write(config, paths);
}

std::string ItemText(std::size_t position, std::string_view systemPath, std::size_t roomInChars)
{
    const std::string shown = elidePath(fileNameToAnsi(systemPath),
                                        [roomInChars](std::string_view text) { return text.size() <= roomInChars; });
    std::string text = '&' + std::to_string(position) + ' ';
    for (const char c : shown) {
        // A tab would start the key column of the item.
        text += c == '\t' ? ' ' : c;
        if (c == '&')
            text += '&';
    }
    return text;
}

}  // namespace kmf::RecentFiles
