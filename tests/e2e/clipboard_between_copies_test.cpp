// Two copies of Keelmark on an X screen of the test's own: a waypoint cut in
// one is pasted into the other, and another program (xclip) reads what the
// clipboard offers.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;
using Lines = std::vector<std::string>;

constexpr int kWaitMs = 30000;

// Heading 90, 10 miles, 5 mph.
const std::string kBuoyRecord =
    "\xB0\x12\x00\x00\xB4\x42\x00\x00\x20\x41\x00\x00\xA0\x40"s + "Buoy" + std::string(62, '\0');

std::optional<std::string> readLine(QProcess& process, QDeadlineTimer deadline)
{
    while (!process.canReadLine()) {
        if (deadline.hasExpired() || process.state() == QProcess::NotRunning)
            return std::nullopt;
        process.waitForReadyRead(static_cast<int>(std::min<qint64>(deadline.remainingTime(), 500)));
    }
    QByteArray line = process.readLine();
    line.chop(1);
    return line.toStdString();
}

// An X server that picks a free display itself, so that runs side by side
// never meet.
class VirtualScreen {
public:
    VirtualScreen()
    {
        xvfb_.setStandardErrorFile(QProcess::nullDevice());
        xvfb_.start("Xvfb", {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1024x768x24"});
        if (const auto number = readLine(xvfb_, QDeadlineTimer(kWaitMs)))
            display_ = ":" + QString::fromStdString(*number);
    }
    ~VirtualScreen()
    {
        xvfb_.terminate();
        xvfb_.waitForFinished(5000);
    }

    const QString& display() const { return display_; }

private:
    QProcess xvfb_;
    QString display_;
};

QProcessEnvironment screenEnvironment(const QString& display, const QString& home)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("WAYLAND_DISPLAY");
    environment.insert("DISPLAY", display);
    environment.insert("QT_QPA_PLATFORM", "xcb");
    // Everything a copy keeps goes into its own folder.
    environment.insert("HOME", home);
    environment.insert("XDG_RUNTIME_DIR", home);
    environment.insert("XDG_CONFIG_HOME", home + "/.config");
    environment.insert("XDG_CACHE_HOME", home + "/.cache");
    environment.insert("XDG_DATA_HOME", home + "/.local/share");
    // libxkbcommon-x11 takes bounded copies (strndup) of X atom names that have
    // no terminator; strict string checks would call that an overflow.
    if (environment.contains("ASAN_OPTIONS"))
        environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") + ":strict_string_checks=0");
    return environment;
}

// One running copy, driven a user's action at a time; each in a folder of its
// own, which is where it keeps its settings.
class RunningCopy {
public:
    RunningCopy(const QString& display, const QString& folder)
    {
        process_.setWorkingDirectory(folder);
        process_.setProcessEnvironment(screenEnvironment(display, folder));
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(KEELMARK_ROUTE_DRIVER, QStringList{});
        ready_ = readLine(process_, QDeadlineTimer(kWaitMs)) == "ready";
    }

    bool ready() const { return ready_; }

    // The answer's lines before its "ok"; a failure for anything else.
    Lines request(const std::string& command)
    {
        process_.write(QByteArray::fromStdString(command + "\n"));
        Lines lines;
        const QDeadlineTimer deadline(kWaitMs);
        while (const auto line = readLine(process_, deadline)) {
            if (*line == "ok")
                return lines;
            lines.push_back(*line);
        }
        ADD_FAILURE() << command << ": no ok, got " << ::testing::PrintToString(lines);
        return lines;
    }

    Lines lines()
    {
        Lines out;
        for (const std::string& line : request("lines"))
            if (line.starts_with("line "))
                out.push_back(line.substr(5));
        return out;
    }

    // Sanitizer reports end the program with a failing status.
    int quit()
    {
        request("quit");
        if (!process_.waitForFinished(kWaitMs))
            return -1;
        return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
    }

private:
    QProcess process_;
    bool ready_ = false;
};

// What another program reads of the clipboard, in one of its targets.
std::string readClipboard(const QString& display, const QString& target)
{
    QProcess xclip;
    xclip.setProcessEnvironment(screenEnvironment(display, QDir::tempPath()));
    xclip.start(QStandardPaths::findExecutable("xclip"), {"-selection", "clipboard", "-o", "-t", target});
    if (!xclip.waitForFinished(kWaitMs))
        return "(xclip did not finish)";
    return xclip.readAllStandardOutput().toStdString();
}

TEST(ClipboardBetweenCopiesTest, AWaypointCutInOneCopyPastesIntoAnother)
{
    ASSERT_FALSE(QStandardPaths::findExecutable("xclip").isEmpty())
        << "xclip is missing; bash scripts/setup.sh test installs it";
    QTemporaryDir sandbox;
    ASSERT_TRUE(sandbox.isValid());
    ASSERT_TRUE(QDir(sandbox.path()).mkpath("first") && QDir(sandbox.path()).mkpath("second"));
    VirtualScreen screen;
    ASSERT_FALSE(screen.display().isEmpty()) << "Xvfb did not start";

    RunningCopy first(screen.display(), sandbox.filePath("first"));
    RunningCopy second(screen.display(), sandbox.filePath("second"));
    ASSERT_TRUE(first.ready());
    ASSERT_TRUE(second.ready());

    first.request("add Harbour 0 0 0");
    first.request("add Buoy 90 10 5");
    second.request("add Dock 45 6 4");
    // Nothing to paste yet: the key is grayed and does nothing.
    second.request("key end");
    EXPECT_EQ(second.lines(), Lines{"Starting at:\t\tDock"});

    first.request("select 1");
    first.request("key cut");
    EXPECT_EQ(first.lines(), Lines{"Starting at:\t\tHarbour"});

    // Another program finds the line as text and the record under its name.
    const std::string targets = readClipboard(screen.display(), "TARGETS");
    for (const char* target : {"ORVANE_WAYPOINT", "UTF8_STRING"})
        EXPECT_NE(targets.find(target + "\n"s), std::string::npos) << target << " in " << targets;
    EXPECT_EQ(readClipboard(screen.display(), "ORVANE_WAYPOINT"), kBuoyRecord);
    EXPECT_EQ(readClipboard(screen.display(), "UTF8_STRING"), "090\xC2\xB0M\t10.0 mi\t 5 mph\tBuoy");

    // Before the start, then at the end: the same waypoint twice.
    second.request("select 0");
    second.request("key paste");
    second.request("key end");
    EXPECT_EQ(second.lines(),
              (Lines{"Starting at:\t\tBuoy", "045\xB0M\t 6.0 mi\t 4 mph\tDock", "090\xB0M\t10.0 mi\t 5 mph\tBuoy"}));

    EXPECT_EQ(second.quit(), 0);
    EXPECT_EQ(first.quit(), 0);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
