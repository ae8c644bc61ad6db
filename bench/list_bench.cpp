// The waypoint list on long routes, through the main window's own handlers
// with a repaint, beside the yardstick: a bare QListView over a
// QStringListModel making the same changes and showing the same lines, with a
// label under it that shows the totals added up again, as the status bar does.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QPaintEvent>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUndoStack>
#include <QVBoxLayout>

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <QTableView>
#include <QTemporaryDir>

#include "app/plan_pane.h"
#include "app/route_window.h"
#include "model/route.h"
#include "persist/route_file.h"
#include "app/waypoint_list.h"
#include "bench_main.h"
#include "dialogs/waypoint_dialog.h"
#include "framework/system/ansi_text.h"
#include "framework/windows/dialog_result.h"
#include "resources/command_ids.h"
#include "spawned_program.h"

namespace {

using keelmark::CM_CREATEWAYPOINT;
using keelmark::CM_DELETEWAYPOINT;
using keelmark::CM_EDITREDO;
using keelmark::CM_EDITUNDO;
using keelmark::CM_WAYPOINTENTRY;
using keelmark::ID_ADD;
using keelmark::ID_DISTANCE;
using keelmark::ID_HEADING;
using keelmark::ID_INSERT;
using keelmark::ID_NAME;
using keelmark::ID_SPEED;
using keelmark::TRouteWindow;
using keelmark::TWaypoint;
using keelmark::TWaypointArray;
using keelmark::TWaypointDialog;

constexpr int kLargest = static_cast<int>(TWaypointArray::kMaxWaypoints);
const char* const kName = "Waypoint name of middling length";

// Distances in tenths of a mile, each the float its shown text reads back
// as, so that an edit of a name moves no sum. Unlike one distance repeated,
// their sums depend on the order they are added in, so an edit of a distance
// adds every sum after it again or shows a total no fresh sum gives.
float distanceAt(int i) { return static_cast<float>(10 + i % 97) / 10.0f; }
constexpr float kSpeed = 6.0f;

TWaypoint legAt(int i) { return {static_cast<float>(i % 360), distanceAt(i), kSpeed, kName}; }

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

// The route's total beside one added up afresh, leg by leg, by a route of
// the same waypoints that never held another sum.
bool totalsAddUp(const TWaypointArray& route)
{
    TWaypointArray fresh;
    for (int i = 0; i < static_cast<int>(route.count()); ++i)
        fresh.add(std::make_unique<TWaypoint>(route.waypointAt(i)));
    return route.totalDistance() == fresh.totalDistance();
}

// Counts the paints of a list and the pixels they covered, while timed.
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (counting && event->type() == QEvent::Paint) {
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
    bool counting = true;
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

// What puts the round back as it was: neither timed nor counted.
template <class Step>
void untimed(benchmark::State& state, Step step)
{
    state.PauseTiming();
    paintCounter().counting = false;
    step();
    paintCounter().counting = true;
    state.ResumeTiming();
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

    // As above, a benchmark that cannot show the window reporting so.
    RouteWindowBench(benchmark::State& state, int count) : RouteWindowBench(count)
    {
        if (!shown)
            state.SkipWithError("the window was never shown");
        else if (!opened)
            state.SkipWithError("the route was not read");
    }

    // The import without its dialog: a waypoint data file of count legs,
    // read and shown by the window.
    void open(int count)
    {
        std::string text = "0 0 0\n0 0 0  \n0 0 0  \n0 0 0  \n";
        for (int i = 0; i < count; ++i) {
            const TWaypoint leg = legAt(i);
            // The distance in tenths, as distanceAt() makes it: read back, the same float.
            text += std::to_string(static_cast<int>(leg.heading)) + ' '
                    + QString::number(static_cast<double>(leg.distance), 'f', 1).toStdString() + ' '
                    + std::to_string(static_cast<int>(leg.speed)) + "  " + std::string(leg.name.view()) + '\n';
        }
        const QString path = folder.filePath("bench.WPD");
        QFile file(path);
        opened = file.open(QIODevice::WriteOnly) && file.write(text.data(), static_cast<qint64>(text.size())) >= 0;
        file.close();
        if (count > 0)
            opened = opened && window.ImportWaypoints(path.toStdString());
        settle(window.List());
    }

    const TWaypointArray& route() const { return window.Route(); }
    keelmark::TWaypointList& list() { return window.List(); }
    void command(int id, int notifyCode = 0) { window.Command(id, notifyCode); }

    QTemporaryDir folder;
    TRouteWindow window{nullptr, TRouteWindow::kProductName};
    bool shown = false;
    bool opened = true;
};

// The yardstick holding the same lines as the window with count legs, and
// under them the totals, added up again over every distance after each change.
class Yardstick {
public:
    explicit Yardstick(int count)
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(&view);
        layout->addWidget(&totals);
        view.setModel(&model);
        // Without it the bare list measures every line, a second and more.
        view.setUniformItemSizes(true);
        view.setSelectionMode(QAbstractItemView::SingleSelection);
        shown = showAt800x600(window);
        // The lines of an added waypoint, and of the start become a leg.
        formerStartAsLeg = lineOf(units, *legOf(0), 1);
        blankLine = lineOf(units, *blankWaypoint(units), 1);
        lines = linesOf(count);
        show(lines, distancesOf(count));
    }

    QStringList linesOf(int count) const
    {
        QStringList made;
        made.reserve(count);
        for (int i = 0; i < count; ++i)
            made.append(lineOf(units, legAt(i), i));
        return made;
    }
    static std::vector<float> distancesOf(int count)
    {
        std::vector<float> made;
        made.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
            made.push_back(i == 0 ? 0.0f : distanceAt(i));
        return made;
    }

    void show(const QStringList& shownLines, std::vector<float> shownDistances)
    {
        model.setStringList(shownLines);
        distances = std::move(shownDistances);
        showTotals();
        select(0);
        settle(view);
    }
    void insert(int row, const QString& line, float distance)
    {
        model.insertRows(row, 1);
        model.setData(model.index(row), line);
        distances.insert(distances.begin() + row, distance);
        showTotals();
    }
    void remove(int row)
    {
        model.removeRows(row, 1);
        distances.erase(distances.begin() + row);
        showTotals();
    }
    void put(int row, const QString& line, float distance)
    {
        model.setData(model.index(row), line);
        distances[static_cast<std::size_t>(row)] = distance;
        showTotals();
    }
    void select(int row)
    {
        view.setCurrentIndex(model.index(row));
        view.scrollTo(model.index(row));
    }
    void showTotals()
    {
        float distance = 0.0f;
        for (const float leg : distances)
            distance += leg;
        const float hours = distance / kSpeed;
        totals.setText(QStringLiteral("Total Distance Run = %1 mi. in %2h.%3m. at an average speed of %4 mph")
                           .arg(static_cast<double>(distance), 0, 'f', 1)
                           .arg(static_cast<int>(hours))
                           .arg(static_cast<int>((hours - static_cast<float>(static_cast<int>(hours))) * 60.0f))
                           .arg(static_cast<double>(kSpeed), 0, 'f', 1));
    }

    TWaypointArray units;
    QStringList lines;
    QString blankLine;
    QString formerStartAsLeg;
    QStringListModel model;
    std::vector<float> distances;
    // The window first: it is destroyed last, after the widgets it holds have left it.
    QWidget window;
    QListView view;
    QLabel totals;
    bool shown = false;
};

// Each timed change is undone untimed, so that every round starts alike.
// Append from the list at its end, where the new line scrolls in, and from
// the list scrolled to its start, where the whole page moves to the end.
void appendTo(benchmark::State& state, bool scrolledAway)
{
    const int count = static_cast<int>(state.range(0)) - 1;
    RouteWindowBench bench(state, count);
    paintCounter().reset();
    for (auto _ : state) {
        if (scrolledAway) {
            untimed(state, [&] {
                bench.list().SelectIndex(0);
                settle(bench.list());
            });
        }
        bench.command(CM_WAYPOINTENTRY, ID_ADD);
        settle(bench.list());
        untimed(state, [&] {
            bench.window.DeleteWaypoint(count);
            settle(bench.list());
        });
    }
    if (bench.route().count() != static_cast<std::size_t>(count))
        state.SkipWithError("the route did not come back to its length");
    reportPaints(state);
}

void Append(benchmark::State& state) { appendTo(state, false); }
void AppendScrolledAway(benchmark::State& state) { appendTo(state, true); }

void InsertAtFront(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0)) - 1;
    RouteWindowBench bench(state, count);
    paintCounter().reset();
    for (auto _ : state) {
        untimed(state, [&] {
            bench.list().SelectIndex(0);
            settle(bench.list());
        });
        bench.command(CM_WAYPOINTENTRY, ID_INSERT);
        settle(bench.list());
        untimed(state, [&] {
            bench.window.DeleteWaypoint(0);
            settle(bench.list());
        });
    }
    reportPaints(state);
}

