#include "persist/passage_plan_csv.h"

#include <algorithm>

namespace keelmark {
namespace {

bool needsQuotes(std::string_view field) { return field.find_first_of(",\"\r\n") != std::string_view::npos; }

bool hasHighBytes(std::string_view field)
{
    return std::any_of(field.begin(), field.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

void appendField(std::string& out, std::string_view field, const HighByteSpelling* spelling)
{
    const bool quoted = needsQuotes(field);
    // Most fields are numbers and plain names, copied whole.
    if (!quoted && !(spelling && hasHighBytes(field))) {
        out += field;
        return;
    }
    if (quoted)
        out += '"';
    for (const char c : field) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"')
            out += "\"\"";
        else if (spelling && byte >= 0x80)
            out += (*spelling)[byte - 0x80];
        else
            out += c;
    }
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

std::string passagePlanCsv(const TWaypointArray& route, std::optional<Departure> departure,
                           const HighByteSpelling* spelling)
{
    PassagePlanTable table(route, departure);
    std::string csv;
    csv.reserve(table.rowCount() * kTypicalRowBytes);
    PlanRow row;
    while (table.next(row)) {
        const std::array<std::string_view, kPlanColumns> cells = row.cells();
        appendCsvRecord(csv, cells, spelling);
    }
    return csv;
}

}  // namespace keelmark
