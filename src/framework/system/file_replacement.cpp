/*
 * Writes whole files through one replaceable function held for the process. ReplaceFile calls
 * whatever was installed last, or saveThroughQt if nothing was.
 */
#include "framework/system/file_replacement.h"

#include <QFile>
#include <QSaveFile>

namespace kmf {
namespace {

std::optional<std::string> saveThroughQt(const std::string& path, std::string_view bytes)
{
    QSaveFile file(QFile::decodeName(QByteArray::fromStdString(path)));
    // QSaveFile writes to a temporary file until commit, so a failed open or a short write leaves
    // the old file in place.
    if (!file.open(QIODevice::WriteOnly)
        || file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())
        || !file.commit())
        return file.errorString().toStdString();
    return std::nullopt;
}

FileReplacement& installed()
{
    static FileReplacement replacement = saveThroughQt;
    return replacement;
}

}  // namespace

void InstallFileReplacement(FileReplacement replacement) { installed() = std::move(replacement); }

std::optional<std::string> ReplaceFile(const std::string& path, std::string_view bytes)
{
    return installed()(path, bytes);
}

}  // namespace kmf