void DeleteAtFront(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    RouteWindowBench bench(state, count);
    paintCounter().reset();
    for (auto _ : state) {
        untimed(state, [&] {
            bench.list().SelectIndex(0);
            settle(bench.list());
        });
        bench.command(CM_DELETEWAYPOINT);
        settle(bench.list());
        untimed(state, [&] {
            bench.command(CM_EDITUNDO);
            settle(bench.list());
        });
    }
    reportPaints(state);
}

// Undo and Redo of that delete, beside it: each step takes out or puts back
// the one waypoint, and shows it by the same line rules as the command.
void UndoDeleteAtFront(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    RouteWindowBench bench(state, count);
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
    RouteWindowBench bench(state, count);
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
    RouteWindowBench bench(state, kLargest);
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

// Answers the next Edit Waypoint dialog as a user would: one field set anew, then OK.
void answerEditDialog(int field, const QString& text)
{
    QTimer::singleShot(0, qApp, [field, text] {
        auto* dialog = qobject_cast<TWaypointDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            answerEditDialog(field, text);  // not up yet: try on the next turn
            return;
        }
        qobject_cast<QLineEdit*>(dialog->Control(field))->setText(text);
        qobject_cast<QPushButton*>(dialog->Control(kmf::IDOK))->click();
    });
}

