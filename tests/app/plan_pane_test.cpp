/*
 * Exercises the dockable pane that tables the passage plan below the route list, through the menu,
 * the mouse and the keyboard. The tests change the route or the departure in the window and then
 * compare the table's cells with rows computed straight from the route, so a pane that missed a
 * change shows up as a difference. Selection is checked in both directions between list and table.
 * The last tests type departures into the pane's field and check the arrivals, the undo history
 * and the questions or refusals that come up.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QDockWidget>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTableView>
#include <QUndoStack>

#include <string>
#include <vector>

#include "support/model_fixtures.h"
#include "app/plan_pane.h"
#include "framework/windows/modal_answers.h"
#include "model/passage_plan.h"
#include "persist/route_file.h"
#include "plan_pane_driver.h"
#include "scoped_time_zone.h"
#include "window_fixture.h"

namespace keelmark {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// View > Passage Plan on the main window, with the route planned as a user plans it.
class PlanPaneTest : public test::PlannedRouteTest {
protected:
    // Looked up through the window at each call instead of being kept, so that after restart() the
    // tests reach the pane of the window then running.
    TPlanPane& pane() const { return window->PlanView(); }
    QTableView& table() const { return pane().Table(); }
    QAction* viewItem() const { return window->MenuItemAction(CM_VIEWPLAN); }

    // Triggering the View item toggles the pane, hence the check first: without it a second call
    // would hide the pane again. The wait lets the event loop bring it onto the screen before a
    // test measures or clicks in it.
    void showPane()
    {
        if (pane().isHidden())
            viewItem()->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return pane().isVisible(); }));
    }

    // What the window's route holds, as the plan tables it.
    Rows planned() const
    {
        // The first row holds the headings, as in paneRows(), so the two results compare directly.
        // No departure is passed, which leaves the arrival columns empty: the comparison holds
        // just for tests that enter none. The cells are copied inside the callback, as it is lent
        // each row by reference.
        Rows rows;
        passagePlanRows(window->Route(), std::nullopt, [&rows](const PlanRow& row) {
            std::vector<std::string> cells;
            for (std::size_t i = 0; i < row.size(); ++i)
                cells.push_back(row[i]);
            rows.push_back(cells);
        });
        return rows;
    }

    // With no current row this is -1, the same number the tests use for no selection in the list,
    // so the two can be compared without a special case.
    int currentRow() const { return table().selectionModel()->currentIndex().row(); }

    kmf::ScopedModalAnswers answers;
};

TEST_F(PlanPaneTest, ViewPassagePlanShowsThePaneBelowTheListWithTheDepartureAtItsTop)
{
    QAction* item = viewItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "Passage &Plan");
    EXPECT_EQ(window->MenuPositionAction(4)->text(), "&View");
    EXPECT_TRUE(window->MenuPositionAction(4)->menu()->actions().contains(item));
    EXPECT_TRUE(item->isCheckable());
    EXPECT_FALSE(item->isChecked());
    EXPECT_TRUE(pane().isHidden()) << "the first run shows the list alone";

    showPane();
    EXPECT_TRUE(item->isChecked());
    EXPECT_EQ(window->dockWidgetArea(&pane()), Qt::BottomDockWidgetArea);
    // Both corners are mapped into the window's coordinates, because each widget counts from its
    // own parent. The -1 allows the edges to share one line of pixels.
    EXPECT_GE(pane().mapTo(window.get(), QPoint(0, 0)).y(),
              list().mapTo(window.get(), QPoint(0, 0)).y() + list().height() - 1);
    EXPECT_TRUE(pane().features().testFlag(QDockWidget::DockWidgetFloatable));
    // QMainWindow saves and restores the layout of its docks by object name, so a pane without one
    // could not get its place back.
    EXPECT_FALSE(pane().objectName().isEmpty());
    QLineEdit& field = pane().DepartureField();
    EXPECT_LT(field.mapTo(&pane(), QPoint(0, 0)).y(), table().mapTo(&pane(), QPoint(0, 0)).y());
    bool labelled = false;
    // The buddy is what makes Alt+D jump to the field, so the label has to be tied to this very
    // field and not merely stand beside it.
    for (const QLabel* label : pane().findChildren<QLabel*>())
        labelled = labelled || (label->buddy() == &field && label->text() == "&Departure:");
    EXPECT_TRUE(labelled);
    EXPECT_EQ(test::paneRows(*window), planned());
    EXPECT_EQ(table().model()->rowCount(), 4) << "three waypoints and the totals";

    viewItem()->trigger();
    EXPECT_TRUE(pane().isHidden());
    EXPECT_FALSE(item->isChecked());
    showPane();
    // Closing the pane itself does not pass through the menu item, so the check mark has to follow
    // the pane's own state.
    pane().close();
    EXPECT_FALSE(item->isChecked()) << "the pane's own close button unchecks the item";
}

// Create Waypoint grays File, Edit and Options by their places; View, like
// Route and Help, stays there.
TEST_F(PlanPaneTest, ViewStaysAvailableWhileCreateWaypointIsOpen)
{
    ASSERT_NE(openCreateDialog(), nullptr);
    EXPECT_FALSE(window->IsMenuPositionEnabled(0));
    EXPECT_FALSE(window->IsMenuPositionEnabled(1));
    EXPECT_TRUE(window->IsMenuPositionEnabled(2));
    EXPECT_FALSE(window->IsMenuPositionEnabled(3));
    EXPECT_TRUE(window->IsMenuPositionEnabled(4));
    // Not just enabled but working: the pane opens while the dialog is still up.
    viewItem()->trigger();
    EXPECT_FALSE(pane().isHidden());
    createDialog()->close();
    kmf::test::FlushDeletes();
    EXPECT_TRUE(window->IsMenuPositionEnabled(0));
}

// Every kind of change reaches the pane at once, as the route then is.
TEST_F(PlanPaneTest, FollowsEveryChangeAsTheRouteThenIs)
{
    showPane();
    test::TempFolder folder;
    const std::string saved = folder.file("saved.rte");
    // The changes run in order on one route, each starting from what the one before left. Three
    // waypoints and the totals make 4 rows; adding Quay gives 5, deleting 4, undo 5, redo 4, cut
    // 3, paste 4. Moving or dropping an entry alters the counts expected after it.
    const struct {
        const char* name;
        std::function<void()> change;
        int rows;  // waypoints and totals
    } changes[] = {
        {"a leg added",
         [&] {
             planRoute({{"Quay", "180", "2", "4"}});
         },
         5},
        {"a leg deleted",
         [&] {
             list().SelectIndex(1);
             press(Qt::Key_Delete);
         },
         4},
        {"undo", [&] { press(Qt::Key_Z, Qt::ControlModifier); }, 5},
        {"redo", [&] { press(Qt::Key_Y, Qt::ControlModifier); }, 4},
        {"cut",
         [&] {
             list().SelectIndex(1);
             press(Qt::Key_Delete, Qt::ShiftModifier);
         },
         3},
        {"paste",
         [&] {
             list().SelectIndex(0);
             press(Qt::Key_Insert, Qt::ShiftModifier);
         },
         4},
        {"Options to knots, nautical miles and True headings",
         [&] {
             runOptions([](TOptionsDialog& dialog) {
                 type(dialog, ID_VARIATION, "0");
                 radio(dialog, ID_SPEEDKNOTS)->click();
                 radio(dialog, ID_DISTNAUTICAL)->click();
                 radio(dialog, ID_TRUENORTH)->click();
                 QTest::mouseClick(button(dialog, kmf::IDOK), Qt::LeftButton);
             });
         },
         4},
        {"a route read from its file",
         [&] {
             ASSERT_TRUE(writeRouteFile(saved, window->RouteDescription(), window->Route()));
             answers.queueMessageBox(kmf::IDNO);
             window->Command(CM_FILENEW);
             // An empty route still has its totals row. Reaching 1 here proves that the 4 rows
             // found afterwards came from the file and were not left over.
             ASSERT_EQ(table().model()->rowCount(), 1);
             ASSERT_TRUE(window->LoadRoute(saved));
         },
         4},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        c.change();
        EXPECT_EQ(table().model()->rowCount(), c.rows);
        EXPECT_EQ(test::paneRows(*window), planned());
        // Holds after every kind of change, including undo and the loading of a file, and not just
        // when the user picks a line.
        EXPECT_EQ(currentRow(), list().SelectedIndex()) << "the pane selects the line the window selected";
    }
    const Rows rows = test::paneRows(*window);
    EXPECT_EQ(rows[0][2], "Heading (\xB0T)") << "True headings take the true heading's column away";
    // Distance is column 4 while both headings are shown; with one of them gone it moves up to
    // column 3.
    EXPECT_EQ(rows[0][3], "Distance (nm)");
}

// A change announces the rows it adds, and the running figures it moves in
// one range over every row: a view repaints no more than is in sight.
TEST_F(PlanPaneTest, AChangeAnnouncesItsRowsAndOneRangeForTheRunningFigures)
{
    // The pane is not opened in this test, so the model has to keep up with the route while
    // hidden. The spies are attached before the edit, as they record only signals sent after that.
    QAbstractItemModel& model = *table().model();
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    list().SelectIndex(1);
    window->Command(CM_EDITCOPY);
    window->Command(CM_EDITPASTE);
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted[0][1].toInt(), 1);
    EXPECT_EQ(inserted[0][2].toInt(), 1);
    ASSERT_EQ(changed.count(), 1);
    // The range starts at the first row because a leg added further down changes the distance
    // still to go there too. After the paste there are five rows, so it ends at row 4, the totals.
    EXPECT_EQ(changed[0][0].toModelIndex().row(), 0);
    EXPECT_EQ(changed[0][1].toModelIndex().row(), model.rowCount() - 1);
    EXPECT_EQ(reset.count(), 0) << "an edit does not start the table again";
}

TEST_F(PlanPaneTest, ARowPickedInThePaneSelectsItsLineAndBack)
{
    showPane();
    // The rectangle is in the coordinates of the table's viewport, which is therefore also the
    // widget that gets the click. The pane has to be on screen first for the rectangle to mean
    // anything.
    const QRect second = table().visualRect(table().model()->index(2, 1));
    QTest::mouseClick(table().viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
    EXPECT_EQ(list().SelectedIndex(), 2);
    EXPECT_EQ(currentRow(), 2);

    press(Qt::Key_Up);
    EXPECT_EQ(list().SelectedIndex(), 1);
    EXPECT_EQ(currentRow(), 1) << "the list's selection shows in the pane";

    // The totals row belongs to no line.
    const QRect totals = table().visualRect(table().model()->index(3, 0));
    QTest::mouseClick(table().viewport(), Qt::LeftButton, Qt::NoModifier, totals.center());
    EXPECT_EQ(list().SelectedIndex(), 1);
}

TEST_F(PlanPaneTest, ShownStateAndSizeComeBackAtTheNextStart)
{
    showPane();
    window->resizeDocks({&pane()}, {180}, Qt::Vertical);
    // The new height takes effect through the event loop, so the test waits for it; restarting too
    // early could save the old height.
    ASSERT_TRUE(QTest::qWaitFor([&] { return pane().height() == 180; }));
    answers.queueMessageBox(kmf::IDNO);
    // Assertions inside restart() return from that function alone. This wrapper ends the test as
    // well, so that it does not go on with a window that failed to start.
    ASSERT_NO_FATAL_FAILURE(restart());
    EXPECT_FALSE(pane().isHidden());
    EXPECT_TRUE(viewItem()->isChecked());
    EXPECT_TRUE(QTest::qWaitFor([&] { return pane().height() == 180; })) << pane().height();

    // The other direction matters too: the first run starts hidden, so the part above proves that
    // shown is remembered, and this one that hiding replaces what was saved.
    viewItem()->trigger();
    ASSERT_NO_FATAL_FAILURE(restart());
    EXPECT_TRUE(pane().isHidden());
    EXPECT_FALSE(viewItem()->isChecked());
}

// The departure is entered once, in the pane; its arrivals show at once.
TEST_F(PlanPaneTest, ADepartureTellsEveryArrival)
{
    const test::ScopedTimeZone london("Europe/London");
    showPane();
    test::enterDeparture(*window, "2026-06-14 09:45");
    ASSERT_TRUE(window->PlannedDeparture().has_value());
    const Rows rows = test::paneRows(*window);
    EXPECT_EQ(rows[0][10], "ETA");
    // Column 10 is the arrival and column 11 its offset. Row 0 holds the headings, so rows[1] is
    // the starting point, whose arrival equals the departure. The next two follow after 2:00 and
    // another 1:30, at 11:45 and 13:15.
    EXPECT_EQ(rows[1][10], "2026-06-14 09:45");
    EXPECT_EQ(rows[1][11], "+01:00");
    EXPECT_EQ(rows[2][10], "2026-06-14 11:45");
    EXPECT_EQ(rows[3][10], "2026-06-14 13:15");
    EXPECT_EQ(window->History().undoText().toStdString(), "Departure and Start Position");
    EXPECT_EQ(window->NoteText(), QStringLiteral("Departure and start position changed")) << "as the dialog's OK says";
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(window->PlannedDeparture().has_value()) << "the departure is a step of the history";
    // Undo has to take back the field's text along with the departure, or the pane would show a
    // time the plan no longer uses.
    EXPECT_EQ(pane().DepartureField().text(), "");
    EXPECT_EQ(test::paneRows(*window)[3][10], "");
    press(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(pane().DepartureField().text(), "2026-06-14 09:45");
    // Emptying the field is a valid entry that removes the departure, so it brings up no message
    // box, unlike text that cannot be read.
    test::enterDeparture(*window, "");
    EXPECT_FALSE(window->PlannedDeparture().has_value());
    EXPECT_EQ(test::paneRows(*window)[3][10], "");
    EXPECT_TRUE(answers.messageBoxes().empty());
}

// 01:30 on the October night comes twice in London: the user says which.
TEST_F(PlanPaneTest, ATimeTheClockRepeatsAsksWhichOfTheTwo)
{
    const test::ScopedTimeZone london("Europe/London");
    // The two instants lie 3600 seconds apart, 1792891800 - 1792888200, the hour the clock
    // repeats. Yes takes the earlier, No the later, and Cancel enters nothing.
    const struct {
        int answer;
        std::optional<std::int64_t> utc;
    } cases[] = {
        {kmf::IDYES, 1792888200},  // 2026-10-25T00:30Z, still summer time
        {kmf::IDNO, 1792891800},   // 2026-10-25T01:30Z, winter time
        {kmf::IDCANCEL, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // Cleared before each case, so that Cancel is seen to leave no departure instead of the
        // one from the case before. Clearing comes ahead of the queued answer, which is meant for
        // the question alone.
        test::enterDeparture(*window, "");
        answers.queueMessageBox(c.answer);
        test::enterDeparture(*window, "2026-10-25 01:30");
        ASSERT_FALSE(answers.messageBoxes().empty());
        const kmf::ShownMessageBox& asked = answers.messageBoxes().back();
        EXPECT_EQ(asked.caption, "Departure");
        EXPECT_EQ(asked.style, unsigned(kmf::MB_YESNOCANCEL | kmf::MB_ICONQUESTION));
        EXPECT_NE(asked.text.find("2026-10-25 01:30 comes twice"), std::string::npos) << asked.text;
        EXPECT_NE(asked.text.find("UTC+01:00"), std::string::npos) << asked.text;
        EXPECT_NE(asked.text.find("UTC+00:00"), std::string::npos) << asked.text;
        const auto& taken = window->PlannedDeparture();
        // Compared as seconds since the epoch, because both readings show the same clock time and
        // would look alike as text.
        EXPECT_EQ(taken ? std::optional<std::int64_t>(taken->toSecsSinceEpoch()) : std::nullopt, c.utc);
    }
}

TEST_F(PlanPaneTest, ATimeThatIsNoneIsRefusedAndTheDepartureStays)
{
    const test::ScopedTimeZone london("Europe/London");
    test::enterDeparture(*window, "2026-06-14 09:45");
    const auto before = window->PlannedDeparture();
    ASSERT_TRUE(before.has_value());
    // A word, a day February lacks, an hour past 23 and an hour of one digit all get the example
    // of the expected form. The last is well formed but falls in the hour London skips in spring,
    // so its message gives that reason instead.
    const struct {
        const char* typed;
        const char* said;
    } cases[] = {
        {"tomorrow", "such as\n2026-06-14 09:45"},
        {"2026-02-30 10:00", "such as\n2026-06-14 09:45"},
        {"2026-06-14 25:00", "such as\n2026-06-14 09:45"},
        {"2026-06-14 9:45", "such as\n2026-06-14 09:45"},
        {"2026-03-29 01:30", "the clock skips that hour: it goes from 01:00 straight to 02:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Boxes add up over the cases, so each entry is measured against the count just before it:
        // exactly one more must appear.
        const std::size_t boxes = answers.messageBoxes().size();
        test::enterDeparture(*window, c.typed);
        ASSERT_EQ(answers.messageBoxes().size(), boxes + 1);
        EXPECT_EQ(answers.messageBoxes().back().caption, "Input Error");
        EXPECT_EQ(answers.messageBoxes().back().style, unsigned(kmf::MB_ICONEXCLAMATION | kmf::MB_OK));
        EXPECT_NE(answers.messageBoxes().back().text.find(c.said), std::string::npos)
            << answers.messageBoxes().back().text;
        EXPECT_EQ(window->PlannedDeparture(), before);
    }
    test::enterDeparture(*window, " 2026-06-14 10:00 ");
    // From 09:45 to 10:00 is 15 * 60 = 900 seconds. The accepted entry also shows that the
    // refusals before it left the field usable.
    EXPECT_EQ(window->PlannedDeparture()->toSecsSinceEpoch(), before->toSecsSinceEpoch() + 15 * 60)
        << "blanks around it are no fault";
}

}  // namespace
}  // namespace keelmark
