// Paste reads the clipboard's text, which any program may have put there, as
// rows of legs. Each line is read on its own: the rows of the whole text are
// those of its lines one by one, each line gives at most one, every row has
// a name, and a name never holds the line's end.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "model/leg_rows.h"

namespace {

void check(bool holds)
{
    if (!holds)
        __builtin_trap();
}

bool sameRow(const keelmark::LegRow& a, const keelmark::LegRow& b)
{
    const auto same = [](float x, float y) { return x == y || (x != x && y != y); };
    return a.name == b.name && same(a.heading, b.heading) && same(a.distance, b.distance) && same(a.speed, b.speed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<keelmark::LegRow> rows = keelmark::readLegRows(text);
    check(keelmark::holdsLegRows(text) == !rows.empty());
    std::vector<keelmark::LegRow> lineByLine;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = text.find('\n', start);
        const std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
        const std::vector<keelmark::LegRow> ofLine = keelmark::readLegRows(line);
        check(ofLine.size() <= 1);
        lineByLine.insert(lineByLine.end(), ofLine.begin(), ofLine.end());
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    check(lineByLine.size() == rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        check(sameRow(rows[i], lineByLine[i]));
        check(!rows[i].name.empty());
        check(rows[i].name.find('\n') == std::string::npos);
        check(rows[i].name.size() <= size);
    }
    return 0;
}
