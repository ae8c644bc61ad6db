/*
 * Runs the main window's printer commands against a recording printer, then checks the recorded
 * calls, the message boxes and the state the window is left in. The tests read one shared
 * recording: a helper filters it down to the drawn text, and another clears it and prints again so
 * that a single job is in view. Answers to dialogs are queued, so each must be in place before the
 * command that asks. One test also hooks into the middle of a job to try closing the window while
 * it prints.
 */
#include <QAction>
#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QWindow>

#include "framework/windows/modal_answers.h"
#include "support/recording_printer_driver.h"
#include "framework/printing/system_profile.h"
#include "print/route_printout.h"
#include "support/print_fixture.h"
#include "window_fixture.h"

namespace keelmark {
namespace {

// The main window's printer commands, on a recording default printer.
class PrintCommandTest : public test::RouteWindowTest, protected test::RecordingDefaultPrinter {
protected:
    // Keeps the order of drawing and the tabs inside tabbed text, so expected strings must contain
    // them, as in "1.\t".
    std::vector<std::string> texts() const
    {
        std::vector<std::string> out;
        for (const kmf::RecordedCall& call : recording->calls)
            if (call.kind == kmf::RecordedCall::Kind::Text || call.kind == kmf::RecordedCall::Kind::TabbedText)
                out.push_back(call.text);
        return out;
    }

    // The report's file line and the job's document name.
    std::pair<std::string, std::string> printedFile()
    {
        // Drops earlier jobs, so that the first call read below belongs to this print.
        recording->calls.clear();
        window->Command(CM_PRINT);
        std::string fileLine;
        for (const std::string& text : texts())
            if (text.rfind("File = ", 0) == 0)
                fileLine = text;
        // The job's first call carries the document name. "?" means nothing was recorded at all,
        // which keeps that case apart from the empty name of an unnamed route.
        return {fileLine, recording->calls.empty() ? "?" : recording->calls.front().text};
    }

