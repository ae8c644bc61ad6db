// The departure and start position kept with the route, and the route to and
// from GPX, on the real window with its dialogs answered as a user would.
#include <gtest/gtest.h>

#include <QLabel>
#include <QUndoStack>

#include <cmath>
#include <string>
#include <vector>

#include "app/route_change.h"
#include "dialogs/departure_reading.h"
#include "dialogs/leg_speed_dialog.h"
#include "dialogs/voyage_dialog.h"
#include "framework/windows/modal_answers.h"
#include "model/dead_reckoning.h"
#include "persist/gpx_file.h"
#include "persist/route_file.h"
#include "plan_pane_driver.h"
#include "scoped_time_zone.h"
#include "window_fixture.h"

namespace keelmark {
namespace {

// 50°09.5' N and 5°04.2' W in decimal degrees, about 50.1583 and -5.07. West is negative.
constexpr double kLatitude = 50.0 + 9.5 / 60.0;
constexpr double kLongitude = -(5.0 + 4.2 / 60.0);

// One set of queued answers serves a whole test, so the recorded message boxes and file dialogs
// add up from step to step, and the counts in the tests are totals so far.
class VoyageGpxTest : public test::PlannedRouteTest {
protected:
    // View > Departure and Start Position, the three fields typed and OK
    // pressed; refusals are answered by the queue, and each is fixed by the
    // next texts in turn.
    void setVoyage(const std::vector<std::vector<const char*>>& attempts)
    {
        // Must exist before the menu action below, which does not return until the dialog has
        // closed. That is also why the attempts can be captured by reference.
        const auto answering = kmf::test::WhenModal<TVoyageDialog>([&](TVoyageDialog& dialog) {
            for (const auto& attempt : attempts) {
                // A refused attempt leaves the dialog open for the next; an accepted one closes
                // it. So only the last attempt may be valid. This ASSERT leaves the lambda alone,
                // not the test.
                ASSERT_TRUE(dialog.isVisible()) << "the dialog closed before every attempt was made";
                type(dialog, ID_DEPARTURE, attempt[0]);
                type(dialog, ID_LATITUDE, attempt[1]);
                type(dialog, ID_LONGITUDE, attempt[2]);
                // Return in the last field stands for pressing OK.
                QTest::keyClick(edit(dialog, ID_LONGITUDE), Qt::Key_Return);
            }
        });
        window->MenuItemAction(CM_VOYAGE)->trigger();
    }

    void saveAs(const std::string& path)
    {
        answers.queueFileDialog(path);
        window->Command(CM_FILESAVEAS);
        // Callers rely on the route being unchanged from here on.
        ASSERT_FALSE(window->IsRouteChanged());
    }

    std::string file(const char* name) const { return folder.file(name); }

    test::TempFolder folder;
    kmf::ScopedModalAnswers answers;
};

TEST_F(VoyageGpxTest, TheDialogSetsDepartureAndStartAsOneUndoStepThatMarksTheRouteChanged)
{
    // The planned route counts as changed. Saving first makes sure that the change seen below
    // comes from the voyage.
    saveAs(file("passage.rte"));
    std::vector<RouteChange> announced;
    QObject::connect(window.get(), &TRouteWindow::ChangeAnnounced,
                     [&](const RouteChange& change) { announced.push_back(change); });
    // The literals are cut after \xB0 because a hex escape takes every hex digit that follows, and
    // the 09 of the minutes would be swallowed.
    setVoyage({{"2026-06-14 09:45",
                "50\xB0"
                "09.5'N",
                "005 04.2 W"}});
    const Voyage& voyage = window->RouteVoyage();
    ASSERT_TRUE(voyage.start);
    EXPECT_DOUBLE_EQ(voyage.start->latitude, kLatitude);
    EXPECT_DOUBLE_EQ(voyage.start->longitude, kLongitude);
    // The expected instant comes from parseDeparture and not from a fixed number, as the same
    // clock time is another instant in another time zone.
    EXPECT_EQ(voyage.departureUtcSeconds, parseDeparture("2026-06-14 09:45")->toSecsSinceEpoch());
    EXPECT_TRUE(window->IsRouteChanged());
    // Departure and start position go in together, with one announcement and one undo step for
    // both.
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0].kind, RouteChange::Kind::Voyage);
    EXPECT_EQ(window->History().undoText().toStdString(), "Departure and Start Position");

