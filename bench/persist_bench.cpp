// Speed goals of the route files and the waypoint data import, on the largest
// route a file can hold: from and to memory, and from and to disk.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "largest_route.h"
#include "persist/route_file.h"
#include "persist/waypoint_import.h"

namespace {

using namespace keelmark;
using namespace keelmark::bench;

// 65,535 waypoint lines as a chart plotter might write them.
const std::string& largestWaypointText()
{
    static const std::string text = [] {
        std::string out = "0 0 0 exported\r\n0 0 0  BA 32\r\n0 0 0  Falmouth\r\n0 0 0  Fowey\r\n";
        char line[96];
        for (int i = 0; i < kLargest; ++i) {
            std::snprintf(line, sizeof line, "%d.%d %d.25 %d.5  Waypoint name %d\r\n", i % 360, i % 10,
                          1 + i % 97, 4 + i % 11, i);
            out += line;
        }
        return out;
    }();
    return text;
}

void SaveLargestRouteToMemory(benchmark::State& state)
{
    const LargestRoute& route = largestRoute();
    for (auto _ : state)
        benchmark::DoNotOptimize(encodeRouteFile(route.description, route.waypoints));
}
BENCHMARK(SaveLargestRouteToMemory)->Unit(benchmark::kMillisecond);

void LoadLargestRouteFromMemory(benchmark::State& state)
{
    const std::string bytes = encodeRouteFile(largestRoute().description, largestRoute().waypoints);
    state.counters["bytes"] = static_cast<double>(bytes.size());
    for (auto _ : state) {
        RouteFileRead read = decodeRouteFile(bytesOf(bytes));
        if (!read)
            state.SkipWithError("the route did not read back");
        benchmark::DoNotOptimize(read.route.waypoints.get());
    }
}
BENCHMARK(LoadLargestRouteFromMemory)->Unit(benchmark::kMillisecond);

// The whole save: encode, write beside, fsync, rename.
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

void LoadLargestRouteFromDisk(benchmark::State& state)
{
    ScratchFolder folder;
    const std::string path = folder.file("largest.RTE");
    if (!writeRouteFile(path, largestRoute().description, largestRoute().waypoints)) {
        state.SkipWithError("the route was not written");
        return;
    }
    for (auto _ : state) {
        RouteFileRead read = readRouteFile(path);
        if (!read)
            state.SkipWithError("the route did not read back");
        benchmark::DoNotOptimize(read.route.waypoints.get());
    }
}
BENCHMARK(LoadLargestRouteFromDisk)->Unit(benchmark::kMillisecond);

void ImportLargestWaypointFileFromMemory(benchmark::State& state)
{
    const std::string& text = largestWaypointText();
    state.counters["bytes"] = static_cast<double>(text.size());
    for (auto _ : state) {
        ImportedRoute route = readWaypointData(text);
        if (route.waypoints->count() != TWaypointArray::kMaxWaypoints)
            state.SkipWithError("the waypoints were not all read");
        benchmark::DoNotOptimize(route.waypoints.get());
    }
}
BENCHMARK(ImportLargestWaypointFileFromMemory)->Unit(benchmark::kMillisecond);

void ImportLargestWaypointFileFromDisk(benchmark::State& state)
{
    ScratchFolder folder;
    const std::string path = folder.file("largest.WPD");
    std::ofstream(path, std::ios::binary) << largestWaypointText();
    for (auto _ : state) {
        WaypointFileRead read = readWaypointFile(path);
        if (!read.opened || read.route.waypoints->count() != TWaypointArray::kMaxWaypoints)
            state.SkipWithError("the waypoints were not all read");
        benchmark::DoNotOptimize(read.route.waypoints.get());
    }
}
BENCHMARK(ImportLargestWaypointFileFromDisk)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
