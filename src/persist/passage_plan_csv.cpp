#include "persist/passage_plan_csv.h"

namespace keelmark {
namespace {

bool needsQuotes(const std::string& field)
{
    return field.find_first_of(",\"\r\n") != std::string::npos;
}

// About what a row of middling names takes, so a long route is not copied
// over and over as it grows.
constexpr std::size_t kTypicalRowBytes = 80;

}  // namespace

void appendCsvRecord(std::string& out, std::span<const std::string> fields)
{
    bool first = true;
    for (const std::string& field : fields) {
        if (!first)
            out += ',';
        first = false;
        if (!needsQuotes(field)) {
            out += field;
            continue;
        }
        out += '"';
        for (char c : field) {
            if (c == '"')
                out += '"';
            out += c;
        }
        out += '"';
    }
    out += "\r\n";
}

std::string passagePlanCsv(const TWaypointArray& route, std::optional<Departure> departure)
{
    std::string csv;
    csv.reserve((route.count() + 2) * kTypicalRowBytes);
    passagePlanRows(route, departure, [&csv](const PlanRow& row) { appendCsvRecord(csv, row); });
    return csv;
}

}  // namespace keelmark