    // The dialog shows what is set as sailors write it.
    const int steps = window->History().count();
    const auto looking = kmf::test::WhenModal<TVoyageDialog>([&](TVoyageDialog& dialog) {
        // The typed 09.5 comes back with two decimals, and the longitude's degrees with three
        // digits. In UTF-8 the degree sign is the two bytes C2 B0.
        EXPECT_EQ(edit(dialog, ID_LATITUDE)->text().toStdString(), "50\xC2\xB0"
                                                                   "09.50'N");
        EXPECT_EQ(edit(dialog, ID_LONGITUDE)->text().toStdString(), "005\xC2\xB0"
                                                                    "04.20'W");
        EXPECT_EQ(edit(dialog, ID_DEPARTURE)->text().toStdString(), "2026-06-14 09:45");
        // Confirms without having typed anything.
        QTest::keyClick(edit(dialog, ID_LATITUDE), Qt::Key_Return);
    });
    window->MenuItemAction(CM_VOYAGE)->trigger();
    EXPECT_EQ(window->History().count(), steps) << "OK on what was there is no step";
    EXPECT_EQ(window->RouteVoyage(), voyage);

    // A single undo takes back both fields and returns to the saved state.
    window->Command(CM_EDITUNDO);
    EXPECT_TRUE(window->RouteVoyage().empty());
    EXPECT_FALSE(window->IsRouteChanged());
}

TEST_F(VoyageGpxTest, AFieldThatIsNoPositionIsRefusedSayingWhyAndTheDialogStays)
{
    // One answer for each of the three refusals; the fourth attempt is accepted and asks nothing.
    answers.queueMessageBox(kmf::IDOK);
    answers.queueMessageBox(kmf::IDOK);
    answers.queueMessageBox(kmf::IDOK);
    // In turn: a latitude over 90, a longitude marked N, a latitude without its longitude, and a
    // valid pair. The last mixes both ways of writing, a signed decimal and degrees with minutes:
    // 151 12.5 E is 151 + 12.5 / 60, about 151.2083.
    setVoyage({{"", "95 N", "5 W"}, {"", "50 N", "5 N"}, {"", "50 N", ""}, {"", "-33.5", "151 12.5 E"}});
    ASSERT_EQ(answers.messageBoxes().size(), 3u);
    EXPECT_EQ(answers.messageBoxes()[0].caption, "Input Error");
    // The degree sign is a single byte in this text, so the compared start is exactly 42 bytes
    // long.
    EXPECT_EQ(answers.messageBoxes()[0].text.substr(0, 42), "Start latitude: a latitude is at most 90\xB0.");
    EXPECT_EQ(answers.messageBoxes()[1].text.substr(0, 54), "Start longitude: a longitude is east or west: E or W.\n");
    EXPECT_EQ(answers.messageBoxes()[2].text,
              "A start position needs both its latitude and its longitude, or neither.");
    ASSERT_TRUE(window->RouteVoyage().start);
    EXPECT_EQ(*window->RouteVoyage().start, (GeoPosition{-33.5, 151.0 + 12.5 / 60.0}));
    // An empty departure is accepted and means none; it does not hold up the start position.
    EXPECT_FALSE(window->RouteVoyage().departureUtcSeconds);
}

TEST_F(VoyageGpxTest, TheVoyageIsSavedWithTheRouteAndNewForgetsIt)
{
    setVoyage({{"2026-06-14 09:45", "50 09.5 N", "005 04.2 W"}});
    // A copy, because New empties the window's own voyage before the comparisons below.
    const Voyage voyage = window->RouteVoyage();
    const std::string path = file("passage.rte");
    saveAs(path);
    ASSERT_TRUE(readRouteFile(path));
    EXPECT_EQ(readRouteFile(path).route.voyage, voyage);

    window->Command(CM_FILENEW);
    // Shows that the voyage found after opening the file was read from it and not left over in the
    // window.
    EXPECT_TRUE(window->RouteVoyage().empty());
    answers.queueFileDialog(path);
    window->Command(CM_FILEOPEN);
    EXPECT_EQ(window->RouteVoyage(), voyage);
}

