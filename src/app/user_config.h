#pragma once

#include <optional>
#include <string>

#include <QSettings>

namespace keelmark {

// What the program keeps for the user beside the settings file, which stays
// as it was: ~/.config/Keelmark/keelmark.ini.
inline QSettings userConfig()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Keelmark"),
                     QStringLiteral("keelmark"));
}

// Far more than the recent files, the window's place and the page setups
// take; a larger configuration is not one Keelmark wrote.
inline constexpr long long kMaxUserConfigBytes = 1 << 20;

// A configuration larger than that would be read, and written back, whole at
// every open and save: it is renamed out of the way before anything reads it.
// Returns the note that says so, or nothing when it was of a usual size.
std::optional<std::string> setAsideOversizedUserConfig();

}  // namespace keelmark
