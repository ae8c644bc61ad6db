// The route report, both passes, written to a PDF file through the PDF driver.
#include <benchmark/benchmark.h>

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextOption>

#include <memory>

#include "framework/system/ansi_text.h"
#include "framework/windows/modal_answers.h"
#include "framework/printing/pdf_file_driver.h"
#include "framework/printing/printer_device_context.h"
#include "framework/printing/printer_driver.h"
#include "framework/printing/system_profile.h"
#include "framework/windows/t_window.h"
#include "model/date.h"
#include "model/return_route.h"
#include "model/route.h"
#include "model/settings.h"
#include "model/waypoint_array.h"
#include "print/plan_printout.h"
#include "print/route_printout.h"

#include <QApplication>
#include <QTimer>

#include <malloc.h>

#include "framework/printing/print_preview.h"

namespace {

using namespace keelmark;

constexpr const char* kName = "Waypoint name of middling length";

void fillRoute(TWaypointArray& route, std::size_t waypoints)
{
    for (std::size_t i = 0; i < waypoints; ++i)
        route.add(std::make_unique<TWaypoint>(static_cast<float>(i % 360), i == 0 ? 0.0f : 5.0f, 6.0f, kName));
}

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
    fillRoute(route, waypoints);
    buildReturnRoute(route, returnRoute);

    QTemporaryDir dir;
    const std::string pdf = dir.filePath(QStringLiteral("report.pdf")).toStdString();
    kmf::ScopedProfileString entry("windows", "device", "PDF File,PDFFILE,FILE:");
    kmf::TWindow window(nullptr, "Keelmark - BAY.RTE");
    TRoutePrintout printer(&window,
                           [&] { return RouteReport{"BAY.RTE", description, settings, today, route, returnRoute}; });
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

double heapInUse()
{
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd);
}

// From the command to its preview on the screen with the first page drawn,
// and the heap the preview holds then; the preview is closed untimed. The
// goal: within a second and 300 MB for the largest route.
template <class Printout>
void previewFirstPage(benchmark::State& state, Printout& printer)
{
    double heldAtFirstPage = 0;
    for (auto _ : state) {
        const double before = heapInUse();
        bool shown = false;
        // The pages are counted before the preview opens, between events
        // that run this too: it waits for the preview.
        QTimer waiting;
        QObject::connect(&waiting, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<kmf::PrintPreviewDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            waiting.stop();
            dialog->grab();
            shown = dialog->PagesDrawn() > 0;
            heldAtFirstPage = heapInUse() - before;
            state.PauseTiming();
            dialog->reject();
        });
        waiting.start(0);
        printer.Preview();
        state.ResumeTiming();
        if (!shown) {
            state.SkipWithError("the preview showed no page");
            return;
        }
    }
    state.counters["heap_MB_at_first_page"] = heldAtFirstPage / (1024.0 * 1024.0);
}

struct PreviewedRoute {
    explicit PreviewedRoute(std::size_t waypoints)
    {
        description.clear();
        description.startLocation = "Harbour";
        description.endLocation = "Dock";
        description.chartUsed = "Chart 12";
        route.setOptions(settings);
        returnRoute.setOptions(settings);
        fillRoute(route, waypoints);
        buildReturnRoute(route, returnRoute);
    }
    TSettings settings;
    TRoute description;
    const Date today{3, 7, 1993};
    TWaypointArray route;
    TWaypointArray returnRoute;
};

void PreviewReportFirstPage(benchmark::State& state)
{
    const PreviewedRoute r(static_cast<std::size_t>(state.range(0)));
    kmf::ScopedProfileString entry("windows", "device", "PDF File,PDFFILE,FILE:");
    kmf::TWindow window(nullptr, "Keelmark - BAY.RTE");
    TRoutePrintout printer(
        &window, [&] { return RouteReport{"BAY.RTE", r.description, r.settings, r.today, r.route, r.returnRoute}; });
    previewFirstPage(state, printer);
    state.counters["legs"] = static_cast<double>(r.route.count() - 1);
}
BENCHMARK(PreviewReportFirstPage)->Arg(1001)->Arg(TWaypointArray::kMaxWaypoints)->Unit(benchmark::kMillisecond);