    kmf::ScopedModalAnswers answers;
};

TEST_F(PrintCommandTest, PrintFromTheMenuPrintsTheRouteAndItsReturn)
{
    planRoute({{"Harbour", "0", "0", "0"}, {"Buoy", "90", "10", "5"}});
    window->MenuItemAction(CM_PRINT)->trigger();
    EXPECT_TRUE(answers.messageBoxes().empty());
    // Printing also fills the return route, which has the same two waypoints.
    EXPECT_EQ(window->Return().count(), 2u);
    const std::vector<std::string> printed = texts();
    // Counts whole strings, so "File = " matches only a line with no name after it; two are
    // expected, one for each pass.
    auto has = [&](const std::string& text) { return std::count(printed.begin(), printed.end(), text); };
    EXPECT_EQ(has("File = "), 2);
    EXPECT_EQ(has("1.\t" + std::string(test::kHarbourStart)), 1);
    // The return pass starts its numbering at 1 again, from the route's last waypoint.
    EXPECT_EQ(has("1.\t" + std::string("Starting at:\t\tBuoy")), 1);
    ASSERT_FALSE(recording->calls.empty());
    EXPECT_EQ(recording->calls.front().text, "");  // the unsaved route's document name
    EXPECT_EQ(recording->Count(kmf::RecordedCall::Kind::EndDoc), 1);
    EXPECT_TRUE(window->isEnabled());
}

// The caption says "(Unnamed)" after New and after an import; the report,
// the job and so the PDF's title say no file either.
TEST_F(PrintCommandTest, AnUnnamedRoutePrintsNoFileName)
{
    planRoute({{"Harbour", "0", "0", "0"}, {"Buoy", "90", "10", "5"}});
    const std::string route = settingsFolder.file("BAY.RTE");
    const std::string waypoints = settingsFolder.file("CHART.WPD");
    QFile data(QString::fromStdString(waypoints));
    ASSERT_TRUE(data.open(QIODevice::WriteOnly));
    data.write("0 0 0 x\n0 0 0  BA 32\n0 0 0  Falmouth\n0 0 0  Fowey\n90 12.5 6  Buoy\n");
    // Closed here so that the text is on disk before the import reads it.
    data.close();
    answers.queueFileDialog(route);
    window->Command(CM_FILESAVEAS);
    ASSERT_EQ(window->CurrentFileName(), route);
    EXPECT_EQ(printedFile(), std::make_pair("File = " + route, route));

    // The steps build on each other: New drops the name and opening the file brings it back, so
    // the import starts from a named route and has a name to lose.
    const struct {
        const char* name;
        int command;
        std::optional<std::string> pick;
    } steps[] = {
        {"File New", CM_FILENEW, std::nullopt},
        {"Open again", CM_FILEOPEN, route},
        {"an import", CM_IMPORT, waypoints},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.pick)
            answers.queueFileDialog(*step.pick);
        window->Command(step.command);
        if (window->IsUnnamed()) {
            EXPECT_EQ(window->Caption(), "Keelmark - (Unnamed)");
            EXPECT_EQ(printedFile(), std::make_pair(std::string("File = "), std::string()));
        } else {
            EXPECT_EQ(printedFile(), std::make_pair("File = " + route, route));
        }
    }
    // The loop picks its expectation from the window's own state; this settles which branch the
    // import took.
    EXPECT_TRUE(window->IsUnnamed()) << "the import leaves the route unnamed";
}

// Alt+F4 or the window manager's close reach the disabled window; none may
// close it, nor ask about the unsaved route, while the job draws from it.
TEST_F(PrintCommandTest, NoCloseWhileAJobRunsAndABusyCursorMeanwhile)
{
    planRoute({{"Harbour", "0", "0", "0"}, {"Buoy", "90", "10", "5"}});
    // With unsaved changes, a close outside a job would ask about saving, so the absence of a
    // question below means something.
    ASSERT_TRUE(window->IsRouteChanged());
    int closed = 0;
    QObject::connect(window.get(), &kmf::TWindow::Closed, [&closed] { ++closed; });
    bool asked = false;
    // Both start as true, so the checks for false pass only if the hook ran and each close was
    // refused.
    bool windowManagerClosed = true;
    bool commandClosed = true;
    const QCursor* cursor = nullptr;
    // Runs from inside the print command, while the job is still between its start and its EndDoc.
    recording->duringNewFrame[1] = [&] {
        asked = true;
        cursor = QGuiApplication::overrideCursor();
        // Tries both routes: a close arriving through the native window, and the window's own
        // close call.
        windowManagerClosed = window->windowHandle()->close();
        commandClosed = window->CloseWindow();
    };
    window->Command(CM_PRINT);
    ASSERT_TRUE(asked);
    EXPECT_FALSE(windowManagerClosed);
    EXPECT_FALSE(commandClosed);
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(answers.messageBoxes().empty()) << "no question about unsaved changes mid-job";
    EXPECT_EQ(recording->Count(kmf::RecordedCall::Kind::EndDoc), 1) << "the job went on to its end";
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->shape(), Qt::BusyCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(window->isVisible());

    // Once it is done, a close asks as ever.
    answers.queueMessageBox(kmf::IDNO);
    // IDNO declines the save but lets the close go ahead, so one question is shown and the counter
    // goes from 0 to 1.
    EXPECT_TRUE(window->windowHandle()->close());
    ASSERT_EQ(answers.messageBoxes().size(), 1u);
    EXPECT_EQ(answers.messageBoxes()[0].text, "Do you want to save?");
    EXPECT_EQ(closed, 1);
}

TEST_F(PrintCommandTest, FailedJobSpeaksWithTheWindowsCaption)
{
    // Makes the first StartDoc return SP_ERROR, so the job fails as it begins.
    recording->failures = {{kmf::RecordedCall::Kind::StartDoc, 1, kmf::SP_ERROR}};
    window->Command(CM_PRINT);
    ASSERT_EQ(answers.messageBoxes().size(), 1u);
    EXPECT_EQ(answers.messageBoxes()[0].text, "Print job cancelled due error.");
    EXPECT_EQ(answers.messageBoxes()[0].caption, "Keelmark - (Unnamed)");
    EXPECT_EQ(answers.messageBoxes()[0].owner, window.get());
    // The window has to be usable again after a failed job as well as after a finished one.
    EXPECT_TRUE(window->isEnabled());
}

TEST_F(PrintCommandTest, PrinterSetupAndSelect)
{
    window->MenuItemAction(CM_PRINTERSETUP)->trigger();
    ASSERT_EQ(driver->setups.size(), 1u);
    EXPECT_EQ(driver->setups[0].parent, window.get());
    EXPECT_TRUE(answers.messageBoxes().empty());

    window->Command(CM_PRINTERSELECT);
    ASSERT_EQ(answers.messageBoxes().size(), 1u);
    // Unlike the failed job's message, this one has no owner window and does not use the window's
    // caption.
    EXPECT_EQ(answers.messageBoxes()[0].owner, nullptr);
    EXPECT_EQ(answers.messageBoxes()[0].text, "Function not implemented");
    EXPECT_EQ(answers.messageBoxes()[0].caption, "TPrinter::Select");
    // Neither command may start a job or draw anything on the printer.
    EXPECT_TRUE(recording->calls.empty());
}

}  // namespace
}  // namespace keelmark
