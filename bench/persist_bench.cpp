// Speed goals of the route files and the waypoint data import, on the largest
// route a file can hold: from and to memory, and from and to disk; each load
// warm (again and again in one process) and cold (the first in a new one),
// beside the yardsticks: a bare parse of the same bytes, a bare C++ loader's
// whole process, and a plain write, fsync and rename of the same bytes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bare_route_parse.h"
#include "persist/route_file.h"
#include "persist/waypoint_import.h"

namespace {

using namespace keelmark;

constexpr int kLargest = static_cast<int>(TWaypointArray::kMaxWaypoints);

struct LargestRoute {
    LargestRoute()
    {
        description.startLocation = "Falmouth, Cornwall";
        description.endLocation = "Fowey, by the inshore route";
        description.chartUsed = "BA 32";
        for (int i = 0; i < kLargest; ++i)
            waypoints.add(std::make_unique<TWaypoint>(static_cast<float>(i % 360) + 0.5f,
                                                      1.25f + static_cast<float>(i % 97),
                                                      4.0f + static_cast<float>(i % 11),
                                                      "Waypoint name of middling length"));
    }
    TRoute description;
    TWaypointArray waypoints;
};

const LargestRoute& largestRoute()
{
    static const LargestRoute route;
    return route;
}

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

class ScratchFolder {
public:
    ScratchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "keelmark-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            path_ = pattern;
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string file(const char* name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

using Clock = std::chrono::steady_clock;

// What a probe printed and whether it ended well, and how long it ran in all.
struct ProbeRun {
    std::string output;
    Clock::duration took{};
    bool succeeded = false;
};

ProbeRun runProbe(const char* program, const char* mode, const std::string& path)
{
    ProbeRun run;
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::string programArg = program, modeArg = mode ? mode : "", pathArg = path;
    char* withMode[] = {programArg.data(), modeArg.data(), pathArg.data(), nullptr};
    char* withoutMode[] = {programArg.data(), pathArg.data(), nullptr};
    pid_t child = 0;
    const Clock::time_point start = Clock::now();
    const bool started = posix_spawn(&child, program, &actions, nullptr, mode ? withMode : withoutMode, environ) == 0;
    ::close(pipeEnds[1]);
    char buffer[256];
    for (ssize_t got = 0; started && (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        run.output.append(buffer, static_cast<std::size_t>(got));
    int status = 0;
    if (started)
        ::waitpid(child, &status, 0);
    run.took = Clock::now() - start;
    ::close(pipeEnds[0]);
    posix_spawn_file_actions_destroy(&actions);
    run.succeeded = started && WIFEXITED(status) && WEXITSTATUS(status) == 0;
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

const std::string& largestRouteBytes()
{
    static const std::string bytes = encodeRouteFile(largestRoute().description, largestRoute().waypoints);
    return bytes;
}

bool readWhole(const RouteFileRead& read) { return bool(read); }
bool parsedWhole(const std::optional<bare::Route>& route) { return route.has_value(); }
bool importedWhole(const ImportedRoute& route) { return route.waypoints->count() == TWaypointArray::kMaxWaypoints; }
bool readWholeFile(const WaypointFileRead& read) { return read.opened && importedWhole(read.route); }

std::optional<bare::Route> bareParse(const std::string& bytes)
{
    std::optional<bare::Route> route(std::in_place);
    if (!bare::parseRoute(bytes, *route))
        route.reset();
    return route;
}

// A route file in a scratch folder, for the loads from disk and in new processes.
class LargestRouteFile {
public:
    LargestRouteFile() : path_(folder_.file("largest.RTE"))
    {
        written_ = bool(writeRouteFile(path_, largestRoute().description, largestRoute().waypoints));
    }
    bool written() const { return written_; }
    const std::string& path() const { return path_; }

private:
    ScratchFolder folder_;
    std::string path_;
    bool written_ = false;
};

class LargestWaypointFile {
public:
    LargestWaypointFile() : path_(folder_.file("largest.WPD"))
    {
        written_ = bool(std::ofstream(path_, std::ios::binary) << largestWaypointText());
    }
    bool written() const { return written_; }
    const std::string& path() const { return path_; }

private:
    ScratchFolder folder_;
    std::string path_;
    bool written_ = false;
};

void SaveLargestRouteToMemory(benchmark::State& state)
{
    const LargestRoute& route = largestRoute();
    for (auto _ : state)
        benchmark::DoNotOptimize(encodeRouteFile(route.description, route.waypoints));
}
BENCHMARK(SaveLargestRouteToMemory)->Unit(benchmark::kMillisecond);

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

// Yardstick: the same bytes, ready in memory, written beside, fsynced and renamed over.
void BareWriteFsyncRename(benchmark::State& state)
{
    ScratchFolder folder;
    const std::string path = folder.file("largest.RTE");
    const std::string beside = path + ".new";
    const std::string& bytes = largestRouteBytes();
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
BENCHMARK(BareWriteFsyncRename)->Unit(benchmark::kMillisecond);

void LoadLargestRouteFromMemory(benchmark::State& state)
{
    const std::string& bytes = largestRouteBytes();
    state.counters["bytes"] = static_cast<double>(bytes.size());
    timeWarm(state, [&] { return decodeRouteFile(bytesOf(bytes)); }, readWhole);
}
BENCHMARK(LoadLargestRouteFromMemory)->UseManualTime()->Unit(benchmark::kMillisecond);

void LoadLargestRouteFromMemoryCold(benchmark::State& state)
{
    const LargestRouteFile file;
    if (!file.written())
        state.SkipWithError("the route was not written");
    else
        timeFirstCall(state, KEELMARK_ROUTE_LOAD_PROBE, "load", file.path());
}
BENCHMARK(LoadLargestRouteFromMemoryCold)->UseManualTime()->Unit(benchmark::kMillisecond);

// Yardstick of the two above.
void BareParseOfLargestRoute(benchmark::State& state)
{
    const std::string& bytes = largestRouteBytes();
    timeWarm(state, [&] { return bareParse(bytes); }, parsedWhole);
}
BENCHMARK(BareParseOfLargestRoute)->UseManualTime()->Unit(benchmark::kMillisecond);

void BareParseOfLargestRouteCold(benchmark::State& state)
{
    const LargestRouteFile file;
    if (!file.written())
        state.SkipWithError("the route was not written");
    else
        timeFirstCall(state, KEELMARK_BARE_ROUTE_LOADER, "--time", file.path());
}
BENCHMARK(BareParseOfLargestRouteCold)->UseManualTime()->Unit(benchmark::kMillisecond);

void LoadLargestRouteFromDisk(benchmark::State& state)
{
    const LargestRouteFile file;
    if (!file.written()) {
        state.SkipWithError("the route was not written");
        return;
    }
    timeWarm(state, [&] { return readRouteFile(file.path()); }, readWhole);
}
BENCHMARK(LoadLargestRouteFromDisk)->UseManualTime()->Unit(benchmark::kMillisecond);

// A first open: a new process that reads the route file as File Open does.
void OpenLargestRouteInNewProcess(benchmark::State& state)
{
    const LargestRouteFile file;
    if (!file.written())
        state.SkipWithError("the route was not written");
    else
        timeWholeProcess(state, KEELMARK_ROUTE_LOAD_PROBE, "open", file.path());
}
BENCHMARK(OpenLargestRouteInNewProcess)->UseManualTime()->Unit(benchmark::kMillisecond);

// Yardstick: a bare C++ program that reads and parses the same file.
void BareLoaderInNewProcess(benchmark::State& state)
{
    const LargestRouteFile file;
    if (!file.written())
        state.SkipWithError("the route was not written");
    else
        timeWholeProcess(state, KEELMARK_BARE_ROUTE_LOADER, nullptr, file.path());
}
BENCHMARK(BareLoaderInNewProcess)->UseManualTime()->Unit(benchmark::kMillisecond);

void ImportLargestWaypointFileFromMemory(benchmark::State& state)
{
    const std::string& text = largestWaypointText();
    state.counters["bytes"] = static_cast<double>(text.size());
    timeWarm(state, [&] { return readWaypointData(text); }, importedWhole);
}
BENCHMARK(ImportLargestWaypointFileFromMemory)->UseManualTime()->Unit(benchmark::kMillisecond);

void ImportLargestWaypointFileFromMemoryCold(benchmark::State& state)
{
    const LargestWaypointFile file;
    if (!file.written())
        state.SkipWithError("the waypoint file was not written");
    else
        timeFirstCall(state, KEELMARK_ROUTE_LOAD_PROBE, "import", file.path());
}
BENCHMARK(ImportLargestWaypointFileFromMemoryCold)->UseManualTime()->Unit(benchmark::kMillisecond);

void ImportLargestWaypointFileFromDisk(benchmark::State& state)
{
    const LargestWaypointFile file;
    if (!file.written()) {
        state.SkipWithError("the waypoint file was not written");
        return;
    }
    timeWarm(state, [&] { return readWaypointFile(file.path()); }, readWholeFile);
}
BENCHMARK(ImportLargestWaypointFileFromDisk)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
