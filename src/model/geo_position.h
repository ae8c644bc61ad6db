#pragma once

namespace keelmark {

// A place on the WGS84 ellipsoid, in degrees: north and east positive.
struct GeoPosition {
    double latitude = 0.0;
    double longitude = 0.0;

    friend bool operator==(const GeoPosition&, const GeoPosition&) = default;
};

}  // namespace keelmark
