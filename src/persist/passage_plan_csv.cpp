#include "persist/passage_plan_csv.h"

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

std::string passagePlanCsv(const TWaypointArray& route, std::optional<Departure> departure,
                           const HighByteSpelling* spelling, std::optional<GeoPosition> start)
{
    PassagePlanTable table(route, departure, start);
    std::string csv;
    csv.reserve(table.rowCount() * kTypicalRowBytes);
    PlanRow row;
    while (table.next(row)) {
        const std::array<std::string_view, kMaxPlanColumns> cells = row.cells();
        appendCsvRecord(csv, std::span<const std::string_view>(cells).first(table.columnCount()), spelling);
    }
    return csv;
}

}  // namespace keelmark
