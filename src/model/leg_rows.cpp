#include "model/leg_rows.h"

#include <algorithm>
#include <optional>

#include "model/number_text.h"

namespace keelmark {
namespace {

std::string_view trimmed(std::string_view cell)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!cell.empty() && blank(cell.front()))
        cell.remove_prefix(1);
    while (!cell.empty() && blank(cell.back()))
        cell.remove_suffix(1);
    return cell;
}

std::vector<std::string> tabCells(std::string_view line)
{
    std::vector<std::string> cells;
    for (std::size_t start = 0;;) {
        const std::size_t tab = line.find('\t', start);
        cells.emplace_back(trimmed(line.substr(start, tab == std::string_view::npos ? tab : tab - start)));
        if (tab == std::string_view::npos)
            return cells;
        start = tab + 1;
    }
}

// Comma-separated, as spreadsheets write it: a quoted cell keeps its commas,
// and two quotes in it stand for one.
std::vector<std::string> commaCells(std::string_view line)
{
    std::vector<std::string> cells(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c != '"')
                cells.back() += c;
            else if (i + 1 < line.size() && line[i + 1] == '"')
                cells.back() += line[++i];
            else
                quoted = false;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            cells.emplace_back();
        } else {
            cells.back() += c;
        }
    }
    for (std::string& cell : cells)
        cell = std::string(trimmed(cell));
    return cells;
}

bool isLegNumber(std::string_view cell)
{
    return !cell.empty() && std::all_of(cell.begin(), cell.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<LegRow> legFrom(const std::vector<std::string>& cells, std::size_t first)
{
    if (cells.size() < first + 4 || cells[first].empty())
        return std::nullopt;
    LegRow row;
    row.name = cells[first];
    const std::string* numbers[] = {&cells[first + 1], &cells[first + 2], &cells[first + 3]};
    if (std::all_of(std::begin(numbers), std::end(numbers), [](const std::string* cell) { return cell->empty(); }))
        return row;
    float* targets[] = {&row.heading, &row.distance, &row.speed};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::optional<float> value = readNumber(*numbers[i]);
        if (!value)
            return std::nullopt;
        *targets[i] = *value;
    }
    return row;
}

std::vector<std::string> cellsOf(std::string_view line)
{
    return line.find('\t') != std::string_view::npos ? tabCells(line) : commaCells(line);
}

// The plan writes eleven cells a row with True headings and twelve with the
// true heading beside a Magnetic one, two more of each with positions: its
// number (none for a second name at the place before), the name, the heading
// as the list shows it, [the true heading,] the distance and the speed.
constexpr std::size_t kPlanRowCells = 11;

std::optional<LegRow> legOfPlanRow(const std::vector<std::string>& cells)
{
    if (cells.size() < kPlanRowCells || !(cells[0].empty() || isLegNumber(cells[0])))
        return std::nullopt;
    const bool trueBeside = cells.size() % 2 == 0;
    return legFrom({cells[1], cells[2], cells[trueBeside ? 4 : 3], cells[trueBeside ? 5 : 4]}, 0);
}

// Each line on its own: what it is does not hang on the lines around it.
std::optional<LegRow> legOfLine(std::string_view line)
{
    const std::vector<std::string> cells = cellsOf(line);
    if (auto row = legOfPlanRow(cells))
        return row;
    // The plan's totals row: no leg.
    if (cells.size() >= kPlanRowCells && cells[0] == "Total")
        return std::nullopt;
    // The rows of plans written before: their leg number, then the leg.
    if (cells.size() >= 5 && isLegNumber(cells[0]))
        if (auto row = legFrom(cells, 1))
            return row;
    return legFrom(cells, 0);
}

// Calls take(row) for each leg line until it answers false.
template <typename Take>
void forEachLegRow(std::string_view text, Take take)
{
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (auto row = legOfLine(text.substr(start, end - start)))
            if (!take(std::move(*row)))
                return;
        start = end + 1;
    }
}

}  // namespace

std::vector<LegRow> readLegRows(std::string_view text)
{
    std::vector<LegRow> rows;
    forEachLegRow(text, [&rows](LegRow row) {
        rows.push_back(std::move(row));
        return true;
    });
    return rows;
}

bool holdsLegRows(std::string_view text)
{
    bool found = false;
    forEachLegRow(text, [&found](LegRow) {
        found = true;
        return false;
    });
    return found;
}

}  // namespace keelmark
