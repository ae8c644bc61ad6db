/*
 * Checks the desktop's usual shortcut keys and the older ones against the menus: a key must act
 * exactly when its menu item is available. The first fixture swaps in a window that notes these
 * commands instead of running them, so Exit, Print and the file dialogs can be tried in each
 * state. A test then compares each key press with the state its item would have in an opened menu.
 * The second fixture uses the ordinary window and follows the same keys through to their results
 * in the list, the file and the window.
 */
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

#include "framework/windows/modal_answers.h"
#include "window_fixture.h"

namespace keelmark {
namespace {

using Lines = std::vector<std::string>;

// Pairs a key combination with the command it should send. Each command has to be held by a menu,
// since the tests compare the key with its menu item.
struct Key {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int command;
};

// The desktop's usual keys, each with the command of its menu item.
const Key kSecondKeys[] = {
    {"Ctrl+N", Qt::Key_N, Qt::ControlModifier, CM_FILENEW},
    {"Ctrl+O", Qt::Key_O, Qt::ControlModifier, CM_FILEOPEN},
    {"Ctrl+S", Qt::Key_S, Qt::ControlModifier, CM_FILESAVE},
    {"Ctrl+Shift+S", Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, CM_FILESAVEAS},
    {"Ctrl+P", Qt::Key_P, Qt::ControlModifier, CM_PRINT},
    {"Ctrl+Q", Qt::Key_Q, Qt::ControlModifier, CM_EXIT},
    {"Ctrl+C", Qt::Key_C, Qt::ControlModifier, CM_EDITCOPY},
    {"Ctrl+X", Qt::Key_X, Qt::ControlModifier, CM_EDITCUT},
    {"Ctrl+V", Qt::Key_V, Qt::ControlModifier, CM_EDITPASTE},
};
// The keys of old that share a command with one of them, and the import.
const Key kOriginalKeys[] = {
    {"Ctrl+Ins", Qt::Key_Insert, Qt::ControlModifier, CM_EDITCOPY},
    {"Shift+Del", Qt::Key_Delete, Qt::ShiftModifier, CM_EDITCUT},
    {"Shift+Ins", Qt::Key_Insert, Qt::ShiftModifier, CM_EDITPASTE},
    {"Ctrl+Shift+O", Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier, CM_IMPORT},
};

// Takes the commands of these keys down instead of carrying them out, so
// that each key can be tried in every state without a dialog or an exit.
class KeyRecordingWindow : public TRouteWindow {
public:
    using TRouteWindow::TRouteWindow;

    // A command found in either table is noted and goes no further. Others reach the base class,
    // so setting up the route and opening Create Waypoint still work. The tables thus decide which
    // commands have no effect in this window.
    void Command(int id, int notifyCode = 0) override
    {
        const auto isKeyed = [id](const Key& key) { return key.command == id; };
        if (std::any_of(std::begin(kSecondKeys), std::end(kSecondKeys), isKeyed)
            || std::any_of(std::begin(kOriginalKeys), std::end(kOriginalKeys), isKeyed)) {
            received.push_back(id);
            return;
        }
        TRouteWindow::Command(id, notifyCode);
    }

    // Keeps repeats and order, so that a key delivered twice can be told from one delivered once.
    std::vector<int> received;
};

class SecondKeysTest : public test::RouteWindowTest {
protected:
    void SetUp() override
    {
        // The clipboard is shared with other tests, and whether Paste is available depends on it,
        // so each test starts with it empty.
        QGuiApplication::clipboard()->clear();
        auto recording = std::make_unique<KeyRecordingWindow>(nullptr, TRouteWindow::kProductName, settingsFile);
        // The raw pointer is taken before ownership moves to window. It stays valid as long as
        // window holds this object.
        recorder = recording.get();
        window = std::move(recording);
        window->SetAccelerators(resources::accelerators());
        window->resize(640, 400);
        ASSERT_TRUE(kmf::test::ShowActive(*window));
        planRoute({{"Harbour", "0", "0", "0"}, {"Buoy", "90", "10", "5"}});
    }

