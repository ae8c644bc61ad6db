// The route report, both passes, written to a PDF file through the PDF driver.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <memory>

#include "model/return_route.h"
#include "app/route_app.h"
#include "framework/modal_answers.h"
#include "framework/printer_driver.h"
#include "framework/system_profile.h"
#include "framework/t_window.h"
#include "model/date.h"
#include "model/route.h"
#include "model/settings.h"
#include "model/waypoint_array.h"
#include "print/route_printout.h"

namespace {

using namespace keelmark;

void PrintReportToPdf(benchmark::State& state)
{
    const auto waypoints = static_cast<std::size_t>(state.range(0));
    TSettings settings;
    TRoute description;
    description.clear();
    description.startLocation = "Harbour";
    description.endLocation = "Dock";
    description.chartUsed = "Chart 12";
    const Date today(3, 7, 1993);
    TWaypointArray route;
    TWaypointArray returnRoute;
    route.setOptions(settings);
    returnRoute.setOptions(settings);
    for (std::size_t i = 0; i < waypoints; ++i)
        route.add(std::make_unique<TWaypoint>(static_cast<float>(i % 360), i == 0 ? 0.0f : 5.0f, 6.0f,
                                              "Waypoint name of middling length"));
    buildReturnRoute(route, returnRoute);

    QTemporaryDir dir;
    const std::string pdf = dir.filePath(QStringLiteral("report.pdf")).toStdString();
    kmf::ScopedProfileString entry("windows", "device", "PDF File,PDFFILE,FILE:");
    kmf::TWindow window(nullptr, "Keelmark - BAY.RTE");
    TRoutePrintout printer(&window, [&] {
        return RouteReport{"BAY.RTE", description, settings, today, route, returnRoute};
    });
    for (auto _ : state) {
        kmf::ScopedModalAnswers answers;
        answers.queueFileDialog(pdf);
        if (!printer.Print()) {
            state.SkipWithError("the report was not printed");
            return;
        }
    }
    state.counters["legs"] = static_cast<double>(waypoints - 1);
}
BENCHMARK(PrintReportToPdf)->Arg(1001)->Arg(TWaypointArray::kMaxWaypoints)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    keelmark::registerResources();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
