// The route plot on the longest route: what a paint costs from the path kept
// between paints, what a change or a zoom costs when the path is made again,
// a drag, and what the plot keeps per waypoint.
#include <benchmark/benchmark.h>

#include <QFont>
#include <QImage>
#include <QPainter>

#include "largest_route.h"
#include "model/dead_reckoning.h"
#include "model/plot_view.h"
#include "model/route_plot.h"
#include "print/route_plot_drawing.h"

namespace {

using keelmark::PlotView;
using keelmark::RoutePlot;
using keelmark::TRoutePlotDrawing;
using keelmark::bench::largestRoute;

// A pane of a common size, on a screen of one pixel per device pixel.
constexpr int kWidth = 800;
constexpr int kHeight = 600;
// What the plot may keep per waypoint.
constexpr double kBytesPerWaypointGoal = 40.0;

struct Scene {
    Scene()
        : plot(RoutePlot::relative(largestRoute().waypoints)), view(kWidth, kHeight),
          picture(kWidth, kHeight, QImage::Format_RGB32)
    {
        keelmark::fitPlotView(view, plot, font);
        drawing.Prepare(plot, largestRoute().waypoints, view, font);
    }
    void paint()
    {
        QPainter painter(&picture);
        drawing.Paint(painter, plot, largestRoute().waypoints, view, 1000);
    }
    RoutePlot plot;
    PlotView view;
    QFont font;
    TRoutePlotDrawing drawing;
    QImage picture;
};

void counters(benchmark::State& state, const Scene& scene)
{
    state.counters["legs"] = static_cast<double>(scene.plot.size() - 1);
    state.counters["path_points"] = scene.drawing.PathPoints();
    state.counters["names_shown"] = static_cast<double>(scene.drawing.LabelsShown());
}

// A repaint with nothing changed: an expose, or the pane shown again.
void BM_PlotPaintFromKeptPath(benchmark::State& state)
{
    Scene scene;
    for (auto _ : state) {
        scene.paint();
        benchmark::DoNotOptimize(scene.picture.constBits());
    }
    counters(state, scene);
}
BENCHMARK(BM_PlotPaintFromKeptPath)->Unit(benchmark::kMillisecond);

// A drag: the view moves, the path and the names placed stay.
void BM_PlotPanAndPaint(benchmark::State& state)
{
    Scene scene;
    int step = 0;
    for (auto _ : state) {
        const double d = (step++ % 2 == 0) ? 3.0 : -3.0;
        scene.view.pan(d, d);
        scene.paint();
        benchmark::DoNotOptimize(scene.picture.constBits());
    }
    counters(state, scene);
}
BENCHMARK(BM_PlotPanAndPaint)->Unit(benchmark::kMillisecond);

// An edit of the route: the plot, the path and the names made again, then painted.
void BM_PlotChangeAndPaint(benchmark::State& state)
{
    Scene scene;
    for (auto _ : state) {
        scene.plot = RoutePlot::relative(largestRoute().waypoints);
        scene.drawing.Prepare(scene.plot, largestRoute().waypoints, scene.view, scene.font);
        scene.paint();
        benchmark::DoNotOptimize(scene.picture.constBits());
    }
    counters(state, scene);
}
BENCHMARK(BM_PlotChangeAndPaint)->Unit(benchmark::kMillisecond);

// An edit of a route with a start fix: every position dead reckoned again,
// then the chart's plot, the path and the names made again, then painted.
void BM_PlotChartChangeAndPaint(benchmark::State& state)
{
    const keelmark::GeoPosition start{50.0, -5.0};
    Scene scene;
    scene.plot = RoutePlot::mercator(keelmark::deadReckoning(largestRoute().waypoints, start));
    keelmark::fitPlotView(scene.view, scene.plot, scene.font);
    for (auto _ : state) {
        scene.plot = RoutePlot::mercator(keelmark::deadReckoning(largestRoute().waypoints, start));
        scene.drawing.Prepare(scene.plot, largestRoute().waypoints, scene.view, scene.font);
        scene.paint();
        benchmark::DoNotOptimize(scene.picture.constBits());
    }
    counters(state, scene);
}
BENCHMARK(BM_PlotChartChangeAndPaint)->Unit(benchmark::kMillisecond);

// A wheel notch: the path and the names made again for the new scale.
void BM_PlotZoomAndPaint(benchmark::State& state)
{
    Scene scene;
    const double fitted = scene.view.scale();
    int step = 0;
    for (auto _ : state) {
        // In and out again about the centre, a notch at a time, up to 16 times closer.
        const int notch = step++ % 24;
        const double factor = notch < 12 ? 1.25 : 1.0 / 1.25;
        scene.view.zoom(factor, {kWidth / 2.0, kHeight / 2.0}, scene.plot.bounds());
        scene.drawing.Prepare(scene.plot, largestRoute().waypoints, scene.view, scene.font);
        scene.paint();
        benchmark::DoNotOptimize(scene.picture.constBits());
    }
    state.counters["fitted_scale"] = fitted;
    counters(state, scene);
}
BENCHMARK(BM_PlotZoomAndPaint)->Unit(benchmark::kMillisecond);

// What the plot keeps between paints, per waypoint: its points, the path and
// the names shown. Fails when past the goal.
void BM_PlotBytesPerWaypoint(benchmark::State& state)
{
    Scene scene;
    double perWaypoint = 0.0;
    for (auto _ : state) {
        perWaypoint = static_cast<double>(scene.plot.bytesHeld() + scene.drawing.BytesHeld())
                      / static_cast<double>(scene.plot.size());
        benchmark::DoNotOptimize(perWaypoint);
    }
    state.counters["bytes_per_waypoint"] = perWaypoint;
    state.counters["goal"] = kBytesPerWaypointGoal;
    if (perWaypoint > kBytesPerWaypointGoal)
        state.SkipWithError("the plot keeps more than 40 bytes per waypoint");
}
BENCHMARK(BM_PlotBytesPerWaypoint)->Iterations(1);

}  // namespace
