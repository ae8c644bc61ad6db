#pragma once

#include <cstdint>

#include "model/fixed_text.h"

namespace keelmark {

// The options, one word per radio button (1 selected, 0 not), in the order the
// Options dialog transfers them and the settings file stores them.
struct TSettings {
    std::uint16_t SpeedMph = 1;
    std::uint16_t SpeedKph = 0;
    std::uint16_t SpeedKnots = 0;
    std::uint16_t SpeedMps = 0;
    std::uint16_t DistStatute = 1;
    std::uint16_t DistKm = 0;
    std::uint16_t DistNautical = 0;
    FixedText<5> Variation;
    std::uint16_t West = 1;
    std::uint16_t East = 0;
    std::uint16_t Magnetic = 1;
    std::uint16_t TrueNorth = 0;
    std::uint16_t ShowSpeedNo = 0;
    std::uint16_t ShowSpeedYes = 1;
    // Set when the Options dialog is confirmed; the file is written at exit only then.
    std::uint16_t Changed = 0;
};

}  // namespace keelmark
