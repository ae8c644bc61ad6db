#include "model/graticule.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "model/mercator.h"

namespace keelmark {
namespace {

// Spacings a chart uses, in minutes: tenths of a minute up to a quarter circle.
constexpr std::array<double, 18> kStepsInMinutes = {0.1, 0.2, 0.5, 1,   2,   5,   10,   15,   20,
                                                    30,  60,  120, 300, 600, 900, 1200, 2700, 5400};

std::vector<double> multiplesWithin(double from, double to, double step)
{
    std::vector<double> values;
    const double first = std::ceil(from / step);
    const double last = std::floor(to / step);
    for (double n = first; n <= last; ++n)
        values.push_back(n * step);
    return values;
}

// Whole tenths of a minute, so that a line's value prints as the round number it is.
std::string degreesAndMinutes(double degrees, double stepMinutes, char positive, char negative)
{
    const long long tenths = std::llround(std::fabs(degrees) * 600.0);
    const long long whole = tenths / 600;
    const long long minuteTenths = tenths % 600;
    // One formatted write: GCC 12 takes the temporaries of "0" + minutes for an overlap.
    char buffer[32];
    const int length =
        stepMinutes < 1.0
            ? std::snprintf(buffer, sizeof buffer, "%lld\xB0%02lld.%lld'", whole, minuteTenths / 10, minuteTenths % 10)
            : std::snprintf(buffer, sizeof buffer, "%lld\xB0%02lld'", whole, minuteTenths / 10);
    std::string text(buffer, static_cast<std::size_t>(std::clamp(length, 0, static_cast<int>(sizeof buffer) - 1)));
    if (tenths != 0 && (positive != negative))
        text += degrees > 0.0 ? positive : negative;
    return text;
}

}  // namespace

double graticuleStepMinutes(double spanDegrees, int maxLines)
{
    const double spanMinutes = std::fabs(spanDegrees) * 60.0;
    for (const double step : kStepsInMinutes)
        if (spanMinutes / step <= maxLines)
            return step;
    return kStepsInMinutes.back();
}

Graticule graticuleFor(const PlotBounds& visible, int maxLines)
{
    Graticule graticule;
    if (visible.empty)
        return graticule;
    const double south = std::max(-90.0, latitudeAtNorthing(visible.south));
    const double north = std::min(90.0, latitudeAtNorthing(visible.north));
    const double span = std::max(visible.width(), north - south);
    graticule.stepMinutes = graticuleStepMinutes(span, std::max(1, maxLines));
    const double step = graticule.stepMinutes / 60.0;
    graticule.meridians = multiplesWithin(visible.west, visible.east, step);
    graticule.parallels = multiplesWithin(south, north, step);
    // The poles lie at infinity on the chart.
    std::erase_if(graticule.parallels, [](double latitude) { return std::fabs(latitude) >= 90.0; });
    return graticule;
}

std::string latitudeText(double latitude, double stepMinutes)
{
    return degreesAndMinutes(latitude, stepMinutes, 'N', 'S');
}

std::string longitudeText(double longitude, double stepMinutes)
{
    const double named = longitudeNear(longitude, 0.0);
    // 180 east and 180 west are the one meridian.
    if (std::fabs(std::fabs(named) - 180.0) < 1e-9)
        return degreesAndMinutes(180.0, stepMinutes, ' ', ' ');
    return degreesAndMinutes(named, stepMinutes, 'E', 'W');
}

}  // namespace keelmark
