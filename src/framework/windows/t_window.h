#pragma once

#include "framework/windows/resource_types.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QMenu;
class QDropEvent;
class QMimeData;
class QShortcut;

namespace kmf {

class TMenu;

// The framework's own command: the window closes through its close query.
inline constexpr int CM_EXIT = 24340;

// How the window was sized, as WindowSized reports it.
enum SizeType : int {
    SIZE_RESTORED = 0,
    SIZE_MINIMIZED = 1,
    SIZE_MAXIMIZED = 2,
};

// A top-level window whose menu items and accelerator keys arrive as command
// ids through one entry point, Command.
class TWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit TWindow(QWidget* parent = nullptr, std::string_view ansiTitle = {});
    ~TWindow() override;

    // Every menu item and accelerator arrives here. The default closes the
    // window on CM_EXIT and ignores the rest; subclasses dispatch through a
    // CommandTable and pass what it does not hold to this one.
    virtual void Command(int id, int notifyCode = 0);
    // Notifications of child controls (a list's double-click, for instance).
    virtual void ChildNotify(int controlId, int code);

    // Something the user should know of what just happened in one of its
    // dialogs, for the window to say where it says such things; by default nowhere.
    virtual void ShowNote(const QString& text);
    // Characters typed or pasted into a field of one of its dialogs that the
    // field cannot keep; by default nothing is said beyond the beep.
    virtual void CharactersRefused(const QString& characters);

    // The name the window's kind is known by: its object name from the first
    // show on, unless one was given. By default the Qt class name.
    virtual const char* WindowClassName() const;

    void SetCaption(std::string_view ansi);
    std::string Caption() const;

    // Builds the menu bar from data; a second call replaces the menu.
    void AttachMenu(const MenuResource& menu);
    void EnableMenuPosition(int position, bool enable);
    bool IsMenuPositionEnabled(int position) const;
    void EnableMenuItem(int id, bool enable);
    bool IsMenuItemEnabled(int id) const;
    // The item's own text; the key shown beside it stays as it is.
    void SetMenuItemText(int id, std::string_view ansi);
    // A second key of an item, made known without changing the item's text,
    // which shows the key of old: as the item's tip in its menu and as the
    // key assistive tools read out with it. Pressing it stays the
    // accelerator table's work.
    void ShowSecondKey(int id, std::string_view keys);
    static bool PopupHolds(const QMenu& popup, int id);
    // The Qt side of the menu, for driving it from tests.
    QAction* MenuItemAction(int id) const;
    QAction* MenuPositionAction(int position) const;

    // One shortcut per entry, active only while this window is the active one,
    // so that a modeless dialog keeps its own keys.
    void SetAccelerators(const AcceleratorTable& table);

    // Closes through the same query as the close box; false when refused.
    bool CloseWindow();

    // The child that fills the client area.
    void SetClient(QWidget* child);
    // The child that receives the keyboard focus whenever the window does.
    void SetFocusChild(QWidget* child);

    // Lets local files be dragged onto the window; CanDropFiles decides on
    // each drag and DropFiles gets the paths once dropped.
    void DragAcceptFiles(bool accept);

    // Runs the action from the event loop once the window is on the screen:
    // a message it shows then stands over the window, placed where the
    // desktop put it, rather than where the window was before it was shown.
    void WhenExposed(std::function<void()> action);

signals:
    // The close query agreed and the window has closed.
    void Closed();

protected:
    // Runs before a popup opens and before an accelerator of one of its items
    // is carried out.
    virtual void InitMenuPopup(QMenu& popup);
    virtual bool QueryClose();
    // After every resize; client is the size of the client area.
    virtual void WindowSized(int type, QSize client);
    // Paths are local, in the file system's own bytes. The default takes none.
    virtual bool CanDropFiles(const std::vector<std::string>& paths) const;
    // Runs after the drop has ended, from the event loop.
    virtual void DropFiles(const std::vector<std::string>& paths);

    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void AddShortcut(const QKeySequence& keys, int command);
    void Accelerate(int command);
    void PassFocus();
    QSize ClientSize() const;
    // The local files a drag carries; empty when it carries anything else.
    static std::vector<std::string> DraggedFiles(const QMimeData* data);
    // Accepts or refuses the drag; true when accepted.
    bool AnswerDrag(QDropEvent& event) const;

    std::unique_ptr<TMenu> menu_;
    std::vector<QShortcut*> accelerators_;
    QPointer<QWidget> focusChild_;
};

}  // namespace kmf
