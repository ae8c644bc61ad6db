/*
 * Checks how a path is shortened until it fits, where fitting is decided by a predicate on the
 * text. Folders go first, from the left, then the dots that stand for them, then the middle of the
 * name, and at last the result is empty.
 */
#include "framework/system/path_elision.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Counts chars, so the expected texts can be worked out by hand. The limit is captured by value
// because the lambda outlives this call.
auto atMost(std::size_t chars)
{
    return [chars](std::string_view text) { return text.size() <= chars; };
}

struct Case {
    const char* path;
    std::size_t room;
    const char* shown;
};

TEST(PathElision, DropsFoldersFromTheLeftBeforeTouchingTheName)
{
    // With room for 18, .../plans/trip.RTE fits exactly; at 17 it is one too long, and the next
    // candidate has 12.
    const std::vector<Case> cases = {
        {"/home/u/plans/trip.RTE", 40, "/home/u/plans/trip.RTE"},
        {"/home/u/plans/trip.RTE", 22, "/home/u/plans/trip.RTE"},
        {"/home/u/plans/trip.RTE", 21, ".../u/plans/trip.RTE"},
        {"/home/u/plans/trip.RTE", 18, ".../plans/trip.RTE"},
        {"/home/u/plans/trip.RTE", 17, ".../trip.RTE"},
        {"/home/u/plans/trip.RTE", 12, ".../trip.RTE"},
        {"/home/u/plans/trip.RTE", 11, "trip.RTE"},
        {"/home/u/plans/trip.RTE", 7, "tr...TE"},
        {"/home/u/plans/trip.RTE", 5, "t...E"},
        {"/home/u/plans/trip.RTE", 3, "..."},
        {"/home/u/plans/trip.RTE", 2, ""},
        {"trip.RTE", 6, "t...TE"},
        {"/trip.RTE", 8, "trip.RTE"},
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " in " + std::to_string(c.room));
        const std::string shown = kmf::elidePath(c.path, atMost(c.room));
        EXPECT_EQ(shown, c.shown);
        EXPECT_LE(shown.size(), c.room);
    }
}

TEST(PathElision, NameKeepsItsEndWhenItsMiddleGoes)
{
    // Twelve less three dots leaves nine characters. The odd one goes to the end, giving four in
    // front and five behind, so .RTE survives.
    const std::string shown = kmf::elidePath("/a/averyveryverylongname.RTE", atMost(12));
    EXPECT_EQ(shown, "aver...e.RTE");
}

}  // namespace
