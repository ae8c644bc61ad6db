#include "app/program.h"

#include "app/command_line.h"
#include "app/route_app.h"
#include "persist/atomic_file.h"

namespace keelmark {

int runProgram(int& argc, char** argv)
{
    // Before anything is written: a size limit fails a write instead of ending
    // the program, whatever writes first (a save, a printed file, the options).
    ignoreFileSizeSignal();
    setProgramIdentity();
    // Help and version need no screen: answered before the toolkit looks for
    // one, as is every command line when there is none to find.
    if (const auto answer = answerWithoutWindow(argc, argv, DisplayEnvironment::Current()))
        return finishCommandLine(*answer);
    TRouteApp app(argc, argv);
    // Read once the toolkit has taken out its own options, such as -platform.
    const CommandLine commandLine = readCommandLine({argv, argv + argc});
    if (commandLine.exitStatus)
        return finishCommandLine(commandLine);
    app.OpenAtStart(commandLine.file);
    return app.Run();
}

}  // namespace keelmark
