#include "app/program.h"

#include <QCoreApplication>

#include "app/command_line.h"
#include "app/route_app.h"

namespace keelmark {

int runProgram(int& argc, char** argv)
{
    TRouteApp app(argc, argv);
    // Read once the toolkit has taken out its own options, such as -platform.
    const CommandLine commandLine = readCommandLine(QCoreApplication::arguments());
    if (commandLine.exitStatus)
        return finishCommandLine(commandLine);
    app.OpenAtStart(commandLine.file);
    return app.Run();
}

}  // namespace keelmark
