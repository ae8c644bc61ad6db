#include "app/command_line.h"

#include <QCommandLineParser>

#include <algorithm>
#include <span>
#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "framework/system/ansi_text.h"
#include "persist/file_bytes.h"
#include "persist/file_error.h"

namespace keelmark {
namespace {

CommandLine finished(int status, const QString& output) { return {std::string(), status, output}; }

// A usage error names itself, then shows how the program is called.
CommandLine usageError(const QCommandLineParser& parser, const QString& error)
{
    const QString help = parser.helpText();
    const QString usage = help.left(help.indexOf(QLatin1Char('\n')) + 1);
    return finished(kUsageError, QCoreApplication::applicationName() + QLatin1String(": ") + error + QLatin1Char('\n')
                                     + usage + QLatin1String("Try '--help' for more information.\n"));
}

// The program's options, as both readings of the command line know them.
struct OptionParser {
    OptionParser()
    {
        parser.setApplicationDescription(
            QStringLiteral("Plans a passage as a list of waypoints.\n"
                           "The display options are read from orvane.ini in the folder it is started in;\n"
                           "the recent files and the window's place are kept in ~/.config/Keelmark/."));
        parser.addPositionalArgument(QStringLiteral("FILE"),
                                     QStringLiteral("A route file to open, or a waypoint data file (.WPD) to import."),
                                     QStringLiteral("[FILE]"));
    }

    // What ends the program before it opens a window, if anything.
    std::optional<CommandLine> textAnswer() const
    {
        if (parser.isSet(help))
            return finished(0, parser.helpText());
        if (parser.isSet(version))
            return finished(0, QCoreApplication::applicationName() + QLatin1Char(' ')
                                   + QCoreApplication::applicationVersion() + QLatin1Char('\n'));
        return std::nullopt;
    }

