#include <QAction>

#include "framework/modal_answers.h"
#include "framework/recording_printer_driver.h"
#include "framework/system_profile.h"
#include "print/route_printout.h"
#include "print_fixture.h"
#include "window_fixture.h"

namespace keelmark {
namespace {

// The main window's printer commands, on a recording default printer.
class PrintCommandTest : public testing::RouteWindowTest, protected testing::RecordingDefaultPrinter {
protected:
    std::vector<std::string> texts() const
    {
        std::vector<std::string> out;
        for (const kmf::RecordedCall& call : recording->calls)
            if (call.kind == kmf::RecordedCall::Kind::Text || call.kind == kmf::RecordedCall::Kind::TabbedText)
                out.push_back(call.text);
        return out;
    }

    kmf::ScopedModalAnswers answers;
};

TEST_F(PrintCommandTest, PrintFromTheMenuPrintsTheRouteAndItsReturn)
{
    planRoute({{"Harbour", "0", "0", "0"}, {"Buoy", "90", "10", "5"}});
    window->MenuItemAction(CM_PRINT)->trigger();
    EXPECT_TRUE(answers.messageBoxes().empty());
    EXPECT_EQ(window->Return().count(), 2u);
    const std::vector<std::string> printed = texts();
    auto has = [&](const std::string& text) {
        return std::count(printed.begin(), printed.end(), text);
    };
    EXPECT_EQ(has("File = "), 2);
    EXPECT_EQ(has("1.\t" + std::string("Starting at:\t\tHarbour")), 1);
    EXPECT_EQ(has("1.\t" + std::string("Starting at:\t\tBuoy")), 1);
    ASSERT_FALSE(recording->calls.empty());
    EXPECT_EQ(recording->calls.front().text, "");  // the unsaved route's document name
    EXPECT_EQ(recording->Count(kmf::RecordedCall::Kind::EndDoc), 1);
    EXPECT_TRUE(window->isEnabled());
}

TEST_F(PrintCommandTest, FailedJobSpeaksWithTheWindowsCaption)
{
    recording->failures = {{kmf::RecordedCall::Kind::StartDoc, 1, kmf::SP_ERROR}};
    window->Command(CM_PRINT);
    ASSERT_EQ(answers.messageBoxes().size(), 1u);
    EXPECT_EQ(answers.messageBoxes()[0].text, "Print job cancelled due error.");
    EXPECT_EQ(answers.messageBoxes()[0].caption, "Keelmark - (Unnamed)");
    EXPECT_EQ(answers.messageBoxes()[0].owner, window.get());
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
    EXPECT_EQ(answers.messageBoxes()[0].owner, nullptr);
    EXPECT_EQ(answers.messageBoxes()[0].text, "Function not implemented");
    EXPECT_EQ(answers.messageBoxes()[0].caption, "TPrinter::Select");
    EXPECT_TRUE(recording->calls.empty());
}

}  // namespace
}  // namespace keelmark
