/*
 * Draws route plots onto an image and onto a recording device context, then judges them by
 * counting pixels or by the recorded call. The image starts in a colour the plot does not use, so
 * any pixel still in that colour was not painted. Routes are filled through a helper that sets
 * default options before adding waypoints.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <memory>
#include <optional>
#include <vector>

#include "model/route_plot.h"
#include "model/waypoint_array.h"
#include "print/route_plot_drawing.h"
#include "support/recording_device_context.h"

namespace keelmark {
namespace {

// A colour no blend of the plot's own can make.
const QColor kPaper(0xff, 0x00, 0xff);

// A page of grey paper with the plot drawn into a part of it.
QImage pageWithPlot(const RoutePlot& plot, const TWaypointArray& route, const QRect& part)
{
    // Every pixel starts as kPaper. The image is larger than the part, so stray drawing around it
    // has somewhere to show.
    QImage page(400, 300, QImage::Format_RGB32);
    page.fill(kPaper);
    QPainter painter(&page);
    paintRoutePlot(painter, part, plot, route);
    return page;
}

// With equal true this counts the pixels of the colour, with false all the others. The loops
// include the last row and column because QRect's bottom() and right() lie inside the rectangle.
int pixelsOfColour(const QImage& image, const QRect& within, const QColor& colour, bool equal)
{
    int count = 0;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            count += (image.pixelColor(x, y) == colour) == equal;
    return count;
}

// The list's elements are const, so each is rebuilt as a new waypoint that the route takes over.
void fill(TWaypointArray& route, std::initializer_list<TWaypoint> waypoints)
{
    route.setOptions(TSettings{});
    for (const TWaypoint& w : waypoints)
        ASSERT_TRUE(route.add(std::make_unique<TWaypoint>(w.heading, w.distance, w.speed, w.name.view())));
}

// What a page does with it: the plot fills the rectangle it is given and
// nothing beyond it, in either projection.
TEST(RoutePlotDrawing, APagesPlotStaysWithinItsRectangle)
{
    TWaypointArray route;
    fill(route, {{0, 0, 0, "Start"}, {90, 10, 5, "East"}, {0, 5, 5, "North"}});
    // One position for each of the three waypoints: east along 50.6, then north to 50.7.
    const std::vector<std::optional<GeoPosition>> positions = {GeoPosition{50.6, -1.6}, GeoPosition{50.6, -1.3},
                                                               GeoPosition{50.7, -1.3}};
    const QRect part(40, 30, 300, 200);
    for (const RoutePlot& plot : {RoutePlot::relative(route), RoutePlot::mercator(positions)}) {
        SCOPED_TRACE(plot.projection() == RoutePlot::Projection::Mercator ? "chart" : "relative");
        const QImage page = pageWithPlot(plot, route, part);
        const QRect whole = page.rect();
        // Painted pixels on the whole page less those in the part leave the ones painted outside
        // it.
        const int outside = pixelsOfColour(page, whole, kPaper, false) - pixelsOfColour(page, part, kPaper, false);
        EXPECT_EQ(outside, 0) << "nothing drawn outside the rectangle";
        EXPECT_EQ(pixelsOfColour(page, part, kPaper, true), 0) << "the plot's paper fills it";
        EXPECT_GT(pixelsOfColour(page, part, Qt::white, false), 200) << "legs, marks and names drawn";
    }
}

// The printed plan's first page: the plot goes where the page gives it room.
TEST(RoutePlotDrawing, APageTakesThePlotAsAPictureInItsArea)
{
    TWaypointArray route;
    fill(route, {{0, 0, 0, "Start"}, {90, 10, 5, "East"}, {0, 5, 5, "North"}});
    auto recording = std::make_shared<kmf::Recording>();
    kmf::RecordingDeviceContext dc(recording);
    printRoutePlot(dc, QRect(0, 40, 700, 420), RoutePlot::relative(route), route);
    // The whole plot has to arrive as one picture, not as separate lines and texts.
    ASSERT_EQ(recording->calls.size(), 1u);
    const kmf::RecordedCall& picture = recording->calls[0];
    EXPECT_EQ(picture.kind, kmf::RecordedCall::Kind::Picture);
    EXPECT_EQ(QRect(picture.x, picture.y, picture.width, picture.height), QRect(0, 40, 700, 420));
    EXPECT_GT(picture.result, 200) << "legs, marks and names painted";
}

// No waypoints are added, so all 100 x 80 = 8000 pixels of the part have to be white: the paper is
// still painted, with nothing on it.
TEST(RoutePlotDrawing, AnEmptyRouteIsBlankPaper)
{
    const TWaypointArray route;
    const QRect part(10, 10, 100, 80);
    const QImage page = pageWithPlot(RoutePlot::relative(route), route, part);
    EXPECT_EQ(pixelsOfColour(page, part, Qt::white, true), part.width() * part.height());
}

}  // namespace
}  // namespace keelmark