    void TearDown() override
    {
        RouteWindowTest::TearDown();
        QGuiApplication::clipboard()->clear();
    }

    // Whether the key's command reached the window.
    bool acts(const Key& key)
    {
        // Forgets earlier presses, so that the comparison below sees this key alone.
        recorder->received.clear();
        press(key.key, key.modifiers);
        // True for exactly one delivery of the right command. No delivery, a double one or another
        // command all give false.
        return recorder->received == std::vector<int>{key.command};
    }

    // The item's state as the user would find it on opening its menu.
    bool itemEnabled(int command)
    {
        // Looks for the menu that holds the command, because an item is out of reach when its
        // whole menu is grayed, even if the item itself is enabled.
        for (QAction* position : window->menuBar()->actions())
            if (QMenu* popup = position->menu(); popup && TRouteWindow::PopupHolds(*popup, command)) {
                // Emitting the signal lets the window update its items as it would for the user,
                // without opening a popup on the screen.
                emit popup->aboutToShow();
                return position->isEnabled() && window->IsMenuItemEnabled(command);
            }
        // A command without a menu is reported as a failure; a bare false would pass for a grayed
        // item.
        ADD_FAILURE() << "no menu holds command " << command;
        return false;
    }

    void copyWaypoint()
    {
        list().SelectIndex(1);
        // The qualified name bypasses the override. A plain Command call would just be noted and
        // leave the clipboard empty.
        window->TRouteWindow::Command(CM_EDITCOPY);
    }

