/*
 * Sends key presses and mouse clicks to a route window and checks the listed lines, the selection
 * and the changed flag that result. Editing opens a modal dialog that runs inside the very key
 * press or double click that asked for it, so the answer is set up first and a flag tells
 * afterwards whether it ran. Create Waypoint instead stays open beside the list, and its test
 * talks to both in turn. The last test reads the unit labels of a waypoint dialog under a plain
 * window.
 */
#include "framework/windows/modal_answers.h"
#include "window_fixture.h"

namespace keelmark {
namespace {

using Lines = std::vector<std::string>;
using test::RouteWindowTest;

using test::kBuoyLeg;
using test::kDockLeg;
using test::kHarbourStart;

// A route that is on screen but unchanged, as an opened file will be: built
// without the Create Waypoint dialog, which would mark it changed.
class UnchangedRouteTest : public RouteWindowTest {
protected:
    void SetUp() override
    {
        // The base class goes first because importRoute works on window. The assertion at the end
        // is fatal, and GoogleTest skips the test body after a fatal failure in SetUp, so no test
        // here starts from a route already marked changed.
        RouteWindowTest::SetUp();
        test::importRoute(*window,
                          {{0.0f, 0.0f, 0.0f, "Harbour"}, {90.0f, 10.0f, 5.0f, "Buoy"}, {45.0f, 6.0f, 4.0f, "Dock"}});
        ASSERT_FALSE(window->IsRouteChanged());
    }
};

TEST_F(UnchangedRouteTest, EditWithUpdateMarksTheRouteChangedAndCancelDoesNot)
{
    const struct {
        const char* name;
        int button;
        bool changed;
    } cases[] = {{"Cancel", kmf::IDCANCEL, false}, {"Update", kmf::IDOK, true}};
    // The order of the cases matters: both use the same window and nothing clears the mark between
    // them. Cancel expects false and must run before Update sets it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        list().SelectIndex(1);
        bool answered = false;
        const auto answering = kmf::test::WhenModal<TWaypointDialog>([&](TWaypointDialog& dialog) {
            QTest::mouseClick(button(dialog, c.button), Qt::LeftButton);
            answered = true;
        });
        press(Qt::Key_Return);
        // Without this check the Cancel case would pass even if Return opened no dialog, since an
        // untouched route is also unchanged.
        ASSERT_TRUE(answered);
        EXPECT_EQ(window->IsRouteChanged(), c.changed);
        EXPECT_EQ(lines(), (Lines{kHarbourStart, kBuoyLeg, kDockLeg}));
    }
}

TEST_F(UnchangedRouteTest, DeleteMarksTheRouteChanged)
{
    list().SelectIndex(2);
    press(Qt::Key_Delete);
    EXPECT_TRUE(window->IsRouteChanged());
    EXPECT_EQ(lines(), (Lines{kHarbourStart, kBuoyLeg}));
    EXPECT_TRUE(window->IsUnnamed());
}

TEST_F(UnchangedRouteTest, ShowRouteDrawsEveryLineAndSelectsTheFirst)
{
    EXPECT_EQ(lines(), (Lines{kHarbourStart, kBuoyLeg, kDockLeg}));
    EXPECT_EQ(list().SelectedIndex(), 0);
    EXPECT_EQ(list().SelectedCount(), 1);

    // Drawn again from the route, the lines do not double.
    list().SelectIndex(2);
    list().ShowRoute(window->Route(), window->Options());
    EXPECT_EQ(lines(), (Lines{kHarbourStart, kBuoyLeg, kDockLeg}));
    EXPECT_EQ(list().SelectedIndex(), 0);

    // An empty route leaves no line and no selection.
    TWaypointArray empty;
    list().ShowRoute(empty, window->Options());
    EXPECT_EQ(list().LineCount(), 0);
    EXPECT_EQ(list().SelectedIndex(), -1);
    EXPECT_EQ(list().SelectedCount(), 0);
}

TEST_F(UnchangedRouteTest, TheKeypadEnterEditsLikeReturn)
{
    list().SelectIndex(2);
    bool opened = false;
    const auto answering = kmf::test::WhenModal<TWaypointDialog>([&](TWaypointDialog& dialog) {
        EXPECT_EQ(edit(dialog, ID_NAME)->text(), "Dock");
        // In the dialog, the keypad Enter presses the default button, Update.
        type(dialog, ID_NAME, "Quay");
        QTest::keyClick(edit(dialog, ID_NAME), Qt::Key_Enter, Qt::KeypadModifier);
        opened = true;
    });
    // Qt reports the keypad key as Key_Enter and the main one as Key_Return, so handling one does
    // not cover the other.
    press(Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_TRUE(opened);
    EXPECT_EQ(window->Route().waypointAt(2).name, "Quay");
    EXPECT_TRUE(window->IsRouteChanged());
}

TEST_F(UnchangedRouteTest, ADoubleClickBelowTheLastLineEditsTheLastLine)
{
    // The first line is selected so that finding Dock in the dialog shows that the click, not the
    // old selection, chose the line.
    list().SelectIndex(0);
    bool opened = false;
    const auto answering = kmf::test::WhenModal<TWaypointDialog>([&](TWaypointDialog& dialog) {
        EXPECT_EQ(edit(dialog, ID_NAME)->text(), "Dock");
        opened = true;
    });
    // Five pixels above the bottom of the viewport; the list has to be tall enough for its three
    // lines to end above that point.
    const QPoint below(20, list().viewport()->height() - 5);
    QTest::mouseDClick(list().viewport(), Qt::LeftButton, Qt::NoModifier, below);
    EXPECT_TRUE(opened);
    EXPECT_EQ(list().SelectedIndex(), 2);
}

TEST_F(RouteWindowTest, TheButtonsOfCreateWaypointAnswerTheirAltKeys)
{
    TWaypointDialog* dialog = openCreateDialog();
    ASSERT_NE(dialog, nullptr);
    // A mnemonic presses its button as a short animation: wait for the click.
    const auto altKey = [&](Qt::Key key, int linesAfter) {
        QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
        return QTest::qWaitFor([&] { return list().LineCount() == linesAfter; }, 2000);
    };
    typeLeg(*dialog, {"Harbour", "0", "0", "0"});
    ASSERT_TRUE(altKey(Qt::Key_A, 1)) << "Alt+A is Add";
    typeLeg(*dialog, {"Dock", "45", "6", "4"});
    ASSERT_TRUE(altKey(Qt::Key_A, 2));
    // Insert places the new leg before the selected line. With Dock selected at index 1, Buoy
    // takes index 1, Dock moves to 2, and the selection moves with it.
    list().SelectIndex(1);
    typeLeg(*dialog, {"Buoy", "90", "10", "5"});
    ASSERT_TRUE(altKey(Qt::Key_I, 3)) << "Alt+I is Insert";
    EXPECT_EQ(lines(), (Lines{kHarbourStart, kBuoyLeg, kDockLeg}));
    EXPECT_EQ(list().SelectedIndex(), 2);
    EXPECT_EQ(edit(*dialog, ID_NAME)->text(), "");

    // The guard turns null when the dialog object is destroyed, so the wait below asks for more
    // than a hidden dialog.
    QPointer<TWaypointDialog> guard(dialog);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::AltModifier);
    // clang-format off
    EXPECT_TRUE(QTest::qWaitFor([&] {
        kmf::test::FlushDeletes();
        return guard.isNull();
    }, 2000)) << "Alt+D is Done";
    // clang-format on
    EXPECT_TRUE(window->IsMenuPositionEnabled(0));
    EXPECT_EQ(list().LineCount(), 3);
}

TEST(WaypointDialogLabels, TrueHeadingsAreLabelledTrue)
{
    kmf::TWindow owner;
    owner.show();
    const struct {
        bool magnetic;
        const char* label;
    } cases[] = {{true, "Magnetic"}, {false, "True"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TWaypointEntry entry;
        auto* dialog = new TWaypointDialog(&owner, resources::waypointDialog(), false, entry,
                                           WaypointUnits{c.magnetic, "km", "kts"});
        QPointer<TWaypointDialog> guard(dialog);
        dialog->Create();
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->ControlText(ID_HEADINGLABEL, 20), c.label);
        EXPECT_EQ(dialog->ControlText(ID_DISTANCELABEL, 20), "km");
        EXPECT_EQ(dialog->ControlText(ID_SPEEDLABEL, 20), "kts");
        // Deleted here so that the next pass starts without it. Had the dialog already gone, the
        // guard would give null and the delete would do nothing.
        delete guard.data();
    }
}

}  // namespace
}  // namespace keelmark
