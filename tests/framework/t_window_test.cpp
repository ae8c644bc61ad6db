/*
 * Exercises a main window built on Qt widgets: its menu, accelerator keys, closing, focus, client
 * area, file drops and the actions it runs once it is on the screen. A recording window notes
 * popup questions, commands, close queries and client sizes in the order they come, and the tests
 * compare those notes with what a click, key or resize should have caused. The sample menu and key
 * table share command ids, so one id can be followed from a key through its popup's state to the
 * command. Tests that send real input first wait until the window is exposed or active, since
 * earlier input could go astray.
 */
#include "framework/windows/t_window.h"

#include "framework/lists/t_list_box.h"
#include "recording_window.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QSignalSpy>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

namespace kmf {
namespace {

using test::RecordingWindow;
using Kind = MenuEntry::Kind;

// Positions: 0 popup, 1 popup, 2 plain item, 3 plain item, 4 right-aligned popup.
MenuResource sampleMenu()
{
    // Entries on the bar are reached by position and those inside popups by id. Position 2 is the
    // plain item with id 8, while the popups all carry id 0 and so can be told apart by position
    // alone. Tests quote both numbers, so moving an entry changes what they check.
    return {
        // clang-format off
        {Kind::Popup, 0, "&File", false, {
            {Kind::Item, 24329, "&New"},
            {Kind::Separator},
            {Kind::Item, 24340, "E&xit"},
        }},
        {Kind::Popup, 0, "&Edit", false, {
            {Kind::Item, 5, "Cre&ate\tInsert"},
            {Kind::Item, 4, "&Change\tEnter"},
            {Kind::Separator},
            {Kind::Item, 24320, "Cu&t\tShift+Del"},
            {Kind::Item, 24321, "&Copy\tCtrl+Ins"},
            {Kind::Item, 24322, "&Paste\tShift+Ins"},
            {Kind::Item, 7, "Paste At E&nd\tShift+End"},
            {Kind::Item, 6, "&Delete\tDel"},
        }},
        {Kind::Item, 8, "&View"},
        {Kind::Item, 9, "&Options"},
        {Kind::Popup, 0, "&Help", true, {
            {Kind::Item, 1, "&Index\tF1"},
            {Kind::Item, 3, "&About..."},
        }},
        // clang-format on
    };
}

// Each row is a key, its modifiers and the command id it sends. Insert stands here three times,
// with ids 5, 24321 and 24322, so a match has to compare the modifiers too. Id 103 is in no popup
// of the sample menu, which makes it the case of a key without a menu item.
AcceleratorTable sampleKeys()
{
    return {
        {Qt::Key_Return, 0, 4},
        {Qt::Key_Delete, 0, 6},
        {Qt::Key_Insert, 0, 5},
        {Qt::Key_Insert, Qt::ControlModifier, 24321},
        {Qt::Key_Delete, Qt::ShiftModifier, 24320},
        {Qt::Key_Insert, Qt::ShiftModifier, 24322},
        {Qt::Key_End, Qt::ShiftModifier, 7},
        {Qt::Key_O, int(Qt::ControlModifier | Qt::ShiftModifier), 103},
        {Qt::Key_F1, 0, 1},
    };
}

// A shown, active window with the sample menu and keys and a list that has the focus.
struct WindowWithList {
    RecordingWindow window;
    TListBox* list;

