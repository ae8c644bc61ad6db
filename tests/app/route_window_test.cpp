/*
 * Drives the route window and its Create Waypoint dialog with real key presses and clicks, then
 * compares the list's lines, the selection, the route and the enabled menus. Create Waypoint stays
 * open beside the main window, so many tests switch between the two, and what is selected in the
 * list decides where Insert puts a leg. After the dialog is closed, pending deletes are flushed
 * before the tests go on. The last two tests open the window at its own size, since they check how
 * many lines fit and which of them stay in view.
 */
#include <QFontMetrics>
#include <QKeyEvent>
#include <QScrollBar>
#include <QMenu>

#include "framework/system/help_viewer.h"
#include "framework/windows/modal_answers.h"
#include "window_fixture.h"

namespace keelmark {
namespace {

using Lines = std::vector<std::string>;
using test::RouteWindowTest;

using test::kBuoyLeg;
using test::kDockLeg;
using test::kHarbourStart;

// The expected vectors below need exactly this many entries, because comparing vectors compares
// their lengths too.
constexpr int kMenuPositions = 5;

// Gathers the state of each menu bar position from left to right, so that one comparison covers
// the whole bar.
std::vector<bool> positionsEnabled(const TRouteWindow& window)
{
    std::vector<bool> enabled;
    for (int p = 0; p < kMenuPositions; ++p)
        enabled.push_back(window.IsMenuPositionEnabled(p));
    return enabled;
}

const std::vector<bool> kAllPositions = {true, true, true, true, true};
// Position 0 is the File menu. It is grayed with positions 1 and 3 while Create Waypoint is open,
// and positions 2 and 4 stay available.
const std::vector<bool> kWhileCreating = {false, false, true, false, true};

TEST_F(RouteWindowTest, StartsEmptyAndUnnamed)
{
    EXPECT_EQ(window->Caption(), "Keelmark - (Unnamed)");
    EXPECT_EQ(window->objectName(), "Keelmark");
    EXPECT_FALSE(window->windowIcon().isNull());
    EXPECT_EQ(list().LineCount(), 0);
    // An index of -1 stands for no selection, here because the list has no lines.
    EXPECT_EQ(list().SelectedIndex(), -1);
    EXPECT_EQ(list().SelectedCount(), 0);
    EXPECT_FALSE(window->IsRouteChanged());
    EXPECT_TRUE(window->IsUnnamed());
    EXPECT_EQ(positionsEnabled(*window), kAllPositions);
    EXPECT_EQ(QApplication::focusWidget(), &list()) << "the list takes the window's focus";
}

TEST_F(RouteWindowTest, CreateWaypointAddsTypedLegs)
{
    TWaypointDialog* dialog = openCreateDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Create Waypoint");
    EXPECT_EQ(dialog->ControlText(ID_HEADINGLABEL, 20), "Magnetic");
    EXPECT_EQ(dialog->ControlText(ID_DISTANCELABEL, 20), "mi");
    EXPECT_EQ(dialog->ControlText(ID_SPEEDLABEL, 20), "mph");
    EXPECT_EQ(edit(*dialog, ID_NAME)->text(), "");
    EXPECT_EQ(edit(*dialog, ID_HEADING)->text(), "0");
    EXPECT_EQ(positionsEnabled(*window), kWhileCreating);

    // The first waypoint of an empty route is its starting point.
    typeLeg(*dialog, {"Harbour", "12", "3", "4"});
    // Return in a number field does the work of the Add button, so a leg can be entered without
    // the mouse.
    QTest::keyClick(edit(*dialog, ID_SPEED), Qt::Key_Return);
    // The typed heading, distance and speed leave no trace in the line, since a starting point is
    // shown by its name alone.
    EXPECT_EQ(lines(), Lines{kHarbourStart});
    EXPECT_EQ(list().SelectedIndex(), 0);
    EXPECT_EQ(edit(*dialog, ID_NAME)->text(), "");
    EXPECT_EQ(edit(*dialog, ID_DISTANCE)->text(), "0");
    // After an add the fields go back to their defaults and the focus to the name, ready for the
    // next leg.
    EXPECT_EQ(dialog->focusWidget(), edit(*dialog, ID_NAME));
    EXPECT_TRUE(window->IsRouteChanged());

    typeLeg(*dialog, {"Buoy", "90", "10", "5"});
    QTest::mouseClick(button(*dialog, ID_ADD), Qt::LeftButton);
    EXPECT_EQ(lines(), (Lines{kHarbourStart, kBuoyLeg}));
    EXPECT_EQ(list().SelectedIndex(), 1);
    EXPECT_EQ(dialog->focusWidget(), edit(*dialog, ID_NAME));

    // Add always appends, whatever is selected.
    list().SelectIndex(0);
    typeLeg(*dialog, {"Odd", "45", "2", "0"});
    QTest::mouseClick(button(*dialog, ID_ADD), Qt::LeftButton);
    // Lines are held as single bytes, where \xB0 is the degree sign. Heading 45 is padded to three
    // digits, distance 2 becomes " 2.0" and speed 0 becomes " 0", with tabs between the columns.
    EXPECT_EQ(lines().back(), "045\xB0M\t 2.0 mi\t 0 mph\tOdd");
    EXPECT_EQ(list().SelectedIndex(), 2);
}

TEST_F(RouteWindowTest, NamesKeepToTheCodePageOfRouteFiles)
{
    TWaypointDialog* dialog = openCreateDialog();
    ASSERT_NE(dialog, nullptr);
    QLineEdit* name = edit(*dialog, ID_NAME);
    // A character the code page lacks cannot be typed; one it has is stored as its byte.
    for (QChar c : QString::fromUtf8("Cap Fr\u00e9hel \u0141eba \u2020")) {
        // As a keyboard layout sends it: the key carries the character's text.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(name, &press);
    }
    EXPECT_EQ(name->text(), QString::fromUtf8("Cap Fr\u00e9hel eba \u2020"));
    QTest::keyClick(name, Qt::Key_Return);
    // The name is stored with one byte for each character: é becomes \xE9 and the dagger \x86. The
    // Polish letter was refused while typing, so just "eba" remains of that word.
    EXPECT_EQ(window->Route().waypointAt(0).name, "Cap Fr\xE9hel eba \x86");

    // The name field holds at most 65 characters, the number fields 5.
    QTest::keyClicks(name, QString(70, 'n'));
    QTest::keyClicks(edit(*dialog, ID_HEADING), "1234567");
    EXPECT_EQ(name->text().size(), 65);
    // The reset after the add left "0" in the field. It takes four more of the seven digits, 1 to
    // 4, and refuses the rest.
    EXPECT_EQ(edit(*dialog, ID_HEADING)->text(), "01234") << "after the 0 already there";
}

TEST_F(RouteWindowTest, InsertPutsTheLegBeforeTheSelectedLine)
{
    planRoute({{"Harbour", "0", "0", "0"}, {"Buoy", "90", "10", "5"}});
    TWaypointDialog* dialog = openCreateDialog();
    ASSERT_NE(dialog, nullptr);

    // Before the start: the new waypoint starts the route, the old start becomes a leg.
    list().SelectIndex(0);
    typeLeg(*dialog, {"Quay", "180", "1", "2"});
    QTest::mouseClick(button(*dialog, ID_INSERT), Qt::LeftButton);
    // Harbour was planned with zeros, so as a leg it shows empty columns before its name.
    EXPECT_EQ(lines(), (Lines{"Starting at:\t\tQuay", "\t\t\tHarbour", kBuoyLeg}));
    EXPECT_EQ(list().SelectedIndex(), 1) << "the selected line stays selected, one further down";
    EXPECT_EQ(window->Route().waypointAt(0).name, "Quay");

    // In the middle.
    typeLeg(*dialog, {"Mark", "270", "2", "3"});
    // The selection is still on Harbour at index 1. Mark therefore goes in at 1, and Harbour moves
    // to 2 with the selection.
    QTest::mouseClick(button(*dialog, ID_INSERT), Qt::LeftButton);
    EXPECT_EQ(lines()[1], "270\xB0M\t 2.0 mi\t 3 mph\tMark");
    EXPECT_EQ(lines()[2], "\t\t\tHarbour");
    EXPECT_EQ(list().SelectedIndex(), 2);

    // With nothing selected Insert appends.
    list().SelectIndex(-1);
    typeLeg(*dialog, {"Dock", "45", "6", "4"});
    QTest::mouseClick(button(*dialog, ID_INSERT), Qt::LeftButton);
    EXPECT_EQ(lines().back(), kDockLeg);
    // The route is now Quay, Mark, Harbour, Buoy, Dock, so the appended leg is at index 4 and has
    // become the selected line.
    EXPECT_EQ(list().SelectedIndex(), 4);
}

TEST_F(RouteWindowTest, EveryWayOutOfCreateWaypointEnablesTheMenus)
{
    const struct {
        const char* name;
        // The lambdas capture nothing, which lets them convert to plain function pointers.
        void (*leave)(TWaypointDialog&);
    } ways[] = {
        {"Done", [](TWaypointDialog& d) { QTest::mouseClick(button(d, kmf::IDCANCEL), Qt::LeftButton); }},
        {"Escape", [](TWaypointDialog& d) { QTest::keyClick(edit(d, ID_NAME), Qt::Key_Escape); }},
        {"close box", [](TWaypointDialog& d) { d.close(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        TWaypointDialog* dialog = openCreateDialog();
        ASSERT_NE(dialog, nullptr);
        // Checked again in each round, so a dialog reopened after any of the exits must gray the
        // menus as the first one did.
        EXPECT_EQ(positionsEnabled(*window), kWhileCreating);
        way.leave(*dialog);
        // A closed dialog may still be waiting for its deletion, so this has to run before the
        // lookup that expects none.
        kmf::test::FlushDeletes();
        EXPECT_EQ(createDialog(), nullptr);
        EXPECT_EQ(positionsEnabled(*window), kAllPositions);
    }
}

TEST_F(RouteWindowTest, KeysOfGrayedMenusDoNothingWhileCreating)
{
    planRoute({{"Harbour", "0", "0", "0"}, {"Buoy", "90", "10", "5"}});
    ASSERT_NE(openCreateDialog(), nullptr);

    // The user goes back to the main window and presses the keys there.
    press(Qt::Key_Insert);
    press(Qt::Key_Delete);
    // Insert would have opened a second dialog and Delete would have removed a line. One dialog
    // and two lines show that both keys were refused.
    EXPECT_EQ(window->findChildren<TWaypointDialog*>().size(), 1u) << "one Create dialog only";
    EXPECT_EQ(list().LineCount(), 2);

    // Help stays available.
    press(Qt::Key_F1);
    ASSERT_NE(kmf::HelpViewer::Window(), nullptr);
    EXPECT_TRUE(kmf::HelpViewer::CurrentPage().toString().endsWith("index.html"));
    // The help viewer is reached through static calls and does not belong to the fixture's window,
    // so the test shuts it down itself.
    kmf::HelpViewer::Quit(resources::kHelpFile);
}

TEST_F(RouteWindowTest, DeleteKeepsTheLinesInStep)
{
    const struct {
        const char* name;
        int index;
        Lines expected;
        // The selection keeps its index when a line follows the deleted one. Deleting index 2 of
        // three leaves no line there, so the selection moves to 1, the new last line.
        int selected;
    } cases[] = {
        {"start", 0, {"Starting at:\t\tBuoy", kDockLeg}, 0},
        {"middle", 1, {kHarbourStart, kDockLeg}, 1},
        {"end", 2, {kHarbourStart, kBuoyLeg}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh window. The old one is torn down first, which also keeps the
        // calls paired with the framework's own SetUp before the test and TearDown after it.
        TearDown();
        SetUp();
        planRoute({{"Harbour", "0", "0", "0"}, {"Buoy", "90", "10", "5"}, {"Dock", "45", "6", "4"}});
        list().SelectIndex(c.index);
        press(Qt::Key_Delete);
        EXPECT_EQ(lines(), c.expected);
        EXPECT_EQ(list().SelectedIndex(), c.selected);
        EXPECT_EQ(window->Route().count(), 2u);
    }

    // The only waypoint: nothing left, nothing selected.
    TearDown();
    SetUp();
    planRoute({{"Harbour", "0", "0", "0"}});
    list().SelectIndex(0);
    press(Qt::Key_Delete);
    EXPECT_EQ(list().LineCount(), 0);
    EXPECT_EQ(list().SelectedIndex(), -1);
    EXPECT_EQ(window->Route().count(), 0u);
    press(Qt::Key_Delete);  // nothing selected: nothing happens
    EXPECT_EQ(window->Route().count(), 0u);
}

}  // namespace
}  // namespace keelmark

namespace keelmark {
namespace {

TEST_F(RouteWindowTest, AFullRouteSaysSoAndKeepsTheTypedLeg)
{
    // The route is filled by import, as typing 65,535 legs would take far too long. It also leaves
    // the route unchanged, which the later IsRouteChanged checks depend on.
    test::importRoute(*window, std::vector<TWaypoint>(TWaypointArray::kMaxWaypoints, {90.0f, 1.0f, 1.0f, "Leg"}));
    const TWaypointArray& route = window->Route();
    TWaypointDialog* dialog = openCreateDialog();
    ASSERT_NE(dialog, nullptr);
    kmf::ScopedModalAnswers answers;
    // Counts the messages expected so far over both loops, so a refusal that shows no box or two
    // boxes fails at once.
    std::size_t boxes = 0;
    for (int button : {int(ID_ADD), int(ID_INSERT)}) {
        SCOPED_TRACE(button);
        list().SelectIndex(1);
        typeLeg(*dialog, {"One too many", "45", "2", "3"});
        // The loop variable hides the fixture's button method, hence the explicit this.
        QTest::mouseClick(this->button(*dialog, button), Qt::LeftButton);
        ASSERT_EQ(answers.messageBoxes().size(), ++boxes);
        const kmf::ShownMessageBox box = answers.messageBoxes().back();
        EXPECT_EQ(box.text, "The route is full: it holds 65,535 waypoints.");
        EXPECT_EQ(box.caption, "Input Error");
        EXPECT_EQ(box.style, unsigned(kmf::MB_ICONEXCLAMATION | kmf::MB_OK));
        // The message belongs to the dialog that was refused. For the pastes below it belongs to
        // the main window.
        EXPECT_EQ(box.owner, dialog);
        EXPECT_EQ(edit(*dialog, ID_NAME)->text(), "One too many") << "what was typed stays";
        EXPECT_EQ(edit(*dialog, ID_HEADING)->text(), "45");
        EXPECT_EQ(edit(*dialog, ID_DISTANCE)->text(), "2");
        EXPECT_EQ(edit(*dialog, ID_SPEED)->text(), "3");
        EXPECT_EQ(route.count(), TWaypointArray::kMaxWaypoints);
        EXPECT_EQ(list().LineCount(), static_cast<int>(TWaypointArray::kMaxWaypoints));
        // A refused leg is no change, so it must not lead to a question about saving later on.
        EXPECT_FALSE(window->IsRouteChanged());
    }
    QTest::mouseClick(button(*dialog, kmf::IDCANCEL), Qt::LeftButton);
    kmf::test::FlushDeletes();

    // A paste into the full route says the same, whatever the clipboard holds.
    for (int command : {int(CM_PASTEATEND), int(CM_EDITPASTE)}) {
        SCOPED_TRACE(command);
        list().SelectIndex(1);
        window->Command(command);
        ASSERT_EQ(answers.messageBoxes().size(), ++boxes);
        EXPECT_EQ(answers.messageBoxes().back().text, "The route is full: it holds 65,535 waypoints.");
        EXPECT_EQ(answers.messageBoxes().back().owner, window.get());
        EXPECT_EQ(route.count(), TWaypointArray::kMaxWaypoints);
        EXPECT_FALSE(window->IsRouteChanged());
    }
}

}  // namespace
}  // namespace keelmark

namespace keelmark {
namespace {

// The window as the application opens it, at its own size.
class FirstWindowTest : public RouteWindowTest {
protected:
    // Replaces the base SetUp without calling it and sets no size, so the window keeps the one it
    // chooses itself. The accelerators are set because the tests press keys.
    void SetUp() override
    {
        window = std::make_unique<TRouteWindow>(nullptr, TRouteWindow::kProductName, settingsFile);
        window->SetAccelerators(resources::accelerators());
        ASSERT_TRUE(kmf::test::ShowActive(*window));
    }
};

TEST_F(FirstWindowTest, OpensShowingWholeLinesAndAboutTwentyOfThem)
{
    const int rowHeight = QFontMetrics(list().font()).height();
    EXPECT_GE(list().viewport()->width(), TWaypointList::kExtentInCharacters * list().CellWidth());
    EXPECT_GE(list().viewport()->height(), TWaypointList::kLinesShownAtStart * rowHeight);
    // The height may exceed the promised lines by up to two rows, which leaves room for frames and
    // rounding but still catches a window that opens far too tall.
    EXPECT_LE(list().viewport()->height(), (TWaypointList::kLinesShownAtStart + 2) * rowHeight);

    // The longest line fits: no scroll bar across, even once the list scrolls down.
    std::vector<TWaypoint> route(41, {359.0f, 9999.0f, 99.0f, std::string(65, 'N')});
    route.front() = {0.0f, 0.0f, 0.0f, std::string(65, 'S')};
    test::importRoute(*window, route);
    QApplication::processEvents();
    EXPECT_EQ(list().LineText(1).size(), 84u);
    EXPECT_FALSE(list().horizontalScrollBar()->isVisible());
    EXPECT_TRUE(list().verticalScrollBar()->isVisible());
}

TEST_F(FirstWindowTest, TheLineJustAddedOrEditedStaysInView)
{
    TWaypointDialog* dialog = openCreateDialog();
    ASSERT_NE(dialog, nullptr);
    // Thirty lines are more than the window shows at first, so the later adds pass just if the
    // list scrolls to the new line.
    for (int i = 0; i < 30; ++i) {
        SCOPED_TRACE(i);
        typeLeg(*dialog, {"Leg", "90", "1", "5"});
        QTest::mouseClick(button(*dialog, ID_ADD), Qt::LeftButton);
        QApplication::processEvents();
        // visualRect gives viewport coordinates, so a line that is partly cut off at an edge fails
        // the containment check too.
        const QRect line = list().visualRect(list().model()->index(list().SelectedIndex(), 0));
        EXPECT_TRUE(list().viewport()->rect().contains(line));
    }
    QTest::mouseClick(button(*dialog, kmf::IDCANCEL), Qt::LeftButton);
    kmf::test::FlushDeletes();

    list().SelectIndex(0);
    // Moves the selected first line out of view, so that the edit has to bring it back.
    list().scrollToBottom();
    // This has to be in place before Return is pressed, because the edit dialog is modal and the
    // key press does not come back until it closes.
    const auto answering = kmf::test::WhenModal<TWaypointDialog>(
        [&](TWaypointDialog& edit) { QTest::mouseClick(button(edit, kmf::IDOK), Qt::LeftButton); });
    press(Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(list().SelectedIndex(), 0);
    const QRect line = list().visualRect(list().model()->index(0, 0));
    EXPECT_TRUE(list().viewport()->rect().contains(line));
}

}  // namespace
}  // namespace keelmark
