#include "app/help_pages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "framework/system/help_viewer.h"
#include "resources/resources.h"

namespace keelmark {

namespace {

// Half a set would break the links between the pages.
bool holdsEveryPage(const QString& folder)
{
    const QDir dir(folder);
    for (const char* page : {resources::kHelpIndexPage, resources::kHelpOnHelpPage}) {
        if (!QFile::exists(dir.filePath(QString::fromLatin1(page))))
            return false;
    }
    return true;
}

}  // namespace

QString installedHelpFolder()
{
    // KEELMARK_HELP_FOLDER is the install layout's path from the program's folder to the pages.
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/" KEELMARK_HELP_FOLDER));
}

QString helpFolder(const QString& installedFolder)
{
    if (!installedFolder.isEmpty() && holdsEveryPage(installedFolder))
        return QDir::cleanPath(installedFolder);
    return QString::fromLatin1(resources::kHelpResourceFolder);
}

void registerHelpPages(const QString& installedFolder)
{
    const QDir folder(helpFolder(installedFolder));
    kmf::HelpViewer::RegisterHelpFile(resources::kHelpFile,
                                      folder.filePath(QString::fromLatin1(resources::kHelpIndexPage)));
    kmf::HelpViewer::RegisterHelpOnHelp(folder.filePath(QString::fromLatin1(resources::kHelpOnHelpPage)));
}

}  // namespace keelmark
