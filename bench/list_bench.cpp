// The waypoint list on long routes, through the main window's own handlers
// with a repaint, beside the yardstick: a bare QListView over a
// QStringListModel making the same changes and showing the same lines.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QListView>
#include <QPaintEvent>
#include <QStringListModel>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "app/route_app.h"
#include "app/route_window.h"
#include "app/waypoint_list.h"
#include "framework/ansi_text.h"
#include "resources/command_ids.h"

namespace {

using keelmark::CM_DELETEWAYPOINT;
using keelmark::CM_EDITREDO;
using keelmark::CM_EDITUNDO;
using keelmark::CM_WAYPOINTENTRY;
using keelmark::ID_ADD;
using keelmark::ID_INSERT;
using keelmark::TRouteWindow;
using keelmark::TWaypoint;
using keelmark::TWaypointArray;

constexpr int kLargest = static_cast<int>(TWaypointArray::kMaxWaypoints);
const char* const kName = "Waypoint name of middling length";

TWaypoint legAt(int i) { return {static_cast<float>(i % 360), 5.0f, 6.0f, kName}; }

std::unique_ptr<TWaypoint> legOf(int i) { return std::make_unique<TWaypoint>(legAt(i)); }

// The waypoint the handlers add: the cleared entry, as the dialog leaves it.
std::unique_ptr<TWaypoint> blankWaypoint(const TWaypointArray& route)
{
    keelmark::TWaypointEntry entry;
    route.clearWaypointText(entry);
    return route.makeWaypoint(entry);
}

// The line of a waypoint at index, made without storing the waypoint.
QString lineOf(const TWaypointArray& units, const TWaypoint& waypoint, int index)
{
    keelmark::LineBuffer line;
    units.formatLine(line, waypoint, true, index == 0);
    return kmf::fromAnsi(line);
}

// Counts the paints of a list and the pixels they covered.
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            for (const QRect& rect : static_cast<QPaintEvent*>(event)->region())
                pixels += static_cast<double>(rect.width()) * rect.height();
        }
        return false;
    }
    void reset()
    {
        paints = 0;
        pixels = 0;
    }
    double paints = 0;
    double pixels = 0;
};

PaintCounter& paintCounter()
{
    static PaintCounter counter;
    return counter;
}

// Paints what a change left to paint, as the event loop would next.
void settle(QAbstractItemView& list)
{
    list.viewport()->removeEventFilter(&paintCounter());
    list.viewport()->installEventFilter(&paintCounter());
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void reportPaints(benchmark::State& state)
{
    state.counters["paints"] = benchmark::Counter(paintCounter().paints, benchmark::Counter::kAvgIterations);
    state.counters["painted_px"] = benchmark::Counter(paintCounter().pixels, benchmark::Counter::kAvgIterations);
}

bool showAt800x600(QWidget& widget)
{
    widget.resize(800, 600);
    widget.show();
    return QTest::qWaitForWindowExposed(&widget);
}

// The main window holding a route of count legs.
class RouteWindowBench {
public:
    explicit RouteWindowBench(int count)
    {
        shown = showAt800x600(window);
        open(count);
    }

    // Stands in for File Open, which is not built here: fills the window's
    // route as a file read does, then shows it by the same rule.
    void open(int count)
    {
        TWaypointArray& route = this->route();
        route.flush();
        for (int i = 0; i < count; ++i)
            route.add(legOf(i));
        window.List().ShowRoute(route, window.Options());
        settle(window.List());
    }

    TWaypointArray& route() { return const_cast<TWaypointArray&>(window.Route()); }
    keelmark::TWaypointList& list() { return window.List(); }
    void command(int id, int notifyCode = 0) { window.Command(id, notifyCode); }

    TRouteWindow window{nullptr, TRouteWindow::kProductName};
    bool shown = false;
};

// The yardstick holding the same lines as the window with count legs.
class Yardstick {
public:
    explicit Yardstick(int count)
    {
        view.setModel(&model);
        // Without it the bare list measures every line, a second and more.
        view.setUniformItemSizes(true);
        view.setSelectionMode(QAbstractItemView::SingleSelection);
        shown = showAt800x600(view);
        // The lines of an added waypoint, and of the start become a leg.
        formerStartAsLeg = lineOf(units, *legOf(0), 1);
        blankLine = lineOf(units, *blankWaypoint(units), 1);
        lines = linesOf(count);
        show(lines);
    }

    QStringList linesOf(int count) const
    {
        QStringList made;
        made.reserve(count);
        for (int i = 0; i < count; ++i)
            made.append(lineOf(units, legAt(i), i));
        return made;
    }

    void show(const QStringList& shownLines)
    {
        model.setStringList(shownLines);
        select(0);
        settle(view);
    }
    void insert(int row, const QString& line)
    {
        model.insertRows(row, 1);
        put(row, line);
    }
    void put(int row, const QString& line) { model.setData(model.index(row), line); }
    void select(int row)
    {
        view.setCurrentIndex(model.index(row));
        view.scrollTo(model.index(row));
    }

    TWaypointArray units;
    QStringList lines;
    QString blankLine;
    QString formerStartAsLeg;
    QStringListModel model;
    QListView view;
    bool shown = false;
};

// Each timed change is undone untimed, so that every round starts alike.
void Append(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0)) - 1;
    RouteWindowBench bench(count);
    if (!bench.shown)
        state.SkipWithError("the window was never shown");
    for (auto _ : state) {
        bench.command(CM_WAYPOINTENTRY, ID_ADD);
        settle(bench.list());
        state.PauseTiming();
        bench.window.DeleteWaypoint(count);
        settle(bench.list());
        state.ResumeTiming();
    }
    if (bench.route().count() != static_cast<std::size_t>(count))
        state.SkipWithError("the route did not come back to its length");
}