    QCommandLineParser parser;
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
};

// The options QGuiApplication and QApplication take out of the command line,
// with one dash or two; those of the first list take the next argument too.
constexpr std::string_view kToolkitOptionsWithValue[] = {
    "platform",        "platformpluginpath",
    "platformtheme",   "plugin",
    "qwindowgeometry", "qwindowicon",
    "qwindowtitle",    "session",
    "display",         "geometry",
    "title",           "style",
    "stylesheet",      "name",
};
constexpr std::string_view kToolkitFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

// The option's name without its dashes; empty for what is no toolkit option.
std::string_view toolkitOptionName(std::string_view argument)
{
    if (!argument.starts_with('-') || argument == "-" || argument == "--")
        return {};
    argument.remove_prefix(argument.starts_with("--") ? 2 : 1);
    return argument;
}

bool isOneOf(std::string_view name, std::span<const std::string_view> names)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The platforms whose display is named in the environment, and by which variable.
bool platformReachable(std::string_view platform, const DisplayEnvironment& environment)
{
    const std::string_view name = platform.substr(0, platform.find(':'));
    if (name.empty())
        return !environment.x11Display.empty() || !environment.waylandDisplay.empty();
    if (name == "xcb")
        return !environment.x11Display.empty();
    if (name.starts_with("wayland"))
        return !environment.waylandDisplay.empty();
    return true;  // offscreen, vnc, a frame buffer: no display to name
}

std::string environmentText(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

DisplayEnvironment DisplayEnvironment::Current()
{
    return {environmentText("QT_QPA_PLATFORM"), environmentText("DISPLAY"), environmentText("WAYLAND_DISPLAY")};
}

std::vector<std::string> withoutToolkitOptions(const std::vector<std::string>& arguments)
{
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // After "--" every argument is a file.
        if (i > 0 && arguments[i] == "--") {
            kept.insert(kept.end(), arguments.begin() + static_cast<std::ptrdiff_t>(i), arguments.end());
            break;
        }
        const std::string_view name = i == 0 ? std::string_view() : toolkitOptionName(arguments[i]);
        const std::string_view bare = name.substr(0, name.find('='));
        if (!name.empty() && isOneOf(bare, kToolkitOptionsWithValue)) {
            if (bare == name)
                ++i;  // its value
            continue;
        }
        if (!name.empty() && isOneOf(name, kToolkitFlags))
            continue;
        kept.push_back(arguments[i]);
    }
    return kept;
}

bool displayReachable(const std::vector<std::string>& arguments, const DisplayEnvironment& environment)
{
    std::string platform = environment.platform;
    for (std::size_t i = 1; i + 1 < arguments.size() && arguments[i] != "--"; ++i)
        if (toolkitOptionName(arguments[i]) == "platform")
            platform = arguments[i + 1];
    // A list of platforms is tried in its order.
    std::string_view choices = platform;
    do {
        const std::size_t end = std::min(choices.find(';'), choices.size());
        if (platformReachable(choices.substr(0, end), environment))
            return true;
        choices.remove_prefix(std::min(end + 1, choices.size()));
    } while (!choices.empty());
    return false;
}

CommandLine readCommandLine(const std::vector<std::string>& bytes)
{
    QStringList arguments;
    for (const std::string& argument : bytes)
        arguments.append(QString::fromLocal8Bit(argument.c_str()));
    OptionParser options;
    QCommandLineParser& parser = options.parser;
    if (!parser.parse(arguments))
        return usageError(parser, parser.errorText());
    // Only the parser knows the toolkit's options; it prints them and exits.
    if (parser.isSet(QStringLiteral("help-all")))
        parser.process(arguments);
    if (auto answer = options.textAnswer())
        return *answer;

    const QStringList files = parser.positionalArguments();
    // A window holds one route; the file manager starts one copy per file.
    if (files.size() > 1)
        return usageError(parser, QStringLiteral("only one FILE at a time; start a copy for each."));
    CommandLine run;
    if (files.isEmpty())
        return run;
    // The name as it was given: decoded as text, a byte that is no UTF-8
    // would be lost. The file is the last argument that reads as it.
    run.file = QFile::encodeName(files.constFirst()).toStdString();
    for (std::size_t i = bytes.size(); i-- > 1;) {
        if (arguments[static_cast<qsizetype>(i)] == files.constFirst()) {
            run.file = bytes[i];
            break;
        }
    }
    // A folder that has gone from under the shell leaves the name as given.
    std::error_code noFolder;
    const std::filesystem::path here = std::filesystem::current_path(noFolder);
    if (!run.file.starts_with('/') && !noFolder)
        run.file = (here / run.file).string();
    return run;
}

std::optional<CommandLine> answerWithoutWindow(int argc, char** argv, const DisplayEnvironment& environment)
{
    // The toolkit may take arguments out of the list it is given; ours stays whole.
    std::vector<char*> copy(argv, argv + argc);
    copy.push_back(nullptr);
    int count = argc;
    const QCoreApplication core(count, copy.data());
    const std::vector<std::string> arguments(argv, argv + argc);
    // The toolkit would end the program with its own words, before ours.
    if (!displayReachable(arguments, environment))
        return answerWithoutDisplay(withoutToolkitOptions(arguments));
    OptionParser options;
    // An option of the toolkit's (-platform, -reverse) reads as letters of our
    // own short options; such a line waits until the toolkit has taken its part.
    if (!options.parser.parse(QCoreApplication::arguments()) || options.parser.isSet(QStringLiteral("help-all")))
        return std::nullopt;
    return options.textAnswer();
}

CommandLine answerWithoutDisplay(const std::vector<std::string>& arguments)
{
    CommandLine line = readCommandLine(arguments);
    if (line.exitStatus)
        return line;
    const QString name = QCoreApplication::applicationName();
    if (!line.file.empty()) {
        const FileBytes file = readFileBytes(line.file, 1);
        if (!file.read)
            return finished(kUsageError,
                            name + QLatin1String(": Unable to open file (")
                                + kmf::fromLocaleText(fileErrorReason(file.systemError)) + QLatin1String(")\n")
                                + QFile::decodeName(QByteArray::fromStdString(line.file)) + QLatin1Char('\n'));
    }
    return finished(kNoDisplay, name
                                    + QLatin1String(": no display to open the window on: neither DISPLAY nor "
                                                    "WAYLAND_DISPLAY is set.\n"));
}

int finishCommandLine(const CommandLine& commandLine)
{
    const int status = commandLine.exitStatus.value_or(0);
    const QByteArray text = commandLine.output.toLocal8Bit();
    std::FILE* stream = status == 0 ? stdout : stderr;
    std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stream);
    std::fflush(stream);
    return status;
}

}  // namespace keelmark
