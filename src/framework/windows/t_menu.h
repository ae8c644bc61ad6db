#pragma once

#include "framework/windows/resource_types.h"

#include <functional>
#include <unordered_map>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;

namespace kmf {

// A menu bar built from a menu resource, addressed by command id or by
// top-level position as the old menus were.
class TMenu {
public:
    using CommandSink = std::function<void(int id)>;
    using PopupHook = std::function<void(QMenu& popup)>;

    // Fills bar; onCommand receives the id of a chosen item, onPopup runs just
    // before a popup opens.
    TMenu(QMenuBar& bar, const MenuResource& resource, CommandSink onCommand, PopupHook onPopup);

    int PositionCount() const { return static_cast<int>(positions_.size()); }
    // The action standing at a top-level position: a popup's own action or a plain item.
    QAction* Position(int position) const;
    QAction* Item(int id) const;
    bool Holds(int id) const { return Item(id) != nullptr; }
    // The popups that lead to item id, outermost first; empty for a top-level item.
    std::vector<QMenu*> PopupsAbove(int id) const;
    // True when the item and every popup leading to it are enabled.
    bool IsReachable(int id) const;

    static bool PopupHolds(const QMenu& popup, int id);

private:
    struct Place {
        QAction* action;
        std::vector<QMenu*> popups;
    };

    void AddPosition(QMenuBar& bar, const MenuEntry& entry);
    void AddEntries(QMenu& menu, const std::vector<MenuEntry>& entries, std::vector<QMenu*> popups);
    QMenu* AddPopup(QMenu* menu, QMenuBar* bar, const MenuEntry& entry);
    void Register(QAction* action, int id, std::vector<QMenu*> popups);

    CommandSink onCommand_;
    PopupHook onPopup_;
    std::vector<QAction*> positions_;
    std::unordered_map<int, Place> items_;
};

}  // namespace kmf
