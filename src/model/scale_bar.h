#pragma once

#include <string>

#include "model/display_units.h"

namespace keelmark {

// The bar under a relative plot: a round distance in the unit of the options
// and the pixels it takes.
struct ScaleBar {
    double pixels = 0.0;
    double distance = 0.0;  // in the display unit
    std::string text;       // "5 nm", "0.2 km"
};

// The longest round distance (1, 2 or 5 times a power of ten) whose bar is no
// longer than longestPixels, at pixelsPerMile pixels per statute mile.
ScaleBar scaleBarFor(double pixelsPerMile, double longestPixels, const DisplayUnits& units);

}  // namespace keelmark
