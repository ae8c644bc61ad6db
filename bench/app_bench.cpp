// Speed goals of the main window, on real widgets under the offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>

#include <chrono>
#include <memory>

#include "app/route_window.h"
#include "minimal_window.h"
#include "spawned_program.h"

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

// The same two, each as a whole program, from its start to its first shown
// window: the clock stops at the byte the probe writes then; its exit is
// not timed.
void startProgram(benchmark::State& state, const char* program)
{
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        keelmark::bench::SpawnedProgram probe({program});
        const bool shown = probe.readByte();
        const auto stop = std::chrono::steady_clock::now();
        if (!shown || !probe.succeeded()) {
            state.SkipWithError("the probe showed no window");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
    }
}
BENCHMARK_CAPTURE(startProgram, Keelmark, KEELMARK_STARTUP_PROBE)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(startProgram, MinimalQt, KEELMARK_MINIMAL_WINDOW_PROBE)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
