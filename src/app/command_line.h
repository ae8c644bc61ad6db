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

// The arguments as main() has them once the toolkit has taken out its own
// options, the program first, each in the bytes it was given.
CommandLine readCommandLine(const std::vector<std::string>& arguments);

// Answers --help and --version from the raw argc and argv, before anything
// looks for a screen; nullopt for a command line that the window's run reads.
// Makes a core application of its own for the time: call it before the
// program's application object exists.
std::optional<CommandLine> answerWithoutWindow(int argc, char** argv);

// Prints the output of a command line that ends the program; returns its status.
int finishCommandLine(const CommandLine& commandLine);

}  // namespace keelmark
