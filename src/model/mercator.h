#pragma once

namespace keelmark {

// The Mercator chart's northing of a latitude on the WGS84 ellipsoid: its
// isometric latitude, in degrees, so that one unit north is as long on the
// chart as one degree of longitude. Infinite at the poles.
double mercatorNorthing(double latitude);

// The latitude at a northing; the inverse of mercatorNorthing.
double latitudeAtNorthing(double northing);

// A longitude brought within 180 degrees of a reference, so that a line across
// the date line is drawn the short way.
double longitudeNear(double longitude, double reference);

}  // namespace keelmark