void InsertAtFront(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0)) - 1;
    RouteWindowBench bench(count);
    if (!bench.shown)
        state.SkipWithError("the window was never shown");
    for (auto _ : state) {
        state.PauseTiming();
        bench.list().SelectIndex(0);
        settle(bench.list());
        state.ResumeTiming();
        bench.command(CM_WAYPOINTENTRY, ID_INSERT);
        settle(bench.list());
        state.PauseTiming();
        bench.window.DeleteWaypoint(0);
        settle(bench.list());
        state.ResumeTiming();
    }
}

void DeleteAtFront(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    RouteWindowBench bench(count);
    if (!bench.shown)
        state.SkipWithError("the window was never shown");
    for (auto _ : state) {
        state.PauseTiming();
        bench.list().SelectIndex(0);
        settle(bench.list());
        state.ResumeTiming();
        bench.command(CM_DELETEWAYPOINT);
        settle(bench.list());
        state.PauseTiming();
        bench.route().insertAt(legOf(0), 0);
        bench.list().ShowInserted(bench.route(), 0, true);
        settle(bench.list());
        state.ResumeTiming();
    }
}

// Undo and Redo of that delete, beside it: each step takes out or puts back
// the one waypoint, and shows it by the same line rules as the command.
void UndoDeleteAtFront(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    RouteWindowBench bench(count);
    if (!bench.shown)
        state.SkipWithError("the window was never shown");
    for (auto _ : state) {
        state.PauseTiming();
        bench.list().SelectIndex(0);
        bench.command(CM_DELETEWAYPOINT);
        settle(bench.list());
        state.ResumeTiming();
        bench.command(CM_EDITUNDO);
        settle(bench.list());
    }
    if (bench.route().count() != static_cast<std::size_t>(count) || bench.window.History().count() != 1)
        state.SkipWithError("the undo did not bring the waypoint back");
}

void RedoDeleteAtFront(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    RouteWindowBench bench(count);
    if (!bench.shown)
        state.SkipWithError("the window was never shown");
    bench.list().SelectIndex(0);
    bench.command(CM_DELETEWAYPOINT);
    bench.command(CM_EDITUNDO);
    settle(bench.list());
    for (auto _ : state) {
        bench.command(CM_EDITREDO);
        settle(bench.list());
        state.PauseTiming();
        bench.command(CM_EDITUNDO);
        settle(bench.list());
        state.ResumeTiming();
    }
    if (bench.route().count() != static_cast<std::size_t>(count) || !bench.window.History().canRedo())
        state.SkipWithError("the redo did not take the waypoint again");
}

