// The window's one change notice, through the commands a user gives: one
// notice for each change, with its kind, its lines and the line selected, and
// none for a command that changed nothing. The list and the totals have
// followed it by the time any other view hears of it.
#include <QUndoStack>

#include "app/totals_bar.h"
#include "dialogs/route_dialog.h"
#include "dialogs/voyage_dialog.h"
#include "framework/system/ansi_text.h"
#include "framework/windows/modal_answers.h"
#include "model/totals_line.h"
#include "window_fixture.h"

namespace keelmark {
namespace {

using Lines = std::vector<std::string>;

// Flattens a notice to one comparable line: an insertion with first 3, count 1 and selected 3
// gives "inserted 3+1 select 3".
std::string describe(const RouteChange& change)
{
    // Indexed by the number of the kind, so the words must stay in the order of the enumeration,
    // and a new kind needs its word here or the lookup runs past the end.
    static const char* const kinds[] = {"inserted", "removed", "replaced", "description", "reset", "display", "voyage"};
    return std::string(kinds[static_cast<int>(change.kind)]) + " " + std::to_string(change.first) + "+"
           + std::to_string(change.count) + " select " + std::to_string(change.selected);
}

// What another view would find when the notice reaches it.
struct Heard {
    std::string change;
    // Read while the notice is being delivered, to be compared with the selection once the command
    // is over.
    int listSelected;
    bool linesFollowed;
    std::string totals;
};

// Records each notice together with the list and the totals as they are inside the handler.
// Looking only after the command could not tell whether the views were brought up to date before
// the notice or after it.
class ChangeNoticeTest : public test::EmptyClipboardTest {
protected:
    // A new window with Harbour, Buoy and Dock, heard from here on.
    void startPlanned(int selected)
    {
        // The old window goes first and takes its connection and its undo history with it, so no
        // case hears or counts what another did.
        window.reset();
        startWindow();
        test::importRoute(*window, {{0, 0, 0, "Harbour"}, {90, 10, 5, "Buoy"}, {45, 6, 4, "Dock"}});
        list().SelectIndex(selected);
        // The handler is connected only after the import and the selection, so neither is
        // recorded; this drops what the case before left behind.
        heard.clear();
        QObject::connect(window.get(), &TRouteWindow::ChangeAnnounced, window.get(), [this](const RouteChange& change) {
            heard.push_back({describe(change), list().SelectedIndex(), lines() == routeLines(), totalsShown()});
        });
    }

    // Formats each line straight from the route, with the window's own speed setting, as the
    // yardstick for what the list shows.
    Lines routeLines() const
    {
        Lines out;
        for (std::size_t i = 0; i < window->Route().count(); ++i) {
            LineBuffer line;
            window->Route().getLine(line, static_cast<int>(i), window->Options().ShowSpeedYes != 0);
            out.emplace_back(line);
        }
        return out;
    }

    // The cast gives null when the status bar is of another type; the stand-by text then fails the
    // comparison instead of crashing the test.
    std::string totalsShown() const
    {
        const auto* bar = qobject_cast<const TTotalsBar*>(window->statusBar());
        return bar ? bar->Text().toStdString() : "(no bar)";
    }

    // An empty route has no totals text, which is what the New case expects to find in the bar.
    std::string totalsOfTheRoute() const
    {
        const TWaypointArray& route = window->Route();
        return route.count() == 0 ? ""
                                  : kmf::fromAnsi(totalsLine(route, window->Options().ShowSpeedYes != 0)).toStdString();
    }

    // The answer is set up before the command, because the modal dialog holds Command() until it
    // is closed. A null name confirms the dialog untouched.
    void answerEdit(const char* name)
    {
        const auto answering = kmf::test::WhenModal<TWaypointDialog>([=](TWaypointDialog& dialog) {
            if (name)
                type(dialog, ID_NAME, name);
            QTest::mouseClick(button(dialog, kmf::IDOK), Qt::LeftButton);
        });
        window->Command(CM_EDITWAYPOINT);
    }