    // Builds the window but does not show it: a test calls ShowActive itself before it sends keys.
    // The list is a child of the window, which therefore deletes it, and the bare pointer stays
    // good as long as this struct lives.
    WindowWithList()
    {
        window.AttachMenu(sampleMenu());
        window.SetAccelerators(sampleKeys());
        list = new TListBox(&window, 111);
        window.SetClient(list);
        window.SetFocusChild(list);
        list->AddLine("first");
        list->AddLine("second");
        list->SelectIndex(0);
        window.resize(400, 300);
    }
};

TEST(TWindowMenu, IsBuiltFromTheResource)
{
    RecordingWindow window;
    window.AttachMenu(sampleMenu());
    const QList<QAction*> positions = window.menuBar()->actions();
    ASSERT_EQ(positions.size(), 5);
    const QStringList titles = {"&File", "&Edit", "&View", "&Options", "&Help"};
    for (int i = 0; i < positions.size(); ++i) {
        EXPECT_EQ(positions[i]->text(), titles[i]);
        // The same action object must come back, not merely one with the same text, because
        // graying by position has to act on what the bar shows.
        EXPECT_EQ(window.MenuPositionAction(i), positions[i]);
    }
    EXPECT_NE(positions[1]->menu(), nullptr);
    EXPECT_EQ(positions[2]->menu(), nullptr);  // a plain item on the bar

    QAction* create = window.MenuItemAction(5);
    ASSERT_NE(create, nullptr);
    // The key is shown beside the item; it is not a shortcut of the action,
    // which would fire along with the accelerator.
    EXPECT_EQ(create->text(), QStringLiteral("Cre&ate\tInsert"));
    EXPECT_TRUE(create->shortcut().isEmpty());

    const QList<QAction*> edit = positions[1]->menu()->actions();
    // Seven items and one separator. The separator takes up a place of its own, at index 2 after
    // Create and Change.
    ASSERT_EQ(edit.size(), 8);
    EXPECT_TRUE(edit[2]->isSeparator());
    // An id that no popup or bar item has gives null rather than some default action.
    EXPECT_EQ(window.MenuItemAction(12345), nullptr);
}

TEST(TWindowMenu, ChoosingAnItemSendsItsCommand)
{
    RecordingWindow window;
    window.AttachMenu(sampleMenu());
    window.resize(400, 300);
    window.show();
    // The bar must be laid out on the screen before actionGeometry gives a rectangle worth
    // clicking.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    window.MenuItemAction(24329)->trigger();
    // A plain item on the bar itself, clicked with the mouse.
    QMenuBar* bar = window.menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(window.MenuPositionAction(2)).center());
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(window.MenuPositionAction(3)).center());

    // The order is that of the three steps above: the triggered item 24329, then position 2 with
    // id 8, then position 3 with id 9. A command sent twice would show up as an extra entry.
    EXPECT_EQ(window.Commands(), (std::vector<std::string>{"command 24329/0", "command 8/0", "command 9/0"}));
}

TEST(TWindowMenu, AGrayedPositionSendsNothing)
{
    RecordingWindow window;
    window.AttachMenu(sampleMenu());
    window.resize(400, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    for (int position : {0, 1, 3})
        window.EnableMenuPosition(position, false);
    EXPECT_FALSE(window.IsMenuPositionEnabled(0));
    EXPECT_FALSE(window.IsMenuPositionEnabled(1));
    EXPECT_TRUE(window.IsMenuPositionEnabled(2));
    EXPECT_FALSE(window.IsMenuPositionEnabled(3));
    EXPECT_TRUE(window.IsMenuPositionEnabled(4));
    // Graying a popup leaves its items as they were.
    EXPECT_TRUE(window.IsMenuItemEnabled(5));

    QMenuBar* bar = window.menuBar();
    // The grayed position is clicked first and a live one after it. The single "command 8/0" then
    // shows that clicks do reach the bar, so the silence of position 3 comes from the graying.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(window.MenuPositionAction(3)).center());
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(window.MenuPositionAction(2)).center());
    EXPECT_EQ(window.Commands(), (std::vector<std::string>{"command 8/0"}));

    window.EnableMenuPosition(3, true);
    EXPECT_TRUE(window.IsMenuPositionEnabled(3));
}

