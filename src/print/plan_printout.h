#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/passage_plan.h"
#include "print/printer.h"

namespace keelmark {

class Date;
class TRoute;
class TWaypointArray;
struct TSettings;

// What the printed plan shows, as the main window holds it at the time of printing.
struct PlanReport {
    std::string_view fileName;  // as the file system names it; empty for a route never saved
    const TRoute& description;
    const TSettings& settings;
    const Date& today;
    const TWaypointArray& route;
    std::optional<Departure> departure;
    std::shared_ptr<const DepartureZone> zone;  // the departure's, kept while the plan is drawn
    std::string departureText;                  // the departure with its zone and offset; empty for none
    std::optional<GeoPosition> start;           // the start fix, for the positions' columns
};

// The passage plan on paper: the route's "From ... to ..." as the title, a
// header block on the first page, the plan's table with its headings on every
// page, and a footer with the file, the date and the page. Each page is laid
// out from the table's size alone, so any page can be drawn by itself.
class TPlanPrintout : public TPrinter {
public:
    using ReportSource = std::function<PlanReport()>;

    TPlanPrintout(kmf::TWindow* parent, ReportSource source);

    bool Print() override;
    // The plan in a print preview, from which it is printed or made a PDF file.
    bool Preview();

    // The font's sizes tried, largest first, until every column fits across the page.
    static constexpr int kFontScales[] = {100, 90, 80, 70, 60, 50};
    // Fewer characters than this left for the names take a smaller font.
    static constexpr int kLeastNameCharacters = 14;

private:
    struct Column {
        int x = 0;
        int width = 0;
        bool right = false;                // figures, set right
        std::vector<std::string> heading;  // its lines
    };
    struct Layout {
        std::vector<Column> columns;
        int headingLines = 1;
        int rowHeight = 0;
        std::size_t firstPageRows = 1;
        std::size_t pageRows = 1;
        std::size_t pages = 1;
    };

    std::string SetUpReport(const PlanReport& report);
    void PrintPages();
    // Picks the font size and the columns for the whole document.
    void LayOut();
    void PrintPage(std::size_t page);
    void PrintTitle();
    void PrintHeaderBlock(int y);
    int PrintHeadings(int y);
    void PrintRow(int y, std::size_t row, PlanRow& cells);
    void PrintFooter(std::size_t page);
    int TableTop(std::size_t page) const;
    // The route's plot on the first page, fitted to the width; 0 for a route
    // with nothing to plot.
    int PlotHeight() const;
    // The longest start of a text that fits in width.
    std::string Fitted(std::string_view text, int width) const;

    ReportSource Source;
    const PlanReport* Report = nullptr;  // while the pages are drawn
    std::unique_ptr<PassagePlan> Plan;
    Layout Pages;
};

}  // namespace keelmark
