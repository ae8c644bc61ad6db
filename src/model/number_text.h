#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace keelmark {

// A number written out, short enough to live on the stack of a hot loop.
struct NumberChars {
    char text[48];
    std::size_t length = 0;
    std::string_view view() const { return {text, length}; }
};

// What a value that is not a finite number shows as, in every number format.
inline constexpr std::string_view kNotANumberText = "?";

// Reads the number at the start of a text: leading white space, an optional
// sign, digits with an optional fraction, an optional exponent. Only plain
// decimal syntax; never looks past the text. Empty when the text does not start
// with a number or the number lies beyond the range of a float (a value too
// small for a float reads as zero). `consumed` receives the characters used.
std::optional<float> readNumber(std::string_view text, std::size_t* consumed = nullptr);

// Fixed point with one digit after the point, rounded to the nearest tenth,
// halves away from zero. A value that rounds to zero has no minus sign.
NumberChars oneDecimalText(float value);

// The value plus one half, truncated toward zero.
NumberChars wholeNumberText(double value);

// The shortest form of a value that fits `maxLength` characters and reads back
// as the value to the precision it shows: one decimal, else whole, else with
// an exponent. Entry fields hold only five characters.
NumberChars fittedNumberText(float value, std::size_t maxLength);

}  // namespace keelmark
