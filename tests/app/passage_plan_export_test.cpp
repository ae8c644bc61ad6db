/*
 * Drives File > Export Passage Plan on a main window and checks the CSV files it leaves on disk,
 * along with the menu state, the proposed file name and the messages shown. A test first gives the
 * window a route with plan(), then calls exportPlan(), which types the departure, queues the file
 * dialog's answer and triggers the menu item, in that order. The dialogs and message boxes that
 * came up are read back afterwards from answers, and the written files from a temporary folder
 * that belongs to the test.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QStandardPaths>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/model_fixtures.h"
#include "support/file_size_limit.h"
#include "app/passage_plan_file.h"
#include "framework/windows/modal_answers.h"
#include "persist/route_file.h"
#include "plan_pane_driver.h"
#include "scoped_time_zone.h"
#include "window_fixture.h"

namespace keelmark {
namespace {

using test::addStored;

// The first line of an export, twelve columns wide. The degree sign is spelled as its two UTF-8
// bytes, and the headings name miles and mph, so a test can compare with this line as long as the
// window's options keep those units.
constexpr const char* kUtf8Header =
    "No.,Waypoint,Heading (\xC2\xB0M),Heading (\xC2\xB0T),Distance (mi),Speed (mph),Leg time (h:mm),"
    "Distance run (mi),Distance to go (mi),Time run (h:mm),ETA,UTC offset\r\n";

// File > Export Passage Plan on the main window, with the departure entered
// in the plan pane as a user would and the file dialog answered by the test.
class PassagePlanExportTest : public test::RouteWindowTest {
protected:
    void SetUp() override
    {
        RouteWindowTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test builds its file
        // names on an empty path.
        ASSERT_FALSE(folder.path().empty());
    }

    // Builds the route outside the window, with the window's own options set before the first
    // waypoint is made, and hands it over whole. A refused leg fails the test, but the assertion
    // returns from plan() alone: the import is skipped and the calling test carries on.
    void plan(std::initializer_list<test::Leg> legs)
    {
        TWaypointArray route;
        route.setOptions(window->Options());
        for (const auto& leg : legs)
            ASSERT_TRUE(route.add(route.makeWaypoint(test::entry(leg.name, leg.heading, leg.distance, leg.speed))));
        test::importRoute(*window, route);
    }

    // Types the departure into the pane's field and presses Enter, then
    // exports; the file dialog answers pick.
    void exportPlan(const char* departure, std::optional<std::string> pick)
    {
        test::enterDeparture(*window, departure);
        // The answer has to be waiting before the trigger, because the file dialog comes up during
        // it. An empty optional stands for a cancelled dialog.
        answers.queueFileDialog(std::move(pick));
        window->MenuItemAction(CM_EXPORTPLAN)->trigger();
    }

    // Gives a path inside the folder without creating anything there, so it also serves for files
    // that must not exist and for names with a subfolder in them.
    std::string file(const char* name) const { return folder.file(name); }

    test::TempFolder folder;
    kmf::ScopedModalAnswers answers;
};

TEST_F(PassagePlanExportTest, ComesRightAfterPrintPreviewAndIsGrayedExactlyWhenPrintIs)
{
    QAction* exportItem = window->MenuItemAction(CM_EXPORTPLAN);
    ASSERT_NE(exportItem, nullptr);
    ASSERT_NE(window->MenuItemAction(CM_PRINTPLAN), nullptr);
    EXPECT_EQ(exportItem->text(), "Expor&t Passage Plan...");
    const QList<QAction*> items = window->MenuPositionAction(0)->menu()->actions();
    // The printed plan stands between the preview and the export, the GPX export between it and Printer Setup.
    EXPECT_EQ(items.indexOf(exportItem), items.indexOf(window->MenuItemAction(CM_PRINTPREVIEW)) + 2);
    // Counting from the preview at position p, the printed plan is p+1, this export p+2, the GPX
    // export p+3 and Printer Setup p+4. Past the end value() yields a null pointer, so a menu that
    // is too short fails the comparison instead of being read out of bounds.
    EXPECT_EQ(items.value(items.indexOf(exportItem) + 2), window->MenuItemAction(CM_PRINTERSETUP));

    plan({{"Harbour", "0", "0", "0"}, {"Buoy", "90", "10", "5"}});
    // Opens the File menu before reading the item, since popup() emits aboutToShow, the usual
    // moment for a Qt program to bring its items up to date. The menu itself must be enabled too:
    // an item under a grayed File cannot be reached.
    const auto reachable = [&](int id) {
        QMenu* fileMenu = window->MenuPositionAction(0)->menu();
        fileMenu->popup(window->mapToGlobal(QPoint(0, 0)));
        const bool enabled = window->IsMenuPositionEnabled(0) && window->IsMenuItemEnabled(id);
        fileMenu->close();
        return enabled;
    };
    // The states run in this order on one window and build on each other: the dialog closed in the
    // fourth is the one opened in the third, and the route is emptied last because the earlier
    // states need its lines.
    const struct {
        const char* name;
        std::function<void()> state;
    } states[] = {
        {"a line selected", [&] { list().SelectIndex(1); }},
        {"no line selected", [&] { list().SelectIndex(-1); }},
        {"Create Waypoint open", [&] { ASSERT_NE(openCreateDialog(), nullptr); }},
        // clang-format off
        {"Create Waypoint closed", [&] { createDialog()->close(); kmf::test::FlushDeletes(); }},
        // clang-format on
        {"an empty route", [&] { window->Command(CM_FILENEW); }},
    };
    std::vector<bool> printStates;
    for (const auto& s : states) {
        SCOPED_TRACE(s.name);
        s.state();
        printStates.push_back(reachable(CM_PRINT));
        EXPECT_EQ(reachable(CM_EXPORTPLAN), printStates.back());
        EXPECT_EQ(reachable(CM_PRINTPLAN), printStates.back());
    }
    // Comparing the three items with each other would also pass if all were gray throughout, so
    // the values are pinned here. Only the open Create Waypoint dialog grays them; an empty route
    // does not.
    EXPECT_EQ(printStates, (std::vector<bool>{true, true, false, true, true}));
}

// Names in the code page come out as UTF-8; commas, quotes and line ends
// survive as RFC 4180 has them, and Python's csv module reads the columns back.
TEST_F(PassagePlanExportTest, WritesUtf8CsvThatACsvReaderTakesApart)
{
    plan({{"Caf\xE9 \x80 quay", "0", "0", "0"},
          {"Fowey, \"Bell\" buoy", "90", "10", "4"},
          {"\x84Na\xEFve\x93 \x96 reef", "180", "2.5", "5"}});
    const std::string path = file("plan.csv");
    exportPlan("", path);
    EXPECT_TRUE(answers.messageBoxes().empty());

    // Leg two is 10 miles at 4 mph, 2:30, and leg three 2.5 miles at 5 mph, 0:30. The total speed
    // is the average over the way, 12.5 miles in 3:00, or 4.17 shown as 4.2. With no departure the
    // last two columns stay empty, but their commas are still written. A single byte such as \x80
    // in the name becomes three bytes in the file.
    const std::string expected =
        std::string(kUtf8Header)
        + "1,Caf\xC3\xA9 \xE2\x82\xAC quay,,,,,,0.0,12.5,0:00,,\r\n"
          "2,\"Fowey, \"\"Bell\"\" buoy\",090\xC2\xB0M,090\xC2\xB0T,10.0,4.0,2:30,10.0,2.5,2:30,,\r\n"
          "3,\xE2\x80\x9ENa\xC3\xAFve\xE2\x80\x9C \xE2\x80\x93 reef,180\xC2\xB0M,180\xC2\xB0T,2.5,5.0,0:30,12.5,0.0,"
          "3:00,,\r\n"
          "Total,,,,12.5,4.2,3:00,,,,,\r\n";
    EXPECT_EQ(test::readWholeFile(path), expected);

    // The byte comparison above has already run by now, so a machine without Python loses just
    // this second reading.
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        GTEST_SKIP() << "no python3 to read the file back";
    QProcess reader;
    // Opening with newline='' leaves the line ends to the csv module. json.dumps writes characters
    // beyond ASCII as escapes, so the output reads the same whatever encoding Python gives its
    // standard output.
    reader.start(python, {QStringLiteral("-c"),
                          QStringLiteral("import csv, json, sys\n"
                                         "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                                         "    print(json.dumps(list(csv.reader(f))))\n"),
                          QString::fromStdString(path)});
    ASSERT_TRUE(reader.waitForFinished(30000));
    ASSERT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    const QJsonArray rows = QJsonDocument::fromJson(reader.readAllStandardOutput()).array();
    // The headings, three waypoints and the total; the line end after the total must not count as
    // a sixth row. This stops the test on failure because the rows are indexed below.
    ASSERT_EQ(rows.size(), 5);
    for (const QJsonValue& row : rows)
        EXPECT_EQ(row.toArray().size(), 12);
    EXPECT_EQ(rows[0].toArray()[4].toString(), QStringLiteral("Distance (mi)"));
    EXPECT_EQ(rows[1].toArray()[1].toString(), QString::fromUtf8("Caf\xC3\xA9 \xE2\x82\xAC quay"));
    EXPECT_EQ(rows[2].toArray()[1].toString(), QStringLiteral("Fowey, \"Bell\" buoy"));
    EXPECT_EQ(rows[2].toArray()[2].toString(), QString::fromUtf8("090\xC2\xB0M"));
    EXPECT_EQ(rows[3].toArray()[1].toString(),
              QString::fromUtf8("\xE2\x80\x9ENa\xC3\xAFve\xE2\x80\x9C \xE2\x80\x93 reef"));
    EXPECT_EQ(rows[4].toArray()[0].toString(), QStringLiteral("Total"));
}

// Arrivals count real elapsed time: an hour's leg across the spring change
// arrives two clock hours later, and the autumn change repeats an hour.
TEST_F(PassagePlanExportTest, ArrivalsAcrossDaylightSavingChangesRunInElapsedTime)
{
    const test::ScopedTimeZone london("Europe/London");
    plan({{"Start", "0", "0", "0"}, {"One", "90", "5", "5"}, {"Two", "90", "5", "5"}});
    // Each eta holds the last two columns, time and offset, already joined by their comma. On 29
    // March 00:30+00:00 plus an hour is 01:30 UTC, which the clock shows as 02:30+01:00. On 25
    // October 00:30+01:00 is 23:30 UTC, so one and two hours later both read 01:30, told apart by
    // the offset alone. The June case crosses midnight with no clock change.
    const struct {
        const char* departure;
        const char* etas[3];
    } cases[] = {
        {"2026-03-29 00:30", {"2026-03-29 00:30,+00:00", "2026-03-29 02:30,+01:00", "2026-03-29 03:30,+01:00"}},
        {"2026-10-25 00:30", {"2026-10-25 00:30,+01:00", "2026-10-25 01:30,+01:00", "2026-10-25 01:30,+00:00"}},
        {"2026-06-14 23:30", {"2026-06-14 23:30,+01:00", "2026-06-15 00:30,+01:00", "2026-06-15 01:30,+01:00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.departure);
        // The same name serves every case, so from the second one on the export also has to
        // replace an existing file completely.
        const std::string path = file("dst.csv");
        exportPlan(c.departure, path);
        EXPECT_EQ(test::readWholeFile(path), std::string(kUtf8Header) + "1,Start,,,,,,0.0,10.0,0:00," + c.etas[0]
                                                 + "\r\n" + "2,One,090\xC2\xB0M,090\xC2\xB0T,5.0,5.0,1:00,5.0,5.0,1:00,"
                                                 + c.etas[1] + "\r\n"
                                                 + "3,Two,090\xC2\xB0M,090\xC2\xB0T,5.0,5.0,1:00,10.0,0.0,2:00,"
                                                 + c.etas[2] + "\r\n" + "Total,,,,10.0,5.0,2:00,,,,,\r\n");
    }
    EXPECT_TRUE(answers.messageBoxes().empty());
}

TEST_F(PassagePlanExportTest, ProposesTheRoutesNameAndAddsTheExtensionToANameWithout)
{
    plan({{"Start", "0", "0", "0"}, {"One", "90", "5", "5"}});
    exportPlan("", std::nullopt);
    ASSERT_EQ(answers.fileDialogs().size(), 1u);
    EXPECT_EQ(answers.fileDialogs()[0].caption, "Export Passage Plan");
    EXPECT_EQ(answers.fileDialogs()[0].initialFile, "") << "an unnamed route proposes no name";
    EXPECT_EQ(answers.fileDialogs()[0].filter, "CSV files (*.csv)");
    EXPECT_TRUE(answers.fileDialogs()[0].save);
    EXPECT_TRUE(std::filesystem::is_empty(folder.path())) << "a cancelled dialog writes nothing";

    const std::string route = file("falmouth.rte");
    // Saving the route and loading it back gives the window a route file, from which the proposed
    // name is taken: falmouth.rte leads to falmouth.csv in the same folder.
    ASSERT_TRUE(writeRouteFile(route, window->RouteDescription(), window->Route()));
    ASSERT_TRUE(window->LoadRoute(route));
    // A lone dot at the end is replaced, not doubled, and another extension is kept. The dot that
    // begins .plan starts no extension, and neither does the dot in the folder name v1.2, so both
    // of those names get .csv added.
    const struct {
        const char* typed;
        const char* written;
    } names[] = {
        {"plan", "plan.csv"},   {"plan.", "plan.csv"},          {"plan.txt", "plan.txt"},
        {".plan", ".plan.csv"}, {"v1.2/plan", "v1.2/plan.csv"},
    };
    std::filesystem::create_directory(folder.path() / "v1.2");
    for (const auto& n : names) {
        SCOPED_TRACE(n.typed);
        exportPlan("", file(n.typed));
        // The proposal keeps following the route's file, whatever name the export before it was
        // written under.
        EXPECT_EQ(answers.fileDialogs().back().initialFile, file("falmouth.csv"));
        EXPECT_TRUE(std::filesystem::exists(file(n.written)));
    }
    EXPECT_FALSE(std::filesystem::exists(file("plan")));
    EXPECT_TRUE(answers.messageBoxes().empty());
    EXPECT_FALSE(window->IsRouteChanged()) << "an export is no change to the route";
}

// The same safe save as the route files: a write that fails says why and
// leaves the old file whole and no part of the new one.
TEST_F(PassagePlanExportTest, AFailedWriteSaysWhyAndLeavesNothingHalfWritten)
{
    plan({{"Start", "0", "0", "0"}, {"One", "90", "5", "5"}});
    // The folder in this path does not exist. The export must report that rather than create it,
    // which the count of entries at the end of the test would show.
    exportPlan("", file("missing/plan.csv"));
    ASSERT_EQ(answers.messageBoxes().size(), 1u);
    EXPECT_EQ(answers.messageBoxes()[0].text,
              "Unable to open file (No such file or directory)\n" + file("missing/plan.csv"));
    EXPECT_EQ(answers.messageBoxes()[0].caption, "File Error");

    const std::string path = file("plan.csv");
    test::writeWholeFile(path, "an older plan");
    {
        // The heading line alone is longer than 40 bytes, so the write breaks off partway. The
        // braces end the limit before the checks that follow.
        const test::FileSizeLimit nearlyFull(40);
        exportPlan("", path);
    }
    ASSERT_EQ(answers.messageBoxes().size(), 2u);
    EXPECT_NE(answers.messageBoxes()[1].text.find("Unable to write file"), std::string::npos);
    EXPECT_NE(answers.messageBoxes()[1].text.find("has not been changed"), std::string::npos);
    EXPECT_NE(answers.messageBoxes()[1].text.find(path), std::string::npos);
    EXPECT_EQ(answers.messageBoxes()[1].style, unsigned(kmf::MB_OK | kmf::MB_ICONEXCLAMATION));
    EXPECT_EQ(test::readWholeFile(path), "an older plan");
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path()))
        ++files;
    // The one entry is the old plan.csv. The count takes in folders as well as files, so a
    // leftover of either failed export would raise it.
    EXPECT_EQ(files, 1u) << "no temporary file is left behind";
}

}  // namespace
}  // namespace keelmark
