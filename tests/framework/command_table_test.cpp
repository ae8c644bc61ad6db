/*
 * Checks that a table of command numbers and member functions calls the right handler on the
 * target, and reports whether there was one.
 */
#include "framework/windows/command_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kmf {
namespace {

// Has both shapes of handler, with and without the word, and notes its calls in order.
struct Target {
    std::vector<std::string> calls;
    void New() { calls.push_back("new"); }
    void Open() { calls.push_back("open"); }
    void Entry(int word) { calls.push_back("entry " + std::to_string(word)); }
};

TEST(CommandTable, DispatchesEachIdToItsHandler)
{
    // Out of order on purpose: the table sorts itself.
    const CommandTable<Target> table{
        {24330, &Target::Open},
        {102, &Target::Entry},
        {24329, &Target::New},
    };
    Target target;
    EXPECT_TRUE(table.Dispatch(target, 24329));
    EXPECT_TRUE(table.Dispatch(target, 102, 115));
    EXPECT_TRUE(table.Dispatch(target, 24330, 1));  // a plain handler ignores the word
    EXPECT_FALSE(table.Dispatch(target, 103));
    // The unknown 103 left no call behind.
    EXPECT_EQ(target.calls, (std::vector<std::string>{"new", "entry 115", "open"}));
    EXPECT_TRUE(table.Handles(102));
    EXPECT_FALSE(table.Handles(0));
}

}  // namespace
}  // namespace kmf