TEST_F(VoyageGpxTest, ExportWithoutAStartFixSaysSoAndOffersTheDialog)
{
    // No declines the offer to set a start position, and the export ends before any file name is
    // asked for.
    answers.queueMessageBox(kmf::IDNO);
    window->MenuItemAction(CM_EXPORTGPX)->trigger();
    ASSERT_EQ(answers.messageBoxes().size(), 1u);
    EXPECT_NE(answers.messageBoxes()[0].text.find("no start position"), std::string::npos);
    EXPECT_TRUE(answers.fileDialogs().empty());

    // Yes opens the dialog; with the fix set there the export goes on.
    answers.queueMessageBox(kmf::IDYES);
    // Typed without an extension; the check below looks for route.gpx.
    answers.queueFileDialog(file("route"));
    // Fills in only the position. The export needs no departure.
    const auto answering = kmf::test::WhenModal<TVoyageDialog>([&](TVoyageDialog& dialog) {
        type(dialog, ID_LATITUDE, "50 09.5 N");
        type(dialog, ID_LONGITUDE, "005 04.2 W");
        QTest::keyClick(edit(dialog, ID_LONGITUDE), Qt::Key_Return);
    });
    window->MenuItemAction(CM_EXPORTGPX)->trigger();
    EXPECT_TRUE(test::readWholeFile(file("route.gpx")).starts_with("<?xml"))
        << ".gpx is added to a name typed without one";
}

TEST_F(VoyageGpxTest, ExportWritesEveryWaypointAtItsDeadReckonedPosition)
{
    setVoyage({{"", "50 09.5 N", "005 04.2 W"}});
    answers.queueFileDialog(file("passage.gpx"));
    window->MenuItemAction(CM_EXPORTGPX)->trigger();
    ASSERT_EQ(answers.fileDialogs().size(), 1u);
    EXPECT_EQ(answers.fileDialogs()[0].filter, "GPX files (*.gpx)");
    const GpxRead read = readGpx(test::readWholeFile(file("passage.gpx")), 100);
    ASSERT_FALSE(read.error) << read.error->reason;
    // Works out the expected positions from the same start fix and the window's own route.
    const auto positions = deadReckoning(window->Route(), {kLatitude, kLongitude});
    ASSERT_EQ(read.route.points.size(), 3u);
    const char* names[] = {"Harbour", "Buoy", "Dock"};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read.route.points[i].name, names[i]);
        // A billionth of a degree of latitude is about a tenth of a millimetre, which leaves room
        // only for rounding when the numbers are written as text and read back.
        EXPECT_NEAR(read.route.points[i].position.latitude, positions[i]->latitude, 1e-9);
        EXPECT_NEAR(read.route.points[i].position.longitude, positions[i]->longitude, 1e-9);
    }
    EXPECT_TRUE(answers.messageBoxes().empty()) << "a finished export says nothing";
}

TEST_F(VoyageGpxTest, ALegPastThePoleIsNamedAndNothingIsWritten)
{
    // Half a minute of latitude short of the pole is about half a nautical mile, so a short leg
    // heading north runs past it.
    setVoyage({{"", "89 59.5 N", "0"}});
    window->MenuItemAction(CM_EXPORTGPX)->trigger();
    ASSERT_EQ(answers.messageBoxes().size(), 1u);
    // Legs count from 1 after the start: leg 1 goes to Buoy and leg 2 to Dock.
    EXPECT_EQ(answers.messageBoxes()[0].text.substr(0, 14), "Leg 2 (to Dock");
    // The route is checked before a file name is asked for, so a failing export leaves no file
    // behind.
    EXPECT_TRUE(answers.fileDialogs().empty());
}

