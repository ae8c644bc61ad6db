#pragma once

#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace kmf {

// One piece of a tabbed line, at its own x.
struct TextRun {
    int x;
    std::string_view text;
};

using TextWidth = std::function<int(std::string_view)>;

// Splits a line at its tabs. A tab moves to the first stop, counted from
// origin, beyond the current position; one stop repeats at its own spacing;
// past the last of several stops a tab moves on by the width of a blank, so
// that no text lands on other text.
std::vector<TextRun> LayOutTabs(int x, std::string_view text, std::span<const int> tabStops, int origin,
                                const TextWidth& width);

// Where the text of the runs ends.
int RunsEnd(const std::vector<TextRun>& runs, const TextWidth& width);

}  // namespace kmf