TEST(TWindowMenu, OpeningAPopupAsksForItsState)
{
    RecordingWindow window;
    window.AttachMenu(sampleMenu());
    // These are the answers the window gives when a popup asks for its state. Ids 4 and 6 are in
    // the Edit popup, id 1 is in Help, and id 5 gets no answer and so should stay enabled.
    window.itemStates = {{4, false}, {6, false}, {1, false}};
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QMenu* edit = window.MenuPositionAction(1)->menu();
    // popup() returns at once, where exec() would block the test until the menu was closed.
    edit->popup(window.mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(edit));
    edit->hide();

    // The whole record is compared, so this also rules out a second question and any command sent
    // by merely opening and hiding the popup.
    EXPECT_EQ(window.events, (std::vector<std::string>{"popup &Edit"}));
    EXPECT_FALSE(window.IsMenuItemEnabled(4));
    EXPECT_FALSE(window.IsMenuItemEnabled(6));
    EXPECT_TRUE(window.IsMenuItemEnabled(5));
    // Id 1 is not an item of this popup: left alone.
    EXPECT_TRUE(window.IsMenuItemEnabled(1));
    EXPECT_TRUE(TWindow::PopupHolds(*edit, 24322));
    EXPECT_FALSE(TWindow::PopupHolds(*edit, 24329));
}

TEST(TWindowAccelerators, EveryKeyReachesItsCommandOnceWhileTheListHasTheFocus)
{
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::string command;
    };
    // The key table has Return alone, yet Enter on the keypad, which Qt reports as a different key
    // with a modifier of its own, is expected to send command 4 as well.
    const Case cases[] = {
        {Qt::Key_Return, Qt::NoModifier, "command 4/0"},
        {Qt::Key_Enter, Qt::KeypadModifier, "command 4/0"},
        {Qt::Key_Delete, Qt::NoModifier, "command 6/0"},
        {Qt::Key_Insert, Qt::NoModifier, "command 5/0"},
        {Qt::Key_Insert, Qt::ControlModifier, "command 24321/0"},
        {Qt::Key_Delete, Qt::ShiftModifier, "command 24320/0"},
        {Qt::Key_Insert, Qt::ShiftModifier, "command 24322/0"},
        {Qt::Key_End, Qt::ShiftModifier, "command 7/0"},
        {Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier, "command 103/0"},
        {Qt::Key_F1, Qt::NoModifier, "command 1/0"},
    };
    WindowWithList w;
    ASSERT_TRUE(test::ShowActive(w.window));
    ASSERT_TRUE(w.list->hasFocus());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        w.window.events.clear();
        QTest::keyClick(w.list, c.key, c.modifiers);
        // Commands() leaves out the "popup ..." entries that keys of menu items also cause, so one
        // key gives exactly one entry here.
        EXPECT_EQ(w.window.Commands(), std::vector<std::string>{c.command});
    }
    // The list went on selecting as before: the keys did not move it.
    EXPECT_EQ(w.list->SelectedIndex(), 0);
}