TEST_F(VoyageGpxTest, ThePassagePlanTellsEachWaypointsPositionOnceAStartFixIsSet)
{
    setVoyage({{"2026-06-14 09:45", "50 09.5 N", "005 04.2 W"}});
    EXPECT_EQ(window->PlanView().DepartureField().text(), "2026-06-14 09:45")
        << "the departure kept with the route is the pane's";
    // Clearing the field in the pane clears the departure kept with the route, as both are the
    // same value.
    test::enterDeparture(*window, "");
    EXPECT_FALSE(window->RouteVoyage().departureUtcSeconds.has_value());
    EXPECT_TRUE(window->RouteVoyage().start.has_value()) << "the start fix stays";
    answers.queueFileDialog(file("plan.csv"));
    window->MenuItemAction(CM_EXPORTPLAN)->trigger();
    const std::string csv = test::readWholeFile(file("plan.csv"));
    EXPECT_TRUE(csv.starts_with("No.,Waypoint,Heading (\xC2\xB0M),Heading (\xC2\xB0T),Distance (mi),Speed (mph),"
                                "Leg time (h:mm),Distance run (mi),Distance to go (mi),Time run (h:mm),ETA,UTC offset,"
                                "Latitude,Longitude\r\n"))
        << csv;
    // Finds the row of the start. The five empty cells after its name are both headings, distance,
    // speed and leg time, since no leg leads to it; then comes the distance run, 0.0.
    const std::size_t start = csv.find("\r\n1,Harbour,,,,,,0.0,");
    ASSERT_NE(start, std::string::npos) << csv;
    // Skips the line end that the match itself begins with; otherwise the search would find that
    // one.
    const std::size_t end = csv.find("\r\n", start + 2);
    // With the departure cleared, the ETA and UTC offset after the time run of 0:00 are empty,
    // while the position is still given.
    EXPECT_TRUE(csv.substr(start, end - start)
                    .ends_with(",0:00,,,50\xC2\xB0"
                               "09.50'N,005\xC2\xB0"
                               "04.20'W"))
        << csv;
}

// The dialog asks which of two times a repeated hour means, as the plan
// pane does, and a departure shown and left as it was keeps its instant.
TEST_F(VoyageGpxTest, TheDialogAsksWhichOfTwoTimesTheClockRepeats)
{
    // On 25 October 2026 the clocks in London go back from 02:00 to 01:00, so 01:30 comes twice.
    const test::ScopedTimeZone london("Europe/London");
    // No chooses the later of the two times.
    answers.queueMessageBox(kmf::IDNO);
    setVoyage({{"2026-10-25 01:30", "", ""}});
    ASSERT_EQ(answers.messageBoxes().size(), 1u);
    EXPECT_EQ(answers.messageBoxes()[0].caption, "Departure");
    // 1792891800 is 01:30 UTC, which is 01:30 in winter time. The first 01:30, in summer time, is
    // an hour earlier at 1792888200.
    EXPECT_EQ(window->RouteVoyage().departureUtcSeconds, std::optional<std::int64_t>(1792891800))
        << "the second 01:30, in winter time";
    // Types the same departure again and adds only a position. The chosen instant must survive
    // even though the text alone could mean either time, so the total stays at one question.
    setVoyage({{"2026-10-25 01:30", "50 09.5 N", "005 04.2 W"}});
    EXPECT_EQ(answers.messageBoxes().size(), 1u) << "left as it was, nothing is asked";
    EXPECT_EQ(window->RouteVoyage().departureUtcSeconds, std::optional<std::int64_t>(1792891800));
    EXPECT_TRUE(window->RouteVoyage().start.has_value());
}

