// Undo and Redo: every change to the route is one step, which goes back and
// forth to the same route file bytes and the same selected line.
#include <fstream>

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QUndoStack>

#include "app/totals_bar.h"
#include "dialogs/route_dialog.h"
#include "framework/windows/modal_answers.h"
#include "persist/route_file.h"
#include "window_fixture.h"

namespace keelmark {
namespace {

using Lines = std::vector<std::string>;

// What a step must restore: the route as its file would hold it, and the selected line.
struct RouteState {
    // The encoded route file. The voyage is not passed to the encoder, so departure and start
    // position play no part in the comparison.
    std::string bytes;
    // Compared as well as the bytes, and printed when a check fails, since the bytes themselves
    // would be unreadable.
    Lines lines;
    // Is -1 when no line is selected.
    int selected;
    // Member by member, so a step that restores the route but leaves another line selected still
    // counts as a failure.
    bool operator==(const RouteState&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RouteState. PrintToString quotes each line and escapes its tabs and high bytes.
void PrintTo(const RouteState& state, std::ostream* out)
{
    *out << "selected " << state.selected << ", " << state.bytes.size() << " bytes:";
    for (const std::string& line : state.lines)
        *out << "\n  " << ::testing::PrintToString(line);
}

// Each test starts with a planned route of three waypoints that took three undo steps and has not
// been saved. Step numbers in the tests below count from there.
class UndoHistoryTest : public test::PlannedRouteTest {
protected:
    // Reads everything anew from the window, so two results can be compared across a step.
    RouteState state() const
    {
        return {encodeRouteFile(window->RouteDescription(), window->Route()), lines(), list().SelectedIndex()};
    }

    // An id without an action gives "(none)", which makes the comparison fail with readable text
    // instead of following a null pointer.
    std::string itemText(int id) const
    {
        QAction* action = window->MenuItemAction(id);
        return action ? action->text().toStdString() : "(none)";
    }

    // As the user reaches them: through the Edit menu's state, by the keys.
    void undo() { press(Qt::Key_Z, Qt::ControlModifier); }
    void redo() { press(Qt::Key_Y, Qt::ControlModifier); }

    // Adds or inserts one leg through Create Waypoint; any button but ID_ADD means Insert. The
    // dialog must be closed again before returning, because Undo and Redo are out of reach while
    // it is open and the callers undo next. A failed ASSERT here leaves only this helper, not the
    // test.
    void addLeg(int button, const test::Leg& leg)
    {
        TWaypointDialog* dialog = openCreateDialog();
        ASSERT_NE(dialog, nullptr);
        typeLeg(*dialog, leg);
        // The parameter named button hides the fixture's function of that name, hence the
        // qualified calls.
        QTest::mouseClick(button == ID_ADD ? RouteWindowTest::button(*dialog, ID_ADD)
                                           : RouteWindowTest::button(*dialog, ID_INSERT),
                          Qt::LeftButton);
        QTest::mouseClick(RouteWindowTest::button(*dialog, kmf::IDCANCEL), Qt::LeftButton);
        // Carries out deletions still pending after Cancel, so the dialog is gone before the
        // caller goes on.
        kmf::test::FlushDeletes();
    }

    // Edits the selected line. The start has no heading to type, so callers editing it pass an
    // empty one.
    void editLine(const char* name, const char* heading)
    {
        // Must be in place before the key press below: the modal dialog runs inside that press,
        // which does not return until the dialog has closed.
        const auto answering = kmf::test::WhenModal<TWaypointDialog>([=](TWaypointDialog& dialog) {
            type(dialog, ID_NAME, name);
            if (!dialog.FirstWaypoint())
                type(dialog, ID_HEADING, heading);
            QTest::mouseClick(button(dialog, kmf::IDOK), Qt::LeftButton);
        });
        press(Qt::Key_Return);
    }

    // Changes only the chart, which is part of the route's description and not of any waypoint, so
    // this step alters the file bytes without touching a leg.
    void editRoute(const char* chart)
    {
        const auto answering = kmf::test::WhenModal<TRouteDialog>([=](TRouteDialog& dialog) {
            type(dialog, ID_CHARTUSED, chart);
            QTest::mouseClick(button(dialog, kmf::IDOK), Qt::LeftButton);
        });
        window->Command(CM_ROUTE);
    }

    // Leaves the copied line selected. A caller that wants to paste elsewhere has to select that
    // place afterwards.
    void copy(int line)
    {
        list().SelectIndex(line);
        press(Qt::Key_Insert, Qt::ControlModifier);
    }

    void saveAs(const std::string& path)
    {
        // Lives only for this call, so the dialog counted below is the one this Save As opened.
        kmf::ScopedModalAnswers answers;
        answers.queueFileDialog(path);
        window->Command(CM_FILESAVEAS);
        ASSERT_EQ(answers.fileDialogs().size(), 1u);
    }

    test::TempFolder files;
};

// Runs every case on the same window. Each one ends undone, so the next starts from the planned
// route again, and its own step throws away the redo step left behind by the case before.
TEST_F(UndoHistoryTest, EveryKindOfStepGoesBackAndForthExactly)
{
    struct Case {
        const char* what;
        // Selected before the step; -1 clears the selection.
        int selectedBefore;
        std::function<void()> step;
        const char* stepName;
    } cases[] = {
        // clang-format off
        {"Add", 1, [this] { addLeg(ID_ADD, {"Quay", "180", "1", "2"}); }, "Add"},
        {"Add to nothing selected", -1, [this] { addLeg(ID_ADD, {"Quay", "180", "1", "2"}); }, "Add"},
        {"Insert before the start", 0, [this] { addLeg(ID_INSERT, {"Quay", "180", "1", "2"}); }, "Insert"},
        {"Insert in the middle", 2, [this] { addLeg(ID_INSERT, {"Quay", "180", "1.5", "2"}); }, "Insert"},
        {"Edit a leg", 1, [this] { editLine("Beacon", "33.3"); }, "Edit"},
        {"Edit the start", 0, [this] { editLine("Falmouth", ""); }, "Edit"},
        {"Delete the start", 0, [this] { press(Qt::Key_Delete); }, "Delete"},
        {"Delete in the middle", 1, [this] { press(Qt::Key_Delete); }, "Delete"},
        {"Delete the last", 2, [this] { press(Qt::Key_Delete); }, "Delete"},
        {"Cut", 1, [this] { press(Qt::Key_Delete, Qt::ShiftModifier); }, "Cut"},
        {"Paste before the start", 0,
         [this] {
             copy(2);
             list().SelectIndex(0);
             press(Qt::Key_Insert, Qt::ShiftModifier);
         },
         "Paste"},
        {"Paste At End", 1,
         [this] {
             copy(1);
             press(Qt::Key_End, Qt::ShiftModifier);
         },
         "Paste At End"},
        {"Route", 2, [this] { editRoute("BA 32"); }, "Route"},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Comes before the state is taken, because the selection is part of what undo must
        // restore.
        list().SelectIndex(c.selectedBefore);
        const RouteState before = state();
        // The index is compared, not the count, since undone steps stay in the stack. The first
        // case goes from index 3 to 4 and back to 3 with the count left at 4; the second case
        // replaces that fourth step, so the count stays 4 while the index again rises by one.
        const int depth = window->History().index();
        c.step();
        const RouteState after = state();
        // Stops here if nothing changed: the undo below would then take back a step of the
        // planning, and the later checks would mean nothing.
        ASSERT_NE(after.bytes, before.bytes) << "the step changed the route";
        EXPECT_EQ(window->History().index(), depth + 1) << "one step";
        // The step's name stands between the label and the tab before the key, as in "&Undo
        // Delete\tCtrl+Z".
        EXPECT_EQ(itemText(CM_EDITUNDO), std::string("&Undo ") + c.stepName + "\tCtrl+Z");
        // A new step drops whatever could be redone, so Redo carries no name.
        EXPECT_EQ(itemText(CM_EDITREDO), "&Redo\tCtrl+Y");

        undo();
        EXPECT_EQ(state(), before) << "undone";
        EXPECT_EQ(itemText(CM_EDITREDO), std::string("&Redo ") + c.stepName + "\tCtrl+Y");
        redo();
        EXPECT_EQ(state(), after) << "redone";
        // Shows that a redone step can be undone again, and resets the window for the next case.
        undo();
        EXPECT_EQ(state(), before) << "undone again";
    }
    // Back to the route as planned, which no file holds: still changed.
    EXPECT_TRUE(window->IsRouteChanged());
}

TEST_F(UndoHistoryTest, UndoBringsBackTheVeryWaypointAndRedoTakesItAgain)
{
    list().SelectIndex(1);
    // Kept only to compare addresses; it is not followed while the waypoint is out of the route.
    const TWaypoint* buoy = &window->Route().waypointAt(1);
    press(Qt::Key_Delete);
    ASSERT_EQ(window->Route().count(), 2u);
    undo();
    EXPECT_EQ(&window->Route().waypointAt(1), buoy) << "the step kept it; it made no copy";
    EXPECT_EQ(window->Route().waypointAt(1).name, "Buoy");
}

TEST_F(UndoHistoryTest, TheSavedStateIsWhereTheRouteIsUnchanged)
{
    const std::string path = files.file("route.RTE");
    saveAs(path);
    ASSERT_FALSE(window->IsRouteChanged());
    // Selected after saving and before the state is taken, so the delete and its undo start from
    // and return to this line.
    list().SelectIndex(1);
    const RouteState saved = state();

    press(Qt::Key_Delete);
    EXPECT_TRUE(window->IsRouteChanged());
    undo();
    EXPECT_FALSE(window->IsRouteChanged()) << "back to the file's route";
    EXPECT_EQ(state(), saved);
    {
        // So closing asks nothing.
        kmf::ScopedModalAnswers answers;
        EXPECT_TRUE(window->CloseWindow());
        EXPECT_TRUE(answers.messageBoxes().empty());
        // The test goes on with key presses, so the closed window has to be shown and active
        // again.
        ASSERT_TRUE(kmf::test::ShowActive(*window));
    }
    redo();
    EXPECT_TRUE(window->IsRouteChanged()) << "a step away from it";

    // Saved again, the new state is the clean one and the old one no longer is.
    kmf::ScopedModalAnswers answers;
    // The saved state was at index 3, with the delete as step 4. Saving now moves it to index 4,
    // so undoing to 3 counts as changed and redoing to 4 does not.
    window->Command(CM_FILESAVE);
    EXPECT_FALSE(window->IsRouteChanged());
    undo();
    EXPECT_TRUE(window->IsRouteChanged());
    redo();
    EXPECT_FALSE(window->IsRouteChanged());

    // Past the saved state and then off on another branch: no way back to saved.
    undo();
    // From index 3 a different delete replaces step 4, and the saved state goes with it. Undoing
    // to 3 gives the route as first saved, yet it must count as changed because the file now holds
    // the other one.
    list().SelectIndex(0);
    press(Qt::Key_Delete);
    EXPECT_TRUE(window->IsRouteChanged());
    undo();
    EXPECT_TRUE(window->IsRouteChanged());
}

TEST_F(UndoHistoryTest, NewOpenAndTheImportStartAFreshHistoryAndOptionsTakeNoStep)
{
    const std::string path = files.file("route.RTE");
    saveAs(path);
    list().SelectIndex(1);
    press(Qt::Key_Delete);
    ASSERT_TRUE(window->History().canUndo());
    // Taken after the delete, so the options below can be shown to add no step and to leave Delete
    // as the one to undo.
    const int steps = window->History().count();

    runOptions([](TOptionsDialog& dialog) {
        radio(dialog, ID_SPEEDKNOTS)->click();
        type(dialog, ID_VARIATION, "3");
        QTest::mouseClick(button(dialog, kmf::IDOK), Qt::LeftButton);
    });
    EXPECT_EQ(window->History().count(), steps) << "Options is not a change to the route";
    EXPECT_EQ(itemText(CM_EDITUNDO), "&Undo Delete\tCtrl+Z");

    {
        kmf::ScopedModalAnswers answers;
        answers.queueMessageBox(kmf::IDNO);  // do not save
        answers.queueFileDialog(path);
        window->Command(CM_FILEOPEN);
        // The delete left two waypoints in the window, so three can only come from the file.
        ASSERT_EQ(window->Route().count(), 3u);
    }
    EXPECT_EQ(window->History().count(), 0);
    EXPECT_FALSE(window->IsRouteChanged());
    EXPECT_FALSE(window->IsMenuItemEnabled(CM_EDITUNDO));
    EXPECT_EQ(itemText(CM_EDITUNDO), "&Undo\tCtrl+Z");

    // The import keeps the route as changed as it was, and no undo reaches "saved".
    const std::string data = files.file("legs.WPD");
    {
        // Binary mode keeps the line ends exactly as written on every platform.
        std::ofstream out(data, std::ios::binary);
        out << "0 0 0 x\n0 0 0  BA 32\n0 0 0  Falmouth\n0 0 0  Fowey\n0 0 0  Harbour\n90 12.5 6  Buoy\n";
    }
    list().SelectIndex(0);
    // Makes the route differ from its file before the import, so the mark that it is changed has
    // something to carry over while the history is emptied.
    press(Qt::Key_Delete);
    {
        kmf::ScopedModalAnswers answers;
        answers.queueMessageBox(kmf::IDNO);
        answers.queueFileDialog(data);
        window->Command(CM_IMPORT);
        ASSERT_EQ(window->Route().count(), 2u);
    }
    EXPECT_EQ(window->History().count(), 0);
    EXPECT_TRUE(window->IsRouteChanged());
    // One step and its undo lead back to index 0, which in a history begun by opening a file is
    // the saved state. After an import it must not be.
    list().SelectIndex(1);
    press(Qt::Key_Delete);
    undo();
    EXPECT_TRUE(window->IsRouteChanged());

    {
        kmf::ScopedModalAnswers answers;
        answers.queueMessageBox(kmf::IDNO);
        window->Command(CM_FILENEW);
    }
    EXPECT_EQ(window->History().count(), 0);
    EXPECT_FALSE(window->IsRouteChanged());
}

TEST_F(UndoHistoryTest, UndoAndRedoAreGrayedWithNothingToDoAndWhileCreating)
{
    // Position 1 is the Edit menu. An item can be reached only if both it and its menu are
    // enabled, so both are asked.
    const auto reachable = [&](int id) { return window->IsMenuPositionEnabled(1) && window->IsMenuItemEnabled(id); };
    // Planning the route took three steps; undo them all.
    EXPECT_TRUE(reachable(CM_EDITUNDO));
    EXPECT_FALSE(reachable(CM_EDITREDO));
    for (int i = 0; i < 3; ++i)
        undo();
    EXPECT_EQ(list().LineCount(), 0);
    EXPECT_FALSE(window->IsRouteChanged()) << "back to the empty route it started with";
    EXPECT_FALSE(reachable(CM_EDITUNDO));
    EXPECT_TRUE(reachable(CM_EDITREDO));
    undo();  // grayed: nothing happens
    EXPECT_EQ(window->History().index(), 0);
    redo();
    // Only the first of the three planning steps is back. With one step done and two undone, both
    // commands have work.
    EXPECT_EQ(lines(), Lines{"Starting at:\t\tHarbour"});
    EXPECT_TRUE(reachable(CM_EDITUNDO));
    EXPECT_TRUE(reachable(CM_EDITREDO));

    // While Create Waypoint is open both are out of reach, and their keys too.
    TWaypointDialog* dialog = openCreateDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(reachable(CM_EDITUNDO));
    EXPECT_FALSE(reachable(CM_EDITREDO));
    // The dialog took the activation when it opened. Giving it back to the main window makes sure
    // that the key is ignored because the dialog is open, not because the window was inactive.
    ASSERT_TRUE(makeActive(*window));
    QTest::keyClick(&list(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(list().LineCount(), 1) << "the key did nothing";
    QTest::mouseClick(button(*dialog, kmf::IDCANCEL), Qt::LeftButton);
    kmf::test::FlushDeletes();
    EXPECT_TRUE(reachable(CM_EDITUNDO));
}

// The rows depend on their order. From three waypoints, two undos by different keys leave 2 and
// then 1, and two redos by different keys bring back 2 and then 3.
TEST_F(UndoHistoryTest, EveryKeyOfUndoAndRedo)
{
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        // Waypoints in the route after this key.
        std::size_t count;
    } keys[] = {
        {Qt::Key_Z, Qt::ControlModifier, 2},
        {Qt::Key_Backspace, Qt::AltModifier, 1},
        {Qt::Key_Y, Qt::ControlModifier, 2},
        {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, 3},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(QKeySequence(k.key | k.modifiers).toString().toStdString());
        press(k.key, k.modifiers);
        EXPECT_EQ(window->Route().count(), k.count);
    }
}

TEST_F(UndoHistoryTest, TheEditMenuStartsWithUndoAndRedo)
{
    QAction* edit = window->MenuPositionAction(1);
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(edit->menu(), nullptr);
    const QList<QAction*> items = edit->menu()->actions();
    // Guards the indexing below, which reaches items[3].
    ASSERT_GE(items.size(), 4);
    // Compares the actions themselves, so the menu must hold the same ones the command ids lead
    // to, not others with equal text.
    EXPECT_EQ(items[0], window->MenuItemAction(CM_EDITUNDO));
    EXPECT_EQ(items[1], window->MenuItemAction(CM_EDITREDO));
    EXPECT_TRUE(items[2]->isSeparator());
    EXPECT_EQ(items[3], window->MenuItemAction(CM_CREATEWAYPOINT));
}

// As a user finds it: a leg deleted by mistake, and Ctrl+Z brings it back.
TEST_F(UndoHistoryTest, CtrlZAfterDeleteBringsTheLegBack)
{
    const Lines planned = lines();
    const TTotalsBar* totals = window->findChild<TTotalsBar*>();
    ASSERT_NE(totals, nullptr);
    const QString plannedTotals = totals->Text();
    list().SelectIndex(1);
    press(Qt::Key_Down);
    ASSERT_EQ(list().SelectedIndex(), 2);
    press(Qt::Key_Up);
    press(Qt::Key_Delete);
    EXPECT_EQ(lines(), (Lines{planned[0], planned[2]}));
    // Without this, the last check would also pass if the totals never changed at all.
    EXPECT_NE(totals->Text(), plannedTotals);
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(lines(), planned);
    EXPECT_EQ(list().SelectedIndex(), 1);
    EXPECT_EQ(totals->Text(), plannedTotals) << "the totals follow the step";
}

}  // namespace
}  // namespace keelmark