    // Works as answerEdit does: a null chart presses OK on the dialog as it opened.
    void answerRoute(const char* chart)
    {
        const auto answering = kmf::test::WhenModal<TRouteDialog>([=](TRouteDialog& dialog) {
            if (chart)
                type(dialog, ID_CHARTUSED, chart);
            QTest::mouseClick(button(dialog, kmf::IDOK), Qt::LeftButton);
        });
        window->Command(CM_ROUTE);
    }

    // A null latitude leaves both position fields alone; otherwise the longitude is filled in
    // along with it.
    void answerVoyage(const char* latitude)
    {
        const auto answering = kmf::test::WhenModal<TVoyageDialog>([=](TVoyageDialog& dialog) {
            if (latitude) {
                type(dialog, ID_LATITUDE, latitude);
                type(dialog, ID_LONGITUDE, "005 04.2 W");
            }
            // Confirms by keyboard from the longitude field, where the other two helpers click OK.
            QTest::keyClick(edit(dialog, ID_LONGITUDE), Qt::Key_Return);
        });
        window->MenuItemAction(CM_VOYAGE)->trigger();
    }

    std::vector<Heard> heard;
    kmf::ScopedModalAnswers answers;  // a message box is a failure here, not a hang
};

// Each row runs on a new three-line route. A selection of -1 means that no line is selected.
TEST_F(ChangeNoticeTest, EveryChangeIsAnnouncedOnceWithItsLinesAndTheLineSelected)
{
    // Captures this and not the window, so the window is looked up when the command runs;
    // startPlanned has replaced it by then.
    const auto command = [this](int id) { return [this, id] { window->Command(id); }; };
    const struct {
        const char* what;
        int selectedBefore;
        std::function<void()> prepare;  // not heard
        std::function<void()> change;
        const char* announced;  // nullptr: nothing changed, nothing announced
    } cases[] = {
        {"Add", 1, {}, [this] { window->Command(CM_WAYPOINTENTRY, ID_ADD); }, "inserted 3+1 select 3"},
        {"Insert", 1, {}, [this] { window->Command(CM_WAYPOINTENTRY, ID_INSERT); }, "inserted 1+1 select 2"},
        {"Insert before the start",
         0,
         {},
         [this] { window->Command(CM_WAYPOINTENTRY, ID_INSERT); },
         "inserted 0+1 select 1"},
        {"Insert with nothing selected",
         -1,
         {},
         [this] { window->Command(CM_WAYPOINTENTRY, ID_INSERT); },
         "inserted 3+1 select 3"},
        {"Edit", 1, {}, [this] { answerEdit("Beacon"); }, "replaced 1+1 select 1"},
        {"Edit updated unedited", 1, {}, [this] { answerEdit(nullptr); }, nullptr},
        {"Delete the start", 0, {}, command(CM_DELETEWAYPOINT), "removed 0+1 select 0"},
        {"Delete the last", 2, {}, command(CM_DELETEWAYPOINT), "removed 2+1 select 1"},
        {"Delete with nothing selected", -1, {}, command(CM_DELETEWAYPOINT), nullptr},
        {"Cut", 1, {}, command(CM_EDITCUT), "removed 1+1 select 1"},
        {"Copy", 1, {}, command(CM_EDITCOPY), nullptr},
        {"Paste", 0, command(CM_EDITCOPY), command(CM_EDITPASTE), "inserted 0+1 select 1"},
        {"Paste At End", 0, command(CM_EDITCOPY), command(CM_PASTEATEND), "inserted 3+1 select 3"},
        {"Route", 2, {}, [this] { answerRoute("BA 32"); }, "description 0+0 select 2"},
        {"Route OK unedited", 2, {}, [this] { answerRoute(nullptr); }, nullptr},
        {"Departure and Start Position", 1, {}, [this] { answerVoyage("50 09.5 N"); }, "voyage 0+0 select 1"},
        {"Departure and Start Position unedited", 1, {}, [this] { answerVoyage(nullptr); }, nullptr},
        {"Options",
         2,
         {},
         [this] {
             // A change of options announces all three lines as "0+3" and moves the selection from
             // 2 to the start.
             runOptions([](TOptionsDialog& dialog) {
                 type(dialog, ID_VARIATION, "0");
                 radio(dialog, ID_SPEEDKNOTS)->click();
                 QTest::mouseClick(button(dialog, kmf::IDOK), Qt::LeftButton);
             });
         },
         "display 0+3 select 0"},
        {"Undo of a delete", 1, command(CM_DELETEWAYPOINT), command(CM_EDITUNDO), "inserted 1+1 select 1"},
        {"Redo of a delete", 1,
         [this] {
             // Leaves an undone delete on the history, as Redo needs one to repeat.
             window->Command(CM_DELETEWAYPOINT);
             window->Command(CM_EDITUNDO);
         },
         command(CM_EDITREDO), "removed 1+1 select 1"},
        {"New", 1, {}, command(CM_FILENEW), "reset 0+0 select -1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startPlanned(c.selectedBefore);
        // Calling an empty std::function would throw, and most rows have nothing to prepare.
        if (c.prepare)
            c.prepare();
        // Notices from the preparation do not count.
        heard.clear();
        // Taken after the preparation, so that its steps are not blamed on the change.
        const int steps = window->History().count();
        c.change();
        EXPECT_TRUE(answers.messageBoxes().empty());
        if (!c.announced) {
            // The message is put together only when the check fails, so front() is not called on
            // an empty vector.
            EXPECT_TRUE(heard.empty()) << heard.front().change;
            EXPECT_EQ(window->History().count(), steps) << "no step for a change that changed nothing";
            EXPECT_EQ(list().SelectedIndex(), c.selectedBefore);
            continue;
        }
        // Has to stop the test here, since the lines below index the first notice.
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].change, c.announced);
        EXPECT_TRUE(heard[0].linesFollowed) << "the list shows the change before anyone else hears of it";
        EXPECT_EQ(heard[0].listSelected, list().SelectedIndex());
        EXPECT_EQ(heard[0].totals, totalsOfTheRoute()) << "so do the totals";
        EXPECT_EQ(lines(), routeLines());
        // The notice must name the line the list really has selected: "inserted 1+1 select 2" is
        // cut down to "select 2" and compared with the list.
        EXPECT_EQ("select " + std::to_string(list().SelectedIndex()),
                  heard[0].change.substr(heard[0].change.find("select")));
    }
}

// Update and OK count as a change, as they always have, though no step is
// taken: the route asks to be saved, and nothing waits to be undone.
TEST_F(ChangeNoticeTest, UneditedUpdateAndOkMarkTheRouteChangedWithoutAStep)
{
    // Both dialogs are confirmed without typing anything.
    const std::function<void()> unedited[] = {[this] { answerEdit(nullptr); }, [this] { answerRoute(nullptr); }};
    for (const auto& confirm : unedited) {
        startPlanned(1);
        // Makes sure the import itself left the route unchanged, or the check after confirm()
        // would prove nothing.
        ASSERT_FALSE(window->IsRouteChanged());
        confirm();
        EXPECT_TRUE(window->IsRouteChanged());
        EXPECT_FALSE(window->History().canUndo());
        // The route as saved is out of reach until it is saved again.
        window->Command(CM_DELETEWAYPOINT);
        // Delete and undo bring the history back to the position it started from. If the changed
        // mark were judged by that position alone, it would be lost here.
        window->Command(CM_EDITUNDO);
        EXPECT_TRUE(window->IsRouteChanged());
    }
}

}  // namespace
}  // namespace keelmark
