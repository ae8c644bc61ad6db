/*
 * Runs whole application objects to check start, main loop and end. Run makes the main window,
 * calls StartInstance and enters the loop, where the test's onStart acts on the window and finally
 * closes it. What must be checked after the loop is copied out beforehand, because the window is
 * destroyed by the time Run returns. A safety timer ends a loop that nothing else has ended.
 */
#include "framework/windows/t_application.h"

#include "framework/windows/t_dialog.h"
#include "recording_window.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QTimer>

#include <functional>
#include <optional>

namespace kmf {
namespace {

// Ends a loop that would otherwise never end, so that a failure cannot hang.
constexpr int kSafetyMs = 5000;
// Differs from the 0 and 1 the tests expect from Run, so a loop ended by the timer shows up as a
// failed comparison.
constexpr int kSafetyStatus = 99;

class SampleApp : public TApplication {
public:
    SampleApp(int& argc, char** argv, bool makeWindow = true)
        : TApplication(argc, argv, "Sample"), makeWindow_(makeWindow)
    {}

    std::function<void(SampleApp&)> onStart;  // runs inside the loop, once started
    std::vector<std::string> stages;
    // Becomes null when the window is destroyed, so the tests can check that without touching a
    // dead object.
    QPointer<test::RecordingWindow> window;
    bool shownAtStart = false;
    std::optional<test::Later> later;  // for onStart

protected:
    std::unique_ptr<TWindow> MakeMainWindow() override
    {
        stages.push_back("make");
        if (!makeWindow_)
            return nullptr;
        auto made = std::make_unique<test::RecordingWindow>(nullptr, "Sample - (Unnamed)");
        made->resize(300, 200);
        window = made.get();
        return made;
    }
    void StartInstance() override
    {
        stages.push_back("start");
        TApplication::StartInstance();
        shownAtStart = window && window->isVisible();
        SetAccelerators({{Qt::Key_F1, 0, 1}});
        // Zero delay puts the call into the event loop, so onStart runs after StartInstance has
        // returned.
        start_.emplace(0, [this] {
            if (onStart)
                onStart(*this);
        });
        // It goes with the application, so it cannot end a loop of a later test.
        safety_.emplace(kSafetyMs, [] { QCoreApplication::exit(kSafetyStatus); });
    }

private:
    bool makeWindow_;
    std::optional<test::Later> start_, safety_;
};

// Qt needs the argc and argv data to stay valid as long as the application object, so they live at
// file scope.
int argc = 1;
char name[] = "framework_tests";
char* argv[] = {name, nullptr};

TEST(TApplication, RunsUntilTheMainWindowHasClosed)
{
    SampleApp app(argc, argv);
    int queriesWhenRefused = 0;
    app.onStart = [&](SampleApp& a) {
        // The first close is refused, so it must be asked about exactly once and leave the loop
        // running for the later step.
        a.window->allowClose = false;
        a.window->CloseWindow();
        queriesWhenRefused = a.window->closeQueries;
        // Still running: the refused close did not end the loop.
        a.later.emplace(20, [&a] {
            a.window->allowClose = true;
            a.window->Command(CM_EXIT, 0);
        });
    };
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.stages, (std::vector<std::string>{"make", "start"}));
    EXPECT_TRUE(app.shownAtStart);
    EXPECT_EQ(queriesWhenRefused, 1);
    // The main window is gone with the loop.
    EXPECT_EQ(app.MainWindow(), nullptr);
    EXPECT_FALSE(app.window);
    EXPECT_EQ(QApplication::applicationName(), QStringLiteral("Sample"));
}

TEST(TApplication, FailsWithoutAMainWindow)
{
    SampleApp app(argc, argv, false);
    EXPECT_EQ(app.Run(), 1);
    // Without a window Run gives up before StartInstance, so "start" is missing and no timer was
    // set.
    EXPECT_EQ(app.stages, std::vector<std::string>{"make"});
}

TEST(TApplication, AnotherOpenWindowDoesNotKeepTheProgramRunning)
{
    SampleApp app(argc, argv);
    // Declared after the application, because a widget needs one to exist and must be destroyed
    // before it.
    QWidget helpLike;
    app.onStart = [&](SampleApp& a) {
        helpLike.show();
        a.window->close();
    };
    EXPECT_EQ(app.Run(), 0);
    EXPECT_TRUE(helpLike.isVisible());
}

TEST(TApplication, TheAcceleratorsActOnTheMainWindow)
{
    SampleApp app(argc, argv);
    std::vector<std::string> commands;
    app.onStart = [&](SampleApp& a) {
        EXPECT_TRUE(test::ShowActive(*a.window));
        QTest::keyClick(a.window, Qt::Key_F1);
        // Copied now, since the window and its list are gone after Run.
        commands = a.window->Commands();
        a.window->close();
    };
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(commands, std::vector<std::string>{"command 1/0"});
}

// clang-format off
TEST(TApplication, RunsDialogsModalAndModeless) {
    const DialogTemplate tmpl{"SMALL", "Small", 10, 10, 100, 50, {
        {ControlTemplate::Kind::DefPushButton, IDOK, "OK", 10, 30, 40, 14},
        {ControlTemplate::Kind::PushButton, IDCANCEL, "Cancel", 55, 30, 40, 14},
    }};
    // clang-format on
    SampleApp app(argc, argv);
    int modalResult = 0;
    QPointer<TDialog> modeless;
    bool modelessShown = false;
    app.onStart = [&](SampleApp& a) {
        TDialog modal(a.window, tmpl);
        // Set up first, because ExecDialog blocks until the dialog has closed.
        const auto answering = test::WhenModal<TDialog>([](TDialog& d) { QTest::keyClick(&d, Qt::Key_Return); });
        modalResult = a.ExecDialog(modal);

        // Made with new and not deleted here: a modeless dialog deletes itself once closed.
        modeless = new TDialog(a.window, tmpl);
        a.MakeModeless(modeless);
        modelessShown = modeless->isVisible() && !modeless->isModal();
        QTest::keyClick(modeless, Qt::Key_Escape);
        a.window->close();
    };
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(modalResult, IDOK);
    EXPECT_TRUE(modelessShown);
    // The deletion is deferred, so it has to be carried out before the pointer can be checked.
    test::FlushDeletes();
    EXPECT_FALSE(modeless);
}

}  // namespace
}  // namespace kmf
