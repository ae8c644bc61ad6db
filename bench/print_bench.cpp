// The route report, both passes, written to a PDF file through the PDF driver.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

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
#include "model/totals_line.h"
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

// The first waypoint gets distance 0 because it is the starting point and no leg leads to it.
// Three waypoints get 0, 5 and 5, which is two legs, hence the "waypoints - 1" in the counters
// below.
void fillRoute(TWaypointArray& route, std::size_t waypoints)
{
    for (std::size_t i = 0; i < waypoints; ++i)
        route.add(std::make_unique<TWaypoint>(static_cast<float>(i % 360), i == 0 ? 0.0f : 5.0f, 6.0f, kName));
}

// Where a benchmark writes its PDF: a scratch folder, or the folder named by
// KEELMARK_BENCH_PDFS, where the report's and the yardstick's files stay to
// be compared (pdftotext gives the same words of both).
QString pdfPath(const QTemporaryDir& scratch, const char* name)
{
    const QString kept = qEnvironmentVariable("KEELMARK_BENCH_PDFS");
    return QDir(kept.isEmpty() ? scratch.path() : kept).filePath(QString::fromLatin1(name) + QStringLiteral(".pdf"));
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
    const std::string pdf = pdfPath(dir, "report").toStdString();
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

// What the yardstick draws of one pass: the line under the header, the legs
// split at their tabs, and the totals.
struct YardstickPass {
    QString fromTo;
    std::vector<QStringList> legs;  // a leg's fields, or an empty leg for the blank line before it
    QString totals;
};

YardstickPass yardstickPass(const TWaypointArray& legs, const char* from, const char* to)
{
    YardstickPass pass;
    pass.fromTo = QStringLiteral("From %1 to %2").arg(QLatin1String(from), QLatin1String(to));
    int number = 0;
    for (std::size_t i = 0; i < legs.count(); ++i) {
        LineBuffer line;
        legs.getLine(line, static_cast<int>(i), true);
        const QString text = kmf::fromAnsi(line);
        // As the report numbers them: a leg after a blank line, the start without either.
        if (!text.startsWith(QLatin1Char('\t'))) {
            pass.legs.emplace_back();
            pass.legs.push_back(
                QString::number(++number).append(QLatin1Char('.')).append('\t').append(text).split('\t'));
        } else {
            pass.legs.push_back((QLatin1Char('\t') + text).split(QLatin1Char('\t')));
        }
    }
    pass.totals = kmf::fromAnsi(totalsLine(legs, true));
    return pass;
}

// The yardstick: the same pages drawn by a bare loop of QPainter on a
// QPdfWriter with the same page, resolution and font: on every page the
// header, then each leg's fields at the report's tab stops (a field that
// reaches a stop pushes the next on to the stop after it), a new page when
// four lines are left, and each pass's totals. Its texts are made beforehand:
// it weighs the drawing and the PDF, not the route's arithmetic.
void YardstickPdfWriterLoop(benchmark::State& state)
{
    const auto waypoints = static_cast<std::size_t>(state.range(0));
    TWaypointArray route;
    TWaypointArray returnRoute;
    fillRoute(route, waypoints);
    buildReturnRoute(route, returnRoute);
    const YardstickPass passes[] = {yardstickPass(route, "Harbour", "Dock"),
                                    yardstickPass(returnRoute, "Dock", "Harbour")};
    const QString printedOn = QString::fromStdString("Printed on " + Date(3, 7, 1993).printed());
    const QString variation = kmf::fromAnsi("Magnetic Variation = \xB0 West");

    QTemporaryDir dir;
    const QString pdf = pdfPath(dir, "yardstick");
    for (auto _ : state) {
        QPdfWriter writer(pdf);
        writer.setResolution(kmf::PdfFileDriver::kResolution);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                         QPageLayout::Millimeter));
        QPainter painter(&writer);
        painter.setFont(QFont(kmf::PrinterDeviceContext::DefaultFont(), &writer));
        const QFontMetrics metrics(painter.font(), &writer);
        const int lineHeight = metrics.height() + std::max(0, metrics.leading());
        const int charWidth = metrics.horizontalAdvance(QLatin1Char('x'));
        const int ascent = metrics.ascent();
        const int pageWidth = writer.width();
        const int pageHeight = writer.height();
        const int tabStops[] = {4 * charWidth, 10 * charWidth, 18 * charWidth, 25 * charWidth};
        const auto draw = [&](int x, int y, const QString& text) { painter.drawText(x, y + ascent, text); };
        const auto header = [&](int& y, const YardstickPass& pass) {
            y += 2 * lineHeight;
            draw((pageWidth - metrics.horizontalAdvance(QStringLiteral("KEELMARK 2.0"))) / 2, y,
                 QStringLiteral("KEELMARK 2.0"));
            y += 3 * lineHeight;
            draw(0, y, QStringLiteral("Use Chart: Chart 12"));
            draw(pageWidth - metrics.horizontalAdvance(printedOn), y, printedOn);
            y += lineHeight;
            draw(0, y, variation);
            draw(pageWidth - metrics.horizontalAdvance(QStringLiteral("File = BAY.RTE")), y,
                 QStringLiteral("File = BAY.RTE"));
            y += 3 * lineHeight;
            draw(0, y, pass.fromTo);
            y += 2 * lineHeight;
        };
        bool firstPage = true;
        for (const YardstickPass& pass : passes) {
            if (!firstPage)
                writer.newPage();
            firstPage = false;
            int y = 0;
            header(y, pass);
            for (const QStringList& fields : pass.legs) {
                if (fields.empty()) {
                    y += lineHeight;
                    continue;
                }
                int x = 0;
                std::size_t stop = 0;
                for (qsizetype f = 0; f < fields.size(); ++f) {
                    if (f > 0) {
                        while (stop < std::size(tabStops) && tabStops[stop] <= x)
                            ++stop;
                        x = stop < std::size(tabStops) ? tabStops[stop] : x + charWidth;
                    }
                    draw(x, y, fields[f]);
                    // A fixed-pitch font: every character one width, as the report has it.
                    x += charWidth * static_cast<int>(fields[f].size());
                }
                y += lineHeight;
                if (y + 4 * lineHeight > pageHeight) {
                    writer.newPage();
                    y = 0;
                    header(y, pass);
                }
            }
            y += lineHeight;
            draw(0, y, pass.totals);
        }
    }
    state.counters["legs"] = static_cast<double>(waypoints - 1);
}
BENCHMARK(YardstickPdfWriterLoop)->Arg(1001)->Arg(TWaypointArray::kMaxWaypoints)->Unit(benchmark::kMillisecond);

}  // namespace
