#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace keelmark {

// Room for any number the formats below write.
inline constexpr std::size_t kNumberCapacity = 48;
using NumberRoom = std::span<char, kNumberCapacity>;

// A number written out, short enough to live on the stack of a hot loop.
struct NumberChars {
    char text[kNumberCapacity];
    std::size_t length = 0;
    std::string_view view() const { return {text, length}; }
};

// What a value that is not a finite number shows as, in every number format.
inline constexpr std::string_view kNotANumberText = "?";

// Reads the number at the start of a text: leading white space, an optional
// sign, digits with an optional fraction, an optional exponent. Only plain
// decimal syntax; never looks past the text. Empty when the text does not start
// with a number or the number lies beyond the range of a float (a value too
// small for a float reads as zero); `outOfRange` tells the second case from the
// first. `consumed` receives the characters used.
std::optional<float> readNumber(std::string_view text, std::size_t* consumed = nullptr, bool* outOfRange = nullptr);

// How many characters of the text, leading white space included, the number
// at its start takes, whatever its size; 0 when it does not start with one.
std::size_t numberLength(std::string_view text);

// Fixed point with one digit after the point, rounded to the nearest tenth,
// halves away from zero. A value that rounds to zero has no minus sign.
NumberChars oneDecimalText(float value);

// The value plus one half, truncated toward zero.
NumberChars wholeNumberText(double value);

// The same two formats written straight into the caller's room, giving the
// length: a table of many numbers then copies none of them.
std::size_t putOneDecimal(NumberRoom out, float value);
std::size_t putWholeNumber(NumberRoom out, double value);

// The text of a number field of `maxLength` characters, in the plain syntax
// the field's own check takes: one decimal, else whole. A value neither form
// fits shows as the nearest the field can hold (all nines, or a minus and
// nines), and one that is not finite as 0: see fitsNumberField.
NumberChars fittedNumberText(float value, std::size_t maxLength);

// True when fittedNumberText shows the value to one decimal or as a whole
// number, so that reading the text back gives the value to that precision.
bool fitsNumberField(float value, std::size_t maxLength);

}  // namespace keelmark
