/*
 * Lays out tabbed strings with LayOutTabs and compares the runs, flattened by show to position and
 * text, with a literal; at 10 units a character the expected positions can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "framework/system/tab_layout.h"

#include <string>
#include <vector>

namespace kmf {
namespace {

// Every character 10 units wide.
int width(std::string_view text) { return static_cast<int>(text.size()) * 10; }

// A blank follows each run, so a non-empty expected string ends in one too; no runs give an empty
// string.
std::string show(const std::vector<TextRun>& runs)
{
    std::string out;
    for (const TextRun& run : runs)
        out += std::to_string(run.x) + ":" + std::string(run.text) + " ";
    return out;
}

TEST(TabLayout, PutsEachPieceAtItsStop)
{
    struct Case {
        const char* name;
        int x;
        const char* text;
        std::vector<int> stops;
        int origin;
        const char* expected;
    };
    // In the blank case c starts at 100 and ends at 110, and one blank of 10 units then puts d at
    // 120.
    const std::vector<Case> cases = {
        {"no tabs", 5, "abc", {40}, 0, "5:abc "},
        {"stops in device units from the origin", 0, "1.\tab\tc", {40, 100}, 0, "0:1. 40:ab 100:c "},
        {"a piece past its stop goes to the next", 0, "abcdefg\tx", {40, 100}, 0, "0:abcdefg 100:x "},
        {"a piece ending on a stop goes on", 0, "abcd\tx", {40, 100}, 0, "0:abcd 100:x "},
        {"leading and repeated tabs", 0, "\t\tx", {40, 100}, 0, "100:x "},
        {"past the last stop a blank", 0, "a\tb\tc\td", {40, 100}, 0, "0:a 40:b 100:c 120:d "},
        {"one stop repeats", 0, "a\tb\tc", {30}, 0, "0:a 30:b 60:c "},
        {"stops count from the origin", 20, "a\tb", {40}, 20, "20:a 60:b "},
        {"empty text", 0, "", {40}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(show(LayOutTabs(c.x, c.text, c.stops, c.origin, width)), c.expected);
    }
}

}  // namespace
}  // namespace kmf
