#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

namespace keelmark {

// What the program is asked to do by its command line: keelmark [FILE].
struct CommandLine {
    // The file to open at start, as an absolute path in the file system's
    // own bytes; empty for none.
    std::string file;
    // Set when the program is to print `output` and end with this status
    // instead of opening its window: the help, the version, a usage error.
    std::optional<int> exitStatus;
    QString output;  // on standard output for status 0, on standard error otherwise
};

// Exit status of a command line the program cannot follow.
inline constexpr int kUsageError = 2;
// Exit status of a run that needs a window where there is no display.
inline constexpr int kNoDisplay = 1;

// What the surroundings say of a display, as the environment holds it.
struct DisplayEnvironment {
    std::string platform;        // QT_QPA_PLATFORM
    std::string x11Display;      // DISPLAY
    std::string waylandDisplay;  // WAYLAND_DISPLAY

    static DisplayEnvironment Current();
};

// Whether the toolkit would find a display to open the window on: by the
// platform named with -platform or in the environment, and, for the desktop
// platforms (the default among them), whether the display they reach is named.
bool displayReachable(const std::vector<std::string>& arguments, const DisplayEnvironment& environment);

// The arguments without the toolkit's own options (-platform offscreen,
// -reverse, -style=fusion, ...) and their values, as the toolkit would take them out.
std::vector<std::string> withoutToolkitOptions(const std::vector<std::string>& arguments);

// The arguments as main() has them once the toolkit has taken out its own
// options, the program first, each in the bytes it was given.
CommandLine readCommandLine(const std::vector<std::string>& arguments);

// Answers --help and --version from the raw argc and argv, before anything
// looks for a screen; nullopt for a command line that the window's run reads.
// Without a display it answers every command line: a usage error, or a file
// named that cannot be read, ends with kUsageError; anything else with the
// message that there is no display. Makes a core application of its own for
// the time: call it before the program's application object exists.
std::optional<CommandLine> answerWithoutWindow(int argc, char** argv, const DisplayEnvironment& environment);

// What a command line comes to where no window can open: its usage error,
// help or version; a file named that cannot be read; or the want of a display.
CommandLine answerWithoutDisplay(const std::vector<std::string>& arguments);

// Prints the output of a command line that ends the program; returns its status.
int finishCommandLine(const CommandLine& commandLine);

}  // namespace keelmark
