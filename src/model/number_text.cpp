#include "model/number_text.h"
#include "model/text_classes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace keelmark {
namespace {

std::size_t putText(NumberRoom out, std::string_view text)
{
    const std::size_t length = text.size() < out.size() ? text.size() : out.size();
    std::memcpy(out.data(), text.data(), length);
    return length;
}

// Writes an integer-valued double exactly; 0 when it does not fit the buffer.
std::size_t writeInteger(double integral, char* first, char* last)
{
    if (std::fabs(integral) < 9.0e18) {
        const auto whole = static_cast<std::int64_t>(integral);
        return static_cast<std::size_t>(std::to_chars(first, last, whole).ptr - first);
    }
    const auto result = std::to_chars(first, last, integral, std::chars_format::fixed, 0);
    return result.ec == std::errc() ? static_cast<std::size_t>(result.ptr - first) : 0;
}

// Scale of a scanned number's first significant digit, used only to tell an
// overflow from an underflow.
struct Scan {
    std::size_t end = 0;  // characters that belong to the number
    std::size_t mantissaBegin = 0;
    std::size_t mantissaEnd = 0;
    long magnitude = 0;  // power of ten of the leading significant digit, roughly
    bool anyDigit = false;
    bool allZero = true;
};

Scan scanNumber(std::string_view text)
{
    Scan scan;
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    scan.mantissaBegin = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    long integerDigits = 0;
    long leadingFractionZeros = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        scan.anyDigit = true;
        if (text[i] != '0' || !scan.allZero) {
            scan.allZero = false;
            ++integerDigits;
        }
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        for (; i < text.size() && isDigit(text[i]); ++i) {
            scan.anyDigit = true;
            if (text[i] != '0')
                scan.allZero = false;
            else if (scan.allZero)
                ++leadingFractionZeros;
        }
    }
    if (!scan.anyDigit)
        return scan;
    scan.mantissaEnd = i;
    long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        bool negative = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            negative = text[j++] == '-';
        if (j < text.size() && isDigit(text[j])) {
            for (; j < text.size() && isDigit(text[j]); ++j)
                if (exponent < 100000)
                    exponent = exponent * 10 + (text[j] - '0');
            if (negative)
                exponent = -exponent;
            i = j;
        }
    }
    scan.end = i;
    scan.magnitude = (integerDigits > 0 ? integerDigits - 1 : -leadingFractionZeros - 1) + exponent;
    return scan;
}

}  // namespace

std::optional<float> readNumber(std::string_view text, std::size_t* consumed, bool* outOfRange)
{
    if (consumed)
        *consumed = 0;
    if (outOfRange)
        *outOfRange = false;
    const Scan scan = scanNumber(text);
    if (!scan.anyDigit)
        return std::nullopt;

    // from_chars takes no plus sign and stops at the same place the scan did.
    std::size_t begin = scan.mantissaBegin;
    const bool negative = text[begin] == '-';
    if (text[begin] == '+')
        ++begin;
    float value = 0.0f;
    const char* first = text.data() + begin;
    const char* last = text.data() + scan.end;
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        if (scan.allZero || scan.magnitude < 0) {
            value = negative ? -0.0f : 0.0f;
        } else {
            if (outOfRange)
                *outOfRange = true;
            return std::nullopt;
        }
    } else if (result.ec != std::errc() || !std::isfinite(value)) {
        return std::nullopt;
    }
    if (consumed)
        *consumed = scan.end;
    return value;
}

std::size_t numberLength(std::string_view text)
{
    const Scan scan = scanNumber(text);
    return scan.anyDigit ? scan.end : 0;
}

std::size_t putOneDecimal(NumberRoom out, float value)
{
    if (!std::isfinite(value))
        return putText(out, kNotANumberText);
    // A float times ten is exact in a double, so the rounding sees the true value.
    const double tenths = std::round(static_cast<double>(value) * 10.0);
    std::size_t n = 0;
    if (tenths < 0)
        out[n++] = '-';
    // The digits of the tenths go where they end up, the point moved in
    // between: room for a leading zero and the point is kept.
    char* const digits = out.data() + n;
    const std::size_t count = writeInteger(std::fabs(tenths), digits, out.data() + out.size() - 2);
    if (count == 0)
        return putText(out, kNotANumberText);
    if (count == 1) {
        digits[2] = digits[0];
        digits[0] = '0';
        digits[1] = '.';
        return n + 3;
    }
    digits[count] = digits[count - 1];
    digits[count - 1] = '.';
    return n + count + 1;
}

std::size_t putWholeNumber(NumberRoom out, double value)
{
    const double whole = std::trunc(value + 0.5);
    if (!std::isfinite(whole))
        return putText(out, kNotANumberText);
    const std::size_t length = writeInteger(whole == 0.0 ? 0.0 : whole, out.data(), out.data() + out.size());
    return length > 0 ? length : putText(out, kNotANumberText);
}

NumberChars oneDecimalText(float value)
{
    NumberChars out;
    out.length = putOneDecimal(out.text, value);
    return out;
}

NumberChars wholeNumberText(double value)
{
    NumberChars out;
    out.length = putWholeNumber(out.text, value);
    return out;
}

namespace {

// The plain forms a number field shows, or nothing when neither fits.
std::optional<NumberChars> plainFieldText(float value, std::size_t maxLength)
{
    if (!std::isfinite(value))
        return std::nullopt;
    if (NumberChars text = oneDecimalText(value); text.length <= maxLength)
        return text;
    NumberChars whole;
    whole.length = writeInteger(std::round(static_cast<double>(value)), whole.text, whole.text + sizeof whole.text);
    if (whole.length > 0 && whole.length <= maxLength)
        return whole;
    return std::nullopt;
}

}  // namespace

NumberChars fittedNumberText(float value, std::size_t maxLength)
{
    if (auto text = plainFieldText(value, maxLength))
        return *text;
    // An exponent would fail the field's check and lock the whole waypoint
    // out of Edit; the nearest value the field holds keeps it editable.
    NumberChars out;
    const bool negative = std::isfinite(value) && value < 0.0f;
    if (!std::isfinite(value) || maxLength == 0 || (negative && maxLength < 2)) {
        out.text[0] = '0';
        out.length = maxLength == 0 ? 0 : 1;
        return out;
    }
    const std::size_t length = std::min(maxLength, sizeof out.text);
    std::memset(out.text, '9', length);
    if (negative)
        out.text[0] = '-';
    out.length = length;
    return out;
}

bool fitsNumberField(float value, std::size_t maxLength) { return plainFieldText(value, maxLength).has_value(); }

}  // namespace keelmark
