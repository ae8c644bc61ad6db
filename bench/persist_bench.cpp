// Speed goals of the route files and the waypoint data import, on the largest
// route a file can hold and on one of 1,024 waypoints: from and to memory, and
// from and to disk; each load warm (again and again in one process) and cold
// (the first in a new one), beside the yardsticks: a bare parse of the same
// bytes, a bare C++ loader's whole process, and a plain write, fsync and
// rename of the same bytes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "bare_route_parse.h"
#include "largest_route.h"
#include "persist/route_file.h"
#include "persist/waypoint_import.h"
#include "spawned_program.h"

namespace {

using namespace keelmark;
using namespace keelmark::bench;

int waypointCount(const benchmark::State& state) { return static_cast<int>(state.range(0)); }

// Waypoint lines as a chart plotter might write them: four that the import
// passes over, then `count`.
std::string waypointText(int count)
{
    std::string out = "0 0 0 exported\r\n0 0 0  BA 32\r\n0 0 0  Falmouth\r\n0 0 0  Fowey\r\n";
    char line[96];
    for (int i = 0; i < count; ++i) {
        std::snprintf(line, sizeof line, "%d.%d %d.25 %d.5  Waypoint name %d\r\n", i % 360, i % 10, 1 + i % 97,
                      4 + i % 11, i);
        out += line;
    }
    return out;
}

using Clock = std::chrono::steady_clock;

// What a probe printed and whether it ended well, and how long it ran in all.
struct ProbeRun {
    std::string output;
    Clock::duration took{};
    bool succeeded = false;
};

ProbeRun runProbe(const char* program, const char* mode, const std::string& path)
{
    std::vector<std::string> args = {program};
    if (mode)
        args.emplace_back(mode);
    args.push_back(path);
    ProbeRun run;
    const Clock::time_point start = Clock::now();
    SpawnedProgram probe(std::move(args));
    run.output = probe.readAll();
    run.succeeded = probe.succeeded();
    run.took = Clock::now() - start;
    return run;
}

void setSeconds(benchmark::State& state, Clock::duration took)
{
    state.SetIterationTime(std::chrono::duration<double>(took).count());
}

// The first decode in a new process, as the probe timed it.
void timeFirstCall(benchmark::State& state, const char* program, const char* mode, const std::string& path)
{
    for (auto _ : state) {
        const ProbeRun run = runProbe(program, mode, path);
        if (!run.succeeded) {
            state.SkipWithError("the probe failed");
            return;
        }
        setSeconds(state, std::chrono::nanoseconds(std::strtoll(run.output.c_str(), nullptr, 10)));
    }
}

// A whole process, from its start to its end.
void timeWholeProcess(benchmark::State& state, const char* program, const char* mode, const std::string& path)
{
    for (auto _ : state) {
        const ProbeRun run = runProbe(program, mode, path);
        if (!run.succeeded) {
            state.SkipWithError("the probe failed");
            return;
        }
        setSeconds(state, run.took);
    }
}

// Times `load` alone; what it returns is checked and destroyed off the clock.
template <class Load, class Check>
void timeWarm(benchmark::State& state, Load load, Check check)
{
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        auto loaded = load();
        const Clock::time_point stop = Clock::now();
        benchmark::DoNotOptimize(loaded);
        setSeconds(state, stop - start);
        if (!check(loaded))
            state.SkipWithError("the route did not read back");
    }
}

const std::string& routeBytes(int count)
{
    static std::map<int, std::string> bytes;
    std::string& encoded = bytes[count];
    if (encoded.empty())
        encoded = encodeRouteFile(sampleRoute(count).description, sampleRoute(count).waypoints);
    return encoded;
}

const std::string& waypointTextOf(int count)
{
    static std::map<int, std::string> texts;
    std::string& text = texts[count];
    if (text.empty())
        text = waypointText(count);
    return text;
}

std::optional<bare::Route> bareParse(const std::string& bytes)
{
    std::optional<bare::Route> route(std::in_place);
    if (!bare::parseRoute(bytes, *route))
        route.reset();
    return route;
}

// A file of `count` waypoints in a scratch folder, for the loads from disk and in new processes.
class SampleFile {
public:
    SampleFile(const char* name, const std::string& bytes) : path_(folder_.file(name))
    {
        written_ = bool(std::ofstream(path_, std::ios::binary) << bytes);
    }
    bool written() const { return written_; }
    const std::string& path() const { return path_; }

private:
    ScratchFolder folder_;
    std::string path_;
    bool written_ = false;
};

SampleFile routeFile(int count) { return SampleFile("route.RTE", routeBytes(count)); }
SampleFile waypointFile(int count) { return SampleFile("route.WPD", waypointTextOf(count)); }

