// Whatever the settings file holds, reading it leaves a record the program can
// use, with the variation terminated inside its field; it holds the options a
// reader written from the format finds, word for word; and the line written
// for them reads back, by that reader, as the same options.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "persist/settings_file.h"
#include "reference_settings.h"

namespace {

void check(bool holds)
{
    if (!holds)
        __builtin_trap();
}

constexpr std::array<std::uint16_t keelmark::TSettings::*, 13> kWords = {
    &keelmark::TSettings::SpeedMph,     &keelmark::TSettings::SpeedKph,    &keelmark::TSettings::SpeedKnots,
    &keelmark::TSettings::SpeedMps,     &keelmark::TSettings::DistStatute, &keelmark::TSettings::DistKm,
    &keelmark::TSettings::DistNautical, &keelmark::TSettings::West,        &keelmark::TSettings::East,
    &keelmark::TSettings::Magnetic,     &keelmark::TSettings::TrueNorth,   &keelmark::TSettings::ShowSpeedNo,
    &keelmark::TSettings::ShowSpeedYes,
};

void compare(const keelmark::TSettings& read, const reference::Settings& expected)
{
    for (std::size_t i = 0; i < kWords.size(); ++i)
        check(read.*kWords[i] == expected.words[i]);
    check(read.Variation.view() == expected.variation);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const keelmark::TSettings settings = keelmark::readSettingsText(text);
    check(settings.Variation.field()[settings.Variation.maxLength] == '\0' && settings.Changed == 0);
    compare(settings, reference::readSettings(text));

    const std::string line = keelmark::settingsText(settings);
    compare(settings, reference::readSettings(line));
    check(keelmark::settingsText(keelmark::readSettingsText(line)) == line);
    return 0;
}
