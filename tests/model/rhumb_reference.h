#pragma once

// Rhumb lines on the WGS84 ellipsoid worked out here from the textbook
// formulas (isometric latitude, and the meridian arc by Helmert's series), so
// that the program's positions are checked against a second, separate answer.
#include <cmath>
#include <numbers>

namespace keelmark::test {

inline constexpr double kWgs84A = 6378137.0;
inline constexpr double kWgs84F = 1.0 / 298.257223563;

inline double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// Distance along the meridian from the equator to latitude phi (radians).
inline double meridianArc(double phi)
{
    const double n = kWgs84F / (2.0 - kWgs84F);
    const double n2 = n * n, n3 = n2 * n, n4 = n3 * n;
    const double a0 = kWgs84A / (1.0 + n) * (1.0 + n2 / 4.0 + n4 / 64.0);
    return a0
           * (phi - (3.0 * n / 2.0 - 9.0 * n3 / 16.0) * std::sin(2.0 * phi)
              + (15.0 * n2 / 16.0 - 15.0 * n4 / 32.0) * std::sin(4.0 * phi) - (35.0 * n3 / 48.0) * std::sin(6.0 * phi)
              + (315.0 * n4 / 512.0) * std::sin(8.0 * phi));
}

inline double isometricLatitude(double phi)
{
    const double e = std::sqrt(kWgs84F * (2.0 - kWgs84F));
    return std::atanh(std::sin(phi)) - e * std::atanh(e * std::sin(phi));
}

struct ReferenceLeg {
    double heading;  // degrees in [0, 360)
    double metres;
};

// The rhumb line between two points, in degrees, the shorter way in longitude.
inline ReferenceLeg referenceRhumb(double lat1, double lon1, double lat2, double lon2)
{
    double dLon = lon2 - lon1;
    if (dLon > 180.0)
        dLon -= 360.0;
    if (dLon < -180.0)
        dLon += 360.0;
    const double phi1 = radians(lat1), phi2 = radians(lat2);
    const double dPsi = isometricLatitude(phi2) - isometricLatitude(phi1);
    const double dLambda = radians(dLon);
    double heading = std::atan2(dLambda, dPsi) * 180.0 / std::numbers::pi;
    if (heading < 0.0)
        heading += 360.0;
    const double dM = meridianArc(phi2) - meridianArc(phi1);
    double metres = 0.0;
    if (std::fabs(dM) > 1e-3) {
        metres = dM / std::cos(std::atan2(dLambda, dPsi));
    } else {
        // Along a parallel: the radius of the parallel times the angle.
        const double e2 = kWgs84F * (2.0 - kWgs84F);
        const double phi = (phi1 + phi2) / 2.0;
        metres = kWgs84A * std::cos(phi) / std::sqrt(1.0 - e2 * std::sin(phi) * std::sin(phi)) * std::fabs(dLambda);
    }
    return {heading, std::fabs(metres)};
}

}  // namespace keelmark::test
