/*
 * Turns a menu resource into Qt menus and keeps two indexes of them: top-level positions, and
 * command ids with the popups that lead to each. The constructor fills both; after that the
 * lookups just read them. A chosen item sends its id to onCommand_, and a popup about to open goes
 * to onPopup_, so its items can be brought up to date first. Both connections capture this, so the
 * object must stay at its address while the bar is in use.
 */
#include "framework/windows/t_menu.h"

#include "framework/system/ansi_text.h"

#include <QMenu>
#include <QMenuBar>

#include <utility>

namespace kmf {

TMenu::TMenu(QMenuBar& bar, const MenuResource& resource, CommandSink onCommand, PopupHook onPopup)
    : onCommand_(std::move(onCommand)), onPopup_(std::move(onPopup))
{
    for (const MenuEntry& entry : resource)
        AddPosition(bar, entry);
}

void TMenu::AddPosition(QMenuBar& bar, const MenuEntry& entry)
{
    switch (entry.kind) {
    case MenuEntry::Kind::Popup: {
        QMenu* popup = AddPopup(nullptr, &bar, entry);
        AddEntries(*popup, entry.children, {});
        positions_.push_back(popup->menuAction());
        break;
    }
    // Separators take a position too: a popup, a separator and an item stand at 0, 1 and 2.
    case MenuEntry::Kind::Separator: positions_.push_back(bar.addSeparator()); break;
    case MenuEntry::Kind::Item: {
        // A plain item on the bar itself: choosing it sends its command.
        QAction* action = bar.addAction(fromAnsi(entry.text));
        Register(action, entry.id, {});
        positions_.push_back(action);
        break;
    }
    }
}

QMenu* TMenu::AddPopup(QMenu* menu, QMenuBar* bar, const MenuEntry& entry)
{
    const QString title = fromAnsi(entry.text);
    QMenu* popup = bar ? bar->addMenu(title) : menu->addMenu(title);
    QObject::connect(popup, &QMenu::aboutToShow, popup, [this, popup] { onPopup_(*popup); });
    return popup;
}

void TMenu::AddEntries(QMenu& menu, const std::vector<MenuEntry>& entries, std::vector<QMenu*> popups)
{
    // popups is a copy, so siblings do not see each other's path: an item in Recent inside File is
    // stored with File, Recent.
    popups.push_back(&menu);
    for (const MenuEntry& entry : entries) {
        switch (entry.kind) {
        case MenuEntry::Kind::Separator: menu.addSeparator(); break;
        case MenuEntry::Kind::Popup: AddEntries(*AddPopup(&menu, nullptr, entry), entry.children, popups); break;
        case MenuEntry::Kind::Item:
            // The text after the tab is shown as the key; the key itself comes
            // from the accelerator table so that it never fires twice.
            Register(menu.addAction(fromAnsi(entry.text)), entry.id, popups);
            break;
        }
    }
}

void TMenu::Register(QAction* action, int id, std::vector<QMenu*> popups)
{
    action->setData(id);
    QObject::connect(action, &QAction::triggered, action, [this, id] { onCommand_(id); });
    // emplace keeps the first entry for a repeated id; a later item still sends the command, but
    // lookups answer for the first.
    items_.emplace(id, Place{action, std::move(popups)});
}

QAction* TMenu::Position(int position) const
{
    if (position < 0 || position >= PositionCount())
        return nullptr;
    return positions_[static_cast<std::size_t>(position)];
}

QAction* TMenu::Item(int id) const
{
    auto it = items_.find(id);
    return it == items_.end() ? nullptr : it->second.action;
}

std::vector<QMenu*> TMenu::PopupsAbove(int id) const
{
    auto it = items_.find(id);
    return it == items_.end() ? std::vector<QMenu*>{} : it->second.popups;
}

bool TMenu::IsReachable(int id) const
{
    auto it = items_.find(id);
    if (it == items_.end() || !it->second.action->isEnabled())
        return false;
    // Disabling a popup leaves its items' own enabled flags as they were, so each level is
    // checked.
    for (const QMenu* popup : it->second.popups) {
        if (!popup->menuAction()->isEnabled())
            return false;
    }
    return true;
}

bool TMenu::PopupHolds(const QMenu& popup, int id)
{
    // A submenu's own action is given no id, so its contents are searched instead. isValid() keeps
    // an action without data from passing as id 0.
    for (const QAction* action : popup.actions()) {
        if (const QMenu* sub = action->menu()) {
            if (PopupHolds(*sub, id))
                return true;
        } else if (!action->isSeparator() && action->data().isValid() && action->data().toInt() == id) {
            return true;
        }
    }
    return false;
}

}  // namespace kmf
