/*
 * These tests check where a route's waypoints land in plot coordinates, x to the east and y to the
 * north, in both projections. The relative plot adds up legs from a start at (0, 0) in miles,
 * while the Mercator plot takes positions already reckoned and uses longitude and isometric
 * latitude, both in degrees. Most results go through expectPoints, where an empty optional stands
 * for a waypoint that must not be placed. Bounds are checked separately, since unplaced waypoints
 * must not stretch them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <vector>

#include "model/route_plot.h"
#include "support/model_fixtures.h"

namespace keelmark {
namespace {

using test::addStored;
using test::entry;
using test::settingsWith;

// Radians in one degree: multiply to enter the trigonometric functions, divide to come back to
// degrees.
constexpr double kDegree = std::numbers::pi / 180.0;

// The isometric latitude of the WGS84 ellipsoid, written out from its formula
// rather than taken from the library the plot uses.
double isometricLatitude(double latitude)
{
    // The first term is the spherical Mercator latitude and the second the correction for the
    // flattening, with e the eccentricity. Dividing by kDegree gives degrees, the same unit as the
    // longitudes on x. The formula has no finite value at the poles, so it cannot supply an
    // expected point there.
    const double f = 1.0 / 298.257223563;
    const double e = std::sqrt(f * (2.0 - f));
    const double phi = latitude * kDegree;
    return (std::asinh(std::tan(phi)) - e * std::atanh(e * std::sin(phi))) / kDegree;
}

// In the lists below the inner braces build this pair and the braces around them the optional that
// holds it.
struct Expected {
    double x, y;
};

void expectPoints(const RoutePlot& plot, const std::vector<std::optional<Expected>>& expected, double tolerance)
{
    // A different size would make the loop read past the end of the plot, so this stops the
    // helper. A fatal check returns only from the helper, and the calling test goes on with its
    // next line.
    ASSERT_EQ(plot.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("waypoint " + std::to_string(i));
        // This must come before the points are read: it guarantees that both sides agree on
        // whether there is a point at all.
        ASSERT_EQ(plot.placed(i), expected[i].has_value());
        if (!expected[i])
            continue;
        EXPECT_NEAR(plot.point(i).x, expected[i]->x, tolerance);
        EXPECT_NEAR(plot.point(i).y, expected[i]->y, tolerance);
    }
}

// Each leg starts where the last one ended. From (10, 5), heading 225 for 7.07 miles takes 5 off
// both x and y and gives (5, 0); the leg of no length stays there whatever its heading; and -2
// miles on heading 180 go 2 miles north to (5, 2). The tolerance of 1e-5 allows for headings and
// distances stored as floats.
TEST(RelativePlot, LegsRunFromTheStartByTheirTrueHeadingAndDistance)
{
    TWaypointArray route;
    route.setOptions(TSettings{});
    addStored(route, 123, 45, 6, "Harbour");  // the start's numbers are no leg
    addStored(route, 90, 10, 5, "East");
    addStored(route, 0, 5, 5, "North");
    addStored(route, 225, std::sqrt(2.0f) * 5, 5, "Back south-west");
    addStored(route, 30, 0, 0, "Second name");
    addStored(route, 180, -2, 5, "Backwards");
    const RoutePlot plot = RoutePlot::relative(route);
    EXPECT_EQ(plot.projection(), RoutePlot::Projection::Relative);
    expectPoints(plot, {{{0, 0}}, {{10, 0}}, {{10, 5}}, {{5, 0}}, {{5, 0}}, {{5, 2}}}, 1e-5);
    const PlotBounds bounds = plot.bounds();
    EXPECT_FALSE(bounds.empty);
    EXPECT_NEAR(bounds.west, 0, 1e-9);
    EXPECT_NEAR(bounds.east, 10, 1e-5);
    EXPECT_NEAR(bounds.south, 0, 1e-5);
    EXPECT_NEAR(bounds.north, 5, 1e-5);
}

// The list shows a magnetic heading; the plot draws the true one stored.
TEST(RelativePlot, AMagneticHeadingTypedIsDrawnTrue)
{
    TWaypointArray route;
    // With 5 degrees of westerly variation, a typed 90 is stored as 90 - 5 = 85 true. The leg
    // therefore ends at about (9.96, 0.87) and not at (10, 0).
    route.setOptions(settingsWith({"mph", "mi"}, "5"));  // 5 degrees West, headings Magnetic
    ASSERT_TRUE(route.add(route.makeWaypoint(entry("Start", "0", "0", "0"))));
    ASSERT_TRUE(route.add(route.makeWaypoint(entry("Buoy", "90", "10", "5"))));
    // Checked before plotting, so that a wrong conversion on entry is not taken for a fault in the
    // drawing.
    ASSERT_FLOAT_EQ(route.waypointAt(1).heading, 85.0f);
    const RoutePlot plot = RoutePlot::relative(route);
    expectPoints(plot, {{{0, 0}}, {{10 * std::sin(85 * kDegree), 10 * std::cos(85 * kDegree)}}}, 1e-5);
}

TEST(RelativePlot, ALegWithNumbersNoInputHoldsStaysPut)
{
    // Since each point builds on the one before, a NaN or infinity let into the sum would spoil
    // all later points. Such a leg counts as no movement, and the last leg still runs its 4 miles
    // north from (0, 0).
    TWaypointArray route;
    route.setOptions(TSettings{});
    addStored(route, 0, 0, 0, "Start");
    addStored(route, 90, std::numeric_limits<float>::quiet_NaN(), 5, "Damaged");
    addStored(route, std::numeric_limits<float>::infinity(), 3, 5, "Damaged too");
    addStored(route, 0, 4, 5, "North");
    expectPoints(RoutePlot::relative(route), {{{0, 0}}, {{0, 0}}, {{0, 0}}, {{0, 4}}}, 1e-6);
}

TEST(RelativePlot, AnEmptyRouteHasNothingToPlace)
{
    // Empty bounds are flagged as such, so they can be told from those of a route lying entirely
    // at (0, 0).
    TWaypointArray route;
    const RoutePlot plot = RoutePlot::relative(route);
    EXPECT_TRUE(plot.empty());
    EXPECT_TRUE(plot.bounds().empty);
}

TEST(MercatorPlot, EastIsLongitudeAndNorthIsTheIsometricLatitude)
{
    const std::vector<std::optional<GeoPosition>> positions = {GeoPosition{50.0, -1.5}, GeoPosition{50.5, -1.0},
                                                               GeoPosition{-33.9, 18.4}, GeoPosition{0.0, 0.0}};
    const RoutePlot plot = RoutePlot::mercator(positions);
    EXPECT_EQ(plot.projection(), RoutePlot::Projection::Mercator);
    // The comparison after this one uses the spherical rule: half a degree of latitude near 50.25
    // spans 0.5 / cos(50.25) = 0.782 units. The ellipsoid makes it about 0.780, which is why that
    // tolerance is as wide as 0.005.
    expectPoints(plot,
                 {{{-1.5, isometricLatitude(50.0)}},
                  {{-1.0, isometricLatitude(50.5)}},
                  {{18.4, isometricLatitude(-33.9)}},
                  {{0.0, 0.0}}},
                 1e-5);
    // One unit north spans as much of the chart as one degree of longitude does there.
    EXPECT_NEAR(plot.point(1).y - plot.point(0).y, 0.5 / std::cos(50.25 * kDegree), 0.005);
}

TEST(MercatorPlot, ARouteAcrossTheDateLineRunsTheShortWay)
{
    // From 179.5 to -179.5 the plain difference is -359, which is taken as +1, so x runs on to
    // 180.5 and then 182. Folding x back into -180 to 180 would draw a line across the whole
    // chart.
    const std::vector<std::optional<GeoPosition>> positions = {GeoPosition{-17.0, 179.5}, GeoPosition{-17.0, -179.5},
                                                               GeoPosition{-17.0, -178.0}};
    const RoutePlot plot = RoutePlot::mercator(positions);
    const double y = isometricLatitude(-17.0);
    expectPoints(plot, {{{179.5, y}}, {{180.5, y}}, {{182.0, y}}}, 1e-5);
}

TEST(MercatorPlot, AWaypointWithoutAPositionBreaksTheLineAndStaysOutOfTheBounds)
{
    // The pole does have a position, but its northing is infinite, so it must be treated like a
    // missing one; otherwise the northern bound would be infinite and no scale could fit the
    // route.
    const std::vector<std::optional<GeoPosition>> positions = {
        std::nullopt, GeoPosition{10.0, 20.0}, std::nullopt, GeoPosition{11.0, 21.0},
        GeoPosition{90.0, 21.0}};  // the pole lies at infinity on the chart
    const RoutePlot plot = RoutePlot::mercator(positions);
    expectPoints(
        plot, {std::nullopt, {{20, isometricLatitude(10)}}, std::nullopt, {{21, isometricLatitude(11)}}, std::nullopt},
        1e-5);
    EXPECT_NEAR(plot.bounds().west, 20, 1e-5);
    EXPECT_NEAR(plot.bounds().east, 21, 1e-5);
    EXPECT_NEAR(plot.bounds().north, isometricLatitude(11), 1e-5);
}

// Far from the origin a float still holds a place to a few metres.
TEST(MercatorPlot, PointsKeepTheirPlaceFarFromTheOrigin)
{
    // The short way from -170 to 170.654321 is 19.345679 degrees west, which gives -189.345679.
    // Neighbouring floats of that size are about 0.000015 apart, so a tolerance much below 2e-5
    // would ask for more than a float can hold.
    const std::vector<std::optional<GeoPosition>> positions = {GeoPosition{-60.0, -170.0},
                                                               GeoPosition{60.123456, 170.654321}};
    const RoutePlot plot = RoutePlot::mercator(positions);
    EXPECT_NEAR(plot.point(1).x, -189.345679, 2e-5);
    EXPECT_NEAR(plot.point(1).y, isometricLatitude(60.123456), 2e-5);
}

}  // namespace
}  // namespace keelmark