// What the history holds for each delete at the front of the largest route:
// the step and the waypoint it took, which the route held before, so the heap
// grows by the step alone; a copy of the route per step would be megabytes.
void HistoryHeapPerDelete(benchmark::State& state)
{
    constexpr int kSteps = 1000;
    RouteWindowBench bench(kLargest);
    if (!bench.shown)
        state.SkipWithError("the window was never shown");
    for (auto _ : state) {
        state.PauseTiming();
        settle(bench.list());
        malloc_trim(0);
        const double before = static_cast<double>(mallinfo2().uordblks);
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i) {
            bench.list().SelectIndex(0);
            bench.command(CM_DELETEWAYPOINT);
        }
        state.PauseTiming();
        settle(bench.list());
        malloc_trim(0);
        const double after = static_cast<double>(mallinfo2().uordblks);
        state.counters["heap_B_per_step"] = (after - before) / kSteps;
        state.ResumeTiming();
        if (bench.window.History().count() != kSteps)
            state.SkipWithError("each delete was not one step");
    }
}

// What the Edit handler does once its dialog is confirmed; the dialog itself
// costs the same at any length and is timed apart below.
void Edit(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    RouteWindowBench bench(count);
    if (!bench.shown)
        state.SkipWithError("the window was never shown");
    const int index = count / 2;
    bench.list().SelectIndex(index);
    settle(bench.list());
    keelmark::TWaypointEntry entry;
    bench.route().getWaypointText(entry, index);
    int round = 0;
    paintCounter().reset();
    for (auto _ : state) {
        entry.Name = (++round % 2) ? "Edited" : kName;
        bench.route().replaceWaypoint(entry, index);
        bench.list().ShowReplaced(bench.route(), index, true);
        settle(bench.list());
    }
    reportPaints(state);
}

void EditThroughTheDialog(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    RouteWindowBench bench(count);
    if (!bench.shown)
        state.SkipWithError("the window was never shown");
    bench.list().SelectIndex(count / 2);
    settle(bench.list());
    for (auto _ : state) {
        QTimer::singleShot(0, qApp, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->done(QDialog::Accepted);
        });
        bench.window.EditWaypoint();
        settle(bench.list());
    }
}

void ShowLargestRoute(benchmark::State& state)
{
    RouteWindowBench bench(kLargest);
    if (!bench.shown)
        state.SkipWithError("the window was never shown");
    for (auto _ : state) {
        state.PauseTiming();
        bench.list().ClearLines();
        settle(bench.list());
        state.ResumeTiming();
        bench.list().ShowRoute(bench.route(), bench.window.Options());
        settle(bench.list());
    }
}

void YardstickAppend(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0)) - 1;
    Yardstick bench(count);
    if (!bench.shown)
        state.SkipWithError("the yardstick was never shown");
    for (auto _ : state) {
        bench.insert(count, bench.blankLine);
        bench.select(count);
        settle(bench.view);
        state.PauseTiming();
        bench.model.removeRows(count, 1);
        bench.select(count - 1);
        settle(bench.view);
        state.ResumeTiming();
    }
}

void YardstickInsertAtFront(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0)) - 1;
    Yardstick bench(count);
    if (!bench.shown)
        state.SkipWithError("the yardstick was never shown");
    for (auto _ : state) {
        state.PauseTiming();
        bench.select(0);
        settle(bench.view);
        state.ResumeTiming();
        bench.insert(0, bench.blankLine);
        bench.put(1, bench.formerStartAsLeg);
        bench.select(1);
        settle(bench.view);
        state.PauseTiming();
        bench.model.removeRows(0, 1);
        bench.put(0, bench.lines.at(0));
        settle(bench.view);
        state.ResumeTiming();
    }
}

void YardstickDeleteAtFront(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    Yardstick bench(count);
    if (!bench.shown)
        state.SkipWithError("the yardstick was never shown");
    for (auto _ : state) {
        state.PauseTiming();
        bench.select(0);
        settle(bench.view);
        state.ResumeTiming();
        bench.model.removeRows(0, 1);
        bench.put(0, bench.lines.at(0));
        bench.select(0);
        settle(bench.view);
        state.PauseTiming();
        bench.insert(0, bench.lines.at(0));
        bench.put(1, bench.lines.at(1));
        settle(bench.view);
        state.ResumeTiming();
    }
}

void YardstickEdit(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    Yardstick bench(count);
    if (!bench.shown)
        state.SkipWithError("the yardstick was never shown");
    const int index = count / 2;
    bench.select(index);
    settle(bench.view);
    const QString edited = bench.lines.at(index).left(bench.lines.at(index).size() - 6) + "Edited";
    int round = 0;
    paintCounter().reset();
    for (auto _ : state) {
        bench.put(index, (++round % 2) ? edited : bench.lines.at(index));
        bench.select(index);
        settle(bench.view);
    }
    reportPaints(state);
}

