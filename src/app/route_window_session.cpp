// What the main window keeps of the user's work from one run to the next, in
// the per-user configuration: the route files last opened or saved, and the
// window's place on the screen.
#include "app/route_window.h"

#include <filesystem>

#include <QAction>
#include <QMenu>

#include "app/user_config.h"
#include "framework/system/ansi_text.h"
#include "framework/system/recent_files.h"
#include "framework/windows/window_placement.h"
#include "resources/command_ids.h"

namespace keelmark {
namespace {

// Room enough for a folder or two before the name, as the report's file line has.
constexpr std::size_t kRecentItemRoom = 48;

// The panes around the list, as the window keeps them.
const QString kPanesKey = QStringLiteral("window/panes");

bool isRecentFileCommand(int id)
{
    return id >= CM_RECENTFILE1 && id < CM_RECENTFILE1 + static_cast<int>(kmf::RecentFiles::kMaxFiles);
}

}  // namespace

// A second copy opens beside the first, not over it.
void TRouteWindow::RestorePlacement()
{
    QSettings config = userConfig();
    kmf::WindowPlacement::Restore(*this, config);
    kmf::WindowPlacement::CascadeFromOthers(*this, config);
}

void TRouteWindow::SavePlacement() const
{
    QSettings config = userConfig();
    config.setValue(kPanesKey, saveState());
    kmf::WindowPlacement::Save(*this, config);
    kmf::WindowPlacement::NoteClosed(*this, config);
}

void TRouteWindow::ForgetOpenPlace() const
{
    QSettings config = userConfig();
    kmf::WindowPlacement::NoteClosed(*this, config);
}

// Every pane by its object name: which are shown, where they are docked and how large.
void TRouteWindow::RestorePanes()
{
    QSettings config = userConfig();
    restoreState(config.value(kPanesKey).toByteArray());
}

void TRouteWindow::RememberRecentFile(const std::string& path)
{
    QSettings config = userConfig();
    kmf::RecentFiles::Add(config, path);
    ShowRecentFiles();
}

// Read anew each time, so that the list another copy saved shows here too.
void TRouteWindow::ShowRecentFiles()
{
    QSettings config = userConfig();
    RecentShown = kmf::RecentFiles::Read(config);
    for (std::size_t i = 0; i < kmf::RecentFiles::kMaxFiles; ++i) {
        QAction* item = MenuItemAction(CM_RECENTFILE1 + static_cast<int>(i));
        if (!item)
            continue;
        const bool shown = i < RecentShown.size();
        item->setVisible(shown);
        if (!shown)
            continue;
        item->setText(kmf::fromAnsi(kmf::RecentFiles::ItemText(i + 1, RecentShown[i], kRecentItemRoom)));
        item->setToolTip(kmf::fromAnsi(kmf::fileNameToAnsi(RecentShown[i])));
        // A menu shows no tips unless asked to.
        for (QObject* holder : item->associatedObjects())
            if (auto* popup = qobject_cast<QMenu*>(holder))
                popup->setToolTipsVisible(true);
    }
}

bool TRouteWindow::RecentFileCommand(int id)
{
    if (!isRecentFileCommand(id))
        return false;
    const auto index = static_cast<std::size_t>(id - CM_RECENTFILE1);
    if (index < RecentShown.size())
        OpenRecentFile(RecentShown[index]);
    return true;
}

// As File Open with the file already picked; a file that has gone since
// leaves the list once its message has said so.
void TRouteWindow::OpenRecentFile(std::string path)
{
    if (!ChangesSettled())
        return;
    OpenRoute(path);
    std::error_code unknown;
    if (!std::filesystem::exists(std::filesystem::path(path), unknown) && !unknown) {
        QSettings config = userConfig();
        kmf::RecentFiles::Remove(config, path);
        ShowRecentFiles();
    }
}

}  // namespace keelmark
