// Paste takes rows of text as legs, from a spreadsheet or the exported plan;
// Reverse Route makes the way home a route. Each is one step of the history.
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QUndoStack>

#include "dialogs/voyage_dialog.h"
#include "model/dead_reckoning.h"
#include "framework/windows/modal_answers.h"
#include "window_fixture.h"

namespace keelmark {
namespace {

using Lines = std::vector<std::string>;
using test::kBuoyLeg;
using test::kDockLeg;
using test::kHarbourStart;

// Starts from a planned route of Harbour, Buoy and Dock. Text reaches the program through the
// system clipboard and the key presses of a user, and the results are read from the list's lines,
// the selection and the undo history.
class PasteRowsTest : public test::PlannedRouteTest {
protected:
    // Pressing the key instead of sending the command lets a test show that a grayed item's key
    // does nothing.
    void paste() { press(Qt::Key_Insert, Qt::ShiftModifier); }
    void pasteAtEnd() { press(Qt::Key_End, Qt::ShiftModifier); }

    // Opens the Edit menu for the reading, so the states are those a user would find there, and
    // returns them in the order of the ids.
    std::vector<bool> editItems(std::initializer_list<int> ids)
    {
        QMenu* edit = window->MenuPositionAction(1)->menu();
        edit->popup(window->mapToGlobal(QPoint(0, 0)));
        std::vector<bool> enabled;
        for (int id : ids)
            enabled.push_back(window->IsMenuItemEnabled(id));
        edit->close();
        return enabled;
    }

    // The Undo item's text before its key.
    std::string undoText() const
    {
        // The action's text holds the label, a tab and the key. The part before the tab keeps its
        // ampersand, so expected texts are written with one, as in "&Undo Paste".
        return window->MenuItemAction(CM_EDITUNDO)->text().section('\t', 0, 0).toStdString();
    }

    kmf::ScopedModalAnswers answers;
    test::TempFolder folder;
};

TEST_F(PasteRowsTest, RowsOfTextGoInAsLegsBeforeTheSelectedLineInOneStep)
{
    QGuiApplication::clipboard()->setText("Waypoint\tHeading\tDistance\tSpeed\nBeacon\t\t\t\nPier\t180\t2.5\t3\n");
    list().SelectIndex(1);
    ASSERT_EQ(editItems({CM_EDITPASTE, CM_PASTEATEND}), (std::vector<bool>{true, true}));
    const int steps = window->History().count();
    paste();
    const Lines pasted{kHarbourStart, "\t\t\tBeacon", "180\xB0M\t 2.5 mi\t 3 mph\tPier", kBuoyLeg, kDockLeg};
    EXPECT_EQ(lines(), pasted);
    EXPECT_EQ(list().SelectedIndex(), 3) << "the line that was selected, below them";
    EXPECT_EQ(window->History().count(), steps + 1) << "one step for all the rows";
    EXPECT_EQ(undoText(), "&Undo Paste");
    window->Command(CM_EDITUNDO);
    EXPECT_EQ(lines(), (Lines{kHarbourStart, kBuoyLeg, kDockLeg}));
    EXPECT_EQ(list().SelectedIndex(), 1);
    window->Command(CM_EDITREDO);
    EXPECT_EQ(lines(), pasted);

    // Before the start: the first row starts the route, the old start is a leg.
    list().SelectIndex(0);
    // Commas part the cells here where tabs did above; both forms are accepted. Harbour's line
    // turns into one with blank figures, since a starting point has no heading or distance to show
    // as a leg.
    QGuiApplication::clipboard()->setText("Quay,0,0,0");
    paste();
    EXPECT_EQ(lines().at(0), "Starting at:\t\tQuay");
    EXPECT_EQ(lines().at(1), "\t\t\tHarbour");
    EXPECT_EQ(list().SelectedIndex(), 1);
}

TEST_F(PasteRowsTest, RowsAreInTheUnitsShownAndPasteAtEndSelectsTheLast)
{
    runOptions([](TOptionsDialog& dialog) {
        type(dialog, ID_VARIATION, "5");
        radio(dialog, ID_SPEEDKNOTS)->click();
        radio(dialog, ID_DISTNAUTICAL)->click();
        QTest::mouseClick(button(dialog, kmf::IDOK), Qt::LeftButton);
    });
    QGuiApplication::clipboard()->setText("\"Fowey, \"\"Bell\"\" buoy\",270,12.5,6\r\nMevagissey,10,3,4.5\r\n");
    list().SelectIndex(-1);
    pasteAtEnd();
    ASSERT_EQ(list().LineCount(), 5);
    EXPECT_EQ(list().LineText(3), "270\xB0M\t12.5 nm\t 6 kts\tFowey, \"Bell\" buoy");
    // The list shows speed in whole numbers, so 4.5 appears as 5; the checks on fowey below read
    // the stored values instead.
    EXPECT_EQ(list().LineText(4), "010\xB0M\t 3.0 nm\t 5 kts\tMevagissey");
    EXPECT_EQ(list().SelectedIndex(), 4);
    const TWaypoint& fowey = window->Route().waypointAt(3);
    EXPECT_FLOAT_EQ(fowey.heading, 265.0f) << "stored true, the variation West taken off";
    // The route stores miles and mph whatever units are shown. 12.5 nautical miles divided by
    // 0.8684 is about 14.39 miles, and 6 knots about 6.91 mph. The heading goes from 270 magnetic
    // to 270 - 5 = 265 true.
    EXPECT_FLOAT_EQ(fowey.distance, 12.5f / 0.8684f);
    EXPECT_FLOAT_EQ(fowey.speed, 6.0f / 0.8684f);
    EXPECT_EQ(undoText(), "&Undo Paste At End");
}

TEST_F(PasteRowsTest, RowsCopiedFromTheExportedPlanComeBack)
{
    const Lines planned = lines();
    const std::string path = folder.file("bay.csv");
    answers.queueFileDialog(path);
    window->Command(CM_EXPORTPLAN);
    const std::string plan = test::readWholeFile(path);
    ASSERT_FALSE(plan.empty());
    QGuiApplication::clipboard()->setText(QString::fromUtf8(plan.data(), static_cast<qsizetype>(plan.size())));
    // Has to be queued before New, whose question it answers. No lets the route go, so every line
    // compared at the end must have come from the clipboard.
    answers.queueMessageBox(kmf::IDNO);
    window->Command(CM_FILENEW);
    ASSERT_EQ(list().LineCount(), 0);
    pasteAtEnd();
    // The plan has columns and a Total row that are no part of a leg. Equal lines show that the
    // headings were used to find the right columns and that the total did not become a waypoint.
    EXPECT_EQ(lines(), planned);
}

TEST_F(PasteRowsTest, TheProgramsWaypointComesFirstAndTextWithoutLegsGraysPaste)
{
    list().SelectIndex(1);
    // A bare name has no figures, the second text holds nothing but headings and a total, and the
    // third is a line as the list shows it, with the heading first and the name last. None of them
    // makes a leg. The key is pressed in each case, grayed or not, and a successful paste is
    // undone so that the next case starts from three lines again.
    const struct {
        const char* text;
        bool enabled;
    } cases[] = {
        {"Buoy", false},
        {"Leg,Waypoint,Heading,Distance (mi)\r\nTotal,,,16.0,4.6,3:30,,,\r\n", false},
        {"090\xC2\xB0M\t10.0 mi\t 5 mph\tBuoy", false},
        {"Buoy,90,10,5", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.text));
        EXPECT_EQ(editItems({CM_EDITPASTE, CM_PASTEATEND}), (std::vector<bool>{c.enabled, c.enabled}));
        pasteAtEnd();
        EXPECT_EQ(list().LineCount(), c.enabled ? 4 : 3) << "a grayed key does nothing";
        if (c.enabled)
            window->Command(CM_EDITUNDO);
    }