void SaveRouteToMemory(benchmark::State& state)
{
    const SampleRoute& route = sampleRoute(waypointCount(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(encodeRouteFile(route.description, route.waypoints));
}

// The whole save: encode, write beside, fsync, rename.
void SaveRouteToDisk(benchmark::State& state)
{
    ScratchFolder folder;
    const std::string path = folder.file("route.RTE");
    const SampleRoute& route = sampleRoute(waypointCount(state));
    for (auto _ : state) {
        if (!writeRouteFile(path, route.description, route.waypoints))
            state.SkipWithError("the route was not written");
    }
}

// Yardstick: the same bytes, ready in memory, written beside, fsynced and renamed over.
void BareWriteFsyncRename(benchmark::State& state)
{
    ScratchFolder folder;
    const std::string path = folder.file("route.RTE");
    const std::string beside = path + ".new";
    const std::string& bytes = routeBytes(waypointCount(state));
    for (auto _ : state) {
        const int fd = ::open(beside.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        const bool written = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size())
                             && ::fsync(fd) == 0;
        if (fd >= 0)
            ::close(fd);
        if (!written || ::rename(beside.c_str(), path.c_str()) != 0)
            state.SkipWithError("the bytes were not written");
    }
}

void LoadRouteFromMemory(benchmark::State& state)
{
    const int count = waypointCount(state);
    const std::string& bytes = routeBytes(count);
    state.counters["bytes"] = static_cast<double>(bytes.size());
    timeWarm(
        state, [&] { return decodeRouteFile(bytesOf(bytes)); },
        [&](const RouteFileRead& read) { return read && read.route.waypoints->count() == std::size_t(count); });
}

void LoadRouteFromMemoryCold(benchmark::State& state)
{
    const SampleFile file = routeFile(waypointCount(state));
    if (!file.written())
        state.SkipWithError("the route was not written");
    else
        timeFirstCall(state, KEELMARK_ROUTE_LOAD_PROBE, "load", file.path());
}

// Yardstick of the two above.
void BareParseOfRoute(benchmark::State& state)
{
    const int count = waypointCount(state);
    const std::string& bytes = routeBytes(count);
    timeWarm(
        state, [&] { return bareParse(bytes); },
        [&](const std::optional<bare::Route>& route) {
            return route && route->waypoints.size() == std::size_t(count);
        });
}

void BareParseOfRouteCold(benchmark::State& state)
{
    const SampleFile file = routeFile(waypointCount(state));
    if (!file.written())
        state.SkipWithError("the route was not written");
    else
        timeFirstCall(state, KEELMARK_BARE_ROUTE_LOADER, "--time", file.path());
}

void LoadRouteFromDisk(benchmark::State& state)
{
    const int count = waypointCount(state);
    const SampleFile file = routeFile(count);
    if (!file.written()) {
        state.SkipWithError("the route was not written");
        return;
    }
    timeWarm(
        state, [&] { return readRouteFile(file.path()); },
        [&](const RouteFileRead& read) { return read && read.route.waypoints->count() == std::size_t(count); });
}

// A first open: a new process that reads the route file as File Open does.
void OpenRouteInNewProcess(benchmark::State& state)
{
    const SampleFile file = routeFile(waypointCount(state));
    if (!file.written())
        state.SkipWithError("the route was not written");
    else
        timeWholeProcess(state, KEELMARK_ROUTE_LOAD_PROBE, "open", file.path());
}

// Yardstick: a bare C++ program that reads and parses the same file.
void BareLoaderInNewProcess(benchmark::State& state)
{
    const SampleFile file = routeFile(waypointCount(state));
    if (!file.written())
        state.SkipWithError("the route was not written");
    else
        timeWholeProcess(state, KEELMARK_BARE_ROUTE_LOADER, nullptr, file.path());
}

void ImportWaypointFileFromMemory(benchmark::State& state)
{
    const int count = waypointCount(state);
    const std::string& text = waypointTextOf(count);
    state.counters["bytes"] = static_cast<double>(text.size());
    timeWarm(
        state, [&] { return readWaypointData(text); },
        [&](const ImportedRoute& route) { return route.waypoints->count() == std::size_t(count); });
}

void ImportWaypointFileFromMemoryCold(benchmark::State& state)
{
    const SampleFile file = waypointFile(waypointCount(state));
    if (!file.written())
        state.SkipWithError("the waypoint file was not written");
    else
        timeFirstCall(state, KEELMARK_ROUTE_LOAD_PROBE, "import", file.path());
}

void ImportWaypointFileFromDisk(benchmark::State& state)
{
    const int count = waypointCount(state);
    const SampleFile file = waypointFile(count);
    if (!file.written()) {
        state.SkipWithError("the waypoint file was not written");
        return;
    }
    timeWarm(
        state, [&] { return readWaypointFile(file.path()); },
        [&](const WaypointFileRead& read) {
            return read.opened && read.route.waypoints->count() == std::size_t(count);
        });
}

// Each at 1,024 waypoints and at the largest route a file can hold.
#define ROUTE_BENCHMARK(name) BENCHMARK(name)->Arg(kSmall)->Arg(kLargest)->Unit(benchmark::kMillisecond)
#define TIMED_ROUTE_BENCHMARK(name) ROUTE_BENCHMARK(name)->UseManualTime()

ROUTE_BENCHMARK(SaveRouteToMemory);
ROUTE_BENCHMARK(SaveRouteToDisk);
ROUTE_BENCHMARK(BareWriteFsyncRename);
TIMED_ROUTE_BENCHMARK(LoadRouteFromMemory);
TIMED_ROUTE_BENCHMARK(LoadRouteFromMemoryCold);
TIMED_ROUTE_BENCHMARK(BareParseOfRoute);
TIMED_ROUTE_BENCHMARK(BareParseOfRouteCold);
TIMED_ROUTE_BENCHMARK(LoadRouteFromDisk);
TIMED_ROUTE_BENCHMARK(OpenRouteInNewProcess);
TIMED_ROUTE_BENCHMARK(BareLoaderInNewProcess);
TIMED_ROUTE_BENCHMARK(ImportWaypointFileFromMemory);
TIMED_ROUTE_BENCHMARK(ImportWaypointFileFromMemoryCold);
TIMED_ROUTE_BENCHMARK(ImportWaypointFileFromDisk);

}  // namespace

BENCHMARK_MAIN();
