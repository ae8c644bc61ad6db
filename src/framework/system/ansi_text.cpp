/*
 * Converts between 8-bit Windows-1252 text and Unicode, and filters typed input down to what the
 * code page can hold. One table, kHighControls, serves both directions: unicodeFor indexes it and
 * byteFor searches it, so a byte survives the trip to Unicode and back. The validator asks the
 * same byteFor, so text it accepts converts without a '?'. Locale text takes a separate path
 * through the C library.
 */
#include "framework/system/ansi_text.h"

#include "framework/system/beep.h"

#include <QByteArray>
#include <QFile>

#include <array>
#include <cwchar>
#include <optional>

namespace kmf {
namespace {

// 0x80..0x9F; the undefined bytes keep their own value.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t unicodeFor(unsigned char byte)
{
    // Outside this range byte and code point are equal: 0xE9 stays U+00E9, while 0x80 becomes
    // U+20AC.
    if (byte >= 0x80 && byte <= 0x9F)
        return kHighControls[byte - 0x80];
    return byte;
}

std::optional<unsigned char> byteFor(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<unsigned char>(c);
    // Code points U+0080 to U+009F also come here, so U+0081 finds its own entry but U+0080 has
    // none and gives nullopt.
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == c)
            return static_cast<unsigned char>(0x80 + i);
    }
    return std::nullopt;
}

}  // namespace

QString fromAnsi(std::string_view bytes)
{
    // The uninitialized buffer is fine because the loop writes every position.
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        text[static_cast<qsizetype>(i)] = QChar(unicodeFor(static_cast<unsigned char>(bytes[i])));
    return text;
}

std::string toAnsi(const QString& text)
{
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    // Going through UCS-4 makes a surrogate pair one character, so it costs one '?' and not two.
    for (char32_t c : text.toUcs4())
        bytes.push_back(static_cast<char>(byteFor(c).value_or('?')));
    return bytes;
}

std::string fileNameToAnsi(std::string_view systemName)
{
    return toAnsi(QFile::decodeName(QByteArray(systemName.data(), static_cast<qsizetype>(systemName.size()))));
}

QString fromLocaleText(std::string_view bytes)
{
    // Through the C library, which knows the locale's encoding as setlocale left it.
    QString text;
    std::mbstate_t state{};
    std::size_t at = 0;
    while (at < bytes.size()) {
        wchar_t c = 0;
        const std::size_t used = std::mbrtowc(&c, bytes.data() + at, bytes.size() - at, &state);
        // mbrtowc returns -1 for an invalid sequence and -2 for an incomplete one. Both must be
        // caught before used is added to the position.
        if (used == static_cast<std::size_t>(-1) || used == static_cast<std::size_t>(-2)) {
            // Not a character here, or cut short at the end: one byte is lost, the rest is read.
            text += QChar(QChar::ReplacementCharacter);
            // The conversion state is unspecified after an error, so decoding restarts from a
            // fresh one.
            state = std::mbstate_t{};
            ++at;
            continue;
        }
        const char32_t unit = static_cast<char32_t>(c);
        text += QString::fromUcs4(&unit, 1);
        // mbrtowc returns 0 for a null character; stepping one byte keeps the loop from standing
        // still on it.
        at += used == 0 ? 1 : used;
    }
    return text;
}

bool isAnsiRepresentable(char32_t c) { return byteFor(c).has_value(); }

bool isAnsiRepresentable(QChar c) { return isAnsiRepresentable(char32_t{c.unicode()}); }

AnsiFieldValidator::AnsiFieldValidator(int maxChars, QObject* parent) : QValidator(parent), maxChars_(maxChars) {}

// Rewrites input and pos in place and answers Acceptable, or answers Invalid with both untouched,
// as they are assigned only after the length check.
QValidator::State AnsiFieldValidator::validate(QString& input, int& pos) const
{
    QString kept;
    kept.reserve(input.size());
    QString dropped;
    int keptBeforeCursor = 0;
    for (qsizetype i = 0; i < input.size(); ++i) {
        // A surrogate half is never representable, so a character outside the
        // basic plane is dropped as well, both of its halves.
        if (!isAnsiRepresentable(input[i])) {
            const bool pair = input[i].isHighSurrogate() && i + 1 < input.size() && input[i + 1].isLowSurrogate();
            const QString character = input.mid(i, pair ? 2 : 1);
            // The test keeps a character that was pasted several times from being reported more
            // than once.
            if (!dropped.contains(character))
                dropped += character;
            if (pair)
                ++i;
            continue;
        }
        kept.push_back(input[i]);
        // Counts the kept characters left of the cursor: in "aЖb" with the cursor at 2, Ж is
        // dropped and the cursor moves to 1.
        if (i < pos)
            ++keptBeforeCursor;
    }
    // The length is checked after dropping: with a limit of 3, "abcЖ" passes as "abc", but "abcd"
    // is refused.
    if (kept.size() > maxChars_)
        return Invalid;
    if (kept.size() != input.size()) {
        input = kept;
        pos = keptBeforeCursor;
        Beep();
        // Telling is no change of the validator's state.
        emit const_cast<AnsiFieldValidator*>(this)->Refused(dropped);
    }
    return Acceptable;
}

}  // namespace kmf
