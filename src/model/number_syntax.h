#pragma once

#include <string_view>

namespace keelmark {

// The number of digits in a text written as a plain number: optional white
// space, an optional minus sign, digits with at most one decimal point, and
// optional white space. 0 for any other text, and for one without digits.
int countDigits(std::string_view text);

}  // namespace keelmark
