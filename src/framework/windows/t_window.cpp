/*
 * Sends menu choices and accelerator keys to one virtual Command, and turns Qt's close, size,
 * activation and drop events into hooks for subclasses. Until AttachMenu has run, changes to menu
 * items do nothing, and accelerators go straight to Command. With a menu, Accelerate first
 * refreshes and checks the popups above the item. Closing asks QueryClose and then emits Closed,
 * which TApplication::Run uses to end the loop. Handling of dropped files and exposure actions is
 * queued with a zero timer, so it runs outside the event that caused it.
 */
#include "framework/windows/t_window.h"

#include "framework/system/ansi_text.h"
#include "framework/windows/t_menu.h"

#include <QCloseEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QShortcut>
#include <QTimer>
#include <QUrl>
#include <QWindow>

namespace kmf {

TWindow::TWindow(QWidget* parent, std::string_view ansiTitle) : QMainWindow(parent) { SetCaption(ansiTitle); }

TWindow::~TWindow() = default;

void TWindow::Command(int id, int)
{
    if (id == CM_EXIT)
        CloseWindow();
}

void TWindow::ChildNotify(int, int) {}

void TWindow::SetCaption(std::string_view ansi) { setWindowTitle(fromAnsi(ansi)); }

std::string TWindow::Caption() const { return toAnsi(windowTitle()); }

void TWindow::AttachMenu(const MenuResource& menu)
{
    // The old TMenu holds raw pointers into the old bar, which setMenuBar deletes, so it goes
    // first.
    menu_.reset();
    auto* bar = new QMenuBar(this);
    // Plain items on the bar only work on a menu bar drawn by Qt.
    bar->setNativeMenuBar(false);
    setMenuBar(bar);
    menu_ = std::make_unique<TMenu>(
        *bar, menu, [this](int id) { Command(id, 0); }, [this](QMenu& popup) { InitMenuPopup(popup); });
}

void TWindow::EnableMenuPosition(int position, bool enable)
{
    if (QAction* action = MenuPositionAction(position))
        action->setEnabled(enable);
}

bool TWindow::IsMenuPositionEnabled(int position) const
{
    const QAction* action = MenuPositionAction(position);
    return action && action->isEnabled();
}

void TWindow::EnableMenuItem(int id, bool enable)
{
    if (QAction* action = MenuItemAction(id))
        action->setEnabled(enable);
}

bool TWindow::IsMenuItemEnabled(int id) const
{
    const QAction* action = MenuItemAction(id);
    return action && action->isEnabled();
}

void TWindow::SetMenuItemText(int id, std::string_view ansi)
{
    QAction* action = MenuItemAction(id);
    if (!action)
        return;
    // Given "Store", the text "Save\tCtrl+S" becomes "Store\tCtrl+S": mid(tab) keeps the tab
    // together with the key.
    const QString shown = action->text();
    const qsizetype tab = shown.indexOf('\t');
    action->setText(fromAnsi(ansi) + (tab < 0 ? QString() : shown.mid(tab)));
}

void TWindow::ShowSecondKey(int id, std::string_view keys)
{
    QAction* action = MenuItemAction(id);
    if (!action)
        return;
    const QString second = fromAnsi(keys);
    const QString shown = action->text();
    const qsizetype tab = shown.indexOf('\t');
    // A shown key of Ctrl+S and a second key F12 give "Ctrl+S or F12".
    action->setToolTip(tab < 0 ? second : shown.mid(tab + 1) + QStringLiteral(" or ") + second);
    for (QMenu* popup : menu_->PopupsAbove(id))
        popup->setToolTipsVisible(true);
    // Bound to the menu alone, which never holds the focus: the key is told,
    // never taken twice.
    action->setShortcut(QKeySequence(second));
    action->setShortcutContext(Qt::WidgetShortcut);
}

bool TWindow::PopupHolds(const QMenu& popup, int id) { return TMenu::PopupHolds(popup, id); }

QAction* TWindow::MenuItemAction(int id) const { return menu_ ? menu_->Item(id) : nullptr; }

QAction* TWindow::MenuPositionAction(int position) const { return menu_ ? menu_->Position(position) : nullptr; }

void TWindow::SetAccelerators(const AcceleratorTable& table)
{
    // Left in place, an old shortcut with the same keys would make them ambiguous, and Qt would
    // run neither command.
    qDeleteAll(accelerators_);
    accelerators_.clear();
    for (const Accelerator& entry : table) {
        const auto modifiers = Qt::KeyboardModifiers(entry.modifiers);
        AddShortcut(QKeySequence(QKeyCombination(modifiers, Qt::Key(entry.key))), entry.command);
        // The old Enter key stood for both Return and the keypad's Enter.
        if (entry.key == Qt::Key_Return)
            AddShortcut(QKeySequence(QKeyCombination(modifiers, Qt::Key_Enter)), entry.command);
    }
}

void TWindow::AddShortcut(const QKeySequence& keys, int command)
{
    auto* shortcut = new QShortcut(keys, this);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, [this, command] { Accelerate(command); });
    accelerators_.push_back(shortcut);
}

void TWindow::Accelerate(int command)
{
    // As the old platform did: a key whose command is a menu item first asks
    // for the state of the popups holding it, and is dropped while grayed.
    if (menu_ && menu_->Holds(command)) {
        // A key opens no popup, so aboutToShow does not fire; without these calls IsReachable
        // would judge by the state of the last opening.
        for (QMenu* popup : menu_->PopupsAbove(command))
            InitMenuPopup(*popup);
        if (!menu_->IsReachable(command))
            return;
    }
    Command(command, 0);
}

