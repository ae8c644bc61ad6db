#pragma once

// The settings file read straight from its format: blank-separated items, the
// marker "orvane.ini", thirteen signed decimal words in file order and the
// variation of at most four characters. Shares no code with the program. Its
// own choices where the format leaves them open, as the program makes them:
// an item longer than sixteen characters is no number, a word outside 16-bit
// signed range is no number, and a variation too long for its field is empty.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reference_texts.h"

namespace reference {

struct Settings {
    // SpeedMph, SpeedKph, SpeedKnots, SpeedMps, DistStatute, DistKm,
    // DistNautical, West, East, Magnetic, TrueNorth, ShowSpeedNo, ShowSpeedYes.
    std::array<std::uint16_t, 13> words{1, 0, 0, 0, 1, 0, 0, 1, 0, 1, 0, 0, 1};
    std::string variation;
};

inline std::vector<std::string_view> items(std::string_view text)
{
    std::vector<std::string_view> found;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && whiteSpace(text[at]))
            ++at;
        const std::size_t begin = at;
        while (at < text.size() && !whiteSpace(text[at]))
            ++at;
        if (at > begin)
            found.push_back(text.substr(begin, at - begin));
    }
    return found;
}

inline std::optional<std::uint16_t> word(std::string_view item)
{
    if (item.size() > 16)
        return std::nullopt;
    bool negative = false;
    if (!item.empty() && (item[0] == '+' || item[0] == '-')) {
        negative = item[0] == '-';
        item.remove_prefix(1);
    }
    if (item.empty())
        return std::nullopt;
    long long value = 0;
    for (const char c : item) {
        if (!digit(c))
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (negative)
        value = -value;
    if (value < -32768 || value > 32767)
        return std::nullopt;
    return static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
}

// The options the text holds; the defaults when it is not a settings file.
inline Settings readSettings(std::string_view text)
{
    const std::vector<std::string_view> found = items(text);
    if (found.size() < 14 || found[0] != "orvane.ini")
        return {};
    Settings settings;
    for (std::size_t i = 0; i < settings.words.size(); ++i) {
        const auto value = word(found[i + 1]);
        if (!value)
            return {};
        settings.words[i] = *value;
    }
    // A field of five bytes, which shows its characters up to a NUL.
    if (found.size() > 14 && found[14].size() <= 4)
        settings.variation = fieldText(found[14], 5);
    return settings;
}

}  // namespace reference
