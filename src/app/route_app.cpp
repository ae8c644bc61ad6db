#include "app/route_app.h"

#include <QGuiApplication>
#include <QIcon>

#include "app/help_pages.h"
#include "app/route_window.h"
#include "framework/system/file_replacement.h"
#include "framework/windows/icon_registry.h"
#include "persist/atomic_file.h"
#include "persist/file_error.h"
#include "resources/resources.h"

// The resources live in a static library: nothing would pull them in otherwise.
static void initResourceFile() { Q_INIT_RESOURCE(keelmark); }

namespace keelmark {

void setProgramIdentity()
{
    QCoreApplication::setApplicationName(QString::fromLatin1(TRouteWindow::kProductName));
    QCoreApplication::setApplicationVersion(QStringLiteral(KEELMARK_VERSION));
}

void registerResources()
{
    initResourceFile();
    kmf::IconRegistry::Register(resources::kIconName, QIcon(resources::kIconResource));
    registerHelpPages(installedHelpFolder());
}

void installSafeFileReplacement()
{
    kmf::InstallFileReplacement([](const std::string& path, std::string_view bytes) -> std::optional<std::string> {
        const FileWriteResult written = replaceFileAtomically(path, bytes);
        if (written)
            return std::nullopt;
        return fileErrorReason(written.systemError);
    });
}

TRouteApp::TRouteApp(int& argc, char** argv) : kmf::TApplication(argc, argv, TRouteWindow::kProductName)
{
    installSafeFileReplacement();
    // Lets the desktop match our windows to the installed entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(KEELMARK_APP_ID));
    setProgramIdentity();
    registerResources();
}

std::unique_ptr<kmf::TWindow> TRouteApp::MakeMainWindow() { return std::make_unique<TRouteWindow>(nullptr, Name()); }

void TRouteApp::StartInstance()
{
    kmf::TApplication::StartInstance();
    SetAccelerators(resources::accelerators());
    // Once the window is on the screen, so that its messages stand over it,
    // centred, rather than where the window had not yet been placed.
    auto* window = static_cast<TRouteWindow*>(MainWindow());
    if (!window)
        return;
    // The saves a kill or a power cut ended are offered before anything else.
    window->WhenExposed([window, path = StartFile] {
        window->OfferInterruptedSaves();
        if (!path.empty())
            window->OpenNamedFile(path);
    });
}

}  // namespace keelmark