// The Edit handler on the middle waypoint, its dialog confirmed with the
// field given two texts in turn: a name leaves the sums alone, a distance
// moves every sum after it.
void editMiddle(benchmark::State& state, int field, const QString& one, const QString& other)
{
    const int count = static_cast<int>(state.range(0));
    RouteWindowBench bench(state, count);
    const int index = count / 2;
    bench.list().SelectIndex(index);
    settle(bench.list());
    const float totalBefore = bench.route().totalDistance();
    int round = 0;
    paintCounter().reset();
    for (auto _ : state) {
        answerEditDialog(field, (++round % 2) ? one : other);
        bench.command(keelmark::CM_EDITWAYPOINT);
        settle(bench.list());
    }
    const TWaypoint& edited = static_cast<const TWaypointArray&>(bench.route()).waypointAt(index);
    const std::string shown = (round % 2 ? one : other).toStdString();
    if (field == ID_NAME && (edited.name.view() != shown || bench.route().totalDistance() != totalBefore))
        state.SkipWithError("the name edit did not reach the route, or moved a sum");
    if (field == ID_DISTANCE && (edited.distance != std::stof(shown) || !totalsAddUp(bench.route())))
        state.SkipWithError("the distance edit did not reach the route, or its sums were not added again");
    reportPaints(state);
}

void Edit(benchmark::State& state) { editMiddle(state, ID_NAME, "Edited", kName); }

// Two distances, neither the leg's own, in turn: every round changes the leg.
void EditDistance(benchmark::State& state) { editMiddle(state, ID_DISTANCE, "7.3", "4.6"); }

