// Positions by dead reckoning, checked against rhumb lines worked out apart
// from the program's geodesy.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/dead_reckoning.h"
#include "model/leg_arithmetic.h"
#include "rhumb_reference.h"

namespace keelmark::test {
namespace {

// A leg as a test states it; routeOf converts the distance to the statute miles a waypoint stores.
struct Leg {
    float heading;  // true degrees
    float nauticalMiles;
};

// The legs as typed in nautical miles are stored.
std::unique_ptr<TWaypointArray> routeOf(const std::vector<Leg>& legs)
{
    // The start takes index 0, so legs[i - 1] leads to waypoint i and a route has one more
    // position than it has legs.
    auto route = std::make_unique<TWaypointArray>();
    route->add(std::make_unique<TWaypoint>(0.0f, 0.0f, 0.0f, "Start"));
    for (const Leg& leg : legs)
        route->add(std::make_unique<TWaypoint>(leg.heading, leg.nauticalMiles / kNauticalMilesPerMile, 6.0f, "Mark"));
    return route;
}

constexpr double kMetresPerNauticalMile = 1852.0;

TEST(DeadReckoning, EachLegLandsWhereTheRhumbLineOfItsHeadingAndDistanceEnds)
{
    // The cases aim at places where the formulas degenerate or wrap: due east or west, where
    // latitude does not change, the equator, the 180th meridian and the narrow circles near a
    // pole.
    struct Case {
        const char* what;
        GeoPosition start;
        std::vector<Leg> legs;
    } cases[] = {
        {"along a meridian, north", {50.0, -5.0}, {{0.0f, 60.0f}}},
        {"along a meridian, south across the equator", {1.0, 10.0}, {{180.0f, 120.0f}}},
        {"along a parallel", {50.0, -5.0}, {{90.0f, 100.0f}}},
        {"along the equator, west", {0.0, 0.0}, {{270.0f, 600.0f}}},
        {"across the antimeridian", {-17.0, 179.5}, {{90.0f, 60.0f}, {100.0f, 30.0f}}},
        {"near a pole", {89.0, 20.0}, {{45.0f, 40.0f}}},
        {"a long ocean route",
         {50.15, -5.07},
         {{250.0f, 400.0f}, {235.0f, 900.0f}, {260.0f, 1200.0f}, {270.0f, 450.0f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto route = routeOf(c.legs);
        const auto positions = deadReckoning(*route, c.start);
        ASSERT_EQ(positions.size(), c.legs.size() + 1);
        ASSERT_TRUE(positions[0]);
        // The start must come back bit for bit, with no trip through radians visible in the
        // result.
        EXPECT_EQ(*positions[0], c.start);
        for (std::size_t i = 1; i < positions.size(); ++i) {
            SCOPED_TRACE(i);
            ASSERT_TRUE(positions[i]);
            // Measuring from the previous computed position keeps the error of one leg out of the
            // check of the next.
            const GeoPosition& from = *positions[i - 1];
            const GeoPosition& to = *positions[i];
            // From 179.5 at 17 South, 60 nm east is a little over one degree, so the result has to
            // wrap to about -179.5.
            EXPECT_LE(std::fabs(to.longitude), 180.0);
            const ReferenceLeg reference = referenceRhumb(from.latitude, from.longitude, to.latitude, to.longitude);
            // Within the float the distance is stored in, and a hundred-thousandth of a degree.
            const double metres = static_cast<double>(c.legs[i - 1].nauticalMiles) * kMetresPerNauticalMile;
            // The tolerance grows with the leg: for 60 nm, or 111,120 m, it is about 11 mm.
            EXPECT_NEAR(reference.metres, metres, metres * 1e-7);
            const double heading = static_cast<double>(c.legs[i - 1].heading);
            // The remainder folds the difference into -180 to 180, so 359.999999 against 0 counts
            // as nearly equal.
            EXPECT_NEAR(std::remainder(reference.heading - heading, 360.0), 0.0, 1e-5);
        }
    }
}

TEST(DeadReckoning, KnownPlacesOfTheSimpleLines)
{
    // 60 nm north along a meridian from 50N keeps the longitude exactly.
    const auto north = deadReckoning(*routeOf({{0.0f, 60.0f}}), {50.0, -5.0});
    EXPECT_EQ(north[1]->longitude, -5.0);
    // The difference of the two meridian arcs is the distance in metres, here 111,120.
    EXPECT_NEAR(meridianArc(radians(north[1]->latitude)) - meridianArc(radians(50.0)), 60.0 * 1852.0, 0.012);
    // Along the equator a degree of longitude is 1/360 of its 40,075,016.686 m.
    const auto west = deadReckoning(*routeOf({{270.0f, 600.0f}}), {0.0, 0.0});
    EXPECT_NEAR(west[1]->latitude, 0.0, 1e-12);
    // 1,111,200 m of that circumference is about 9.98 degrees.
    EXPECT_NEAR(west[1]->longitude, -600.0 * 1852.0 / (2.0 * std::numbers::pi * kWgs84A) * 360.0, 1e-6);
    // East across 180 comes out on the west side, not beyond it.
    const auto across = deadReckoning(*routeOf({{90.0f, 60.0f}}), {0.0, 179.9});
    // One degree east of 179.9 is near 180.9, which must be given as about -179.1.
    EXPECT_LT(across[1]->longitude, -178.0);
}

// firstUnknown counts positions, with the start as 0. In the spiralling case the first leg gains
// about 3.5 of the 60 nm to the pole; the second would gain about 141 and fails. The leg south
// after it stays unknown too, because it has no position to start from.
TEST(DeadReckoning, ALegPastAPoleLeavesItAndEveryLaterPositionUnknown)
{
    struct Case {
        const char* what;
        GeoPosition start;
        std::vector<Leg> legs;
        std::size_t firstUnknown;
    } cases[] = {
        {"over the north pole", {89.9, 0.0}, {{0.0f, 10.0f}, {90.0f, 1.0f}}, 1},
        {"spiralling into the pole", {89.0, 0.0}, {{45.0f, 5.0f}, {45.0f, 200.0f}, {180.0f, 10.0f}}, 2},
        {"over the south pole", {-60.0, 30.0}, {{180.0f, 2000.0f}}, 1},
        {"a leg whose distance is not a number", {50.0, 0.0}, {{90.0f, 10.0f}, {90.0f, NAN}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto positions = deadReckoning(*routeOf(c.legs), c.start);
        ASSERT_EQ(positions.size(), c.legs.size() + 1);
        EXPECT_EQ(firstUnplacedWaypoint(positions), c.firstUnknown);
        // Checks both sides of the boundary: known before firstUnknown, unknown from there on.
        for (std::size_t i = 0; i < positions.size(); ++i)
            EXPECT_EQ(bool(positions[i]), i < c.firstUnknown) << "waypoint " << i;
    }
}

TEST(DeadReckoning, ZeroLegsStayAndAnEmptyRouteHasNoPositions)
{
    const auto positions = deadReckoning(*routeOf({{123.0f, 0.0f}, {0.0f, 6.0f}}), {89.95, 0.0});
    ASSERT_EQ(positions.size(), 3u);
    // A leg of no length gives exactly the same position, whatever its heading.
    EXPECT_EQ(*positions[1], (GeoPosition{89.95, 0.0}));
    EXPECT_FALSE(positions[2]) << "6 nm north from 3 nm short of the pole";
    EXPECT_TRUE(deadReckoning(TWaypointArray(), {0.0, 0.0}).empty());
    // When all waypoints are placed there is no index to return and the result tests as false.
    EXPECT_FALSE(firstUnplacedWaypoint(deadReckoning(*routeOf({{10.0f, 5.0f}}), {0.0, 0.0})));
}

TEST(DeadReckoning, ARhumbLegBetweenTwoPlacesIsTheReferenceOne)
{
    const GeoPosition falmouth{50.158333, -5.07}, bermuda{32.3, -64.78};
    const RhumbLeg leg = rhumbLegBetween(falmouth, bermuda);
    const ReferenceLeg reference =
        referenceRhumb(falmouth.latitude, falmouth.longitude, bermuda.latitude, bermuda.longitude);
    EXPECT_NEAR(leg.trueHeading, reference.heading, 1e-7);
    // The two independent calculations must agree to a millimetre over an ocean crossing.
    EXPECT_NEAR(leg.metres, reference.metres, 1e-3);
    // A stored distance comes back as the metres it was made from.
    EXPECT_NEAR(metresOfStoredDistance(storedDistanceOfMetres(leg.metres)), leg.metres, leg.metres * 1e-7);
    // The leg runs due west by a billionth of a degree; as a signed angle that is -90, but a
    // heading must not be negative.
    EXPECT_GE(rhumbLegBetween(bermuda, {32.3, -64.78 - 1e-9}).trueHeading, 0.0);
}

}  // namespace
}  // namespace keelmark::test
