/*
 * Prints a passage plan, or shows it as a preview, as a fixed-pitch table under a title, with a
 * header block and a plot of the route on the first page. Print and Preview fetch a report,
 * SetUpReport points Report at it and builds Plan, and the job then calls back PrintPages. There
 * LayOut measures the cells and fills Pages with the columns, row height and page count that the
 * drawing methods read. Layout and drawing work out the same heights separately, so a change in
 * one must be matched in the other.
 */
#include "print/plan_printout.h"

#include <QRect>

#include <algorithm>

#include "framework/system/ansi_text.h"
#include "framework/system/path_elision.h"
#include "framework/printing/pdf_file_name.h"
#include "model/date.h"
#include "model/fixed_text.h"
#include "model/route.h"
#include "model/route_plot.h"
#include "model/settings.h"
#include "model/totals_line.h"
#include "model/waypoint_array.h"
#include "print/route_plot_drawing.h"

namespace keelmark {
namespace {

constexpr char kDegreeSign = '\xB0';
constexpr const char* kUnnamedPdf = "passage plan.pdf";

// The words of a heading, to be set on as few lines as its column allows.
std::vector<std::string_view> wordsOf(std::string_view text)
{
    // The words are views into the caller's text, which has to outlive them. Runs of blanks give
    // no empty words.
    std::vector<std::string_view> words;
    while (!text.empty()) {
        const std::size_t start = text.find_first_not_of(' ');
        if (start == std::string_view::npos)
            break;
        text.remove_prefix(start);
        const std::size_t end = std::min(text.find(' '), text.size());
        words.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
    return words;
}

// Lines in this many line heights: the rule between two rows keeps clear of both.
int rowHeightOf(int lineHeight) { return lineHeight + std::max(2, lineHeight / 4); }

}  // namespace

TPlanPrintout::TPlanPrintout(kmf::TWindow* parent, ReportSource source) : TPrinter(parent), Source(std::move(source)) {}

bool TPlanPrintout::Print()
{
    const PlanReport report = Source();
    // SetUpReport runs as an argument, so Report and Plan are in place before the job can call
    // PrintPages.
    const bool printed = RunJob(SetUpReport(report), [this] { PrintPages(); });
    Report = nullptr;
    return printed;
}

bool TPlanPrintout::Preview()
{
    const PlanReport report = Source();
    const std::string docName = SetUpReport(report);
    QString pdf = kmf::ProposedPdfFile(report.fileName, kUnnamedPdf);
    if (!report.fileName.empty()) {
        // Swaps the ending, so "trip.pdf" becomes "trip plan.pdf"; this counts on the proposed
        // name ending in ".pdf". An unnamed report keeps the name as proposed.
        pdf.chop(static_cast<int>(std::string_view(".pdf").size()));
        pdf += QStringLiteral(" plan.pdf");
    }
    const bool shown = ShowPreview(docName, pdf, [this] { PrintPages(); });
    Report = nullptr;
    return shown;
}

// Keeps the report by address: it must live until the job is over, after which the caller sets
// Report back to null.
std::string TPlanPrintout::SetUpReport(const PlanReport& report)
{
    Report = &report;
    Plan = std::make_unique<PassagePlan>(report.route, report.departure, report.start);
    return std::string(FixedText<80>(kmf::fileNameToAnsi(report.fileName)).view());
}

void TPlanPrintout::PrintPages()
{
    LayOut();
    for (std::size_t page = 0; page < Pages.pages; ++page) {
        PrintPage(page);
        // Called after the last page as well; a false result leaves the remaining pages undrawn.
        if (!NewPage())
            break;
    }
    // LayOut may have left a smaller scale set.
    PrinterDC->SetFontScale(100);
}

// The order matters: character counts first, then the font scale they need, then column positions
// at that scale, and last the rows per page, which depend on the heading lines and the line
// height.
void TPlanPrintout::LayOut()
{
    const std::vector<PlanColumn>& kinds = Plan->columns();
    // The widest cell of each column in characters: the font has a fixed pitch.
    std::vector<std::size_t> widest(kinds.size(), 0);
    PlanRow cells;
    Plan->header(cells);
    // Headings wrap between words, so only their longest word claims width; row cells stay on one
    // line and count in full.
    for (std::size_t c = 0; c < kinds.size(); ++c)
        for (std::string_view word : wordsOf(cells.cell(c)))
            widest[c] = std::max(widest[c], word.size());
    for (std::size_t row = 0; row < Plan->rowCount(); ++row) {
        Plan->row(cells, row);
        for (std::size_t c = 0; c < kinds.size(); ++c)
            widest[c] = std::max(widest[c], cells.cell(c).size());
    }
    // Equals kinds.size() when there is no waypoint column; every column then counts as figures
    // and widestName is 0.
    const auto name =
        static_cast<std::size_t>(std::find(kinds.begin(), kinds.end(), PlanColumn::Waypoint) - kinds.begin());
    const auto widthOf = [this](std::size_t characters) {
        return PrinterDC->GetTextExtent(std::string(characters, '0'));
    };
    // The figures' columns and a blank after each, at the font's size now.
    const auto figuresWidth = [&] {
        int used = 0;
        for (std::size_t c = 0; c < kinds.size(); ++c)
            if (c != name)
                used += widthOf(widest[c]) + CharWidth;
        return used;
    };
    for (int scale : kFontScales) {
        PrinterDC->SetFontScale(scale);
        // CharWidth and LineHeight depend on the scale, so they are read again before anything is
        // measured. The last scale is taken even if the names still lack room; Fitted then cuts
        // them.
        ReadMetrics();
        if (PageWidth - figuresWidth() >= widthOf(kLeastNameCharacters)
            || scale == kFontScales[std::size(kFontScales) - 1])
            break;
    }
    // The columns at the size chosen; names get what the figures leave, up to their widest.
    Pages.columns.assign(kinds.size(), Column{});
    const int used = figuresWidth();
    // Room left over spreads the columns apart, up to three blanks between two.
    const int widestName = name < kinds.size() ? widthOf(widest[name]) : 0;
    // With a page of 1000, CharWidth 10, five figure columns using 700 and a widest name of 200,
    // the name gets 200 of the 290 left and spare is 100. The gap is then 10 + 100 / 5 = 30, which
    // fills the page exactly. A negative spare still leaves one blank between columns.
    const int nameWidth = std::max(CharWidth, std::min(widestName, PageWidth - used - CharWidth));
    const int spare = PageWidth - used - nameWidth;
    const int gap =
        CharWidth + (kinds.size() > 1 ? std::clamp(spare / static_cast<int>(kinds.size() - 1), 0, 2 * CharWidth) : 0);
    Plan->header(cells);
    int x = 0;
    for (std::size_t c = 0; c < kinds.size(); ++c) {
        Column& column = Pages.columns[c];
        column.x = x;
        column.right = !isTextColumn(kinds[c]);
        column.width = c == name ? nameWidth : widthOf(widest[c]);
        std::string line;
        for (std::string_view word : wordsOf(cells.cell(c))) {
            const std::string longer = line.empty() ? std::string(word) : line + " " + std::string(word);
            // A word moves to a new line only when the current one holds something, so no empty
            // line is stored. Six characters of width set "Time to go" as "Time" and "to go".
            if (!line.empty() && PrinterDC->GetTextExtent(longer) > column.width) {
                column.heading.push_back(line);
                line = word;
            } else {
                line = longer;
            }
        }
        if (!line.empty())
            column.heading.push_back(Fitted(line, column.width));
        x += column.width + gap;
    }
    Pages.headingLines = 1;
    for (const Column& column : Pages.columns)
        Pages.headingLines = std::max(Pages.headingLines, static_cast<int>(column.heading.size()));
    Pages.rowHeight = rowHeightOf(LineHeight);
    const auto rowsFrom = [this](int tableTop) {
        const int bottom = PageHeight - 2 * LineHeight;  // the footer and a line clear of it
        // The same sum as the y that PrintHeadings returns. With a page height of 1000, LineHeight
        // 20, rowHeight 25 and two heading lines, a table top of 40 puts the first row at 85 and
        // the bottom at 960, so 35 rows fit.
        const int first = tableTop + Pages.headingLines * LineHeight + Pages.rowHeight - LineHeight;
        // At least one row, so that the division by pageRows below is defined and each page moves
        // the plan on.
        return static_cast<std::size_t>(std::max(1, (bottom - first) / Pages.rowHeight));
    };
    Pages.firstPageRows = rowsFrom(TableTop(0));
    Pages.pageRows = rowsFrom(TableTop(1));
    const std::size_t rows = Plan->rowCount();
    // Rounds up: with 15 rows on the first page and 35 on later ones, 50 rows take 2 pages and 51
    // take 3. The first case also keeps the unsigned subtraction from wrapping.
    Pages.pages =
        rows <= Pages.firstPageRows ? 1 : 1 + (rows - Pages.firstPageRows + Pages.pageRows - 1) / Pages.pageRows;
}

int TPlanPrintout::TableTop(std::size_t page) const
{
    // The title, and on the first page the five lines of the header block and the plot.
    return page == 0 ? 9 * LineHeight + PlotHeight() : 2 * LineHeight;
}

// As wide as the page, in the shape of a screen's pane, but no more than a
// third of the page: the plan is what the pages are for.
int TPlanPrintout::PlotHeight() const
{
    if (!Report || Report->route.count() == 0)
        return 0;
    // The extra line height is clear space, not plot; PrintPage takes it off again when it draws.
    return std::min(PageWidth * 9 / 16, PageHeight / 3) + LineHeight;
}

void TPlanPrintout::PrintPage(std::size_t page)
{
    PrintTitle();
    if (page == 0) {
        PrintHeaderBlock(2 * LineHeight);
        if (const int height = PlotHeight(); height > 0)
            printRoutePlot(*PrinterDC, QRect(0, 8 * LineHeight, PageWidth, height - LineHeight),
                           RoutePlot::of(Report->route, Report->start), Report->route);
    }
    int y = PrintHeadings(TableTop(page));
    // With 15 and 35 rows, the third page starts at row 15 + 35 = 50, counted from 0.
    const std::size_t first = page == 0 ? 0 : Pages.firstPageRows + (page - 1) * Pages.pageRows;
    const std::size_t last = std::min(Plan->rowCount(), first + (page == 0 ? Pages.firstPageRows : Pages.pageRows));
    const int tableRight = Pages.columns.empty() ? 0 : Pages.columns.back().x + Pages.columns.back().width;
    PlanRow cells;
    for (std::size_t row = first; row < last; ++row) {
        // The rule lies in the extra space above the row; the first row already has the one from
        // PrintHeadings.
        if (row > first)
            PrinterDC->DrawRule(0, tableRight, y - (Pages.rowHeight - LineHeight) / 2);
        PrintRow(y, row, cells);
        y += Pages.rowHeight;
    }
    PrintFooter(page);
}

void TPlanPrintout::PrintTitle()
{
    const TRoute& description = Report->description;
    std::string title = "From ";
    title.append(description.startLocation.view()).append(" to ").append(description.endLocation.view());
    DrawText(PageWidth / 2, 0, kmf::TA_CENTER, Fitted(title, PageWidth));
}

void TPlanPrintout::PrintHeaderBlock(int y)
{
    const TSettings& settings = Report->settings;
    const TWaypointArray& route = Report->route;
    std::string headings = "Headings: ";
    // Only East is looked at here: when it is zero the variation is printed as West.
    if (settings.Magnetic) {
        headings.append("Magnetic, variation ").append(settings.Variation.view());
        headings += kDegreeSign;
        headings += settings.East ? " East" : " West";
    } else {
        headings += "True";
    }
    const std::string lines[] = {
        std::string("Use Chart: ").append(Report->description.chartUsed.view()),
        headings,
        std::string("Units: distances in ") + route.distanceUnits() + ", speeds in " + route.speedUnits()
            + ", times in hours and minutes",
        "Departure: " + (Report->departureText.empty() ? std::string("none set, so no ETAs") : Report->departureText),
        totalsLine(route, settings.ShowSpeedYes != 0),
    };
    for (const std::string& line : lines) {
        DrawText(0, y, kmf::TA_LEFT, Fitted(line, PageWidth));
        y += LineHeight;
    }
}

// Headings are aligned at the top, so a short one leaves blank lines below it. Returns the y of
// the first row.
int TPlanPrintout::PrintHeadings(int y)
{
    for (const Column& column : Pages.columns)
        for (std::size_t line = 0; line < column.heading.size(); ++line)
            DrawText(column.right ? column.x + column.width : column.x, y + static_cast<int>(line) * LineHeight,
                     column.right ? kmf::TA_RIGHT : kmf::TA_LEFT, column.heading[line]);
    y += Pages.headingLines * LineHeight;
    const int tableRight = Pages.columns.empty() ? 0 : Pages.columns.back().x + Pages.columns.back().width;
    PrinterDC->DrawRule(0, tableRight, y + (Pages.rowHeight - LineHeight) / 2);
    return y + Pages.rowHeight - LineHeight;
}

void TPlanPrintout::PrintRow(int y, std::size_t row, PlanRow& cells)
{
    Plan->row(cells, row);
    for (std::size_t c = 0; c < Pages.columns.size(); ++c) {
        const Column& column = Pages.columns[c];
        const std::string_view cell = cells.cell(c);
        if (cell.empty())
            continue;
        // Only a name can be wider than its column; the totals row's word fits beside the numbers.
        if (column.right)
            DrawText(column.x + column.width, y, kmf::TA_RIGHT, Fitted(cell, column.width));
        else
            DrawText(column.x, y, kmf::TA_LEFT, Fitted(cell, column.width));
    }
}

void TPlanPrintout::PrintFooter(std::size_t page)
{
    const int y = PageHeight - LineHeight;
    const std::string printed = "Printed on " + Report->today.printed();
    const std::string pages = "Page " + std::to_string(page + 1) + " of " + std::to_string(Pages.pages);
    DrawText(PageWidth / 2, y, kmf::TA_CENTER, printed);
    DrawText(PageWidth, y, kmf::TA_RIGHT, pages);
    // The room left of the centred date, less one blank: a page of 1000, a date 300 wide and
    // CharWidth 10 leave 500 - 150 - 10 = 340. The label is measured with the path, as both share
    // that room.
    const int room = PageWidth / 2 - PrinterDC->GetTextExtent(printed) / 2 - CharWidth;
    const std::string label = "File: ";
    const std::string shown = kmf::fileNameToAnsi(Report->fileName);
    const std::string path =
        kmf::elidePath(shown.empty() ? std::string("(Unnamed)") : shown, [&](std::string_view part) {
            return PrinterDC->GetTextExtent(label + std::string(part)) <= room;
        });
    DrawText(0, y, kmf::TA_LEFT, label + path);
}

// Cuts from the end until the text fits, down to nothing if need be. CharWidth has to belong to
// the scale now set, or the shortcut would pass texts that are too wide.
std::string TPlanPrintout::Fitted(std::string_view text, int width) const
{
    // The font has a fixed pitch: most texts are known to fit without measuring.
    if (static_cast<int>(text.size()) * CharWidth <= width)
        return std::string(text);
    std::size_t length = text.size();
    while (length > 0 && PrinterDC->GetTextExtent(text.substr(0, length)) > width)
        --length;
    return std::string(text.substr(0, length));
}

}  // namespace keelmark