TEST_F(VoyageGpxTest, ImportAsksFirstThenReplacesTheRouteWithANewHistory)
{
    const std::string path = file("chartplotter.gpx");
    // The bytes C5 81 are the UTF-8 form of a letter that the route's 8-bit names cannot hold, so
    // it has to arrive as a question mark and be reported in the note.
    test::writeWholeFile(path, "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"plotter\" "
                               "xmlns=\"http://www.topografix.com/GPX/1/1\"><rte><name>From Falmouth to Fowey</name>"
                               "<rtept lat=\"50.15\" lon=\"-5.05\"><name>Falmouth</name></rtept>"
                               "<rtept lat=\"50.3\" lon=\"-4.63\"><name>Fowey \xC5\x81</name></rtept>"
                               "</rte></gpx>\n");
    // The planned route has never been saved, which is why the import asks about it first.
    ASSERT_TRUE(window->IsRouteChanged());
    answers.queueMessageBox(kmf::IDNO);  // the unsaved route goes
    answers.queueFileDialog(path);
    std::string unitShown;
    // The file gives positions but no speeds, so the import asks for one to use on its legs.
    const auto answering = kmf::test::WhenModal<TLegSpeedDialog>([&](TLegSpeedDialog& dialog) {
        // If the label is missing, the text stays empty and the check on the unit fails without a
        // crash.
        if (auto* unit = qobject_cast<QLabel*>(dialog.Control(ID_LEGSPEEDLABEL)))
            unitShown = unit->text().toStdString();
        type(dialog, ID_LEGSPEED, "6");
        QTest::keyClick(edit(dialog, ID_LEGSPEED), Qt::Key_Return);
    });
    window->MenuItemAction(CM_IMPORTGPX)->trigger();
    ASSERT_EQ(answers.messageBoxes().size(), 1u);
    EXPECT_EQ(answers.messageBoxes()[0].caption, "ORVANE - Data has changed");
    EXPECT_EQ(unitShown, "mph");
    ASSERT_EQ(window->Route().count(), 2u);
    EXPECT_EQ(window->Route().waypointAt(1).name.view(), "Fowey ?");
    EXPECT_EQ(window->Route().waypointAt(1).speed, 6.0f);
    const RhumbLeg leg = rhumbLegBetween({50.15, -5.05}, {50.3, -4.63});
    // The distance is compared exactly, because the expected value passes through the same
    // calculation and the same conversion to the stored form.
    EXPECT_EQ(window->Route().waypointAt(1).distance, storedDistanceOfMetres(leg.metres));
    EXPECT_EQ(window->RouteDescription().startLocation.view(), "Falmouth");
    ASSERT_TRUE(window->RouteVoyage().start);
    // The first point of the file becomes the start fix, and its name the start location.
    EXPECT_EQ(*window->RouteVoyage().start, (GeoPosition{50.15, -5.05}));
    EXPECT_TRUE(window->IsUnnamed());
    EXPECT_EQ(window->windowTitle().toStdString(), "Keelmark - (Unnamed)");
    // The old route cannot be brought back by Undo, yet the empty history does not mean saved.
    EXPECT_FALSE(window->History().canUndo());
    EXPECT_TRUE(window->IsRouteChanged()) << "the route is in no route file";
    EXPECT_EQ(window->NoteText().toStdString().substr(0, 45), "1 name was changed to fit the route: letters ");
}

TEST_F(VoyageGpxTest, ADamagedFileLeavesTheRouteAsItWasAndSaysWhyWithTheLine)
{
    const std::string path = file("damaged.gpx");
    test::writeWholeFile(path, "<gpx>\n<rte>\n<rtept lat=\"1\" lon=\"2\">\n</rte>\n</gpx>\n");
    const std::vector<std::string> before = lines();
    answers.queueMessageBox(kmf::IDNO);
    answers.queueFileDialog(path);
    window->MenuItemAction(CM_IMPORTGPX)->trigger();
    // The first box is the question about the unsaved route, the second the error.
    ASSERT_EQ(answers.messageBoxes().size(), 2u);
    EXPECT_EQ(answers.messageBoxes()[1].caption, "File Error");
    EXPECT_EQ(answers.messageBoxes()[1].text.substr(0, 37), "Not a GPX route (not well-formed XML:");
    EXPECT_NE(answers.messageBoxes()[1].text.find(" at line 4)"), std::string::npos) << answers.messageBoxes()[1].text;
    EXPECT_EQ(lines(), before);
    // The steps of the planning are still there: a failed import must not empty the history.
    EXPECT_TRUE(window->History().canUndo());
}

}  // namespace
}  // namespace keelmark
