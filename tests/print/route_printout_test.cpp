/*
 * Prints a route through a recording printer and compares what was sent, one text line per call,
 * with the lines expected. A test fills the fixture's route, description and settings, calls
 * Print(), then reads the recording through dump() and the message boxes through messages() or a
 * list of its own. A printed line gives its line number on the page, alignment, x and text;
 * escapes such as NEWFRAME end in their result. The looping tests that get as far as a recording
 * clear it before each case, so that indices and escapes belong to one job.
 */
#include <gtest/gtest.h>

#include <QPushButton>

#include "support/model_fixtures.h"
#include "model/return_route.h"
#include "print/printing_dialog.h"
#include "support/print_fixture.h"

namespace keelmark {
namespace {

using test::PrintTest;
using test::ReportData;
using Lines = std::vector<std::string>;

// The recording printer: 14-unit lines, 7-unit characters, 700 by 1000.
const std::string kTabs = " |tabs 28 70 126 175 from 0";
// Opens each page, with the From line after it: behind STARTDOC these stand at 1 to 5 in a dump
// and the From line at 6. The title is centred on 350, half the width of 700. A test comparing
// with this list needs Chart 12 and variation 3 in its data.
const Lines kHeader = {
    "2 centre x350 KEELMARK 2.0",
    "5 left x0 Use Chart: Chart 12",
    "5 right x700 Printed on March 7, 1993",
    "6 left x0 Magnetic Variation = 3\xB0 West",
    "6 right x700 File = C:\\ROUTES\\BAY.RTE",
};

// Appends to its own copy of the left list, so a chain reads in page order and kHeader can be used
// twice unchanged.
Lines operator+(Lines a, const Lines& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Harbour, then Buoy, a second name for it, and Dock.
void planBay(ReportData& data)
{
    data.describeBay();
    test::addStored(data.route, 0, 0, 0, "Harbour");
    test::addStored(data.route, 90, 10, 5, "Buoy");
    test::addStored(data.route, 0, 0, 0, "Beacon");
    test::addStored(data.route, 45, 6, 3, "Dock");
    // Comes last, because the return route is derived from the points already stored.
    buildReturnRoute(data.route, data.returnRoute);
}

// Stores legs + 1 points, each leg with distance 1: 20 legs give 21 numbered lines. The return
// route is not built here, so its pass prints only header, From line and totals.
void addLegs(TWaypointArray& route, int legs)
{
    test::addStored(route, 0, 0, 0, "Start");
    for (int i = 1; i <= legs; ++i)
        test::addStored(route, 90, 1, 2, "Mark " + std::to_string(i));
}

TEST_F(PrintTest, LaysOutBothPassesLineByLine)
{
    planBay(data);
    EXPECT_TRUE(printer->Print());
    const auto& out = data.route;
    const auto& back = data.returnRoute;
    // The totals follow from planBay: 10 miles at 5 and 6 miles at 3 take 2 hours each, so 16
    // miles in 4 hours average 4.0. The way back has the same legs in reverse and the same totals.
    // The tab stops 28, 70, 126 and 175 are 4, 10, 18 and 25 characters of 7 units.
    const Lines expected =
        Lines{"STARTDOC C:\\ROUTES\\BAY.RTE 1"} + kHeader +
        Lines{
            "9 left x0 From Harbour to Dock",
            "12 left x0 1.\t" + test::line(out, 0) + kTabs,
            "14 left x0 2.\t" + test::line(out, 1) + kTabs,
            "15 left x0 \t" + test::line(out, 2) + kTabs,
            "17 left x0 3.\t" + test::line(out, 3) + kTabs,
            "19 left x0 Total Distance Run = 16.0 mi. in 4h.0m. at an average speed of 4.0 mph",
            "NEWFRAME 1",
        } +
        kHeader +
        Lines{
            "9 left x0 From Dock to Harbour",
            "12 left x0 1.\t" + test::line(back, 0) + kTabs,
            "14 left x0 2.\t" + test::line(back, 1) + kTabs,
            "15 left x0 \t" + test::line(back, 2) + kTabs,
            "17 left x0 3.\t" + test::line(back, 3) + kTabs,
            "19 left x0 Total Distance Run = 16.0 mi. in 4h.0m. at an average speed of 4.0 mph",
            "NEWFRAME 1",
            "ENDDOC 1",
        };
    EXPECT_EQ(dump(), expected);
    // The expected lines are themselves built with test::line, so this check and the next pin part
    // of its text independently: a second name starts with a tab, and the way home ends in the
    // seven letters of Harbour.
    EXPECT_EQ(test::line(out, 2).substr(0, 1), "\t");
    EXPECT_EQ(test::line(back, 3).substr(test::line(back, 3).size() - 7), "Harbour");
    EXPECT_TRUE(messages().empty());
    // The window is disabled and the dialog exists while the job runs; both must be undone when
    // Print() returns.
    EXPECT_TRUE(window->isEnabled());
    EXPECT_FALSE(printer->HasJob());
    EXPECT_EQ(TPrinter::PrintingDialog, nullptr);
}

TEST_F(PrintTest, EmptyRoutePrintsHeaderFromLineAndTotals)
{
    data.description.startLocation = "A";
    data.description.endLocation = "B";
    data.description.chartUsed = "Chart 12";
    data.settings.Variation = "3";
    EXPECT_TRUE(printer->Print());
    const Lines expected =
        Lines{"STARTDOC C:\\ROUTES\\BAY.RTE 1"} + kHeader
        + Lines{"9 left x0 From A to B", "12 left x0 Total Distance Run = 0.0 mi.", "NEWFRAME 1"} + kHeader
        + Lines{"9 left x0 From B to A", "12 left x0 Total Distance Run = 0.0 mi.", "NEWFRAME 1", "ENDDOC 1"};
    EXPECT_EQ(dump(), expected);
}

// Which lines of the dump hold a text starting so.
std::vector<std::size_t> find(const Lines& dump, const std::string& text)
{
    // Matches the text anywhere in a line, so page text is found behind its position. The indices
    // let a test look at the neighbours of a match.
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < dump.size(); ++i)
        if (dump[i].find(text) != std::string::npos)
            at.push_back(i);
    return at;
}

TEST_F(PrintTest, BreaksThePageKeepingFourLinesFreeAndRepeatsTheHeader)
{
    // 40 lines: after line 13 (drawn at 36) fewer than 4 lines are left.
    recording->pageHeight = 40 * 14;
    data.description.startLocation = "Harbour";
    data.description.endLocation = "Dock";
    data.description.chartUsed = "Chart 12";
    data.settings.Variation = "3";
    addLegs(data.route, 20);
    ASSERT_TRUE(printer->Print());
    const Lines out = dump();
    // NEWFRAME closes a page, so the entry before it is the last line drawn there. Number n stands
    // at 12 + 2 * (n - 1), which puts 13 at 36; number 14 would start at 38 with only 2 of the 40
    // lines left.
    const std::size_t firstBreak = find(out, "NEWFRAME").at(0);
    EXPECT_EQ(out[firstBreak - 1], "36 left x0 13.\t" + test::line(data.route, 12) + kTabs);
    // Eight entries: five of header, the From line and two numbered lines. Numbering carries on at
    // 14 while the position starts again at 12.
    const Lines secondPage(out.begin() + static_cast<long>(firstBreak) + 1,
                           out.begin() + static_cast<long>(firstBreak) + 9);
    const Lines expected = kHeader
                           + Lines{
                               "9 left x0 From Harbour to Dock",
                               "12 left x0 14.\t" + test::line(data.route, 13) + kTabs,
                               "14 left x0 15.\t" + test::line(data.route, 14) + kTabs,
                           };
    EXPECT_EQ(secondPage, expected);
    // The outbound pass takes two pages, the empty return pass one more.
    EXPECT_EQ(find(out, "NEWFRAME").size(), 3u);
    EXPECT_EQ(find(out, "From Harbour to Dock").size(), 2u);
    // "1.\t" alone would also match 11 and 21, hence the words after it.
    EXPECT_EQ(find(out, "1.\tStarting at:").size(), 1u);
    for (const kmf::RecordedCall& call : recording->calls)
        EXPECT_LE(call.y + 14, recording->pageHeight) << call.text;
}

TEST_F(PrintTest, LastLegNearTheFootPutsTheTotalsOnANewPage)
{
    // The 13th leg is the last one, and the page ends after it.
    recording->pageHeight = 40 * 14;
    addLegs(data.route, 12);
    ASSERT_TRUE(printer->Print());
    const Lines out = dump();
    const std::size_t firstBreak = find(out, "NEWFRAME").at(0);
    EXPECT_EQ(out[firstBreak - 1], "36 left x0 13.\t" + test::line(data.route, 12) + kTabs);
    // Five header lines follow the break, then this one, with both names empty because the test
    // sets no description.
    EXPECT_EQ(out[firstBreak + 6], "9 left x0 From  to ");
    // The 34 characters end right after the 12, the sum of twelve legs of 1.
    EXPECT_EQ(out[firstBreak + 7].substr(0, 34), "12 left x0 Total Distance Run = 12");
}

TEST_F(PrintTest, VariationAndFileName)
{
    struct Case {
        const char* name;
        const char* variation;
        bool east;
        std::string fileName;  // as the file system names it
        const char* variationLine;
        std::string shownName;  // in the code page, on the page and as the job's name
    };
    // A character outside the code page prints as "?", one inside it as its single byte. The
    // literal with \xF3 is split because the d after it would be read as another hex digit.
    const std::vector<Case> cases = {
        {"empty variation, west", "", false, "A.RTE", "6 left x0 Magnetic Variation = \xB0 West", "A.RTE"},
        {"empty variation, east", "", true, "A.RTE", "6 left x0 Magnetic Variation = \xB0 East", "A.RTE"},
        {"unsaved route", "12.5", true, "", "6 left x0 Magnetic Variation = 12.5\xB0 East", ""},
        {"folders beyond the code page", "3", false, "/home/ewa/\u0141\u00F3d\u017A/\u017Beglarstwo/A.RTE",
         "6 left x0 Magnetic Variation = 3\xB0 West",
         "/home/ewa/?\xF3"
         "d?/?eglarstwo/A.RTE"},
        {"a Greek name", "3", false, "/home/ewa/\u03A9mega/A.RTE", "6 left x0 Magnetic Variation = 3\xB0 West",
         "/home/ewa/?mega/A.RTE"},
        {"a letter of the code page", "3", false, "/home/ewa/K\u00FCste/A.RTE",
         "6 left x0 Magnetic Variation = 3\xB0 West", "/home/ewa/K\xFCste/A.RTE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Otherwise at(0) would still find the STARTDOC of the first case.
        recording->calls.clear();
        data.settings.Variation = c.variation;
        data.settings.East = c.east;
        // East and West are separate flags, so both are set, always opposite.
        data.settings.West = !c.east;
        data.fileName = c.fileName;
        ASSERT_TRUE(printer->Print());
        const Lines out = dump();
        EXPECT_EQ(out.at(0), "STARTDOC " + c.shownName + " 1");
        EXPECT_EQ(out.at(4), c.variationLine);
        EXPECT_EQ(out.at(5), "6 right x700 File = " + c.shownName);
    }
}

TEST_F(PrintTest, LongLinesAreCutToTheirBuffer)
{
    data.description.startLocation = std::string(40, 'S');
    data.description.endLocation = std::string(40, 'E');
    ASSERT_TRUE(printer->Print());
    // The full text has 5 + 40 + 4 + 40 = 89 characters; the cut at 84 leaves 35 of the 40 E's.
    const std::string from =
        "9 left x0 " + ("From " + std::string(40, 'S') + " to " + std::string(40, 'E')).substr(0, 84);
    EXPECT_EQ(dump().at(6), from);
}

TEST_F(PrintTest, CancelDuringTheFirstPageStopsTheJob)
{
    planBay(data);
    // Starts false, so the test also fails if the hook below never runs.
    bool disabledMeanwhile = false;
    std::string shown;
    // Runs inside the first NEWFRAME, while the dialog exists and the window is disabled; neither
    // can be seen once Print() has returned.
    recording->duringNewFrame[1] = [&] {
        disabledMeanwhile = !window->isEnabled();
        TPrintingDialog* dialog = TPrinter::PrintingDialog;
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->isVisible());
        shown = dialog->ControlText(100, 80) + "|" + dialog->ControlText(101, 80) + "|" + dialog->ControlText(102, 80);
        // The click waits in the queue until the abort procedure looks.
        QMetaObject::invokeMethod(qobject_cast<QPushButton*>(dialog->Control(kmf::IDCANCEL)), "click",
                                  Qt::QueuedConnection);
    };
    EXPECT_FALSE(printer->Print());
    EXPECT_TRUE(disabledMeanwhile);
    EXPECT_EQ(shown, "C:\\ROUTES\\BAY.RTE|Desk Printer|LPT1:");
    const Lines out = dump();
    EXPECT_EQ(find(out, "NEWFRAME").size(), 1u);
    EXPECT_EQ(out.at(find(out, "NEWFRAME").at(0)), "NEWFRAME -2");
    EXPECT_EQ(out.back(), "ABORTDOC");
    EXPECT_TRUE(find(out, "ENDDOC").empty());
    EXPECT_TRUE(find(out, "From Dock to Harbour").empty());
    EXPECT_EQ(messages(), Lines{std::string(kCaption) + ": Print job cancelled by user."});
    EXPECT_EQ(answers.messageBoxes().at(0).owner, window.get());
    EXPECT_EQ(answers.messageBoxes().at(0).style, kmf::MB_OK | kmf::MB_ICONEXCLAMATION);
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(TPrinter::PrintingDialog, nullptr);
    EXPECT_FALSE(printer->HasJob());
}

TEST_F(PrintTest, FailedEscapesEndTheJobWithAnError)
{
    using Kind = kmf::RecordedCall::Kind;
    struct Case {
        const char* name;
        // The kind of escape, which call of that kind fails, and the result it then gives.
        kmf::Recording::Failure failure;
        Lines escapes;  // the escapes sent, in order
    };
    // Each pass fits on one page, so the second NEWFRAME belongs to the return pass. ABORTDOC
    // follows a failed STARTDOC or NEWFRAME, but not a failed ENDDOC.
    const std::vector<Case> cases = {
        {"refused STARTDOC", {Kind::StartDoc, 1, kmf::SP_ERROR}, {"STARTDOC C:\\ROUTES\\BAY.RTE -1", "ABORTDOC"}},
        // clang-format off
        {"failed first NEWFRAME", {Kind::NewFrame, 1, kmf::SP_ERROR}, {"STARTDOC C:\\ROUTES\\BAY.RTE 1", "NEWFRAME -1", "ABORTDOC"}},
        {"failed last NEWFRAME", {Kind::NewFrame, 2, kmf::SP_ERROR}, {"STARTDOC C:\\ROUTES\\BAY.RTE 1", "NEWFRAME 1", "NEWFRAME -1", "ABORTDOC"}},
        {"failed ENDDOC", {Kind::EndDoc, 1, kmf::SP_ERROR}, {"STARTDOC C:\\ROUTES\\BAY.RTE 1", "NEWFRAME 1", "NEWFRAME 1", "ENDDOC -1"}},
        // clang-format on
    };
    planBay(data);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new list for each case, so the single message expected below is this job's own.
        kmf::ScopedModalAnswers seen;
        recording->calls.clear();
        recording->failures = {c.failure};
        EXPECT_FALSE(printer->Print());
        Lines escapes;
        // Page text has " x" before its position and these escapes do not, which leaves just the
        // escapes.
        for (const std::string& line : dump())
            if (line.find(" x") == std::string::npos)
                escapes.push_back(line);
        EXPECT_EQ(escapes, c.escapes);
        ASSERT_EQ(seen.messageBoxes().size(), 1u);
        EXPECT_EQ(seen.messageBoxes()[0].text, "Print job cancelled due error.");
        EXPECT_EQ(seen.messageBoxes()[0].caption, kCaption);
        EXPECT_TRUE(window->isEnabled());
        EXPECT_EQ(TPrinter::PrintingDialog, nullptr);
        EXPECT_FALSE(printer->HasJob());
    }
}

TEST_F(PrintTest, NoDeviceContextNoJob)
{
    struct Case {
        const char* name;
        // Printer, driver and port separated by commas; nullopt stands for no entry at all.
        std::optional<std::string> entry;
        bool refuseDevice;
    };
    const std::vector<Case> cases = {
        {"entry missing", std::nullopt, false},     {"no printer", ",,,", false},
        {"no port", "Desk Printer,DESKDRV", false}, {"unknown driver", "Desk Printer,NODRV,LPT1:", false},
        {"device refused", kEntry, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kmf::ScopedModalAnswers seen;
        kmf::ScopedProfileString profile("windows", "device", c.entry);
        driver->refuseDevice = c.refuseDevice;
        EXPECT_FALSE(printer->Print());
        // Nothing is cleared between cases, so no case may have recorded a call.
        EXPECT_TRUE(recording->calls.empty());
        ASSERT_EQ(seen.messageBoxes().size(), 1u);
        EXPECT_EQ(seen.messageBoxes()[0].text, "Cannot print data.\nError creating device context");
        EXPECT_EQ(seen.messageBoxes()[0].caption, kCaption);
        EXPECT_EQ(seen.messageBoxes()[0].style, kmf::MB_OK | kmf::MB_ICONEXCLAMATION);
        EXPECT_TRUE(window->findChildren<TPrintingDialog*>().isEmpty());
        EXPECT_TRUE(window->isEnabled());
    }
    EXPECT_EQ(recording->createdContexts, 0);
}

}  // namespace
}  // namespace keelmark
