/*
 * Rounds the longest distance that fits down to 1, 2 or 5 times a power of ten, then works back to
 * its pixels and label.
 */
#include "model/scale_bar.h"

#include <cmath>
#include <cstdio>

namespace keelmark {

ScaleBar scaleBarFor(double pixelsPerMile, double longestPixels, const DisplayUnits& units)
{
    ScaleBar bar;
    const double factor = static_cast<double>(units.distanceFactor);
    if (!(pixelsPerMile > 0.0) || !(longestPixels > 0.0) || !(factor > 0.0) || !std::isfinite(pixelsPerMile))
        return bar;
    const double longest = longestPixels * factor / pixelsPerMile;
    const double power = std::floor(std::log10(longest));
    const double decade = std::pow(10.0, power);
    const double leading = longest / decade;
    // With 100 pixels at 30 a mile and factor 1, longest and leading are 3.33, so the bar is 2
    // miles in 60 pixels.
    const double round = leading >= 5.0 ? 5.0 : leading >= 2.0 ? 2.0 : 1.0;
    bar.distance = round * decade;
    bar.pixels = bar.distance / factor * pixelsPerMile;
    char number[64];
    // A distance of 0.2 has power -1 and so shows one decimal.
    const int decimals = power < 0.0 ? static_cast<int>(-power) : 0;
    std::snprintf(number, sizeof number, "%.*f", decimals, bar.distance);
    bar.text = std::string(number) + " " + std::string(units.distanceLabel.view());
    return bar;
}

}  // namespace keelmark
