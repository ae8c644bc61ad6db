/*
 * Draws the route report through the printer's device context, for paper and preview alike. Print
 * and Preview ask Source for the report, let SetUpReport note its address and shown name, and pass
 * PrintPasses as the drawing callback. PrintPasses draws the route and then the return route,
 * handing one running y by reference through PrintHeader, PrintFromTo and PrintLegs. Report points
 * at a local of Print or Preview, so the drawing methods may run only between SetUpReport and the
 * reset to nullptr.
 */
#include "print/route_printout.h"

#include <array>
#include <string>

#include <QFile>

#include "framework/printing/pdf_file_name.h"
#include "framework/system/ansi_text.h"
#include "framework/system/path_elision.h"
#include "model/date.h"
#include "model/fixed_text.h"
#include "model/route.h"
#include "model/settings.h"
#include "model/totals_line.h"
#include "model/waypoint_array.h"

namespace keelmark {
namespace {

// Every printed line is composed in a buffer of this size, and cut to it.
using PrintedLine = FixedText<kLineCapacity>;

// One byte, as in Latin-1 and Windows-1252; the two bytes of UTF-8 would not fit a char.
constexpr char kDegreeSign = '\xB0';

// The PDF file a preview proposes for a route that has no file yet.
constexpr const char* kUnnamedPdf = "route.pdf";

}  // namespace

TRoutePrintout::TRoutePrintout(kmf::TWindow* parent, ReportSource source) : TPrinter(parent), Source(std::move(source))
{}

bool TRoutePrintout::Print()
{
    const RouteReport report = Source();
    ProposeOutputFile(QFile::encodeName(kmf::ProposedPdfFile(report.fileName, kUnnamedPdf)).toStdString());
    // SetUpReport is an argument here, so Report is set before RunJob starts and can call back.
    const bool printed = RunJob(SetUpReport(report), [this] { PrintPasses(); });
    Report = nullptr;
    return printed;
}

bool TRoutePrintout::Preview()
{
    const RouteReport report = Source();
    const std::string docName = SetUpReport(report);
    const bool shown =
        ShowPreview(docName, kmf::ProposedPdfFile(report.fileName, kUnnamedPdf), [this] { PrintPasses(); });
    Report = nullptr;
    return shown;
}

// Keeps the address and no copy: the caller's report must outlive the drawing. The document name
// is cut to a printed line, while ShownFileName stays whole for FileText to shorten from the left.
std::string TRoutePrintout::SetUpReport(const RouteReport& report)
{
    Report = &report;
    ShownFileName = kmf::fileNameToAnsi(report.fileName);
    return std::string(PrintedLine(ShownFileName).view());
}

// A false PrintLegs ends the job here: no further page is begun after a failed or cancelled one.
void TRoutePrintout::PrintPasses()
{
    int y = 0;
    PrintHeader(y);
    PrintFromTo(y, true);
    if (PrintLegs(y, Report->route, true) && NewPage()) {
        y = 0;
        PrintHeader(y);
        PrintFromTo(y, false);
        if (PrintLegs(y, Report->returnRoute, false))
            NewPage();
    }
}

void TRoutePrintout::DrawLine(int x, int y, unsigned align, std::string_view text)
{
    DrawText(x, y, align, PrintedLine(text).view());
}

// Moves y down nine line heights in all: from 0 the title stands at 2, the chart at 5, variation
// and file at 6, and the caller goes on at 9.
void TRoutePrintout::PrintHeader(int& y)
{
    const TSettings& settings = Report->settings;
    y += 2 * LineHeight;
    DrawLine(PageWidth / 2, y, kmf::TA_CENTER, "KEELMARK 2.0");
    y += 3 * LineHeight;
    DrawLine(0, y, kmf::TA_LEFT, std::string("Use Chart: ").append(Report->description.chartUsed.view()));
    DrawLine(PageWidth, y, kmf::TA_RIGHT, "Printed on " + Report->today.printed());
    y += LineHeight;
    std::string variation = "Magnetic Variation = ";
    variation.append(settings.Variation.view());
    variation += kDegreeSign;
    variation += settings.East ? " East" : " West";
    DrawLine(0, y, kmf::TA_LEFT, variation);
    // Measured after the same cut DrawLine makes, so the width is that of the text really drawn.
    DrawLine(PageWidth, y, kmf::TA_RIGHT, FileText(PrinterDC->GetTextExtent(PrintedLine(variation).view())));
    y += 3 * LineHeight;
}

// A path of today's folders is often wider than the room beside the
// variation, or than a printed line: it loses folders from the left, never
// the file's own name, and keeps a blank's width from the variation.
std::string TRoutePrintout::FileText(int variationWidth) const
{
    const std::string label = "File = ";
    const int room = PageWidth - variationWidth - CharWidth;
    // Both limits matter: a text within the room but longer than a PrintedLine would be cut at its
    // end, where the file's name stands.
    const std::string path = kmf::elidePath(ShownFileName, [&](std::string_view shortened) {
        const std::string text = label + std::string(shortened);
        return text.size() <= PrintedLine::maxLength && PrinterDC->GetTextExtent(text) <= room;
    });
    return label + path;
}

void TRoutePrintout::PrintFromTo(int& y, bool outbound)
{
    const TRoute& description = Report->description;
    const auto& from = outbound ? description.startLocation : description.endLocation;
    const auto& to = outbound ? description.endLocation : description.startLocation;
    std::string line = "From ";
    line.append(from.view()).append(" to ").append(to.view());
    DrawLine(0, y, kmf::TA_LEFT, line);
    y += 2 * LineHeight;
}

bool TRoutePrintout::PrintLegs(int& y, const TWaypointArray& legs, bool outbound)
{
    const std::array<int, 4> tabStops = {4 * CharWidth, 10 * CharWidth, 18 * CharWidth, 25 * CharWidth};
    const bool showSpeed = Report->settings.ShowSpeedYes != 0;
    int number = 0;
    const int count = static_cast<int>(legs.count());
    for (int j = 0; j < count; ++j) {
        LineBuffer line;
        legs.getLine(line, j, showSpeed);
        std::string printed;
        if (line[0] == '\t') {
            printed = std::string("\t") + line;
        } else {
            y += LineHeight;
            ++number;
            printed = std::to_string(number) + ".\t" + line;
        }
        PrinterDC->TabbedTextOut(0, y, PrintedLine(printed).view(), tabStops, 0);
        y += LineHeight;
        // Tested after the last leg too, so the totals have room or go under a new header. With 60
        // line heights to a page, y at 56 stays and y at 57 breaks.
        if (y + kBottomReserve * LineHeight > PageHeight) {
            if (!NewPage())
                return false;
            y = 0;
            PrintHeader(y);
            PrintFromTo(y, outbound);
        }
    }
    y += LineHeight;
    DrawLine(0, y, kmf::TA_LEFT, totalsLine(legs, showSpeed));
    return true;
}

}  // namespace keelmark