// Undo and Redo of an edit of the middle leg's distance: each puts the other
// waypoint back and adds the sums after it again.
void undoOrRedoEdit(benchmark::State& state, bool redo)
{
    const int count = static_cast<int>(state.range(0));
    RouteWindowBench bench(state, count);
    const int index = count / 2;
    bench.list().SelectIndex(index);
    answerEditDialog(ID_DISTANCE, "7.3");
    bench.command(keelmark::CM_EDITWAYPOINT);
    settle(bench.list());
    if (redo) {
        bench.command(CM_EDITUNDO);
        settle(bench.list());
    }
    for (auto _ : state) {
        bench.command(redo ? CM_EDITREDO : CM_EDITUNDO);
        settle(bench.list());
        untimed(state, [&] {
            bench.command(redo ? CM_EDITUNDO : CM_EDITREDO);
            settle(bench.list());
        });
    }
    const float expected = redo ? distanceAt(index) : 7.3f;
    if (static_cast<const TWaypointArray&>(bench.route()).waypointAt(index).distance != expected
        || !totalsAddUp(bench.route()) || bench.window.History().count() != 1)
        state.SkipWithError("the edit did not go back and forth");
}

void UndoEditDistance(benchmark::State& state) { undoOrRedoEdit(state, false); }
void RedoEditDistance(benchmark::State& state) { undoOrRedoEdit(state, true); }

// A delete at the front of the route with the plan pane shown or not, each
// undone untimed: the pane reads its rows from the running sums the totals
// keep and announces the running figures in one range, so it adds no more
// than the list costs alone (the pane hidden).
void DeleteAtFrontBesideThePlan(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const bool paneShown = state.range(1) != 0;
    RouteWindowBench bench(state, 0);
    QTemporaryDir folder;
    const std::string path = folder.filePath(QStringLiteral("route.rte")).toStdString();
    {
        TWaypointArray route;
        for (int i = 0; i < count; ++i)
            route.add(legOf(i));
        keelmark::TRoute description;
        description.clear();
        // A route read from its file, as Open shows it: every view starts from it.
        if (!keelmark::writeRouteFile(path, description, route) || !bench.window.LoadRoute(path)) {
            state.SkipWithError("the route could not be read");
            return;
        }
    }
    if (paneShown)
        bench.command(keelmark::CM_VIEWPLAN);
    QTableView& table = bench.window.PlanView().Table();
    settle(bench.list());
    settle(table);
    if (paneShown != table.isVisible()) {
        state.SkipWithError("the pane is not as asked");
        return;
    }
    paintCounter().reset();
    for (auto _ : state) {
        untimed(state, [&] {
            bench.list().SelectIndex(0);
            settle(bench.list());
        });
        bench.command(CM_DELETEWAYPOINT);
        settle(bench.list());
        settle(table);
        untimed(state, [&] {
            bench.command(CM_EDITUNDO);
            settle(bench.list());
            settle(table);
        });
    }
    if (table.model()->rowCount() != count + 1)
        state.SkipWithError("the pane did not follow the route");
    reportPaints(state);
}

