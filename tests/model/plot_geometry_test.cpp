/*
 * These tests pin the arithmetic between a route's plot and the pixels it is drawn on, along with
 * the marks drawn around it and the search for what lies under a click. A small route is plotted,
 * a PlotView is fitted to the plot's bounds, and exact pixels are then expected; the hit tests
 * search through that same fitted view. Plot y grows northwards while pixel y grows downwards, so
 * signs flip between the two. The graticule, scale bar and label tests need no route and work from
 * tables of inputs and results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/graticule.h"
#include "model/label_layout.h"
#include "model/mercator.h"
#include "model/plot_hit.h"
#include "model/plot_view.h"
#include "model/scale_bar.h"
#include "support/model_fixtures.h"

namespace keelmark {
namespace {

using test::addStored;

// The tolerance absorbs the rounding of scaling and shifting in doubles. Both checks are
// non-fatal, so a wrong x still lets y be reported.
void expectPixel(PixelPoint actual, PixelPoint expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
}

// Start, 10 miles east, then 5 north: 10 by 5 miles.
RoutePlot lShapedPlot()
{
    // The route is gone once this returns, so the plot must hold its own points and keep no
    // reference to the waypoints.
    TWaypointArray route;
    route.setOptions(TSettings{});
    addStored(route, 0, 0, 0, "Start");
    addStored(route, 90, 10, 5, "East");
    addStored(route, 0, 5, 5, "North");
    return RoutePlot::relative(route);
}

TEST(PlotView, FitCentresTheRouteAndLeavesTheMarginClear)
{
    // The smaller of the two possible scales wins: 200 / 10 = 20 pixels a mile across against 400
    // / 5 = 80 down. The middle of the route, (5, 2.5), lands on the middle of the view, (124,
    // 224), so the start lies 5 * 20 = 100 pixels left of it and 2.5 * 20 = 50 below. In the wide
    // view the height gives 100 / 5 = 20 against 1000 / 10 = 100.
    const RoutePlot plot = lShapedPlot();
    PlotView view(248, 448);  // 200 by 400 pixels inside the margins
    view.fit(plot.bounds(), 1.0);
    EXPECT_DOUBLE_EQ(view.scale(), 20.0) << "the width decides";
    expectPixel(view.toPixel({0, 0}), {24, 224 + 50});
    expectPixel(view.toPixel({10, 5}), {224, 224 - 50});
    PlotView wide(1048, 148);
    wide.fit(plot.bounds(), 1.0);
    EXPECT_DOUBLE_EQ(wide.scale(), 20.0) << "the height decides";
    expectPixel(wide.toPixel({5, 5}), {524, 24});
}

TEST(PlotView, ARouteThatIsOnePlaceIsShownAtTheUnitScale)
{
    // Bounds without width or height give nothing to divide the view by, so the second argument of
    // fit becomes the scale and the single point goes to the centre.
    TWaypointArray route;
    addStored(route, 0, 0, 0, "Anchorage");
    PlotView view(300, 200);
    view.fit(RoutePlot::relative(route).bounds(), 40.0);
    EXPECT_DOUBLE_EQ(view.scale(), 40.0);
    expectPixel(view.toPixel({0, 0}), {150, 100});
}

TEST(PlotView, ZoomKeepsThePointUnderThePointerAndPanMovesByThePixelsDragged)
{
    // With 20 pixels a mile, the pointer at (60, 300) lies over x = 5 - 64 / 20 = 1.8 and y = 2.5
    // - 76 / 20 = -1.3. That place must still be under the pointer after the scale doubles.
    const RoutePlot plot = lShapedPlot();
    PlotView view(248, 448);
    view.fit(plot.bounds(), 1.0);
    const PixelPoint pointer{60, 300};
    const PlotPoint under = view.toPlot(pointer);
    view.zoom(2.0, pointer, plot.bounds());
    EXPECT_DOUBLE_EQ(view.scale(), 40.0);
    expectPixel(view.toPixel(under), pointer);
    const PixelPoint before = view.toPixel({10, 5});
    view.pan(15, -7);
    expectPixel(view.toPixel({10, 5}), {before.x + 15, before.y - 7});
    // toPixel and toPlot must undo each other, also for a place outside the route's bounds and
    // after a zoom and a pan have moved the view.
    const PlotPoint back = view.toPlot(view.toPixel({3.25, -1.5}));
    EXPECT_NEAR(back.x, 3.25, 1e-12);
    EXPECT_NEAR(back.y, -1.5, 1e-12);
}

TEST(PlotView, ZoomStopsAtTheClosestAndWidestViews)
{
    const RoutePlot plot = lShapedPlot();
    PlotView view(248, 448);
    view.fit(plot.bounds(), 1.0);
    for (int i = 0; i < 200; ++i)
        view.zoom(2.0, {100, 100}, plot.bounds());
    EXPECT_DOUBLE_EQ(view.scale(), view.maximumScale(plot.bounds()));
    EXPECT_TRUE(std::isfinite(view.toPixel({10, 5}).x));
    // Twice as many halvings as doublings, so the widest view is reached whatever scale the first
    // loop stopped at.
    for (int i = 0; i < 400; ++i)
        view.zoom(0.5, {100, 100}, plot.bounds());
    EXPECT_DOUBLE_EQ(view.scale(), view.minimumScale(plot.bounds()));
    EXPECT_GT(view.scale(), 0.0);
}

TEST(Graticule, TheSpacingIsTheFinestRoundStepThatKeepsTheLinesFew)
{
    // The step is the smallest allowed one that is at least the span divided by the line limit. A
    // span of 0.25 degrees is 15 minutes, a sixth of it is 2.5, and the next step is 5; 4 degrees
    // give 40 minutes and so 60. Spans such as 1 degree hit a step exactly, 60 / 6 = 10, and must
    // not slip to the next one through rounding.
    const struct {
        double spanDegrees;
        double stepMinutes;
    } cases[] = {
        {0.01, 0.1}, {0.05, 0.5}, {0.25, 5}, {1.0, 10}, {2.0, 20}, {4.0, 60}, {20.0, 300}, {100.0, 1200}, {400.0, 5400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spanDegrees);
        EXPECT_DOUBLE_EQ(graticuleStepMinutes(c.spanDegrees, 6), c.stepMinutes);
    }
}

TEST(Graticule, LinesFallOnTheStepWithinTheChartInSight)
{
    // The bounds are in chart units, west, south, east, north, so latitudes go in as northings,
    // while the parallels come back in degrees. The 0.8 degrees of longitude are 48 minutes, a
    // sixth is 8, and the step is 10. Lines then stand at multiples of 10 minutes: from -102 to
    // -54 minutes these are -100, -90, -80, -70 and -60.
    const PlotBounds visible{-1.7, mercatorNorthing(50.05), -0.9, mercatorNorthing(50.55), false};
    const Graticule graticule = graticuleFor(visible, 6);
    EXPECT_DOUBLE_EQ(graticule.stepMinutes, 10);
    const std::vector<double> meridians = {-1.0 - 4.0 / 6.0, -1.5, -1.0 - 1.0 / 3.0, -1.0 - 1.0 / 6.0, -1.0};
    ASSERT_EQ(graticule.meridians.size(), meridians.size());
    for (std::size_t i = 0; i < meridians.size(); ++i)
        EXPECT_NEAR(graticule.meridians[i], meridians[i], 1e-12);
    const std::vector<double> parallels = {50 + 1.0 / 6.0, 50 + 2.0 / 6.0, 50.5};
    ASSERT_EQ(graticule.parallels.size(), parallels.size());
    for (std::size_t i = 0; i < parallels.size(); ++i)
        EXPECT_NEAR(graticule.parallels[i], parallels[i], 1e-12);
}

TEST(Graticule, LabelsNameDegreesAndMinutesWithTheHemisphere)
{
    // The step decides the decimals: whole minutes for 10, one decimal for 0.5. A chart that runs
    // on past the date line gives longitudes above 180, so 181.5 is named as 181.5 - 360 = -178.5.
    // Neither 0 nor 180 degrees of longitude belongs to a hemisphere, so they carry no letter.
    const struct {
        double degrees;
        double step;
        bool latitude;
        // The literals are split after the degree sign because a hex escape swallows every hex
        // digit that follows it, and the minutes would become part of the escape.
        const char* text;
    } cases[] = {
        {50.5, 10, true,
         "50\xB0"
         "30'N"},
        {-33.25, 15, true,
         "33\xB0"
         "15'S"},
        {0.0, 60, true,
         "0\xB0"
         "00'"},
        {-1.0 - 1.0 / 6.0, 10, false,
         "1\xB0"
         "10'W"},
        {18.0, 60, false,
         "18\xB0"
         "00'E"},
        {180.0, 60, false,
         "180\xB0"
         "00'"},
        {181.5, 30, false,
         "178\xB0"
         "30'W"},
        {50.0 + 0.5 / 60.0, 0.5, true,
         "50\xB0"
         "00.5'N"},
        {-0.2 / 60.0, 0.1, false,
         "0\xB0"
         "00.2'W"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.latitude ? latitudeText(c.degrees, c.step) : longitudeText(c.degrees, c.step), c.text);
    }
}

TEST(ScaleBar, TheLongestRoundDistanceInTheUnitOfTheOptions)
{
    DisplayUnits miles;
    DisplayUnits nautical;
    nautical.distanceFactor = 0.8684f;
    nautical.distanceLabel = "nm";
    // At 3 pixels a mile, 120 pixels hold 40 miles, and the longest of the 1, 2, 5 steps that fits
    // is 20. In nautical miles at 10 pixels a mile, 12 miles are 10.42 nm, so the bar says 10 nm
    // and is 10 / 0.8684 * 10 = 115.2 pixels long.
    const struct {
        const DisplayUnits* units;
        double pixelsPerMile;
        double distance;
        const char* text;
    } cases[] = {
        {&miles, 10.0, 10.0, "10 mi"},    {&miles, 7.0, 10.0, "10 mi"},   {&miles, 3.0, 20.0, "20 mi"},
        {&miles, 0.9, 100.0, "100 mi"},   {&miles, 400.0, 0.2, "0.2 mi"}, {&miles, 20000.0, 0.005, "0.005 mi"},
        {&nautical, 10.0, 10.0, "10 nm"}, {&nautical, 20.0, 5.0, "5 nm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const ScaleBar bar = scaleBarFor(c.pixelsPerMile, 120.0, *c.units);
        EXPECT_NEAR(bar.distance, c.distance, 1e-12);
        EXPECT_EQ(bar.text, c.text);
        EXPECT_LE(bar.pixels, 120.0 + 1e-9);
        // The widest gap between neighbouring steps is from 2 to 5, a factor of 2.5, so the bar
        // can never be shorter than 120 / 2.5 = 48 pixels.
        EXPECT_GT(bar.pixels, 120.0 / 2.5 - 1e-9) << "no rounder distance would be longer and still fit";
        EXPECT_NEAR(bar.pixels, c.distance / static_cast<double>(c.units->distanceFactor) * c.pixelsPerMile, 1e-9);
    }
}

TEST(LabelLayout, ALabelThatWouldTouchOnePlacedBeforeIsLeftOut)
{
    LabelLayout layout(2.0, 16.0);
    EXPECT_TRUE(layout.place({10, 10, 50, 12}));
    // Boxes are left, top, width, height, so the label placed above ends at x = 60 and y = 22.
    // With a gap of 2, a box at 61 is refused and one at exactly 62 fits.
    const struct {
        LabelBox box;
        bool fits;
    } cases[] = {
        {{30, 15, 50, 12}, false},          // overlaps
        {{61, 10, 20, 12}, false},          // within the gap to its right
        {{62, 10, 20, 12}, true},           // just clear of it
        {{10, 23, 50, 12}, false},          // within the gap below
        {{0, 24, 100, 12}, true},           // clear below
        {{-500, -500, 1000, 1000}, false},  // over it
        {{200, 10, 50, 12}, true},          // far away
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.box.left) + "," + std::to_string(c.box.top));
        EXPECT_EQ(layout.fits(c.box), c.fits);
    }
    EXPECT_TRUE(layout.covers({30, 15}));
    EXPECT_TRUE(layout.covers({61, 15}));
    EXPECT_FALSE(layout.covers({63, 15}));
    // The same box passed fits in the loop and can still be placed here: asking does not reserve
    // room, only place does. A refused label is not counted either.
    EXPECT_TRUE(layout.place({200, 10, 50, 12}));
    EXPECT_FALSE(layout.place({220, 12, 5, 5})) << "the second label placed keeps its room too";
    EXPECT_EQ(layout.placedCount(), 2u);
}

TEST(PlotHit, AClickFindsTheNearestMarkAndElseTheLegUnderIt)
{
    const RoutePlot plot = lShapedPlot();
    PlotView view(248, 448);
    view.fit(plot.bounds(), 1.0);  // start at (24, 274), East at (224, 274), North at (224, 174)
    // The last argument is the reach in pixels: (26, 273) is about 2.2 from the start's mark. A
    // click in the middle of a leg is near no mark and gives -1.
    EXPECT_EQ(waypointNear(plot, view, {26, 273}, 5), 0);
    EXPECT_EQ(waypointNear(plot, view, {221, 176}, 5), 2);
    EXPECT_EQ(waypointNear(plot, view, {120, 274}, 5), -1);
    // A leg has the index of the waypoint it ends at, so leg 1 runs from waypoint 0 to waypoint 1.
    EXPECT_EQ(legNear(plot, view, {120, 276}, 5), 1) << "the leg to East";
    EXPECT_EQ(legNear(plot, view, {227, 220}, 5), 2) << "the leg to North";
    EXPECT_EQ(legNear(plot, view, {120, 220}, 5), -1);
    const std::vector<int> near = waypointsNear(plot, view, {224, 274}, 5);
    EXPECT_EQ(near, std::vector<int>{1});
}

}  // namespace
}  // namespace keelmark
