/*
 * Distances are taken in pixels, after the view's toPixel, so a radius covers the same patch of
 * picture at any zoom. Each search walks the plot in route order, passes over waypoints without a
 * place, and answers with the list's own indexes.
 */
#include "model/plot_hit.h"

#include <algorithm>
#include <cmath>

namespace keelmark {
namespace {

double distanceTo(PixelPoint a, PixelPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

double distanceToSegment(PixelPoint p, PixelPoint a, PixelPoint b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    // Both ends on one spot leave no direction to divide by, so the leg counts as a point.
    if (!(length2 > 0.0))
        return distanceTo(p, a);
    // For a leg from (0,0) to (10,0), a pointer at (14,3) gives t = 1.4, held to 1: the distance
    // is 5, to the leg's end.
    const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0);
    return distanceTo(p, {a.x + t * dx, a.y + t * dy});
}

}  // namespace

int waypointNear(const RoutePlot& plot, const PlotView& view, PixelPoint at, double radius)
{
    int nearest = -1;
    double best = radius;
    for (std::size_t i = 0; i < plot.size(); ++i) {
        if (!plot.placed(i))
            continue;
        const double d = distanceTo(view.toPixel(plot.point(i)), at);
        // Equality passes, so a mark exactly on the radius counts, and of two equally near the
        // later wins.
        if (d <= best) {
            best = d;
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}

std::vector<int> waypointsNear(const RoutePlot& plot, const PlotView& view, PixelPoint at, double radius)
{
    std::vector<int> near;
    for (std::size_t i = 0; i < plot.size(); ++i)
        if (plot.placed(i) && distanceTo(view.toPixel(plot.point(i)), at) <= radius)
            near.push_back(static_cast<int>(i));
    return near;
}

int legNear(const RoutePlot& plot, const PlotView& view, PixelPoint at, double radius)
{
    int nearest = -1;
    double best = radius;
    for (std::size_t i = 1; i < plot.size(); ++i) {
        if (!plot.placed(i) || !plot.placed(i - 1))
            continue;
        const double d = distanceToSegment(at, view.toPixel(plot.point(i - 1)), view.toPixel(plot.point(i)));
        if (d <= best) {
            best = d;
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}

}  // namespace keelmark
