#include "persist/settings_file.h"

#include <array>
#include <cstdint>
#include <optional>
#include <sstream>

#include "persist/file_bytes.h"

namespace keelmark {
namespace {

// The thirteen words in the order the file holds them; Variation comes last.
constexpr std::array<std::uint16_t TSettings::*, 13> kStoredWords = {
    &TSettings::SpeedMph,     &TSettings::SpeedKph, &TSettings::SpeedKnots,   &TSettings::SpeedMps,
    &TSettings::DistStatute,  &TSettings::DistKm,   &TSettings::DistNautical, &TSettings::West,
    &TSettings::East,         &TSettings::Magnetic, &TSettings::TrueNorth,    &TSettings::ShowSpeedNo,
    &TSettings::ShowSpeedYes,
};

// Far more than any settings line; a longer file is not one the program wrote.
constexpr std::size_t kMaxSettingsFileBytes = 64 * 1024;

// Longer than any item the reader has to judge; the rest of an item is only counted.
constexpr std::size_t kKeptCharacters = 16;

struct Item {
    std::string text;        // at most kKeptCharacters of it
    std::size_t length = 0;  // the whole item
    bool whole() const { return length == text.size(); }
};

bool isSeparator(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The next blank-separated item, or nothing at the end of the text.
std::optional<Item> nextItem(std::istream& in)
{
    std::istream::int_type c = in.get();
    while (c != std::istream::traits_type::eof() && isSeparator(c))
        c = in.get();
    if (c == std::istream::traits_type::eof())
        return std::nullopt;
    Item item;
    while (c != std::istream::traits_type::eof() && !isSeparator(c)) {
        if (item.text.size() < kKeptCharacters)
            item.text.push_back(static_cast<char>(c));
        ++item.length;
        c = in.get();
    }
    return item;
}

// A signed decimal word as the file writes it: an optional sign and digits,
// the whole item, within the range of a 16-bit signed number.
std::optional<std::uint16_t> wordOf(const Item& item)
{
    if (!item.whole())
        return std::nullopt;
    std::string_view text = item.text;
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+'))
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > 32768)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value > 32767)
        return std::nullopt;
    return static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
}

TSettings readSettings(std::istream& in)
{
    const std::optional<Item> marker = nextItem(in);
    if (!marker || !marker->whole() || marker->text != kSettingsFileName)
        return {};
    TSettings settings;
    for (std::uint16_t TSettings::*field : kStoredWords) {
        const std::optional<Item> item = nextItem(in);
        const std::optional<std::uint16_t> word = item ? wordOf(*item) : std::nullopt;
        // The words are read by position: once one is lost, none after it can be trusted.
        if (!word)
            return {};
        settings.*field = *word;
    }
    // A variation the dialog could not have typed is dropped rather than cut
    // into another number.
    if (const std::optional<Item> variation = nextItem(in);
        variation && variation->length <= settings.Variation.maxLength)
        settings.Variation = variation->text;
    settings.Changed = 0;
    return settings;
}

}  // namespace

TSettings readSettingsText(std::string_view text)
{
    std::istringstream in{std::string(text)};
    return readSettings(in);
}

// Read as the route files are read: a folder or a pipe in the file's place
// gives the defaults instead of holding up the start.
TSettings loadSettings(const std::string& path)
{
    const FileBytes file = readFileBytes(path, kMaxSettingsFileBytes);
    return file.read ? readSettingsText(file.bytes) : TSettings{};
}

std::string settingsText(const TSettings& settings)
{
    std::string text(kSettingsFileName);
    text += "  ";
    for (std::uint16_t TSettings::*field : kStoredWords) {
        text += std::to_string(static_cast<std::int16_t>(settings.*field));
        text += ' ';
    }
    text += settings.Variation.view();
    return text;
}

FileWriteResult storeSettings(const std::string& path, TSettings& settings)
{
    if (settings.Changed != 1)
        return {};
    const FileWriteResult result = replaceFileAtomically(path, settingsText(settings));
    settings.Changed = 0;
    return result;
}

}  // namespace keelmark
