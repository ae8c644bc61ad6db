// Speed goals of the route model on a route of the largest size a file can hold.
#include <benchmark/benchmark.h>

#include <memory>

#include "model/settings.h"
#include "model/totals_line.h"
#include "model/waypoint_array.h"

namespace {

using keelmark::TWaypoint;
using keelmark::TWaypointArray;

// An int, so that loop counters, takeAt and getLine can use it without a cast at each call.
constexpr int kLargest = static_cast<int>(TWaypointArray::kMaxWaypoints);

// Adds kLargest waypoints to whatever the route already holds, so callers pass an empty one. The
// remainders vary the values from leg to leg: i = 400 gives 40, 13 and 8. The added 1 and 4 keep
// the second and third numbers above zero.
void fillLargest(TWaypointArray& route)
{
    for (int i = 0; i < kLargest; ++i)
        route.add(std::make_unique<TWaypoint>(static_cast<float>(i % 360), 1.0f + static_cast<float>(i % 97),
                                              4.0f + static_cast<float>(i % 11), "Waypoint name of middling length"));
}

void AppendLargestRoute(benchmark::State& state)
{
    for (auto _ : state) {
        // A new route for each pass, so the timing includes growing from empty.
        TWaypointArray route;
        fillLargest(route);
        benchmark::DoNotOptimize(route.count());
        state.PauseTiming();  // destruction is not part of appending
        // Emptied while the clock is stopped, because the route's destructor runs at the end of
        // the pass, after timing has resumed.
        route.flush();
        state.ResumeTiming();
    }
}
BENCHMARK(AppendLargestRoute)->Unit(benchmark::kMillisecond);

void InsertAtStartOfLargestRoute(benchmark::State& state)
{
    TWaypointArray route;
    // One short of the largest, which leaves room for the single insertion timed below.
    for (int i = 0; i < kLargest - 1; ++i)
        route.add(std::make_unique<TWaypoint>());
    for (auto _ : state) {
        route.insertAt(std::make_unique<TWaypoint>(), 0);
        state.PauseTiming();
        // Back to kLargest - 1 waypoints, so that each pass inserts into a route of the same
        // length and never goes past the maximum.
        route.takeAt(0);
        state.ResumeTiming();
    }
}
BENCHMARK(InsertAtStartOfLargestRoute)->Unit(benchmark::kMicrosecond);

// A change at the start moves every running sum: the worst case of the totals.
void InsertAtStartThenTotals(benchmark::State& state)
{
    TWaypointArray route;
    fillLargest(route);
    route.takeAt(0);
    // Works out the totals before the clock starts, so that the first pass pays only for its own
    // insertion.
    benchmark::DoNotOptimize(route.totals());
    for (auto _ : state) {
        route.insertAt(std::make_unique<TWaypoint>(0.0f, 3.0f, 5.0f, "new start"), 0);
        benchmark::DoNotOptimize(route.totals());
        state.PauseTiming();
        route.takeAt(0);
        // Brings the totals up to date after the removal, off the clock; otherwise the next timed
        // call would have to account for that change too.
        benchmark::DoNotOptimize(route.totals());
        state.ResumeTiming();
    }
}
BENCHMARK(InsertAtStartThenTotals)->Unit(benchmark::kMicrosecond);

// Appending needs the new leg's sum alone.
void AppendThenTotals(benchmark::State& state)
{
    TWaypointArray route;
    fillLargest(route);
    // Drops the last waypoint, so that each add below lands at index kLargest - 1, where takeAt
    // then finds it.
    route.takeAt(kLargest - 1);
    benchmark::DoNotOptimize(route.totals());
    for (auto _ : state) {
        route.add(std::make_unique<TWaypoint>(0.0f, 3.0f, 5.0f, "new end"));
        benchmark::DoNotOptimize(route.totals());
        state.PauseTiming();
        route.takeAt(kLargest - 1);
        benchmark::DoNotOptimize(route.totals());
        state.ResumeTiming();
    }
}
BENCHMARK(AppendThenTotals)->Unit(benchmark::kMicrosecond);

// The model's share of typing 16,384 legs: each entry's texts become a
// waypoint at the end of the route, as Create Waypoint's Add does.
void TypeLegsThroughEntries(benchmark::State& state)
{
    // Filled once outside the loop: the timing covers turning the texts into waypoints, not
    // setting them.
    keelmark::TWaypointEntry entry;
    entry.Name = "Waypoint name of middling length";
    entry.Heading = "123.4";
    entry.Distance = "12.5";
    entry.Speed = "6";
    for (auto _ : state) {
        TWaypointArray route;
        route.setOptions(keelmark::TSettings());
        for (int i = 0; i < 16384; ++i)
            route.add(route.makeWaypoint(entry));
        benchmark::DoNotOptimize(route.count());
        state.PauseTiming();  // destruction is not part of typing
        route.flush();
        state.ResumeTiming();
    }
}
BENCHMARK(TypeLegsThroughEntries)->Unit(benchmark::kMillisecond);

class LargestRoute : public benchmark::Fixture {
public:
    void SetUp(const benchmark::State&) override
    {
        // The library calls SetUp before every run of a benchmark, also while it settles the
        // number of iterations, on the same fixture object. Without this test a later run would
        // add kLargest more waypoints to a full route.
        if (route.count() == 0) {
            keelmark::TSettings settings;
            settings.SpeedMph = 0;
            settings.SpeedKnots = 1;
            settings.DistStatute = 0;
            settings.DistNautical = 1;
            settings.Variation = "7.5";
            route.setOptions(settings);
            fillLargest(route);
        }
    }
    TWaypointArray route;
};

BENCHMARK_DEFINE_F(LargestRoute, GetEveryLine)(benchmark::State& state)
{
    keelmark::LineBuffer line;
    for (auto _ : state) {
        // One iteration covers the whole route, so divide the reported time by kLargest for the
        // cost of a line.
        for (int i = 0; i < kLargest; ++i) {
            route.getLine(line, i, true);
            benchmark::DoNotOptimize(line);
        }
    }
}
BENCHMARK_REGISTER_F(LargestRoute, GetEveryLine)->Unit(benchmark::kMillisecond);

BENCHMARK_DEFINE_F(LargestRoute, TotalDistance)(benchmark::State& state)
{
    // Nothing changes the route between iterations, so this is the cost of asking again about an
    // unchanged route.
    for (auto _ : state)
        benchmark::DoNotOptimize(route.totalDistance());
}
BENCHMARK_REGISTER_F(LargestRoute, TotalDistance)->Unit(benchmark::kMicrosecond);

BENCHMARK_DEFINE_F(LargestRoute, AverageSpeed)(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(route.averageSpeed());
}
BENCHMARK_REGISTER_F(LargestRoute, AverageSpeed)->Unit(benchmark::kMicrosecond);

// What the status bar works out after each change to the route.
BENCHMARK_DEFINE_F(LargestRoute, TotalsLine)(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(keelmark::totalsLine(route, true));
}
BENCHMARK_REGISTER_F(LargestRoute, TotalsLine)->Unit(benchmark::kMicrosecond);

}  // namespace

// Stands outside the unnamed namespace because it defines main, which must be at global scope to
// be the program's entry.
BENCHMARK_MAIN();
