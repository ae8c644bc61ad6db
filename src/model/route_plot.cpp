/*
 * Turns a route into one plotted point per waypoint, either by summing its legs over a flat plane
 * or by projecting known positions. Both builders feed add(), which keeps points as float offsets
 * from the first one placed and widens the bounds as it goes. A waypoint with no usable place
 * still takes an entry, so plot indexes match waypoint indexes.
 */
#include "model/route_plot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "model/dead_reckoning.h"
#include "model/mercator.h"
#include "model/waypoint_array.h"

namespace keelmark {
namespace {

constexpr float kNoPlace = std::numeric_limits<float>::quiet_NaN();

bool finite(PlotPoint p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

// Testing x alone is enough, as add() writes NaN to both lists or to neither.
bool RoutePlot::placed(std::size_t index) const { return index < xs_.size() && !std::isnan(xs_[index]); }

// The index must be below size(), as nothing checks it here; an entry that is not placed comes
// back as NaN.
PlotPoint RoutePlot::point(std::size_t index) const
{
    return {origin_.x + static_cast<double>(xs_[index]), origin_.y + static_cast<double>(ys_[index])};
}

std::size_t RoutePlot::bytesHeld() const { return sizeof(*this) + (xs_.capacity() + ys_.capacity()) * sizeof(float); }

void RoutePlot::reserve(std::size_t count)
{
    xs_.reserve(count);
    ys_.reserve(count);
}

void RoutePlot::add(std::optional<PlotPoint> point)
{
    if (point && !finite(*point))
        point.reset();
    // The first finite point becomes the origin and is itself stored as 0, 0.
    if (point && !hasOrigin_) {
        origin_ = *point;
        hasOrigin_ = true;
    }
    if (!point) {
        xs_.push_back(kNoPlace);
        ys_.push_back(kNoPlace);
        return;
    }
    const float x = static_cast<float>(point->x - origin_.x);
    const float y = static_cast<float>(point->y - origin_.y);
    // Past a float's range the point cannot be kept, so it is not placed.
    if (!std::isfinite(x) || !std::isfinite(y)) {
        xs_.push_back(kNoPlace);
        ys_.push_back(kNoPlace);
        return;
    }
    xs_.push_back(x);
    ys_.push_back(y);
    // The bounds take the point as it reads back after rounding to float, so they enclose exactly
    // what point() returns.
    const PlotPoint kept = this->point(xs_.size() - 1);
    if (bounds_.empty) {
        bounds_ = {kept.x, kept.y, kept.x, kept.y, false};
        return;
    }
    bounds_.west = std::min(bounds_.west, kept.x);
    bounds_.east = std::max(bounds_.east, kept.x);
    bounds_.south = std::min(bounds_.south, kept.y);
    bounds_.north = std::max(bounds_.north, kept.y);
}

// Stored headings are true, and the start's own numbers are not a leg.
RoutePlot RoutePlot::relative(const TWaypointArray& route)
{
    RoutePlot plot;
    plot.projection_ = Projection::Relative;
    plot.reserve(route.count());
    PlotPoint at;
    for (std::size_t i = 0; i < route.count(); ++i) {
        if (i > 0) {
            const TWaypoint& leg = route.waypointAt(static_cast<int>(i));
            const double heading = static_cast<double>(leg.heading) * std::numbers::pi / 180.0;
            const double distance = static_cast<double>(leg.distance);
            // A leg with numbers no input should hold goes nowhere, rather than
            // taking every later waypoint off the plot.
            if (std::isfinite(heading) && std::isfinite(distance)) {
                // Headings turn clockwise from north, so the sine gives east and the cosine north:
                // 10 miles at 90 degrees add 10 to x and about 0 to y.
                at.x += distance * std::sin(heading);
                at.y += distance * std::cos(heading);
            }
        }
        plot.add(at);
    }
    return plot;
}

RoutePlot RoutePlot::mercator(std::span<const std::optional<GeoPosition>> positions)
{
    RoutePlot plot;
    plot.projection_ = Projection::Mercator;
    plot.reserve(positions.size());
    std::optional<double> lastLongitude;
    for (const std::optional<GeoPosition>& position : positions) {
        // The poles lie at infinity on the chart.
        if (!position || !(std::fabs(position->latitude) < 90.0) || !std::isfinite(position->longitude)) {
            plot.add(std::nullopt);
            continue;
        }
        // The reference is the last longitude as plotted, not as given, so a shift carries on to
        // later waypoints; a skipped position leaves it unchanged.
        const double east = lastLongitude ? longitudeNear(position->longitude, *lastLongitude) : position->longitude;
        lastLongitude = east;
        plot.add(PlotPoint{east, mercatorNorthing(position->latitude)});
    }
    return plot;
}

RoutePlot RoutePlot::of(const TWaypointArray& route, const std::optional<GeoPosition>& start)
{
    return start ? mercator(deadReckoning(route, *start)) : relative(route);
}

}  // namespace keelmark