    // Points to the same object as window and does not own it.
    KeyRecordingWindow* recorder = nullptr;
    kmf::ScopedModalAnswers answers;
};

TEST_F(SecondKeysTest, EachKeyActsExactlyWhenItsMenuItemIsAvailable)
{
    // The states build on one another: the second still has the clipboard of the first. Create
    // Waypoint comes last because nothing here closes it again.
    const struct {
        const char* name;
        std::function<void()> enter;
    } states[] = {
        {"a line selected and a waypoint on the clipboard", [&] { copyWaypoint(); }},
        {"no line selected", [&] { list().SelectIndex(-1); }},
        {"a line selected, nothing on the clipboard",
         [&] {
             QGuiApplication::clipboard()->clear();
             list().SelectIndex(0);
         }},
        {"Create Waypoint open",
         [&] {
             copyWaypoint();
             // A failed ASSERT leaves this lambda alone, not the test around it.
             ASSERT_NE(openCreateDialog(), nullptr);
         }},
    };
    // Guards against both sides being wrong together: if no item were ever grayed and each key
    // acted, the comparisons would pass, but the count would not.
    int refused = 0;
    for (const auto& state : states) {
        SCOPED_TRACE(state.name);
        state.enter();
        for (const Key& key : kSecondKeys) {
            SCOPED_TRACE(key.name);
            // Availability is read before the key is pressed, so the press cannot influence the
            // answer it is compared with.
            const bool available = itemEnabled(key.command);
            EXPECT_EQ(acts(key), available);
            refused += available ? 0 : 1;
        }
        for (const Key& key : kOriginalKeys) {
            SCOPED_TRACE(key.name);
            EXPECT_EQ(acts(key), itemEnabled(key.command));
        }
    }
    // Copy, cut and paste without a line; paste with no waypoint; all nine while creating.
    EXPECT_EQ(refused, 3 + 1 + 9);
}

TEST_F(SecondKeysTest, TheMenusStillShowTheKeysOfOld)
{
    // Text after the tab is the key shown beside the item. New, Open and the other file items show
    // none, while the three edit items show their older keys and not Ctrl+X, Ctrl+C or Ctrl+V.
    const struct {
        int command;
        const char* text;
    } items[] = {
        // clang-format off
        {CM_FILENEW, "&New"},           {CM_FILEOPEN, "&Open..."},        {CM_FILESAVE, "&Save"},
        {CM_FILESAVEAS, "Save &As..."}, {CM_PRINT, "&Print"},             {CM_EXIT, "E&xit"},
        {CM_EDITCUT, "Cu&t\tShift+Del"}, {CM_EDITCOPY, "&Copy\tCtrl+Ins"}, {CM_EDITPASTE, "&Paste\tShift+Ins"},
        // clang-format on
    };
    for (const auto& item : items) {
        SCOPED_TRACE(item.text);
        ASSERT_NE(window->MenuItemAction(item.command), nullptr);
        EXPECT_EQ(window->MenuItemAction(item.command)->text().toStdString(), item.text);
    }
}

// The keys as the user presses them on the real window, each doing its item's work.
class SecondKeysAtWorkTest : public test::PlannedRouteTest {
protected:
    kmf::ScopedModalAnswers answers;
    test::TempFolder folder;
};

TEST_F(SecondKeysAtWorkTest, CutCopyPasteSaveAndQuit)
{
    list().SelectIndex(2);
    press(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(list().LineCount(), 2);
    list().SelectIndex(1);
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(list().LineText(1), test::kDockLeg) << "pasted before the selected line";
    list().SelectIndex(0);
    press(Qt::Key_C, Qt::ControlModifier);
    press(Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(list().LineCount(), 4);
    EXPECT_TRUE(list().LineText(3).ends_with("Harbour")) << list().LineText(3);

    const std::string path = folder.file("keys.RTE");
    answers.queueFileDialog(path);
    press(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(answers.fileDialogs().size(), 1u);
    EXPECT_EQ(answers.fileDialogs().back().caption, "File Save As") << "an unnamed route is named first";
    EXPECT_EQ(window->CurrentFileName(), path);
    // The route must be saved at this point, or Ctrl+Q would have unsaved changes to deal with
    // before closing.
    EXPECT_FALSE(window->IsRouteChanged());

    press(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(window->isVisible()) << "Ctrl+Q closes as Exit does";
}

TEST_F(SecondKeysAtWorkTest, ImportHasAMenuItemAfterOpenGrayedExactlyWhenItsKeyIsRefused)
{
    QAction* import = window->MenuItemAction(CM_IMPORT);
    ASSERT_NE(import, nullptr);
    EXPECT_EQ(import->text().toStdString(), "&Import Waypoints...\tCtrl+Shift+O");
    const QList<QAction*> items = window->MenuPositionAction(0)->menu()->actions();
    // The position in the File menu is part of the check: Import comes directly after Open.
    EXPECT_EQ(items.indexOf(import), items.indexOf(window->MenuItemAction(CM_FILEOPEN)) + 1);

    const std::string data = folder.file("passage.WPD");
    // The first four lines do not become waypoints, so the file yields a single one, Start.
    test::writeWholeFile(data, "0 0 0\n0 0 0  BA 32\n0 0 0  Falmouth\n0 0 0  Fowey\n0 0 0  Start\n");
    // The planned route has more than one line, so a count of one shows that the import replaced
    // it.
    const auto imported = [&] { return list().LineCount() == 1; };

    ASSERT_NE(openCreateDialog(), nullptr);
    EXPECT_FALSE(window->IsMenuPositionEnabled(0)) << "grayed with the File menu";
    // This answer stays unused while the key is refused. The import triggered further down takes
    // it, which is why no second file is queued there.
    answers.queueFileDialog(data);
    press(Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(answers.fileDialogs().empty()) << "the key is refused while Create Waypoint is open";
    EXPECT_FALSE(imported());
    createDialog()->close();
    // The closed dialog has to be gone before the menu item is tried.
    kmf::test::FlushDeletes();

    // The route has changed: the item asks first, as the key does.
    answers.queueMessageBox(kmf::IDNO);
    import->trigger();
    ASSERT_EQ(answers.messageBoxes().size(), 1u);
    EXPECT_EQ(answers.messageBoxes()[0].text, "Do you want to save?");
    // The list of file dialogs was empty after the refused key, so this single entry belongs to
    // the menu item.
    ASSERT_EQ(answers.fileDialogs().size(), 1u);
    EXPECT_EQ(answers.fileDialogs()[0].initialFile, "*.WPD");
    EXPECT_TRUE(imported());
}

}  // namespace
}  // namespace keelmark