// Legs typed into Create Waypoint, field by field, each added with Enter,
// on a route that starts empty: the time per leg must not grow with the route.
void TypeLegs(benchmark::State& state)
{
    const int legs = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::unique_ptr<RouteWindowBench> bench;
        TWaypointDialog* dialog = nullptr;
        untimed(state, [&] {
            bench = std::make_unique<RouteWindowBench>(0);
            bench->command(CM_CREATEWAYPOINT);
            dialog = bench->window.findChild<TWaypointDialog*>();
        });
        if (!bench->shown || !dialog) {
            state.SkipWithError("no Create Waypoint dialog");
            return;
        }
        const auto field = [dialog](int id) { return qobject_cast<QLineEdit*>(dialog->Control(id)); };
        for (int i = 0; i < legs; ++i) {
            const QString texts[] = {QStringLiteral("Leg %1").arg(i), QString::number(i % 360), "5.5", "6"};
            const int ids[] = {ID_NAME, ID_HEADING, ID_DISTANCE, ID_SPEED};
            for (int f = 0; f < 4; ++f) {
                QLineEdit* edit = field(ids[f]);
                edit->selectAll();
                QTest::keyClick(edit, Qt::Key_Backspace);
                QTest::keyClicks(edit, texts[f]);
            }
            QTest::keyClick(field(ID_SPEED), Qt::Key_Return);
            settle(bench->list());
        }
        untimed(state, [&] {
            if (bench->route().count() != static_cast<std::size_t>(legs))
                state.SkipWithError("not every typed leg was added");
            bench.reset();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        });
    }
    state.counters["per_leg"] = benchmark::Counter(
        static_cast<double>(legs), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void ShowLargestRoute(benchmark::State& state)
{
    RouteWindowBench bench(state, kLargest);
    for (auto _ : state) {
        untimed(state, [&] {
            bench.list().ClearLines();
            settle(bench.list());
        });
        bench.list().ShowRoute(bench.route(), bench.window.Options());
        settle(bench.list());
    }
}

void yardstickAppend(benchmark::State& state, bool scrolledAway)
{
    const int count = static_cast<int>(state.range(0)) - 1;
    Yardstick bench(count);
    if (!bench.shown)
        state.SkipWithError("the yardstick was never shown");
    paintCounter().reset();
    for (auto _ : state) {
        if (scrolledAway) {
            untimed(state, [&] {
                bench.select(0);
                settle(bench.view);
            });
        }
        bench.insert(count, bench.blankLine, 0.0f);
        bench.select(count);
        settle(bench.view);
        untimed(state, [&] {
            bench.remove(count);
            bench.select(count - 1);
            settle(bench.view);
        });
    }
    reportPaints(state);
}

void YardstickAppend(benchmark::State& state) { yardstickAppend(state, false); }
void YardstickAppendScrolledAway(benchmark::State& state) { yardstickAppend(state, true); }

void YardstickInsertAtFront(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0)) - 1;
    Yardstick bench(count);
    if (!bench.shown)
        state.SkipWithError("the yardstick was never shown");
    paintCounter().reset();
    for (auto _ : state) {
        untimed(state, [&] {
            bench.select(0);
            settle(bench.view);
        });
        bench.insert(0, bench.blankLine, 0.0f);
        bench.put(1, bench.formerStartAsLeg, distanceAt(0));
        bench.select(1);
        settle(bench.view);
        untimed(state, [&] {
            bench.remove(0);
            bench.put(0, bench.lines.at(0), 0.0f);
            settle(bench.view);
        });
    }
    reportPaints(state);
}

void YardstickDeleteAtFront(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    Yardstick bench(count);
    if (!bench.shown)
        state.SkipWithError("the yardstick was never shown");
    paintCounter().reset();
    for (auto _ : state) {
        untimed(state, [&] {
            bench.select(0);
            settle(bench.view);
        });
        bench.remove(0);
        bench.put(0, bench.lines.at(0), 0.0f);
        bench.select(0);
        settle(bench.view);
        untimed(state, [&] {
            bench.insert(0, bench.lines.at(0), 0.0f);
            bench.put(1, bench.lines.at(1), distanceAt(1));
            settle(bench.view);
        });
    }
    reportPaints(state);
}

