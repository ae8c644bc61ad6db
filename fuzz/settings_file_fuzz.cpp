// Whatever the settings file holds, reading it leaves a record the program can
// use: the variation terminated inside its field, and a text that reads back
// as the same options.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "persist/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const keelmark::TSettings settings = keelmark::readSettingsText(text);
    if (settings.Variation.field()[settings.Variation.maxLength] != '\0' || settings.Changed != 0)
        __builtin_trap();
    const std::string line = keelmark::settingsText(settings);
    if (keelmark::settingsText(keelmark::readSettingsText(line)) != line)
        __builtin_trap();
    return 0;
}
