/*
 * Covers both directions between numbers and text: writing with one decimal, as a whole number or
 * fitted to a field width, and reading a number from the front of a text. The reader also reports
 * how many characters it used and, on request, whether a number was refused for its size. The last
 * test feeds fitted text back to the reader, which ties the two directions together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/number_text.h"

namespace keelmark {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::nanf("");

struct FormatCase {
    float value;
    const char* expected;
};

TEST(NumberText, OneDecimalRoundsHalvesAwayFromZero)
{
    // 2.25 and -0.25 are exact in float, so they show the direction of rounding. A value that
    // rounds to zero loses its sign. 1e30 is written with all the digits of the nearest float, not
    // as a one with thirty zeros.
    const FormatCase cases[] = {
        {2.25f, "2.3"},    {0.75f, "0.8"},   {0.07f, "0.1"},     {0.04f, "0.0"},
        {-0.25f, "-0.3"},  {-0.04f, "0.0"},  {0.0f, "0.0"},      {-0.0f, "0.0"},
        {5.0f, "5.0"},     {12.25f, "12.3"}, {123.44f, "123.4"}, {1000.0f, "1000.0"},
        {-12.5f, "-12.5"}, {0.05f, "0.1"},   {363.0f, "363.0"},  {1e30f, "1000000015047466219876688855040.0"},
        {kInf, "?"},       {-kInf, "?"},     {kNaN, "?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(oneDecimalText(c.value).view(), c.expected);
    }
}

TEST(NumberText, WholeNumberAddsHalfAndTruncatesTowardZero)
{
    // The half is added whatever the sign, so negatives do not mirror positives: -1.6 + 0.5 = -1.1
    // is cut to -1, and -2.0 gives -1 as well.
    const struct {
        double value;
        const char* expected;
    } cases[] = {
        // clang-format off
        {0.4, "0"},     {0.5, "1"},     {359.6, "360"},   {6.4, "6"},  {-0.4, "0"},
        {-0.9, "0"},    {-1.6, "-1"},   {-2.0, "-1"},     {120.0, "120"},
        // clang-format on
        {static_cast<double>(1e30f), "1000000015047466219876688855040"},
        {static_cast<double>(-3.4e38f), "-339999995214436424907732413799364296704"},
        {1e300, "?"},  // wider than any float; the text would not fit
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(wholeNumberText(c.value).view(), c.expected);
    }
    EXPECT_EQ(wholeNumberText(kInf).view(), "?");
    EXPECT_EQ(wholeNumberText(kNaN).view(), "?");
}

TEST(NumberText, ReadsOnlyPlainDecimalSyntax)
{
    // The count includes leading blanks, so two blanks and 12.5 make 6. An exponent without digits
    // is left unread: 1e gives 1 and uses one character. A number too small for float becomes 0
    // and counts as read, while one too large gives no value and uses nothing.
    const struct {
        const char* text;
        bool isNumber;
        float value;
        std::size_t consumed;
    } cases[] = {
        // clang-format off
        {"12", true, 12.0f, 2},        {"  12.5x", true, 12.5f, 6},  {"-3", true, -3.0f, 2},
        {"+4", true, 4.0f, 2},         {".5", true, 0.5f, 2},        {"5.", true, 5.0f, 2},
        {"-.5", true, -0.5f, 3},       {"1e3", true, 1000.0f, 3},    {"1E-2", true, 0.01f, 4},
        {"1e", true, 1.0f, 1},         {"1e+", true, 1.0f, 1},       {"2.5e1z", true, 25.0f, 5},
        {"0x1A", true, 0.0f, 1},       {"1e-99", true, 0.0f, 5},     {"\t\n7", true, 7.0f, 3},
        {"", false, 0, 0},             {" ", false, 0, 0},           {"-", false, 0, 0},
        {".", false, 0, 0},            {"-.", false, 0, 0},          {"abc", false, 0, 0},
        {"inf", false, 0, 0},          {"nan", false, 0, 0},         {"infinity", false, 0, 0},
        {"e5", false, 0, 0},           {"1e99", false, 0, 0},        {"-9e99", false, 0, 0},
        {"1e100000000000", false, 0, 0}, {"- 5", false, 0, 0},
        // clang-format on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // No case expects 99, so a call that leaves the count unset fails, also where there is no
        // number.
        std::size_t consumed = 99;
        const auto value = readNumber(c.text, &consumed);
        ASSERT_EQ(value.has_value(), c.isNumber);
        if (c.isNumber) {
            EXPECT_EQ(*value, c.value);
        }
        EXPECT_EQ(consumed, c.consumed);
    }
}

TEST(NumberText, TellsANumberBeyondTheFloatRangeFromNoNumber)
{
    const struct {
        const char* text;
        bool outOfRange;
    } cases[] = {
        {"1e39", true}, {"-1e39", true},  {"9e99x", true}, {"1e100000000000", true}, {"abc", false}, {"", false},
        {"-", false},   {"1e-99", false}, {"12", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Starting from the opposite of the expected answer shows that the flag is written either
        // way.
        bool outOfRange = !c.outOfRange;
        const auto value = readNumber(c.text, nullptr, &outOfRange);
        EXPECT_EQ(outOfRange, c.outOfRange);
        if (c.outOfRange) {
            EXPECT_FALSE(value.has_value());
        }
    }
}

TEST(NumberText, NeverReadsPastTheGivenText)
{
    // The digits after the view belong to the next field.
    const char bytes[] = {'1', '2', '3', '4', '5', '6', '7'};
    EXPECT_EQ(readNumber(std::string_view(bytes, 3)), 123.0f);
    const char exponent[] = {'1', 'e', '3', '9'};
    // With the 9 taken in this would be 1e39, which is beyond float and gives no value.
    EXPECT_EQ(readNumber(std::string_view(exponent, 3)), 1000.0f);
}

TEST(NumberText, FittedFormKeepsTheFieldAndThePlainSyntax)
{
    // The decimal goes when rounding makes the text too wide: 999.95 would be 1000.0, six
    // characters, so 1000 is used. 99999.6 rounds to six digits even without a decimal and falls
    // back to 99999. The minus sign takes a place, hence the lower limit of -9999.
    const struct {
        float value;
        const char* expected;
        bool showsValue;
    } cases[] = {
        // clang-format off
        {123.4f, "123.4", true},   {999.94f, "999.9", true},  {999.95f, "1000", true},
        {-99.94f, "-99.9", true},  {-99.96f, "-100", true},   {99999.4f, "99999", true},
        {-9999.4f, "-9999", true}, {1e-9f, "0.0", true},      {-1e-9f, "0.0", true},
        // No plain form fits: the nearest value the field holds.
        {99999.6f, "99999", false}, {123456.0f, "99999", false}, {1e6f, "99999", false},
        {-9999.6f, "-9999", false}, {-123456.0f, "-9999", false}, {3.4e38f, "99999", false},
        {-3.4e38f, "-9999", false}, {kNaN, "0", false},          {kInf, "0", false},
        // clang-format on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const auto text = fittedNumberText(c.value, 5);
        EXPECT_EQ(text.view(), c.expected);
        // False where the text is a substitute, which tells a real 99999 from a larger number cut
        // down to it.
        EXPECT_EQ(fitsNumberField(c.value, 5), c.showsValue);
    }
}

TEST(NumberText, FittedFormReadsBackToThePrecisionShown)
{
    for (float value = -9999.0f; value < 99999.0f; value += 37.13f) {
        const auto text = fittedNumberText(value, 5);
        const auto back = readNumber(text.view());
        ASSERT_TRUE(back.has_value()) << text.view();
        // Half a unit of the last place shown, 0.05 with a decimal and 0.5 without; the thousandth
        // added below allows for float error.
        const float precision = text.view().find('.') == std::string_view::npos ? 0.5f : 0.05f;
        EXPECT_LE(std::fabs(*back - value), precision + 1e-3f) << text.view();
    }
}

}  // namespace
}  // namespace keelmark
