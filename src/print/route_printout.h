#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "print/printer.h"

namespace keelmark {

class Date;
class TRoute;
class TWaypointArray;
struct TSettings;

// What the report prints, as the main window holds it at the time of printing.
struct RouteReport {
    std::string_view fileName;  // as the file system names it; empty for a route never saved
    const TRoute& description;
    const TSettings& settings;
    const Date& today;
    const TWaypointArray& route;
    const TWaypointArray& returnRoute;
};

// The program's printer: the route and, on a new page, the route run backwards,
// each under the same header. Everything is drawn through the device context
// alone, in multiples of the font's line height and character width, so that
// the report scales with the device.
class TRoutePrintout : public TPrinter {
public:
    using ReportSource = std::function<RouteReport()>;

    TRoutePrintout(kmf::TWindow* parent, ReportSource source);

    bool Print() override;
    // The same report in a print preview, from which it can be printed.
    bool Preview();
    virtual void PrintHeader(int& y);
    virtual void PrintFromTo(int& y, bool outbound);
    // False when a page was not finished: the job failed or was cancelled.
    virtual bool PrintLegs(int& y, const TWaypointArray& legs, bool outbound);

    // Lines leave at least this many line heights free at the page's foot.
    static constexpr int kBottomReserve = 4;

private:
    // Print and Preview alike: takes the report to draw and gives the
    // document name of its job.
    std::string SetUpReport(const RouteReport& report);
    // The route and, on a new page, the route run backwards.
    void PrintPasses();
    // "File = " and the path, shortened to the room the variation leaves.
    std::string FileText(int variationWidth) const;
    // DrawText of the text cut to a printed line.
    void DrawLine(int x, int y, unsigned align, std::string_view text);

    ReportSource Source;
    const RouteReport* Report = nullptr;  // during Print only
    std::string ShownFileName;            // the report's path in the code page, during Print
};

}  // namespace keelmark