// The least dialog that edits a line: four fields and OK, answered as the
// Edit Waypoint dialog is, then the line and its distance put back, the
// totals added up again and the line selected. The same for a name and for
// a distance: the yardstick adds every sum again after either.
void YardstickEdit(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    Yardstick bench(count);
    if (!bench.shown)
        state.SkipWithError("the yardstick was never shown");
    const int index = count / 2;
    bench.select(index);
    settle(bench.view);
    const QString original = bench.lines.at(index);
    const QString edited = original.left(original.size() - 6) + "Edited";
    int round = 0;
    paintCounter().reset();
    for (auto _ : state) {
        QDialog dialog(&bench.window);
        auto* layout = new QVBoxLayout(&dialog);
        QLineEdit* fields[4];
        for (QLineEdit*& field : fields) {
            field = new QLineEdit(&dialog);
            layout->addWidget(field);
        }
        auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
        layout->addWidget(ok);
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        const bool first = ++round % 2;
        QTimer::singleShot(0, &dialog, [&] {
            fields[0]->setText(first ? edited : original);
            fields[2]->setText(first ? QStringLiteral("7.3") : QStringLiteral("4.6"));
            ok->click();
        });
        if (dialog.exec() == QDialog::Accepted)
            bench.put(index, fields[0]->text(), fields[2]->text().toFloat());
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
        untimed(state, [&] {
            bench.show({}, {});
            settle(bench.view);
        });
        bench.show(bench.lines, Yardstick::distancesOf(kLargest));
    }
}

struct Memory {
    double heap = 0;      // bytes the allocator has handed out, mapped blocks too
    double resident = 0;  // bytes of the process in memory
};

Memory memoryNow()
{
    malloc_trim(0);
    Memory now;
    // Blocks of 128 KiB and more are mapped apart and counted apart.
    const struct mallinfo2 info = mallinfo2();
    now.heap = static_cast<double>(info.uordblks + info.hblkhd);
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
    bench.show(bench.linesOf(kLargest), Yardstick::distancesOf(kLargest));
    return growthOf(empty, memoryNow());
}

constexpr const char* kMeasureOption = "--measure-growth";

// Each figure comes from a fresh copy of this program: what earlier
// benchmarks freed (the allocator keeps much of it for later) would hide growth.
void GrowthWithLargestRoute(benchmark::State& state, const char* what)
{
    for (auto _ : state) {
        keelmark::bench::SpawnedProgram copy({"/proc/self/exe", kMeasureOption, what});
        const std::string text = copy.readAll();
        double heap = 0;
        double resident = 0;
        if (!copy.succeeded() || std::sscanf(text.c_str(), "%lf %lf", &heap, &resident) != 2) {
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
BENCHMARK(AppendScrolledAway)->Apply(atRouteLengths);
BENCHMARK(YardstickAppendScrolledAway)->Apply(atRouteLengths);
BENCHMARK(InsertAtFront)->Apply(atRouteLengths);
BENCHMARK(YardstickInsertAtFront)->Apply(atRouteLengths);
BENCHMARK(DeleteAtFront)->Apply(atRouteLengths);
BENCHMARK(YardstickDeleteAtFront)->Apply(atRouteLengths);
BENCHMARK(UndoDeleteAtFront)->Apply(atRouteLengths);
BENCHMARK(RedoDeleteAtFront)->Apply(atRouteLengths);
BENCHMARK(HistoryHeapPerDelete)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Edit)->Apply(atRouteLengths);
BENCHMARK(YardstickEdit)->Apply(atRouteLengths);
BENCHMARK(EditDistance)->Apply(atRouteLengths);
BENCHMARK(UndoEditDistance)->Apply(atRouteLengths);
BENCHMARK(RedoEditDistance)->Apply(atRouteLengths);
BENCHMARK(DeleteAtFrontBesideThePlan)
    ->ArgNames({"waypoints", "pane"})
    ->Args({kLargest, 0})
    ->Args({kLargest, 1})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(TypeLegs)->Arg(1024)->Arg(16384)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ShowLargestRoute)->Unit(benchmark::kMillisecond);
BENCHMARK(YardstickShowLargestRoute)->Unit(benchmark::kMillisecond);

// Run by GrowthWithLargestRoute in a copy of its own.
int measureGrowth(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    const bool window = std::string_view(argv[2]) == "window";
    const auto [heap, resident] = window ? windowGrowth() : yardstickGrowth();
    std::printf("%.1f %.1f\n", heap, resident);
    return 0;
}
const bench::ProgramMode measuring(kMeasureOption, measureGrowth);

}  // namespace
