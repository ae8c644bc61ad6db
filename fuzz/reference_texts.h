#pragma once

// Small readers written straight from the file formats, for the fuzz targets
// to hold the program's readers against. They favour plainness over speed and
// share no code with the program.
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace reference {

// A fixed text field of `capacity` bytes shows its characters up to the first NUL.
inline std::string fieldText(std::string_view chars, std::size_t capacity)
{
    std::string text(chars.substr(0, capacity - 1));
    return text.substr(0, text.find('\0'));
}

inline bool whiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

inline bool digit(char c) { return c >= '0' && c <= '9'; }

// Leading white space, a sign, digits with an optional point and fraction (a
// digit somewhere), and an exponent only when digits follow its letter.
inline std::size_t decimalLength(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size() && whiteSpace(text[at]))
        ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        ++at;
    std::size_t digits = 0;
    while (at < text.size() && digit(text[at]))
        ++at, ++digits;
    if (at < text.size() && text[at] == '.') {
        ++at;
        while (at < text.size() && digit(text[at]))
            ++at, ++digits;
    }
    if (digits == 0)
        return 0;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        std::size_t exponent = at + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-'))
            ++exponent;
        if (exponent < text.size() && digit(text[exponent])) {
            while (exponent < text.size() && digit(text[exponent]))
                ++exponent;
            at = exponent;
        }
    }
    return at;
}

// The C library's reading of a decimal number.
struct CNumber {
    std::size_t length = 0;  // 0: no number here
    float value = 0.0f;
    bool overflow = false;   // beyond the largest float
    bool underflow = false;  // so small that the library rounded it away from its exact value
};

inline CNumber cNumber(std::string_view text)
{
    CNumber number;
    number.length = decimalLength(text);
    if (number.length == 0)
        return number;
    const std::string copy(text.substr(0, number.length));
    errno = 0;
    char* end = nullptr;
    number.value = std::strtof(copy.c_str(), &end);
    if (static_cast<std::size_t>(end - copy.c_str()) != number.length)
        __builtin_trap();  // the library and the syntax above disagree on where the number ends
    if (errno == ERANGE) {
        number.overflow = std::isinf(number.value);
        number.underflow = !number.overflow;
    }
    return number;
}

// A value read as the program reads it agrees with the C library's: bit for
// bit, except that a number too small for a float may read as a zero of its sign.
inline bool sameValue(float read, const CNumber& expected)
{
    if (std::memcmp(&read, &expected.value, sizeof read) == 0)
        return true;
    return expected.underflow && read == 0.0f && std::signbit(read) == std::signbit(expected.value);
}

}  // namespace reference
