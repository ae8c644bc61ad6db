#include "model/dead_reckoning.h"

#include <cmath>

#include <GeographicLib/Rhumb.hpp>

#include "model/leg_arithmetic.h"

namespace keelmark {
namespace {

constexpr double kMetresPerNauticalMile = 1852.0;

bool isPlace(double latitude, double longitude)
{
    // A point on a pole has no longitude to go on from.
    return std::isfinite(latitude) && std::isfinite(longitude) && std::fabs(latitude) < 90.0;
}

}  // namespace

// The nautical miles as the list shows them, a float product: a distance
// typed as 60 nm comes back as 60 exactly.
double metresOfStoredDistance(float statuteMiles)
{
    return static_cast<double>(statuteMiles * kNauticalMilesPerMile) * kMetresPerNauticalMile;
}

float storedDistanceOfMetres(double metres)
{
    return static_cast<float>(metres / kMetresPerNauticalMile) / kNauticalMilesPerMile;
}

std::optional<GeoPosition> reckonLeg(const GeoPosition& here, const TWaypoint& leg)
{
    const double metres = metresOfStoredDistance(leg.distance);
    if (!std::isfinite(metres) || !std::isfinite(leg.heading))
        return std::nullopt;
    // A leg of no length stays where it is, even on a pole.
    if (metres == 0.0)
        return here;
    double latitude = 0.0;
    double longitude = 0.0;
    GeographicLib::Rhumb::WGS84().Direct(here.latitude, here.longitude, static_cast<double>(leg.heading), metres,
                                         latitude, longitude);
    if (!isPlace(latitude, longitude))
        return std::nullopt;
    return GeoPosition{latitude, longitude};
}

std::vector<std::optional<GeoPosition>> deadReckoning(const TWaypointArray& route, const GeoPosition& start)
{
    std::vector<std::optional<GeoPosition>> positions(route.count());
    if (positions.empty())
        return positions;
    positions[0] = start;
    for (std::size_t i = 1; i < positions.size(); ++i) {
        positions[i] = reckonLeg(*positions[i - 1], route.waypointAt(static_cast<int>(i)));
        if (!positions[i])
            break;
    }
    return positions;
}

std::optional<std::size_t> firstUnplacedWaypoint(const std::vector<std::optional<GeoPosition>>& positions)
{
    for (std::size_t i = 0; i < positions.size(); ++i)
        if (!positions[i])
            return i;
    return std::nullopt;
}

RhumbLeg rhumbLegBetween(const GeoPosition& from, const GeoPosition& to)
{
    RhumbLeg leg;
    GeographicLib::Rhumb::WGS84().Inverse(from.latitude, from.longitude, to.latitude, to.longitude, leg.metres,
                                          leg.trueHeading);
    if (leg.trueHeading < 0.0)
        leg.trueHeading += 360.0;
    if (leg.trueHeading >= 360.0)
        leg.trueHeading -= 360.0;
    return leg;
}

}  // namespace keelmark
