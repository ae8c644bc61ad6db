#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "model/geo_position.h"
#include "model/waypoint_array.h"

namespace keelmark {

// The metres a stored distance runs: a stored mile is 0.8684 nautical miles of
// 1,852 m, worked as the list shows nautical miles, so that a distance typed
// in nautical miles lands exactly that far.
double metresOfStoredDistance(float statuteMiles);
// The stored distance of a run of `metres`, as a distance typed in nautical
// miles is stored.
float storedDistanceOfMetres(double metres);

// Where each waypoint lies when every leg is steered from the one before along
// its true heading, as a rhumb line on the WGS84 ellipsoid, for its distance.
// One entry per waypoint; entry 0 is the start. A leg that would pass a pole,
// or any position that cannot be worked out, leaves its waypoint and every
// later one without a position.
std::vector<std::optional<GeoPosition>> deadReckoning(const TWaypointArray& route, const GeoPosition& start);
// One leg of it: where the leg steered from `here` ends; empty where it cannot
// be worked out.
std::optional<GeoPosition> reckonLeg(const GeoPosition& here, const TWaypoint& leg);

// The first waypoint left without a position, which is the leg that could not
// be worked out; empty when every waypoint has one.
std::optional<std::size_t> firstUnplacedWaypoint(const std::vector<std::optional<GeoPosition>>& positions);

// The leg a helmsman steers from one place to another: the rhumb line's true
// heading in [0, 360) and its length in metres.
struct RhumbLeg {
    double trueHeading = 0.0;
    double metres = 0.0;
};
RhumbLeg rhumbLegBetween(const GeoPosition& from, const GeoPosition& to);

}  // namespace keelmark
