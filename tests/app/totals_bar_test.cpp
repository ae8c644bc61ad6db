/*
 * Follows the totals in the window's status bar through planning, editing, clipboard, file and
 * option commands. Each step runs the window's own command, then compares the bar's text with a
 * literal and, while the route has waypoints, with the line totalsLine makes from the same route
 * and options. A counter on the window's change signal checks that each step is announced once.
 * The steps share one window, clipboard and file, so each expected text depends on all the steps
 * before it.
 */
#include <QStatusBar>

#include "support/temp_folder.h"
#include "app/totals_bar.h"
#include "framework/system/ansi_text.h"
#include "framework/windows/modal_answers.h"
#include "model/totals_line.h"
#include "window_fixture.h"

namespace keelmark {
namespace {

using test::writeWholeFile;

// The totals under the list, after each change a user can make, through the
// window's own commands.
class TotalsBarTest : public test::EmptyClipboardTest {
protected:
    std::string shown() const
    {
        auto* bar = qobject_cast<TTotalsBar*>(window->statusBar());
        // Without the bar the failure is recorded and a text returned that matches no expected
        // one, so the test goes on without using a null pointer.
        if (!bar) {
            ADD_FAILURE() << "the window has no totals bar";
            return "(none)";
        }
        return kmf::toAnsi(bar->Text());
    }

    // Speed and distance units are switched together and accepted with one OK, so the whole call
    // counts as a single change.
    void options(bool knots, bool showSpeed)
    {
        runOptions([&](TOptionsDialog& dialog) {
            type(dialog, ID_VARIATION, "0");
            radio(dialog, knots ? ID_SPEEDKNOTS : ID_SPEEDMPH)->click();
            radio(dialog, knots ? ID_DISTNAUTICAL : ID_DISTSTATUTE)->click();
            radio(dialog, showSpeed ? ID_SHOWSPEEDYES : ID_SHOWSPEEDNO)->click();
            QTest::mouseClick(button(dialog, kmf::IDOK), Qt::LeftButton);
        });
    }

    // The line is selected before Insert is clicked, because that selection decides where the leg
    // goes. The dialog is then closed and deleted, so the next step finds the menus enabled.
    void insertBefore(int index, const test::Leg& leg)
    {
        TWaypointDialog* dialog = openCreateDialog();
        ASSERT_NE(dialog, nullptr);
        list().SelectIndex(index);
        typeLeg(*dialog, leg);
        QTest::mouseClick(button(*dialog, ID_INSERT), Qt::LeftButton);
        QTest::mouseClick(button(*dialog, kmf::IDCANCEL), Qt::LeftButton);
        kmf::test::FlushDeletes();
    }

    void select(int index) { list().SelectIndex(index); }

    void command(int id, std::optional<std::string> pick = std::nullopt)
    {
        // A pick is queued first, since the file dialog is answered while the command runs.
        // Without a pick nothing is queued, which suits commands that open no file dialog.
        if (pick)
            answers.queueFileDialog(std::move(pick));
        window->Command(id);
    }

