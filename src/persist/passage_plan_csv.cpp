#include "persist/passage_plan_csv.h"

#include <algorithm>
#include <cstring>

namespace keelmark {
namespace {

// What a byte asks of its field, looked up in one table.
enum ByteKind : unsigned char { kPlain = 0, kQuoted = 1, kHigh = 2 };

constexpr std::array<unsigned char, 256> kByteKinds = [] {
    std::array<unsigned char, 256> kinds{};
    for (const unsigned char c : {',', '"', '\r', '\n'})
        kinds[c] = kQuoted;
    for (std::size_t byte = 0x80; byte < kinds.size(); ++byte)
        kinds[byte] = kHigh;
    return kinds;
}();

void appendField(std::string& out, std::string_view field, const HighByteSpelling* spelling)
{
    unsigned kinds = kPlain;
    for (const char c : field)
        kinds |= kByteKinds[static_cast<unsigned char>(c)];
    const bool quoted = (kinds & kQuoted) != 0;
    const bool high = (kinds & kHigh) != 0;
    // Most fields are numbers and plain names, copied whole.
    if (!quoted && !(high && spelling)) {
        out.append(field);
        return;
    }
    if (quoted)
        out += '"';
    // Plain bytes go on in runs; a quote is doubled, a high byte spelled.
    std::size_t run = 0;
    for (std::size_t i = 0; i < field.size(); ++i) {
        const auto byte = static_cast<unsigned char>(field[i]);
        if (field[i] != '"' && !(spelling && byte >= 0x80))
            continue;
        out.append(field.substr(run, i - run));
        out.append(field[i] == '"' ? std::string_view("\"\"") : std::string_view((*spelling)[byte - 0x80]));
        run = i + 1;
    }
    out.append(field.substr(run));
    if (quoted)
        out += '"';
}

template <typename Field>
void appendRecord(std::string& out, std::span<const Field> fields, const HighByteSpelling* spelling)
{
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += ',';
        appendField(out, fields[i], spelling);
    }
    out += "\r\n";
}

// A row's figures take some 70 bytes and a name of middling length half as
// much again: a long plan is rarely copied as it grows.
constexpr std::size_t kTypicalRowBytes = 128;

}  // namespace

void appendCsvRecord(std::string& out, std::span<const std::string> fields, const HighByteSpelling* spelling)
{
    appendRecord(out, fields, spelling);
}

void appendCsvRecord(std::string& out, std::span<const std::string_view> fields, const HighByteSpelling* spelling)
{
    appendRecord(out, fields, spelling);
}

// A word that begins as a formula would, kept as text with a leading
// apostrophe, which spreadsheets take to mean just that.
void keepAsText(PlanRow& row, std::size_t cell)
{
    const std::string_view text = row.cell(cell);
    if (text.empty() || std::string_view("=+-@\t\r").find(text.front()) == std::string_view::npos)
        return;
    const std::span<char, PlanRow::kCellCapacity> room = row.room(cell);
    const std::size_t length = std::min(text.size(), room.size() - 1);
    std::memmove(room.data() + 1, room.data(), length);
    room[0] = '\'';
    row.setLength(cell, length + 1);
}

std::string passagePlanCsv(const TWaypointArray& route, std::optional<Departure> departure,
                           const HighByteSpelling* spelling, std::optional<GeoPosition> start)
{
    const PassagePlan plan(route, departure, start);
    std::string csv;
    csv.reserve((plan.rowCount() + 1) * kTypicalRowBytes);
    PlanRow row;
    const auto write = [&csv, &row, spelling] {
        std::array<std::string_view, PlanRow::kMaxCells> cells;
        for (std::size_t i = 0; i < row.size(); ++i)
            cells[i] = row.cell(i);
        appendCsvRecord(csv, std::span<const std::string_view>(cells).first(row.size()), spelling);
    };
    plan.header(row);
    write();
    for (std::size_t i = 0; i < plan.rowCount(); ++i) {
        plan.row(row, i);
        for (std::size_t cell = 0; cell < plan.columns().size(); ++cell)
            if (isTextColumn(plan.columns()[cell]))
                keepAsText(row, cell);
        write();
    }
    return csv;
}

}  // namespace keelmark
