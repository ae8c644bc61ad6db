#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace keelmark {

// How each byte from 0x80 up is written out, such as its UTF-8; the bytes
// below are ASCII and written as they are.
using HighByteSpelling = std::array<std::string, 128>;

// The code page's text spelled out, byte by byte.
std::string spelledText(std::string_view codePage, const HighByteSpelling& spelling);

struct CodePageText {
    std::string text;
    bool changed = false;  // some character had no byte of its own and became '?'
};

// UTF-8 back into the code page through the same spelling: a character the
// code page lacks, or a byte that is no UTF-8, becomes '?'; control
// characters become blanks.
CodePageText codePageTextOf(std::string_view utf8, const HighByteSpelling& spelling);

}  // namespace keelmark
