// The passage plan export of the largest route against the route-file save of
// the same route, in memory and on disk (the export should take no more than
// three times as long), and against a plain safe save of the plan's own bytes
// (no more than twice).
#include <benchmark/benchmark.h>

#include <QDateTime>

#include <optional>
#include <string>

#include "app/passage_plan_file.h"
#include "largest_route.h"
#include "model/passage_plan.h"
#include "persist/atomic_file.h"
#include "persist/route_file.h"

namespace {

using namespace keelmark;
using namespace keelmark::bench;

std::optional<QDateTime> departureOf(const benchmark::State& state)
{
    if (state.range(0) == 0)
        return std::nullopt;
    return QDateTime(QDate(2026, 6, 14), QTime(9, 45));
}

void SaveLargestRouteToMemory(benchmark::State& state)
{
    const LargestRoute& route = largestRoute();
    for (auto _ : state)
        benchmark::DoNotOptimize(encodeRouteFile(route.description, route.waypoints));
}
BENCHMARK(SaveLargestRouteToMemory)->Unit(benchmark::kMillisecond);

// Argument 1: with a departure, so every row tells its arrival.
void ExportLargestPlanToMemory(benchmark::State& state)
{
    const LargestRoute& route = largestRoute();
    const std::optional<QDateTime> departure = departureOf(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(passagePlanFile(route.waypoints, departure));
    state.counters["bytes"] = static_cast<double>(passagePlanFile(route.waypoints, departure).size());
}
BENCHMARK(ExportLargestPlanToMemory)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The plan's rows alone, every cell formatted and nothing written: what
// the export costs before its CSV writer and its file.
void TableLargestPlan(benchmark::State& state)
{
    const LargestRoute& route = largestRoute();
    const LocalZone zone;
    std::optional<Departure> start;
    if (const std::optional<QDateTime> departure = departureOf(state))
        start = Departure{departure->toSecsSinceEpoch(), &zone};
    for (auto _ : state)
        passagePlanRows(route.waypoints, start, [](const PlanRow& row) { benchmark::DoNotOptimize(row); });
}
BENCHMARK(TableLargestPlan)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void SaveLargestRouteToDisk(benchmark::State& state)
{
    ScratchFolder folder;
    const std::string path = folder.file("largest.RTE");
    const LargestRoute& route = largestRoute();
    for (auto _ : state) {
        if (!writeRouteFile(path, route.description, route.waypoints))
            state.SkipWithError("the route was not written");
    }
}
BENCHMARK(SaveLargestRouteToDisk)->Unit(benchmark::kMillisecond);

// As the command writes it: the table, its UTF-8, and the same safe save.
void ExportLargestPlanToDisk(benchmark::State& state)
{
    ScratchFolder folder;
    const std::string path = folder.file("largest.csv");
    const LargestRoute& route = largestRoute();
    const std::optional<QDateTime> departure = departureOf(state);
    for (auto _ : state) {
        if (!replaceFileAtomically(path, passagePlanFile(route.waypoints, departure)))
            state.SkipWithError("the plan was not written");
    }
}
BENCHMARK(ExportLargestPlanToDisk)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The yardstick of the export to disk: the same bytes, made beforehand,
// written by the same safe save. The export should stay within twice this.
void WritePlanBytesToDisk(benchmark::State& state)
{
    ScratchFolder folder;
    const std::string path = folder.file("largest.csv");
    const std::string bytes = passagePlanFile(largestRoute().waypoints, departureOf(state));
    for (auto _ : state) {
        if (!replaceFileAtomically(path, bytes))
            state.SkipWithError("the bytes were not written");
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(WritePlanBytesToDisk)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
