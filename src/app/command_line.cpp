#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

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

}  // namespace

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

std::optional<CommandLine> answerWithoutWindow(int argc, char** argv)
{
    // The toolkit may take arguments out of the list it is given; ours stays whole.
    std::vector<char*> copy(argv, argv + argc);
    copy.push_back(nullptr);
    int count = argc;
    const QCoreApplication core(count, copy.data());
    OptionParser options;
    // An option of the toolkit's (-platform, -reverse) reads as letters of our
    // own short options; such a line waits until the toolkit has taken its part.
    if (!options.parser.parse(QCoreApplication::arguments()) || options.parser.isSet(QStringLiteral("help-all")))
        return std::nullopt;
    return options.textAnswer();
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