    // A waypoint of the program's own beside rows of text: the waypoint goes in.
    auto* data = new QMimeData;
    data->setText(QStringLiteral("Pier,180,2.5,3\nQuay,0,1,1"));
    using namespace std::string_literals;
    // Put together from counted pieces because the record contains zero bytes, which would end a
    // plain C string early. Its length is 2 + 12 + 7 + 59 = 80 bytes, and the size is passed on
    // explicitly for the same reason.
    const std::string record = "\xB0\x12"s + std::string(12, '\0') + "Harbour" + std::string(59, '\0');
    data->setData(TRouteWindow::kWaypointFormatName, QByteArray(record.data(), static_cast<qsizetype>(record.size())));
    // The clipboard takes ownership of data, so the test must not delete it.
    QGuiApplication::clipboard()->setMimeData(data);
    pasteAtEnd();
    // The text alone would have added two lines and made five. Four lines, with Harbour last, show
    // that the waypoint record was taken and the text ignored.
    ASSERT_EQ(list().LineCount(), 4);
    EXPECT_EQ(list().LineText(3), "\t\t\tHarbour");
}

TEST_F(PasteRowsTest, ReverseRouteMakesTheReturnRouteTheRouteInOneStep)
{
    // The worked example of the return route: Beacon is a second name for Buoy's place.
    answers.queueMessageBox(kmf::IDNO);
    window->Command(CM_FILENEW);
    EXPECT_EQ(editItems({CM_REVERSEROUTE}), std::vector<bool>{false}) << "nothing to reverse";
    planRoute(
        {{"Harbour", "0", "0", "0"}, {"Buoy", "90", "10", "5"}, {"Beacon", "0", "0", "0"}, {"Dock", "45", "6", "4"}});
    const Lines planned = lines();
    list().SelectIndex(2);
    EXPECT_EQ(editItems({CM_REVERSEROUTE}), std::vector<bool>{true});
    // The printed return pass, as Print builds it before this route changes.
    window->BuildReturnRoute();
    std::vector<std::pair<std::string, float>> printed;
    for (int i = 0; i < static_cast<int>(window->Return().count()); ++i)
        printed.emplace_back(window->Return().waypointAt(i).name.view(), window->Return().waypointAt(i).heading);
    const int steps = window->History().count();
    window->MenuItemAction(CM_REVERSEROUTE)->trigger();
    // Each leg turns by 180 degrees and keeps its distance and speed: 45 becomes 225 towards Buoy,
    // 90 becomes 270 towards Harbour. Beacon stays behind Buoy, because it names the same place;
    // simply reading the list backwards would put it first and give the 6 mile leg to the wrong
    // name.
    const Lines home{"Starting at:\t\tDock", "225\xB0M\t 6.0 mi\t 4 mph\tBuoy", "\t\t\tBeacon",
                     "270\xB0M\t10.0 mi\t 5 mph\tHarbour"};
    EXPECT_EQ(lines(), home);
    std::vector<std::pair<std::string, float>> reversed;
    for (int i = 0; i < static_cast<int>(window->Route().count()); ++i)
        reversed.emplace_back(window->Route().waypointAt(i).name.view(), window->Route().waypointAt(i).heading);
    EXPECT_EQ(reversed, printed) << "the same waypoints and headings as the printed return pass";
    EXPECT_EQ(list().SelectedIndex(), 2);
    EXPECT_EQ(window->History().count(), steps + 1);
    EXPECT_EQ(undoText(), "&Undo Reverse Route");
    EXPECT_TRUE(window->IsRouteChanged());
    window->Command(CM_EDITUNDO);
    EXPECT_EQ(lines(), planned);
    window->Command(CM_EDITREDO);
    EXPECT_EQ(lines(), home);

    // A route of its start alone reads the same backwards: no step.
    answers.queueMessageBox(kmf::IDNO);
    window->Command(CM_FILENEW);
    planRoute({{"Harbour", "0", "0", "0"}});
    // Counted after the route is planned, so the comparison sees nothing but what Reverse Route
    // adds.
    const int alone = window->History().count();
    window->Command(CM_REVERSEROUTE);
    EXPECT_EQ(window->History().count(), alone);
}

// The start fix goes with the starting point: the way home starts where the
// outward route ends, and Undo takes both back at once.
TEST_F(PasteRowsTest, ReverseRouteMovesTheStartFixToWhereTheRouteEnded)
{
    // Set up before the menu item is triggered, since the dialog is modal and trigger() does not
    // return until it is closed. The Return key at the end accepts the entries.
    const auto answering = kmf::test::WhenModal<TVoyageDialog>([&](TVoyageDialog& dialog) {
        type(dialog, ID_DEPARTURE, "2026-06-14 09:45");
        type(dialog, ID_LATITUDE, "50 09.5 N");
        type(dialog, ID_LONGITUDE, "005 04.2 W");
        QTest::keyClick(edit(dialog, ID_LONGITUDE), Qt::Key_Return);
    });
    window->MenuItemAction(CM_VOYAGE)->trigger();
    // A copy, so that it still holds the outward voyage for the comparisons after the reversal and
    // the undo.
    const Voyage outward = window->RouteVoyage();
    ASSERT_TRUE(outward.start.has_value());
    // The last position reckoned along the route is where it ends. It is worked out before the
    // reversal, while the route still runs outward.
    const std::optional<GeoPosition> end = deadReckoning(window->Route(), *outward.start).back();
    ASSERT_TRUE(end.has_value());
    const int steps = window->History().count();

    window->Command(CM_REVERSEROUTE);
    EXPECT_EQ(window->History().count(), steps + 1) << "one step for the route and its fix";
    ASSERT_TRUE(window->RouteVoyage().start.has_value());
    EXPECT_EQ(*window->RouteVoyage().start, *end);
    // Only the position moves to the other end; the departure time is carried over unchanged.
    EXPECT_EQ(window->RouteVoyage().departureUtcSeconds, outward.departureUtcSeconds);
    // Run home, the route comes back to where it set out from.
    const std::optional<GeoPosition> home = deadReckoning(window->Route(), *end).back();
    ASSERT_TRUE(home.has_value());
    // Running the legs out and back adds up rounding, so this comparison needs a tolerance, while
    // the new start above is compared exactly.
    EXPECT_NEAR(home->latitude, outward.start->latitude, 1e-6);
    EXPECT_NEAR(home->longitude, outward.start->longitude, 1e-6);

    window->Command(CM_EDITUNDO);
    EXPECT_EQ(window->RouteVoyage(), outward);
    EXPECT_EQ(lines(), (Lines{kHarbourStart, kBuoyLeg, kDockLeg}));
}

}  // namespace
}  // namespace keelmark
