#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/geo_position.h"

namespace keelmark {

enum class Axis { Latitude, Longitude };

// A latitude or longitude as typed, or why it is none.
struct CoordinateRead {
    std::optional<double> degrees;  // north and east positive
    std::string_view problem;       // empty when read: "minutes must be less than 60"
};

// Reads a coordinate as sailors write it: degrees, or degrees and decimal
// minutes, with a hemisphere letter or a sign: 50°09.5'N, 50 09.5 N, 50.1583,
// -5.07, 005 04.2 W. The degree sign is the code page's. Blanks around the
// text are ignored; an empty text is no coordinate and says so.
CoordinateRead readCoordinate(std::string_view text, Axis axis);

// In degrees and minutes to the hundredth: 50°09.50'N, 005°04.20'W; in the
// code page's 8-bit text.
std::string coordinateText(double degrees, Axis axis);
std::string positionText(const GeoPosition& position);

}  // namespace keelmark