TEST(TWindowAccelerators, AKeyOfAMenuItemAsksForThePopupStateFirstAndIsDroppedWhileGrayed)
{
    WindowWithList w;
    ASSERT_TRUE(test::ShowActive(w.window));

    QTest::keyClick(w.list, Qt::Key_Delete);
    // The question must come before the command: asked afterwards, it could no longer stop a key
    // whose item has just become unavailable.
    EXPECT_EQ(w.window.events, (std::vector<std::string>{"popup &Edit", "command 6/0"}));

    // Grayed by the popup's own state handler.
    w.window.events.clear();
    w.window.itemStates = {{6, false}};
    QTest::keyClick(w.list, Qt::Key_Delete);
    EXPECT_EQ(w.window.events, (std::vector<std::string>{"popup &Edit"}));

    // Grayed as a whole position.
    w.window.events.clear();
    w.window.itemStates.clear();
    // The step before left item 6 grayed. Enabling it again, with no state answers left to gray it
    // anew, makes the grayed position the one thing that can hold the keys back.
    w.window.EnableMenuItem(6, true);
    w.window.EnableMenuPosition(1, false);
    QTest::keyClick(w.list, Qt::Key_Insert);
    QTest::keyClick(w.list, Qt::Key_Delete);
    EXPECT_EQ(w.window.Commands(), std::vector<std::string>{});

    // A key with no menu item goes straight to its command, and so does one
    // whose popup is enabled.
    w.window.events.clear();
    QTest::keyClick(w.list, Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(w.list, Qt::Key_F1);
    // Id 103 belongs to no popup, so no question precedes it. F1 sends id 1 from the Help popup,
    // whose state is asked first although only Edit was grayed.
    EXPECT_EQ(w.window.events, (std::vector<std::string>{"command 103/0", "popup &Help", "command 1/0"}));
}

TEST(TWindowAccelerators, AModelessDialogKeepsItsOwnKeys)
{
    WindowWithList w;
    ASSERT_TRUE(test::ShowActive(w.window));
    // The dialog is a child of the window yet lives on the stack. Declared after the window, it is
    // destroyed first and takes itself off its parent; in the other order the parent would delete
    // a stack object.
    QDialog dialog(&w.window);
    auto* edit = new QLineEdit(&dialog);
    ASSERT_TRUE(test::ShowActive(dialog));
    edit->setFocus();

    QTest::keyClick(edit, Qt::Key_Insert);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClick(edit, Qt::Key_F1);
    EXPECT_EQ(w.window.Commands(), std::vector<std::string>{});

    // With the dialog gone, the same F1 must work again, which shows that the silence before was
    // due to the dialog and not to a broken key table.
    dialog.hide();
    ASSERT_TRUE(test::ShowActive(w.window));
    QTest::keyClick(w.list, Qt::Key_F1);
    EXPECT_EQ(w.window.Commands(), std::vector<std::string>{"command 1/0"});
}

TEST(TWindowAccelerators, ADisabledWindowTakesNoKeys)
{
    WindowWithList w;
    ASSERT_TRUE(test::ShowActive(w.window));
    w.window.setEnabled(false);
    QTest::keyClick(w.list, Qt::Key_F1);
    QTest::keyClick(w.list, Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(w.window.Commands(), std::vector<std::string>{});
    // The window is enabled again as a counter-check: the very key that was ignored now sends its
    // command, once, with nothing left over from the keys pressed while it was disabled.
    w.window.setEnabled(true);
    QTest::keyClick(w.list, Qt::Key_F1);
    EXPECT_EQ(w.window.Commands(), std::vector<std::string>{"command 1/0"});
}

TEST(TWindowClose, EveryWayOfClosingAsksTheCloseQuery)
{
    struct Case {
        const char* name;
        // The lambdas below capture nothing, which is what lets them convert to this plain
        // function pointer.
        void (*close)(RecordingWindow&);
    };
    const Case ways[] = {
        {"close box", [](RecordingWindow& w) { w.close(); }},
        {"CloseWindow", [](RecordingWindow& w) { w.CloseWindow(); }},
        {"Exit command", [](RecordingWindow& w) { w.Command(CM_EXIT, 0); }},
    };
    for (const Case& way : ways) {
        for (bool allow : {false, true}) {
            SCOPED_TRACE(testing::Message() << way.name << (allow ? " allowed" : " refused"));
            // Each pairing of a way and an answer gets a fresh window, so the query count starts
            // at zero and no earlier close can influence it.
            RecordingWindow window;
            QSignalSpy closed(&window, &TWindow::Closed);
            window.allowClose = allow;
            window.show();
            way.close(window);
            // Exactly one query, whichever way was taken: a path that asked for itself and then
            // went through the ordinary close as well would count 2.
            EXPECT_EQ(window.closeQueries, 1);
            EXPECT_EQ(window.isVisible(), !allow);
            EXPECT_EQ(closed.count(), allow ? 1 : 0);
        }
    }
}

TEST(TWindowFocus, TheFocusChildGetsTheFocusWheneverTheWindowIsActivated)
{
    RecordingWindow window;
    auto* client = new QWidget;
    auto* layout = new QVBoxLayout(client);
    auto* edit = new QLineEdit;
    // The list has no parent until addWidget hands it to the client. It is thus a grandchild of
    // the window, so the focus child need not be the client itself.
    auto* list = new TListBox(nullptr, 111);
    layout->addWidget(edit);
    layout->addWidget(list);
    window.SetClient(client);
    window.SetFocusChild(list);
    ASSERT_TRUE(test::ShowActive(window));
    EXPECT_TRUE(list->hasFocus());

    edit->setFocus();
    ASSERT_TRUE(edit->hasFocus());
    // A second window has to take the activation away, or showing the first again would not
    // activate it anew. Left to itself, Qt would give the focus back to the line edit that had it
    // last.
    QWidget other;
    ASSERT_TRUE(test::ShowActive(other));
    ASSERT_TRUE(test::ShowActive(window));
    EXPECT_TRUE(list->hasFocus());
}

TEST(TWindowClient, TheChildFillsTheClientAreaAsTheWindowIsSized)
{
    RecordingWindow window;
    window.AttachMenu(sampleMenu());
    auto* list = new TListBox(&window, 111);
    window.SetClient(list);
    window.resize(400, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // One size is larger than the starting 400 by 300 and one smaller, so the child has to follow
    // both ways.
    for (QSize size : {QSize(500, 350), QSize(260, 180)}) {
        SCOPED_TRACE(size.width());
        window.resize(size);
        QCoreApplication::processEvents();
        const QRect expected(0, window.menuBar()->height(), size.width(), size.height() - window.menuBar()->height());
        EXPECT_EQ(list->geometry(), expected);
        ASSERT_FALSE(window.sizes.empty());
        // The size reported is that of the client area, without the menu bar: with a bar 20 pixels
        // high, a window of 500 by 350 reports 500 by 330.
        EXPECT_EQ(window.sizes.back(), std::make_pair(int(SIZE_RESTORED), expected.size()));
    }
}

// Counts the platform's own word on a window's state, which comes some time
// after the request: until it has come, a later request can be undone by it.
class PlatformStates : public QObject {
public:
    // Needs the native window, which exists once the widget has been shown.
    explicit PlatformStates(QWindow& window) { window.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Spontaneous events come from the window system. Those Qt sends itself at the request are
        // left out, as they say nothing about the platform having answered.
        if (event->type() == QEvent::WindowStateChange && event->spontaneous())
            ++answered;
        // False lets the event go on to the window, which still has to handle it.
        return false;
    }
    int answered = 0;
};

TEST(TWindowClient, MinimizingLeavesTheChildAloneAndRestoringFitsItAgain)
{
    RecordingWindow window;
    auto* list = new TListBox(&window, 111);
    window.SetClient(list);
    window.resize(400, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QRect before = list->geometry();
    PlatformStates platform(*window.windowHandle());

    window.showMinimized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return platform.answered == 1; }));
    ASSERT_TRUE(window.isMinimized());
    EXPECT_EQ(list->geometry(), before);
    ASSERT_FALSE(window.sizes.empty());
    EXPECT_EQ(window.sizes.back().first, int(SIZE_MINIMIZED));

    window.showNormal();
    // The second answer, that to the restore, must be in before the resize below, or it could
    // still change the size just set.
    ASSERT_TRUE(QTest::qWaitFor([&] { return platform.answered == 2; }));
    ASSERT_FALSE(window.isMinimized());
    window.resize(450, 320);
    QCoreApplication::processEvents();
    EXPECT_EQ(list->size(), window.centralWidget()->size());
    EXPECT_EQ(list->width(), 450);
    EXPECT_EQ(window.sizes.back(), std::make_pair(int(SIZE_RESTORED), list->size()));
}

// Takes any local files, and writes down when it gets them.
class FileTakingWindow : public TWindow {
public:
    using TWindow::TWindow;
    std::vector<std::vector<std::string>> dropped;

protected:
    bool CanDropFiles(const std::vector<std::string>&) const override { return true; }
    void DropFiles(const std::vector<std::string>& paths) override { dropped.push_back(paths); }
};

// Plays a drag and its drop on the window and tells whether both were accepted. sendEvent delivers
// at once, so when this returns the drop is over, and whatever the window put off to the event
// loop has not yet run.
bool sendDrag(TWindow& window, const QMimeData& data)
{
    const Qt::DropActions actions = Qt::CopyAction | Qt::LinkAction;
    QDragEnterEvent enter(QPoint(5, 5), actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    QDropEvent drop(QPointF(5, 5), actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    return enter.isAccepted() && drop.isAccepted();
}

TEST(TWindowDrop, LocalFilesArriveAfterTheDropHasEnded)
{
    FileTakingWindow window;
    window.DragAcceptFiles(true);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile("/charts/a.RTE"), QUrl::fromLocalFile("/charts/b c.txt")});
    EXPECT_TRUE(sendDrag(window, data));
    EXPECT_TRUE(window.dropped.empty()) << "not inside the drop";
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.dropped.size() == 1; }));
    EXPECT_EQ(window.dropped[0], (std::vector<std::string>{"/charts/a.RTE", "/charts/b c.txt"}));

    // A name's bytes arrive as they are, also those that are no UTF-8.
    data.setUrls({QUrl(QStringLiteral("file:///charts/caf%E9%20%C3%BC.RTE"))});
    EXPECT_TRUE(sendDrag(window, data));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.dropped.size() == 2; }));
    // The escape %E9 becomes the single byte E9, which is not valid UTF-8 before a space, while
    // %20 becomes the space and %C3%BC the two bytes C3 BC. Going through a QString would have
    // replaced the lone byte and named a file that does not exist.
    EXPECT_EQ(window.dropped[1], (std::vector<std::string>{"/charts/caf\xE9 \xC3\xBC.RTE"}));

    // Files elsewhere are no files of ours, even beside local ones.
    data.setUrls({QUrl::fromLocalFile("/charts/a.RTE"), QUrl("https://example.org/b.RTE")});
    EXPECT_FALSE(sendDrag(window, data));
    // Gives a delivery that was wrongly put off the chance to arrive, so that the unchanged count
    // below means something.
    QCoreApplication::processEvents();
    EXPECT_EQ(window.dropped.size(), 2u);
}

