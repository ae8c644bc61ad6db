#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "model/geo_position.h"

namespace keelmark {

class TWaypointArray;

// A place on the plot: east and north of the plot's origin, in its units.
struct PlotPoint {
    double x = 0.0;
    double y = 0.0;
};

struct PlotBounds {
    double west = 0.0, south = 0.0, east = 0.0, north = 0.0;
    bool empty = true;  // no waypoint has a place on the plot
    double width() const { return east - west; }
    double height() const { return north - south; }
};

// The route as the plot draws it: one point per waypoint.
//
// Relative: statute miles east and north of the start, worked out from each
// leg's true heading and distance. Mercator: degrees of longitude east, and
// isometric latitude north (the chart's own scale), of the first waypoint with a
// position.
//
// Points are kept as floats from a double origin: a long route's plot stays
// small, and a float still places a mark to a metre anywhere on the earth.
class RoutePlot {
public:
    enum class Projection { Relative, Mercator };

    RoutePlot() = default;

    Projection projection() const { return projection_; }
    std::size_t size() const { return xs_.size(); }
    bool empty() const { return xs_.empty(); }
    // A waypoint the plot cannot place (no position, or numbers that are not
    // finite) has no point; the line breaks there.
    bool placed(std::size_t index) const;
    PlotPoint point(std::size_t index) const;
    PlotPoint origin() const { return origin_; }
    PlotBounds bounds() const { return bounds_; }
    // What the plot keeps, for the memory goal.
    std::size_t bytesHeld() const;

    static RoutePlot relative(const TWaypointArray& route);
    static RoutePlot mercator(std::span<const std::optional<GeoPosition>> positions);
    // On the chart at the positions dead reckoning gives once the start is
    // known; relative without it. Every view of the route plots it so.
    static RoutePlot of(const TWaypointArray& route, const std::optional<GeoPosition>& start);

private:
    void reserve(std::size_t count);
    // From the origin, which the first point placed sets.
    void add(std::optional<PlotPoint> point);

    Projection projection_ = Projection::Relative;
    PlotPoint origin_;
    bool hasOrigin_ = false;
    std::vector<float> xs_;
    std::vector<float> ys_;
    PlotBounds bounds_;
};

}  // namespace keelmark
