#include <QCoreApplication>

#include "app/command_line.h"
#include "app/route_app.h"

int main(int argc, char** argv)
{
    keelmark::setProgramIdentity();
    // Help and version need no screen: answered before the toolkit looks for one.
    if (const auto answer = keelmark::answerWithoutWindow(argc, argv))
        return keelmark::finishCommandLine(*answer);
    keelmark::TRouteApp app(argc, argv);
    // Read once the toolkit has taken out its own options, such as -platform.
    const keelmark::CommandLine commandLine = keelmark::readCommandLine({argv, argv + argc});
    if (commandLine.exitStatus)
        return keelmark::finishCommandLine(commandLine);
    app.OpenAtStart(commandLine.file);
    return app.Run();
}
