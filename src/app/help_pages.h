#pragma once

#include <QString>

namespace keelmark {

// Where an installed program keeps its help pages: share/keelmark/help beside
// the folder of the program file, wherever the program was installed.
QString installedHelpFolder();

// The folder the help pages are read from: installedFolder when it holds
// every page, otherwise the copy compiled into the program. An installed copy
// can be read and replaced without a rebuild; the compiled-in one serves a
// program run from its build folder.
QString helpFolder(const QString& installedFolder);

// Registers the index and the help on help from helpFolder(installedFolder).
void registerHelpPages(const QString& installedFolder);

}  // namespace keelmark
