#pragma once

#include "model/fixed_text.h"

namespace keelmark {

// The totals of a route in display units.
struct RouteTotals {
    float distance = 0.0f;
    float averageSpeed = 0.0f;  // 0 when some leg with a distance has no speed
};

// The display state an array derives from the settings.
struct DisplayUnits {
    float speedFactor = 1.0f;
    float distanceFactor = 1.0f;
    float variation = 0.0f;  // added to a true heading for display; West positive
    FixedText<4> speedLabel{"mph"};
    FixedText<3> distanceLabel{"mi"};
    FixedText<2> headingLabel{"M"};
};

}  // namespace keelmark
