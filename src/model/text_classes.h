#pragma once

namespace keelmark {

// White space and digits as the number syntax knows them: plain ASCII, whatever the locale.
constexpr bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace keelmark
