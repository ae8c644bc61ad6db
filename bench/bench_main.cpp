/*
 * Gathers modes while static objects are built, then main() runs the first one matching its
 * argument, or else the benchmarks. A mode's result becomes the exit code.
 */
#include "bench_main.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstring>
#include <vector>

#include "app/route_app.h"

namespace bench {
namespace {

struct Mode {
    const char* option;
    ProgramMode::Run run;
};

std::vector<Mode>& modes()
{
    // Built on first call, so registration works whichever source file's statics come first.
    static std::vector<Mode> registered;
    return registered;
}

}  // namespace

ProgramMode::ProgramMode(const char* option, Run run) { modes().push_back({option, run}); }

}  // namespace bench

int main(int argc, char** argv)
{
    // QApplication reads this when constructed, so it must be set before.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    keelmark::registerResources();
    for (const bench::Mode& mode : bench::modes()) {
        if (argc > 1 && std::strcmp(argv[1], mode.option) == 0)
            return mode.run(argc, argv);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
