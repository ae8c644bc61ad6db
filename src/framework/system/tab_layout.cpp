#include "framework/system/tab_layout.h"

namespace kmf {
namespace {

int nextStop(int x, std::span<const int> stops, int origin, int blank)
{
    const int offset = x - origin;
    if (stops.size() == 1 && stops[0] > 0)
        return origin + (offset / stops[0] + 1) * stops[0];
    for (int stop : stops)
        if (stop > offset)
            return origin + stop;
    return x + blank;
}

}  // namespace

std::vector<TextRun> LayOutTabs(int x, std::string_view text, std::span<const int> tabStops, int origin,
                                const TextWidth& width)
{
    std::vector<TextRun> runs;
    const int blank = width(" ");
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = text.find('\t', start);
        const std::string_view piece = text.substr(start, tab == std::string_view::npos ? text.npos : tab - start);
        if (!piece.empty()) {
            runs.push_back({x, piece});
            x += width(piece);
        }
        if (tab == std::string_view::npos)
            break;
        x = nextStop(x, tabStops, origin, blank);
        start = tab + 1;
    }
    return runs;
}

int RunsEnd(const std::vector<TextRun>& runs, const TextWidth& width)
{
    return runs.empty() ? 0 : runs.back().x + width(runs.back().text);
}

}  // namespace kmf
