#include "persist/passage_plan_csv.h"

namespace keelmark {
namespace {

struct FieldBytes {
    bool needsQuotes = false;
    bool high = false;  // some byte from 0x80 up
};

// One pass over the field: find_first_of would scan it once per character sought.
FieldBytes scan(const std::string& field)
{
    FieldBytes seen;
    for (char c : field) {
        seen.needsQuotes = seen.needsQuotes || c == ',' || c == '"' || c == '\r' || c == '\n';
        seen.high = seen.high || static_cast<unsigned char>(c) >= 0x80;
    }
    return seen;
}

void appendSpelled(std::string& out, const std::string& field, const HighByteSpelling* spelling)
{
    for (char c : field) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"')
            out += "\"\"";
        else if (byte >= 0x80 && spelling)
            out += (*spelling)[byte - 0x80];
        else
            out += c;
    }
}

// About what a row of middling names takes, so a long route is not copied
// over and over as it grows.
constexpr std::size_t kTypicalRowBytes = 80;

}  // namespace

void appendCsvRecord(std::string& out, std::span<const std::string> fields,
                     const HighByteSpelling* spelling)
{
    bool first = true;
    for (const std::string& field : fields) {
        if (!first)
            out += ',';
        first = false;
        const FieldBytes seen = scan(field);
        if (seen.needsQuotes)
            out += '"';
        if (seen.needsQuotes || (seen.high && spelling))
            appendSpelled(out, field, spelling);
        else
            out += field;
        if (seen.needsQuotes)
            out += '"';
    }
    out += "\r\n";
}

std::string passagePlanCsv(const TWaypointArray& route, std::optional<Departure> departure,
                           const HighByteSpelling* spelling)
{
    std::string csv;
    csv.reserve((route.count() + 2) * kTypicalRowBytes);
    passagePlanRows(route, departure, [&](const PlanRow& row) { appendCsvRecord(csv, row, spelling); });
    return csv;
}

}  // namespace keelmark