void YardstickShowLargestRoute(benchmark::State& state)
{
    Yardstick bench(kLargest);
    if (!bench.shown)
        state.SkipWithError("the yardstick was never shown");
    for (auto _ : state) {
        state.PauseTiming();
        bench.model.setStringList({});
        settle(bench.view);
        state.ResumeTiming();
        bench.show(bench.lines);
    }
}

struct Memory {
    double heap = 0;      // bytes the allocator has handed out
    double resident = 0;  // bytes of the process in memory
};

Memory memoryNow()
{
    malloc_trim(0);
    Memory now;
    now.heap = static_cast<double>(mallinfo2().uordblks);
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    now.resident = static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
    return now;
}

// The growth from the empty window (or yardstick) to one holding the
// largest route, in bytes per waypoint: heap in use, then resident memory.
using Measurement = std::pair<double, double>;

Measurement growthOf(const Memory& empty, const Memory& full)
{
    return {(full.heap - empty.heap) / kLargest, (full.resident - empty.resident) / kLargest};
}

Measurement windowGrowth()
{
    RouteWindowBench bench(0);
    const Memory empty = memoryNow();
    bench.open(kLargest);
    return growthOf(empty, memoryNow());
}

Measurement yardstickGrowth()
{
    Yardstick bench(0);
    const Memory empty = memoryNow();
    bench.show(bench.linesOf(kLargest));
    return growthOf(empty, memoryNow());
}

constexpr const char* kMeasureOption = "--measure-growth";

// Each figure comes from a fresh copy of this program: what earlier
// benchmarks freed (the waypoint pool keeps its blocks) would hide growth.
void GrowthWithLargestRoute(benchmark::State& state, const char* what)
{
    for (auto _ : state) {
        int output[2];
        if (pipe(output) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, output[0]);
        char self[] = "/proc/self/exe";
        std::string option = kMeasureOption;
        char* const args[] = {self, option.data(), const_cast<char*>(what), nullptr};
        pid_t child = 0;
        const int spawned = posix_spawn(&child, self, &actions, nullptr, args, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(output[1]);
        std::string text;
        char buffer[256];
        for (ssize_t n; (n = read(output[0], buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<std::size_t>(n));
        close(output[0]);
        int status = 0;
        if (spawned == 0)
            waitpid(child, &status, 0);
        double heap = 0;
        double resident = 0;
        if (spawned != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
            std::sscanf(text.c_str(), "%lf %lf", &heap, &resident) != 2) {
            state.SkipWithError("the measuring copy gave no figures");
            return;
        }
        state.counters["heap_B_per_waypoint"] = heap;
        state.counters["resident_B_per_waypoint"] = resident;
    }
}
BENCHMARK_CAPTURE(GrowthWithLargestRoute, Window, "window")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GrowthWithLargestRoute, Yardstick, "yardstick")->Iterations(1)->Unit(benchmark::kMillisecond);

void atRouteLengths(benchmark::internal::Benchmark* bench)
{
    bench->Arg(1024)->Arg(8192)->Arg(kLargest)->Unit(benchmark::kMicrosecond);
}

BENCHMARK(Append)->Apply(atRouteLengths);
BENCHMARK(YardstickAppend)->Apply(atRouteLengths);
BENCHMARK(InsertAtFront)->Apply(atRouteLengths);
BENCHMARK(YardstickInsertAtFront)->Apply(atRouteLengths);
BENCHMARK(DeleteAtFront)->Apply(atRouteLengths);
BENCHMARK(YardstickDeleteAtFront)->Apply(atRouteLengths);
BENCHMARK(UndoDeleteAtFront)->Apply(atRouteLengths);
BENCHMARK(RedoDeleteAtFront)->Apply(atRouteLengths);
BENCHMARK(HistoryHeapPerDelete)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Edit)->Apply(atRouteLengths);
BENCHMARK(YardstickEdit)->Apply(atRouteLengths);
BENCHMARK(EditThroughTheDialog)->Apply(atRouteLengths);
BENCHMARK(ShowLargestRoute)->Unit(benchmark::kMillisecond);
BENCHMARK(YardstickShowLargestRoute)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    keelmark::registerResources();
    if (argc == 3 && std::string_view(argv[1]) == kMeasureOption) {
        const bool window = std::string_view(argv[2]) == "window";
        const auto [heap, resident] = window ? windowGrowth() : yardstickGrowth();
        std::printf("%.1f %.1f\n", heap, resident);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
