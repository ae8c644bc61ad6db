/*
 * Converts between latitude and Mercator northing through GeographicLib, and shifts longitudes by
 * whole turns.
 */
#include "model/mercator.h"

#include <cmath>

#include <GeographicLib/Ellipsoid.hpp>

namespace keelmark {

double mercatorNorthing(double latitude) { return GeographicLib::Ellipsoid::WGS84().IsometricLatitude(latitude); }

double latitudeAtNorthing(double northing)
{
    return GeographicLib::Ellipsoid::WGS84().InverseIsometricLatitude(northing);
}

double longitudeNear(double longitude, double reference)
{
    // Longitude -179 near 179: the remainder of -358 is 2, giving 181.
    return reference + std::remainder(longitude - reference, 360.0);
}

}  // namespace keelmark
