/*
 * Converts text between a single-byte code page and UTF-8 through one table of 128 spellings that
 * serves both directions. Going out, a high byte indexes the table; coming back, a lead byte tells
 * how long a sequence to cut out, and that sequence is searched for among the entries. Input is
 * never refused: what matches no entry ends as a question mark with the flag set.
 */
#include "persist/code_page_text.h"

namespace keelmark {
namespace {

// The length of the UTF-8 sequence a lead byte opens; 0 for a byte that opens none.
std::size_t sequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    // C0 and C1 could only begin overlong forms of ASCII, so they open nothing.
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::string spelledText(std::string_view codePage, const HighByteSpelling& spelling)
{
    std::string out;
    out.reserve(codePage.size());
    for (const char c : codePage) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80)
            out.push_back(c);
        else
            out += spelling[byte - 0x80];
    }
    return out;
}

CodePageText codePageTextOf(std::string_view utf8, const HighByteSpelling& spelling)
{
    CodePageText result;
    result.text.reserve(utf8.size());
    std::size_t at = 0;
    while (at < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        if (lead < 0x80) {
            result.text.push_back(lead < 0x20 || lead == 0x7F ? ' ' : static_cast<char>(lead));
            ++at;
            continue;
        }
        std::size_t length = sequenceLength(lead);
        if (length == 0 || at + length > utf8.size())
            length = 1;
        // Setting the length to 1 also ends this loop. Only the lead byte is then used up: E2 41
        // gives '?' and then 'A'.
        for (std::size_t i = 1; i < length; ++i)
            if (!isContinuation(utf8[at + i]))
                length = 1;
        const std::string_view sequence = utf8.substr(at, length);
        char byte = '?';
        for (std::size_t i = 0; i < spelling.size(); ++i)
            if (length > 1 && spelling[i] == sequence) {
                byte = static_cast<char>(0x80 + i);
                break;
            }
        // A '?' in the source text took the ASCII branch, so here it can only mean that no entry
        // matched.
        result.changed = result.changed || byte == '?';
        result.text.push_back(byte);
        at += length;
    }
    return result;
}

}  // namespace keelmark
