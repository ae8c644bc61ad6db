#include "model/display_settings_line.h"

#include <cmath>
#include <string_view>

#include "model/number_text.h"
#include "model/waypoint_array.h"

namespace keelmark {
namespace {

// Degrees as typed: a whole number stands without its ".0".
std::string degreesText(float degrees)
{
    std::string text(oneDecimalText(degrees).view());
    if (text.ends_with(".0"))
        text.resize(text.size() - 2);
    return text;
}

// West is added to a true heading for display.
std::string variationText(float variation)
{
    std::string text = "variation " + degreesText(std::fabs(variation)) + "\xB0";
    if (text != "variation 0\xB0")
        text += variation > 0.0f ? " W" : " E";
    return text;
}

}  // namespace

std::string displaySettingsLine(const DisplayUnits& display)
{
    const bool magnetic = display.headingLabel.view() == std::string_view("M");
    std::string line = magnetic ? "Magnetic, " + variationText(display.variation) : std::string("True");
    line += "; distances in ";
    line += display.distanceLabel.view();
    line += ", speeds in ";
    line += display.speedLabel.view();
    return line;
}

}  // namespace keelmark