void PreviewPlanFirstPage(benchmark::State& state)
{
    const PreviewedRoute r(static_cast<std::size_t>(state.range(0)));
    kmf::ScopedProfileString entry("windows", "device", "PDF File,PDFFILE,FILE:");
    kmf::TWindow window(nullptr, "Keelmark - BAY.RTE");
    TPlanPrintout printer(&window, [&] {
        return PlanReport{"BAY.RTE",    r.description, r.settings, r.today,     r.route,
                          std::nullopt, nullptr,       {},         std::nullopt};
    });
    previewFirstPage(state, printer);
    state.counters["legs"] = static_cast<double>(r.route.count() - 1);
}
BENCHMARK(PreviewPlanFirstPage)->Arg(1001)->Arg(TWaypointArray::kMaxWaypoints)->Unit(benchmark::kMillisecond);

// The printed plan of the same route into a PDF file, beside the report's.
void PrintPlanToPdf(benchmark::State& state)
{
    const PreviewedRoute r(static_cast<std::size_t>(state.range(0)));
    QTemporaryDir dir;
    const std::string pdf = dir.filePath(QStringLiteral("plan.pdf")).toStdString();
    kmf::ScopedProfileString entry("windows", "device", "PDF File,PDFFILE,FILE:");
    kmf::TWindow window(nullptr, "Keelmark - BAY.RTE");
    TPlanPrintout printer(&window, [&] {
        return PlanReport{"BAY.RTE",    r.description, r.settings, r.today,     r.route,
                          std::nullopt, nullptr,       {},         std::nullopt};
    });
    for (auto _ : state) {
        kmf::ScopedModalAnswers answers;
        answers.queueFileDialog(pdf);
        if (!printer.Print()) {
            state.SkipWithError("the plan was not printed");
            return;
        }
    }
}
BENCHMARK(PrintPlanToPdf)->Arg(1001)->Arg(TWaypointArray::kMaxWaypoints)->Unit(benchmark::kMillisecond);

// The yardstick: the same leg lines of both passes, written by a bare loop of
// QPainter on a QPdfWriter with the same page, resolution and font, a new page
// when four lines are left, as the report does.
void YardstickPdfWriterLoop(benchmark::State& state)
{
    const auto waypoints = static_cast<std::size_t>(state.range(0));
    TWaypointArray route;
    TWaypointArray returnRoute;
    fillRoute(route, waypoints);
    buildReturnRoute(route, returnRoute);
    std::vector<QString> lines;
    for (const TWaypointArray* pass : {&route, &returnRoute}) {
        for (std::size_t i = 0; i < pass->count(); ++i) {
            LineBuffer line;
            pass->getLine(line, static_cast<int>(i), true);
            lines.push_back(kmf::fromAnsi(line));
        }
    }
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("yardstick.pdf"));
    for (auto _ : state) {
        QPdfWriter writer(pdf);
        writer.setResolution(kmf::PdfFileDriver::kResolution);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                         QPageLayout::Millimeter));
        QPainter painter(&writer);
        painter.setFont(QFont(kmf::PrinterDeviceContext::DefaultFont(), &writer));
        const QFontMetrics metrics(painter.font(), &writer);
        const int lineHeight = metrics.height();
        const int pageHeight = writer.height();
        QTextOption tabs;
        tabs.setTabStopDistance(8 * metrics.horizontalAdvance(QLatin1Char('0')));
        int y = 0;
        for (const QString& line : lines) {
            painter.drawText(QRectF(0, y, writer.width(), lineHeight), line, tabs);
            y += 2 * lineHeight;
            if (y + 4 * lineHeight > pageHeight) {
                writer.newPage();
                y = 0;
            }
        }
    }
    state.counters["legs"] = static_cast<double>(waypoints - 1);
}
BENCHMARK(YardstickPdfWriterLoop)->Arg(1001)->Arg(TWaypointArray::kMaxWaypoints)->Unit(benchmark::kMillisecond);

}  // namespace
