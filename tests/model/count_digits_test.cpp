/*
 * Checks countDigits, which returns the number of digits in a plain decimal text and 0 for
 * anything else.
 */
#include <gtest/gtest.h>

#include "model/number_syntax.h"

namespace keelmark {
namespace {

TEST(CountDigits, CountsDigitsOfPlainNumbersOnly)
{
    // Blanks around the number and one leading minus are accepted, but a plus, an exponent or
    // inner blanks are not. The degree sign is a separate literal because a hex escape would take
    // in the 5 after it.
    const struct {
        const char* text;
        int digits;
    } cases[] = {
        // clang-format off
        {"12", 2},  {" -3.5 ", 2}, {".5", 1},    {"7.", 1},     {"-.5", 1},    {"\t400\r\n", 3},
        {"-20", 2}, {"0", 1},      {"", 0},      {" ", 0},      {"-", 0},      {".", 0},
        {"+5", 0},  {"1e3", 0},    {"1,5", 0},   {"1.2.3", 0},  {"12 3", 0},   {"- 5", 0},
        {"5-", 0},  {"--5", 0},    {"abc", 0},   {"5 x", 0},    {"\xB0" "5", 0},
        // clang-format on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(countDigits(c.text), c.digits);
    }
}

}  // namespace
}  // namespace keelmark
