// Speed goals of the main window, on real widgets under the offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>

#include <memory>

#include <spawn.h>
#include <sys/wait.h>

#include "app/route_window.h"
#include "minimal_window.h"

namespace {

using keelmark::TRouteWindow;

// From nothing to a window on the screen; tearing it down is not timed.
template <class MakeWindow>
void timeStartUp(benchmark::State& state, MakeWindow makeWindow)
{
    for (auto _ : state) {
        std::unique_ptr<QWidget> window = makeWindow();
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            state.SkipWithError("the window was never shown");
        state.PauseTiming();
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

void StartMainWindow(benchmark::State& state)
{
    timeStartUp(state, [] { return std::make_unique<TRouteWindow>(nullptr, TRouteWindow::kProductName); });
}
BENCHMARK(StartMainWindow)->Unit(benchmark::kMillisecond);

void StartMinimalQtWindow(benchmark::State& state) { timeStartUp(state, makeMinimalWindow); }
BENCHMARK(StartMinimalQtWindow)->Unit(benchmark::kMillisecond);

// The same two, each as a whole program: start, first shown window, exit.
void startProgram(benchmark::State& state, const char* kind)
{
    for (auto _ : state) {
        pid_t child = 0;
        char* const args[] = {const_cast<char*>(KEELMARK_STARTUP_PROBE), const_cast<char*>(kind), nullptr};
        if (posix_spawn(&child, KEELMARK_STARTUP_PROBE, nullptr, nullptr, args, environ) != 0) {
            state.SkipWithError("the probe did not start");
            return;
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the probe showed no window");
            return;
        }
    }
}
BENCHMARK_CAPTURE(startProgram, Keelmark, "keelmark")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(startProgram, MinimalQt, "minimal")->Unit(benchmark::kMillisecond);

}  // namespace
