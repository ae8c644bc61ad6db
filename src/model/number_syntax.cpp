/*
 * Checks a text against the plain number syntax in one pass of a small state machine, counting
 * digits on the way.
 */
#include "model/number_syntax.h"

#include "model/text_classes.h"

namespace keelmark {
namespace {

enum class State { Leading, Integer, Fraction, Trailing };

}  // namespace

int countDigits(std::string_view text)
{
    State state = State::Leading;
    int digits = 0;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        switch (state) {
        case State::Leading:
            if (isBlank(c)) {
                ++i;
            } else {
                // Only a minus is used up here; other characters are looked at again as Integer.
                state = State::Integer;
                if (c == '-')
                    ++i;
            }
            break;
        case State::Integer:
            if (c == '.') {
                state = State::Fraction;
                ++i;
            } else if (isDigit(c)) {
                ++digits;
                ++i;
            } else {
                state = State::Trailing;
            }
            break;
        case State::Fraction:
            if (isDigit(c)) {
                ++digits;
                ++i;
            } else {
                state = State::Trailing;
            }
            break;
        case State::Trailing:
            // In "1.2.3" the second point ends Fraction unconsumed, arrives here and makes the
            // result 0, not 2.
            if (!isBlank(c))
                return 0;
            ++i;
            break;
        }
    }
    return digits;
}

}  // namespace keelmark
