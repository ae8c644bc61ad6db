/*
 * Moves an oversized configuration file out of the way by renaming it, judging by size alone
 * without opening it, and returns a sentence on the outcome for the user. A missing file, or one
 * of exactly the limit, is left alone.
 */
#include "app/user_config.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace keelmark {

std::optional<std::string> setAsideOversizedUserConfig()
{
    // Where QSettings keeps the user's IniFormat files; asked of QSettings
    // itself, it would read the file first.
    const QString path = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                         + QStringLiteral("/Keelmark/keelmark.ini");
    const QFileInfo file(path);
    if (!file.isFile() || file.size() <= kMaxUserConfigBytes)
        return std::nullopt;
    const QString aside = path + QStringLiteral(".too-large");
    // QFile::rename will not overwrite an existing file, so an earlier set-aside copy has to go
    // first.
    QFile::remove(aside);
    if (!QFile::rename(path, aside))
        return "The configuration " + path.toStdString() + " is larger than Keelmark writes ("
               + std::to_string(file.size()) + " bytes) and could not be set aside.";
    return "The configuration " + path.toStdString() + " was larger than Keelmark writes ("
           + std::to_string(file.size()) + " bytes); it has been set aside as " + aside.toStdString() + ".";
}

}  // namespace keelmark
