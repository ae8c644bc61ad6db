#pragma once

#include <QSettings>

namespace keelmark {

// What the program keeps for the user beside the settings file, which stays
// as it was: ~/.config/Keelmark/keelmark.ini.
inline QSettings userConfig()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Keelmark"),
                     QStringLiteral("keelmark"));
}

}  // namespace keelmark