    test::TempFolder folder;
    kmf::ScopedModalAnswers answers;
};

TEST_F(TotalsBarTest, SitsUnderTheListAndShowsNothingForAnEmptyRoute)
{
    QStatusBar* bar = window->statusBar();
    ASSERT_NE(qobject_cast<TTotalsBar*>(bar), nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_GE(bar->geometry().top(), list().geometry().bottom());
    EXPECT_EQ(shown(), "");
}

TEST_F(TotalsBarTest, FollowsEveryKindOfChangeOnceAndSaysWhatTheReportSays)
{
    const std::string route = folder.file("bay.RTE");
    const std::string waypoints = folder.file("bay.WPD");
    // The first four lines do not become waypoints. Harbour and Buoy do, giving one leg of 10
    // miles at 5 mph and a time of 2 hours.
    writeWholeFile(waypoints, "0 0 0\r\n0 0 0  BA 32\r\n0 0 0  Falmouth\r\n0 0 0  Fowey\r\n"
                              "0 0 0  Harbour\r\n90 10 5  Buoy\r\n");
    // The average is distance over time, not the mean of the speeds: 10 miles at 5 and 20 at 10
    // take 2 hours each, so 30 miles in 4 hours give 7.5. Inserting 10 miles at 2.5 adds 4 hours,
    // and 40 in 8 gives 5.0. In nautical units 30 miles become 26.1. After Open the speeds are
    // still hidden, as that choice belongs to the options and not to the route file.
    const struct {
        const char* name;
        std::function<void()> change;
        std::string expected;
    } steps[] = {
        // clang-format off
        {"add the start", [&] { planRoute({{"Harbour", "0", "0", "0"}}); }, "Total Distance Run = 0.0 mi."},
        {"add a leg", [&] { planRoute({{"Buoy", "90", "10", "5"}}); },
         "Total Distance Run = 10.0 mi. in 2h.0m. at an average speed of 5.0 mph"},
        {"add another", [&] { planRoute({{"Dock", "45", "20", "10"}}); },
         "Total Distance Run = 30.0 mi. in 4h.0m. at an average speed of 7.5 mph"},
        {"insert", [&] { insertBefore(2, {"Mark", "0", "10", "2.5"}); },
         "Total Distance Run = 40.0 mi. in 8h.0m. at an average speed of 5.0 mph"},
        {"edit", [&] { editSpeed(2, "10"); },
         "Total Distance Run = 40.0 mi. in 5h.0m. at an average speed of 8.0 mph"},
        {"delete", [&] { select(2); command(CM_DELETEWAYPOINT); },
         "Total Distance Run = 30.0 mi. in 4h.0m. at an average speed of 7.5 mph"},
        {"cut", [&] { select(2); command(CM_EDITCUT); },
         "Total Distance Run = 10.0 mi. in 2h.0m. at an average speed of 5.0 mph"},
        {"paste", [&] { select(1); command(CM_EDITPASTE); },
         "Total Distance Run = 30.0 mi. in 4h.0m. at an average speed of 7.5 mph"},
        {"paste at end", [&] { command(CM_PASTEATEND); },
         "Total Distance Run = 50.0 mi. in 6h.0m. at an average speed of 8.3 mph"},
        {"delete the last", [&] { select(3); command(CM_DELETEWAYPOINT); },
         "Total Distance Run = 30.0 mi. in 4h.0m. at an average speed of 7.5 mph"},
        {"options: knots and nautical miles", [&] { options(true, true); },
         "Total Distance Run = 26.1 nm. in 4h.0m. at an average speed of 6.5 kts"},
        {"options: speeds hidden", [&] { options(true, false); }, "Total Distance Run = 26.1 nm."},
        {"save, then new", [&] { command(CM_FILESAVEAS, route); command(CM_FILENEW); }, ""},
        {"open", [&] { command(CM_FILEOPEN, route); }, "Total Distance Run = 26.1 nm."},
        {"options: speeds shown", [&] { options(true, true); },
         "Total Distance Run = 26.1 nm. in 4h.0m. at an average speed of 6.5 kts"},
        {"import", [&] { command(CM_IMPORT, waypoints); },
         "Total Distance Run = 8.7 nm. in 2h.0m. at an average speed of 4.3 kts"},
        {"options: miles again", [&] { options(false, true); },
         "Total Distance Run = 10.0 mi. in 2h.0m. at an average speed of 5.0 mph"},
        {"a route file named from outside", [&] { window->OpenNamedFile(route); },
         "Total Distance Run = 30.0 mi. in 4h.0m. at an average speed of 7.5 mph"},
        {"new", [&] { command(CM_FILENEW); }, ""},
        // clang-format on
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        int shows = 0;
        // Connected for one step at a time, so each step is counted from zero.
        const QMetaObject::Connection counting =
            QObject::connect(window.get(), &TRouteWindow::ChangeAnnounced, [&shows] { ++shows; });
        step.change();
        // The slot refers to the local counter, which ends with this round of the loop, so the
        // connection must end first.
        QObject::disconnect(counting);
        EXPECT_EQ(shown(), step.expected);
        // An empty route is left out because the bar then shows nothing at all, which the expected
        // text already checks.
        if (window->Route().count() > 0) {
            EXPECT_EQ(shown(), totalsLine(window->Route(), window->Options().ShowSpeedYes != 0));
        }
        // A planned leg is one change, a save then New is one; the file
        // commands' own questions are no change.
        EXPECT_EQ(shows, 1) << "the totals are worked out once for each change";
    }
    // A question about saving would be counted here as well. None appears after the save, so
    // changing the options or importing leaves nothing that the later commands ask about.
    EXPECT_EQ(answers.messageBoxes().size(), 1u) << "only the save says anything";
}

TEST_F(TotalsBarTest, TheReportsWorkedExample)
{
    // The units are set before planning, so the typed 123 is taken as nautical miles. Planned in
    // statute miles first, it would show as about 106.9 nm.
    options(true, true);
    planRoute({{"Harbour", "0", "0", "0"}, {"Fowey", "90", "123", "6"}});
    // 123 miles at 6 knots take 20.5 hours, shown as 20h.30m.
    EXPECT_EQ(shown(), "Total Distance Run = 123.0 nm. in 20h.30m. at an average speed of 6.0 kts");
    options(true, false);
    EXPECT_EQ(shown(), "Total Distance Run = 123.0 nm.");
    // Deleting every waypoint leaves nothing to total.
    select(1);
    command(CM_DELETEWAYPOINT);
    // The start alone still counts as a route: it shows a distance of zero with no time or speed.
    // The text goes when the start is deleted too.
    EXPECT_EQ(shown(), "Total Distance Run = 0.0 nm.");
    select(0);
    command(CM_DELETEWAYPOINT);
    EXPECT_EQ(shown(), "");
}

}  // namespace
}  // namespace keelmark
