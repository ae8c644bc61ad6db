/*
 * Checks how the application starts, from its arguments to the window with the named file in it.
 * The command-line functions are called directly with argument lists; the built program is run as
 * a child process to compare its exit status and both output streams with and without a display;
 * and the application object is run in this process to see the window and its message boxes. That
 * last test relies on an event filter that answers boxes and a timer that closes the window once
 * the expected state is reached, as nobody is there to do either.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QStringList>
#include <QMessageBox>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "support/temp_folder.h"
#include "app/command_line.h"
#include "app/file_kind.h"
#include "app/route_app.h"
#include "app/route_window.h"
#include "app/waypoint_list.h"
#include "framework/system/ansi_text.h"
#include "framework/windows/modal_answers.h"

namespace keelmark {
namespace {

// Just the end of the last path component counts: a dot in a folder's name, a further extension
// such as .bak, or a bare name without a dot gives Other.
TEST(FileKindTest, TheExtensionDecidesInEitherCase)
{
    const struct {
        const char* path;
        FileKind kind;
    } cases[] = {
        {"/plans/falmouth.RTE", FileKind::Route},       {"/plans/falmouth.rte", FileKind::Route},
        {"/plans/falmouth.Rte", FileKind::Route},       {"/plans/passage.WPD", FileKind::WaypointData},
        {"/plans/passage.wpd", FileKind::WaypointData}, {"/plans/passage.wPd", FileKind::WaypointData},
        {"/plans/notes.txt", FileKind::Other},          {"/plans/falmouth.RTE.bak", FileKind::Other},
        {"/plans.wpd/falmouth", FileKind::Other},       {"/plans/RTE", FileKind::Other},
        {"/plans/falmouth.rtex", FileKind::Other},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(fileKindOf(c.path), c.kind);
    }
}

// Plain strings make a failed comparison readable in the test output.
std::string text(const QString& s) { return s.toStdString(); }

// Puts the program's name first, as argv has it, so program({}) stands for a start without
// arguments.
std::vector<std::string> program(std::initializer_list<const char*> arguments)
{
    std::vector<std::string> list{"keelmark"};
    for (const char* argument : arguments)
        list.emplace_back(argument);
    return list;
}

// Joins plain bytes, so a name that is no UTF-8 comes through unchanged.
std::string inCurrentFolder(const std::string& name) { return std::filesystem::current_path().string() + "/" + name; }

// A relative path is completed with the current folder and an absolute one is kept. Names are
// compared byte by byte: the lone \xE9 must neither be replaced nor turned into two UTF-8 bytes.
// After "--", a leading dash no longer makes an option, and "--" itself is not part of the name.
TEST(CommandLineTest, OneFileIsOpenedByItsWholePath)
{
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        std::string file;
    } cases[] = {
        {"no file", program({}), ""},
        {"a relative path", program({"plans/route.RTE"}), inCurrentFolder("plans/route.RTE")},
        {"an absolute path", program({"/plans/K\u00FCste.wpd"}), "/plans/K\u00FCste.wpd"},
        {"a name like an option, after --", program({"--", "-odd.RTE"}), inCurrentFolder("-odd.RTE")},
        {"a name that is no UTF-8", program({"/plans/caf\xE9.RTE"}), "/plans/caf\xE9.RTE"},
        {"a relative name that is no UTF-8", program({"caf\xE9.RTE"}), inCurrentFolder("caf\xE9.RTE")},
        {"no UTF-8 after an option's twin", program({"--", "caf\xE8.RTE"}), inCurrentFolder("caf\xE8.RTE")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CommandLine line = readCommandLine(c.arguments);
        // An empty exitStatus says that the start goes on; the usage and help tests below expect a
        // value here.
        EXPECT_FALSE(line.exitStatus.has_value());
        EXPECT_EQ(line.file, c.file);
        EXPECT_EQ(text(line.output), "");
    }
}

TEST(CommandLineTest, WhatCannotBeFollowedEndsWithAUsageError)
{
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        QString error;
    } cases[] = {
        {"two files", program({"a.RTE", "b.RTE"}), "only one FILE at a time; start a copy for each."},
        {"an unknown option", program({"--bogus", "a.RTE"}), "Unknown option 'bogus'."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CommandLine line = readCommandLine(c.arguments);
        EXPECT_EQ(line.exitStatus, std::optional<int>(kUsageError));
        EXPECT_EQ(line.file, "") << "nothing is opened";
        // Three lines that each end in a newline split into four parts, the last one empty.
        const QStringList lines = line.output.split('\n');
        ASSERT_EQ(lines.size(), 4) << line.output.toStdString();
        // The name is asked of Qt because this test binary need not be called Keelmark.
        EXPECT_EQ(text(lines[0]), text(QCoreApplication::applicationName() + ": " + c.error));
        // The program's name stands between the two ends and is left out of the comparison.
        EXPECT_TRUE(lines[1].startsWith("Usage: ")) << lines[1].toStdString();
        EXPECT_TRUE(lines[1].endsWith(" [options] [FILE]")) << lines[1].toStdString();
        EXPECT_EQ(text(lines[2]), "Try '--help' for more information.");
        EXPECT_EQ(text(lines[3]), "");
    }
}

// Asking for help gives status 0 and no file to open, even when a file and -v stand on the same
// line.
TEST(CommandLineTest, HelpWinsOverEverythingElse)
{
    for (const auto& arguments : {program({"--help"}), program({"-h"}), program({"a.RTE", "-h", "-v"})}) {
        SCOPED_TRACE(arguments.back());
        const CommandLine line = readCommandLine(arguments);
        EXPECT_EQ(line.exitStatus, std::optional<int>(0));
        EXPECT_TRUE(line.output.startsWith("Usage: ")) << line.output.toStdString();
        EXPECT_TRUE(line.output.contains("-v, --version")) << line.output.toStdString();
        EXPECT_TRUE(line.output.contains("FILE ")) << line.output.toStdString();
        EXPECT_EQ(line.file, "");
    }
}

// The program as it is installed, started as a user starts it from a terminal.
struct ProgramRun {
    // Stays -1 when the program crashed or had to be killed, which no normal exit status equals.
    int status = -1;
    std::string out;
    std::string err;
};

// Offscreen; no display with the desktop platform named; no display and no
// platform named at all, as a terminal of a machine without a desktop has it.
enum class Screen { Offscreen, None, Unset };

// Starts the program in a fresh folder with a changed copy of this process's environment, waits
// for its end and returns what it printed. The environment of the test itself is not touched.
ProgramRun runProgram(const QStringList& arguments, Screen screen = Screen::Offscreen)
{
    // Declared before the process, so it is destroyed after it and the folder outlasts the program
    // working in it.
    test::TempFolder folder;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (screen == Screen::Offscreen) {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    } else {
        // A terminal with no desktop: the platform a window would need, and no display to reach.
        if (screen == Screen::None)
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        else
            environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        // Both have to go, since either one could lead to the desktop the tests themselves run on.
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    }
    // A home of its own: whatever it keeps, it keeps there.
    environment.insert(QStringLiteral("HOME"), QString::fromStdString(folder.path().string()));
    // Qt prefers this variable to HOME when it looks for the place of settings, so leaving it set
    // would lead out of the folder.
    environment.remove(QStringLiteral("XDG_CONFIG_HOME"));
    process.setProcessEnvironment(environment);
    // Whatever it did, it would do it here and not in the build.
    process.setWorkingDirectory(QString::fromStdString(folder.path().string()));
    process.start(QStringLiteral(KEELMARK_PROGRAM), arguments);
    ProgramRun run;
    // Waits for up to a minute. The second wait, after kill(), lets the process really end before
    // its object is destroyed.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << "the program did not end";
        return run;
    }
    // The exit code has a meaning only after a normal exit; after a crash -1 is reported instead.
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

TEST(ProgramTest, VersionPrintsTheProjectVersionAndEnds)
{
    for (const char* option : {"--version", "-v"}) {
        SCOPED_TRACE(option);
        const ProgramRun run = runProgram({QString::fromLatin1(option)});
        EXPECT_EQ(run.status, 0);
        // The whole output is compared, so one more line or a toolkit warning on the error stream
        // fails the test.
        EXPECT_EQ(run.out, std::string("Keelmark ") + KEELMARK_VERSION + "\n");
        EXPECT_EQ(run.err, "");
    }
}

TEST(ProgramTest, HelpPrintsTheUsageAndEnds)
{
    const ProgramRun run = runProgram({QStringLiteral("--help")});
    EXPECT_EQ(run.status, 0);
    // The usage line repeats the path the program was started by.
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')), std::string("Usage: ") + KEELMARK_PROGRAM + " [options] [FILE]");
    // The leading newline in each piece makes sure that it begins a line.
    for (const char* line : {"\nPlans a passage as a list of waypoints.\n", "\n  -h, --help ", "\n  -v, --version ",
                             "\nArguments:\n  FILE "}) {
        SCOPED_TRACE(line);
        EXPECT_NE(run.out.find(line), std::string::npos) << run.out;
    }
    EXPECT_EQ(run.err, "");
}

TEST(ProgramTest, HelpAndVersionNeedNoDisplay)
{
    const ProgramRun help = runProgram({QStringLiteral("--help")}, Screen::None);
    EXPECT_EQ(help.status, 0) << help.err;
    // The same text has to come out with and without a screen.
    EXPECT_EQ(help.out, runProgram({QStringLiteral("--help")}).out);
    EXPECT_NE(help.out.find("\nPlans a passage as a list of waypoints.\n"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("orvane.ini in the folder it is started in"), std::string::npos) << help.out;
    EXPECT_EQ(help.err, "");
    for (const char* option : {"--version", "-v"}) {
        SCOPED_TRACE(option);
        const ProgramRun version = runProgram({QString::fromLatin1(option)}, Screen::None);
        EXPECT_EQ(version.status, 0) << version.err;
        EXPECT_EQ(version.out, std::string("Keelmark ") + KEELMARK_VERSION + "\n");
        EXPECT_EQ(version.err, "");
    }
    // An option of the toolkit's is no short option of ours: -reverse is not -v.
    const ProgramRun reversed = runProgram({QStringLiteral("-reverse"), QStringLiteral("--version")});
    EXPECT_EQ(reversed.status, 0) << reversed.err;
    EXPECT_EQ(reversed.out, std::string("Keelmark ") + KEELMARK_VERSION + "\n");

    // What opens a window still needs a screen, so the run above had none.
    const ProgramRun window = runProgram({}, Screen::None);
    EXPECT_NE(window.status, 0);
    // Failing is not enough: the message has to mention the display, so that another failure does
    // not pass for this one.
    EXPECT_NE(window.err.find("display"), std::string::npos) << window.err;
}

// Runs offscreen, where a window could open, so the refusal comes from the arguments. Neither file
// exists in the new working folder, yet the message is about their number: that check comes first.
TEST(ProgramTest, TwoFilesAreRefusedWithoutAWindow)
{
    const ProgramRun run = runProgram({QStringLiteral("a.RTE"), QStringLiteral("b.WPD")});
    EXPECT_EQ(run.status, kUsageError);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), "Keelmark: only one FILE at a time; start a copy for each.");
}

// Fixes which complaint wins when there is no display. Bad options, too many files and a file that
// cannot be opened end with kUsageError; kNoDisplay is left for command lines that could otherwise
// be followed.
TEST(ProgramTest, WithoutADisplayACommandLineItCannotFollowGetsItsOwnMessage)
{
    test::TempFolder folder;
    // Whole paths are needed, because the program runs in a different folder.
    const std::string route = folder.file("bay.RTE");
    // An empty file is enough: for this message it has to open, not to hold a route.
    test::writeWholeFile(route, "");
    const std::string missing = folder.file("nosuch.rte");
    // secondLine is compared as a beginning only, so "" accepts whatever follows the first line.
    const struct {
        const char* name;
        QStringList arguments;
        int status;
        std::string firstLine;
        std::string secondLine;
    } cases[] = {
        {"an unknown option", {"--bogus"}, kUsageError, "Keelmark: Unknown option 'bogus'.", "Usage: "},
        {"an unknown option beside a toolkit's",
         {"-reverse", "--bogus"},
         kUsageError,
         "Keelmark: Unknown option 'bogus'.",
         "Usage: "},
        {"a file that is not there",
         {QString::fromStdString(missing)},
         kUsageError,
         "Keelmark: Unable to open file (No such file or directory)",
         missing},
        {"a folder",
         {QString::fromStdString(folder.path().string())},
         kUsageError,
         "Keelmark: Unable to open file (Is a directory)",
         folder.path().string()},
        {"two files",
         {"a.RTE", "b.WPD"},
         kUsageError,
         "Keelmark: only one FILE at a time; start a copy for each.",
         "Usage: "},
        {"a file that would open",
         {QString::fromStdString(route)},
         kNoDisplay,
         "Keelmark: no display to open the window on: neither DISPLAY nor WAYLAND_DISPLAY is set.",
         ""},
        {"no file",
         {},
         kNoDisplay,
         "Keelmark: no display to open the window on: neither DISPLAY nor WAYLAND_DISPLAY is set.",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Screen screen : {Screen::Unset, Screen::None}) {
            const ProgramRun run = runProgram(c.arguments, screen);
            EXPECT_EQ(run.status, c.status) << run.err;
            EXPECT_EQ(run.out, "");
            // Without a newline, end is npos: the first line is then the whole text and the second
            // is empty.
            const std::size_t end = run.err.find('\n');
            EXPECT_EQ(run.err.substr(0, end), c.firstLine);
            const std::string second = end == std::string::npos ? "" : run.err.substr(end + 1);
            EXPECT_EQ(second.substr(0, c.secondLine.size()), c.secondLine) << run.err;
            EXPECT_EQ(run.err.find("qt.qpa"), std::string::npos) << "the toolkit's words are not needed";
        }
    }
    // A toolkit option in front must not keep --version from being answered without a display.
    const ProgramRun version = runProgram({QStringLiteral("-reverse"), QStringLiteral("--version")}, Screen::Unset);
    EXPECT_EQ(version.status, 0) << version.err;
    EXPECT_EQ(version.out, std::string("Keelmark ") + KEELMARK_VERSION + "\n");
}

// The three strings of the environment are the platform, the X display and the Wayland display.
// With no platform named, either display will do; a named platform needs its own. For
// "wayland;xcb" with only ":0" set, Wayland has no display but xcb has one, so the result is true.
// A -platform argument overrides the environment, unless it comes after "--".
TEST(CommandLineTest, ADisplayIsReachableByThePlatformAndTheDisplayItNames)
{
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        DisplayEnvironment environment;
        bool reachable;
    } cases[] = {
        {"nothing set", program({}), {}, false},
        {"an X display", program({}), {"", ":0", ""}, true},
        {"a Wayland display", program({}), {"", "", "wayland-0"}, true},
        {"xcb without its display", program({}), {"xcb", "", "wayland-0"}, false},
        {"Wayland without its display", program({}), {"wayland", ":0", ""}, false},
        {"a list: the second reaches", program({}), {"wayland;xcb", ":0", ""}, true},
        {"offscreen needs no display", program({}), {"offscreen", "", ""}, true},
        {"-platform over the environment", program({"-platform", "offscreen"}), {"xcb", "", ""}, true},
        {"--platform as well", program({"--platform", "xcb"}), {"offscreen", "", ""}, false},
        {"a file named -platform after --", program({"--", "-platform", "offscreen"}), {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(displayReachable(c.arguments, c.environment), c.reachable);
    }
}

// An option that takes a value takes the next argument with it: "offscreen" and "windows" go along
// with -platform and -style, while --style=fusion carries its own and -reverse has none. Unknown
// options stay, so that they can be complained about later. From "--" on nothing is removed.
TEST(CommandLineTest, TheToolkitsOptionsAreTakenOutAsTheToolkitTakesThem)
{
    EXPECT_EQ(withoutToolkitOptions(program(
                  {"-platform", "offscreen", "-reverse", "--style=fusion", "-style", "windows", "--bogus", "a.RTE"})),
              program({"--bogus", "a.RTE"}));
    EXPECT_EQ(withoutToolkitOptions(program({"--", "-reverse"})), program({"--", "-reverse"}));
    // -v must stay, as it is the program's own option.
    EXPECT_EQ(withoutToolkitOptions(program({"-v"})), program({"-v"}));
}

// A message box as it was shown for real: what it said, where it stood, and
// whether the main window was already on the screen.
struct SeenBox {
    std::string text;
    std::string caption;
    // Both frames are in screen coordinates and taken at the same moment, so they can be compared
    // directly.
    QRect frame;
    QRect windowFrame;
    bool windowExposed = false;
};

// Notes every message box as it is shown, then answers it as a user would.
class BoxWatch : public QObject {
public:
    std::vector<SeenBox> boxes;
    // While this is null, boxes are neither noted nor answered.
    const QWidget* window = nullptr;

protected:
    // Installed on the application, this sees the events of all its objects. It returns false so
    // that each event still reaches its receiver; returning true would keep the box from being
    // shown.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (box && event->type() == QEvent::Show && window) {
            // Placed once its own show has run.
            QTimer::singleShot(0, box, [this, box] {
                // The box is the timer's context, so this call is dropped if the box is destroyed
                // first. windowHandle() is null until the window has a native counterpart, hence
                // the check before isExposed().
                boxes.push_back({kmf::toAnsi(box->text()), kmf::toAnsi(box->windowTitle()), box->frameGeometry(),
                                 window->frameGeometry(),
                                 window->windowHandle() && window->windowHandle()->isExposed()});
                // Accepting ends the box's own event loop, so everything about the box has to be
                // noted before this.
                box->accept();
            });
        }
        return false;
    }
};

// The application as main() runs it, looked at once the file named at start
// has been taken up and any message about it answered, then closed.
class StartedApp : public TRouteApp {
public:
    using TRouteApp::TRouteApp;
    // Set both expectations before Run(): the poll waits for exactly these, and a wrong one leaves
    // the end to the watchdog.
    std::string expectedCaption;
    std::size_t expectedBoxes = 0;
    BoxWatch watch;
    // This and the two members below are filled in just before the window closes, so that they can
    // be read after Run(). Their first values show a run that never reached the expected state.
    bool seen = false;
    std::string caption;
    int lineCount = -1;

protected:
    // The inherited start comes first because it creates the window that the rest needs. The
    // filter must be in place before a message box appears, or nobody would answer it.
    void StartInstance() override
    {
        TRouteApp::StartInstance();
        auto* window = static_cast<TRouteWindow*>(MainWindow());
        watch.window = window;
        qApp->installEventFilter(&watch);
        // Done when the caption and the boxes say so and no box is open.
        auto* poll = new QTimer(window);
        QObject::connect(poll, &QTimer::timeout, window, [this, window, poll] {
            // A message box runs a loop inside the main one, which makes the level 2. Level 1
            // therefore means that the box has closed and its caller has returned, so closing the
            // window cannot pull it away from under them.
            if (QThread::currentThread()->loopLevel() != 1 || window->Caption() != expectedCaption
                || watch.boxes.size() != expectedBoxes)
                return;
            // Stopped first, so that the poll does not fire again while the window closes.
            poll->stop();
            qApp->removeEventFilter(&watch);
            seen = window->isVisible();
            caption = window->Caption();
            lineCount = window->List().LineCount();
            window->CloseWindow();
        });
        poll->start(5);
        // Ends a loop that would never end; it goes with the application, so
        // it cannot end a loop of a later test.
        watchdog.emplace(20000, [] { QCoreApplication::exit(99); });
    }

private:
    // Empty until StartInstance(), so the 20 seconds count from there. When they run out, the
    // event loop ends with 99 instead of 0.
    std::optional<kmf::test::Later> watchdog;
};

TEST(StartTest, TheFileNamedAtStartOpensInTheShownWindow)
{
    test::TempFolder folder;
    const std::string route = folder.file("empty.RTE");
    // An empty description and the starting point alone.
    using namespace std::string_literals;
    // The s suffix is needed for the zero bytes; without it the file would end before the first of
    // them.
    const std::string routeBytes = "\x02\x5B\x06TRoute\x00\x00\x00\x5D\x02\x5B\x0ETWaypointArray\x01\x00"
                                   "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x5D"s;
    test::writeWholeFile(route, routeBytes);
    // A folder named with letters the code page lacks; the caption shows them as '?'.
    std::filesystem::create_directory(folder.path() / std::filesystem::path(u8"\u0141\u00F3d\u017A"));
    const std::string farRoute = folder.file("\u0141\u00F3d\u017A/empty.RTE");
    test::writeWholeFile(farRoute, routeBytes);
    // A name whose bytes are no UTF-8 reaches the file system as it is.
    const std::string latin1Route = folder.file("caf\xE9.RTE");
    test::writeWholeFile(latin1Route, routeBytes);
    // A file that cannot be opened leaves the window without a name and its list without a line.
    const std::string unnamed = "Keelmark - (Unnamed)";
    // The far route's caption is written as two literals because a "d" right after \xF3 would be
    // read as another hex digit.
    const struct {
        const char* name;
        std::string path;
        std::string caption;
        int lines;
        std::string message;  // empty for none
    } cases[] = {
        {"a route file", route, "Keelmark - " + route, 1, ""},
        // clang-format off
        {"a route file in a folder beyond the code page", farRoute, "Keelmark - " + folder.file("?\xF3" "d?/empty.RTE"),
         // clang-format on
         1, ""},
        {"a route file whose name is no UTF-8", latin1Route, "Keelmark - " + folder.file("caf?.RTE"), 1, ""},
        {"a missing file", folder.file("missing.RTE"), unnamed, 0,
         "Unable to open file (No such file or directory)\n" + folder.file("missing.RTE")},
        {"a folder", folder.path().string(), unnamed, 0,
         "Unable to open file (Is a directory)\n" + folder.path().string()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Qt goes on using argc and argv while the application exists, so both are declared before
        // app and outlive it.
        int argc = 1;
        char name[] = "keelmark";
        char* argv[] = {name, nullptr};
        // A new application for each case, destroyed at the end of the round, as Qt allows one at
        // a time.
        StartedApp app(argc, argv);
        app.expectedCaption = c.caption;
        app.expectedBoxes = c.message.empty() ? 0 : 1;
        app.OpenAtStart(c.path);
        EXPECT_EQ(app.Run(), 0);
        EXPECT_TRUE(app.seen);
        EXPECT_EQ(app.caption, c.caption);
        EXPECT_EQ(app.lineCount, c.lines);
        // Stops the test here on a wrong count, since front() below must not be called on an empty
        // list.
        ASSERT_EQ(app.watch.boxes.size(), app.expectedBoxes);
        if (c.message.empty())
            continue;
        const SeenBox& box = app.watch.boxes.front();
        EXPECT_EQ(box.text, c.message);
        EXPECT_EQ(box.caption, "File Error");
        // Over the window once it is on the screen, in its middle.
        EXPECT_TRUE(box.windowExposed);
        // The toolkit leaves room above for a title bar, so near the middle rather than on it.
        const QPoint off = box.frame.center() - box.windowFrame.center();
        EXPECT_TRUE(box.windowFrame.contains(box.frame));
        // The allowance grows with the window: one 800 wide and 600 high lets the box be 100 off
        // sideways and 150 up or down.
        EXPECT_LE(std::abs(off.x()), box.windowFrame.width() / 8) << off.x();
        EXPECT_LE(std::abs(off.y()), box.windowFrame.height() / 4) << off.y();
    }
}

}  // namespace
}  // namespace keelmark