TEST(TWindowExposure, AnActionWaitsForTheWindowOnTheScreenAndRunsOnce)
{
    RecordingWindow window;
    window.resize(400, 300);
    std::vector<bool> runs;  // whether the window was on the screen at each run
    // The window handle is null until the native window is made, hence the test before
    // isExposed().
    const auto note = [&] { runs.push_back(window.windowHandle() && window.windowHandle()->isExposed()); };
    window.WhenExposed(note);
    QCoreApplication::processEvents();
    EXPECT_TRUE(runs.empty()) << "not while the window is hidden";

    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !runs.empty(); }));
    EXPECT_EQ(runs, std::vector<bool>{true});

    // On a window already there, from the loop rather than inside the call.
    window.WhenExposed(note);
    // Still one run straight after the call, even though the window is exposed: the caller can
    // finish its own work before the action starts.
    EXPECT_EQ(runs.size(), 1u);
    ASSERT_TRUE(QTest::qWaitFor([&] { return runs.size() == 2; }));

    // Later exposures run nothing again.
    window.hide();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, (std::vector<bool>{true, true}));
}

TEST(TWindowDrop, AWindowTakesNoFilesUnlessItSaysSo)
{
    RecordingWindow window;
    window.DragAcceptFiles(true);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile("/charts/a.RTE")});
    // Two consents are needed. DragAcceptFiles has switched drops on, as acceptDrops() shows, but
    // the window must also agree to the files themselves, and this one does not.
    EXPECT_FALSE(sendDrag(window, data));
    EXPECT_TRUE(window.acceptDrops());
    window.DragAcceptFiles(false);
    EXPECT_FALSE(window.acceptDrops());
}

}  // namespace
}  // namespace kmf

namespace kmf {
namespace {

class NamedWindow : public TWindow {
public:
    const char* WindowClassName() const override { return "Named"; }
};

TEST(TWindowClass, TheWindowClassNameNamesTheWindowUnlessItHasAName)
{
    TWindow plain;
    plain.show();
    EXPECT_EQ(plain.objectName(), QStringLiteral("kmf::TWindow"));
    NamedWindow named;
    named.show();
    EXPECT_EQ(named.objectName(), QStringLiteral("Named"));
    NamedWindow given;
    // The name is set before show(), and showing must not overwrite it with the class name.
    given.setObjectName(QStringLiteral("given"));
    given.show();
    EXPECT_EQ(given.objectName(), QStringLiteral("given"));
}

}  // namespace
}  // namespace kmf