bool TWindow::CloseWindow() { return close(); }

// The main window owns its client and deletes the one it replaces.
void TWindow::SetClient(QWidget* child) { setCentralWidget(child); }

void TWindow::SetFocusChild(QWidget* child)
{
    // An inactive window just remembers the child; changeEvent passes the focus on at activation.
    focusChild_ = child;
    if (isActiveWindow())
        PassFocus();
}

void TWindow::PassFocus()
{
    if (focusChild_ && focusChild_->isVisible())
        focusChild_->setFocus(Qt::ActiveWindowFocusReason);
}

void TWindow::InitMenuPopup(QMenu&) {}

bool TWindow::QueryClose() { return true; }

void TWindow::WindowSized(int, QSize) {}

// Names the nearest class with Q_OBJECT, so a subclass without the macro reports its base.
const char* TWindow::WindowClassName() const { return metaObject()->className(); }

void TWindow::closeEvent(QCloseEvent* event)
{
    if (!QueryClose()) {
        event->ignore();
        return;
    }
    event->accept();
    // Emitted while the close event is still being handled, so a listener that destroys the window
    // must be connected queued.
    emit Closed();
}

void TWindow::showEvent(QShowEvent* event)
{
    // Set here and not in the constructor, where the virtual call would not reach a subclass. A
    // name already given stays.
    if (objectName().isEmpty())
        setObjectName(QString::fromLatin1(WindowClassName()));
    QMainWindow::showEvent(event);
}

void TWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        PassFocus();
    // resizeEvent skips minimized windows, so minimizing is reported from here.
    if (event->type() == QEvent::WindowStateChange && isMinimized())
        WindowSized(SIZE_MINIMIZED, ClientSize());
}

void TWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // A minimized window keeps its children as they were.
    if (!isMinimized())
        WindowSized(isMaximized() ? SIZE_MAXIMIZED : SIZE_RESTORED, ClientSize());
}

void TWindow::DragAcceptFiles(bool accept) { setAcceptDrops(accept); }

namespace {

// Waits on a window's surface for its first exposure, then runs its action once.
class ExposureWatch : public QObject {
public:
    ExposureWatch(QWindow* surface, std::function<void()> action) : QObject(surface), action_(std::move(action))
    {
        surface->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // An expose event can also say that the surface stopped being exposed, so the state is
        // checked.
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            // The filter is removed first because the action is moved away below and must not be
            // queued again. Deletion is deferred since this object is still running its own
            // filter.
            watched->removeEventFilter(this);
            QTimer::singleShot(0, watched, std::move(action_));
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> action_;
};

}  // namespace

// The action never runs inside this call, even when the surface is already exposed. If the window
// is never shown it does not run at all, and the watch, a child of the surface, goes with it.
void TWindow::WhenExposed(std::function<void()> action)
{
    QWindow* surface = windowHandle();
    if (surface && surface->isExposed()) {
        QTimer::singleShot(0, this, std::move(action));
        return;
    }
    if (!surface) {
        // Makes the native window without showing it; before that there is no surface to watch.
        create();
        surface = windowHandle();
    }
    new ExposureWatch(surface, std::move(action));
}

bool TWindow::CanDropFiles(const std::vector<std::string>&) const { return false; }

void TWindow::DropFiles(const std::vector<std::string>&) {}

void TWindow::ShowNote(const QString&) {}

void TWindow::CharactersRefused(const QString&) {}

std::vector<std::string> TWindow::DraggedFiles(const QMimeData* data)
{
    std::vector<std::string> paths;
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl& url : data->urls()) {
        // One URL that is no local file rejects the whole drag, so no partial list is returned.
        if (!url.isLocalFile())
            return {};
        // The URL carries the name's bytes percent-encoded; decoded as text,
        // a byte that is no UTF-8 would be lost.
        const QByteArray encoded = url.path(QUrl::FullyEncoded).toLatin1();
        // A name sent as caf%E9.txt comes back with the single byte E9, which is not valid UTF-8
        // there.
        paths.push_back(QByteArray::fromPercentEncoding(encoded).toStdString());
    }
    return paths;
}

bool TWindow::AnswerDrag(QDropEvent& event) const
{
    const std::vector<std::string> paths = DraggedFiles(event.mimeData());
    // CanDropFiles refuses by default, so DragAcceptFiles(true) alone takes no drop.
    const bool taken = !paths.empty() && CanDropFiles(paths);
    if (taken)
        event.acceptProposedAction();
    else
        event.ignore();
    return taken;
}

void TWindow::dragEnterEvent(QDragEnterEvent* event) { AnswerDrag(*event); }

void TWindow::dragMoveEvent(QDragMoveEvent* event) { AnswerDrag(*event); }

void TWindow::dropEvent(QDropEvent* event)
{
    // The queued call gets its own copy of the paths, because the mime data need not outlive the
    // event.
    if (!AnswerDrag(*event))
        return;
    // The program the files come from waits for the drop to end; a question
    // asked inside it would hold that program up until the user answers.
    QTimer::singleShot(0, this, [this, paths = DraggedFiles(event->mimeData())] { DropFiles(paths); });
}

// Without a client this is the whole window, menu bar included.
QSize TWindow::ClientSize() const { return centralWidget() ? centralWidget()->size() : size(); }

}  // namespace kmf
