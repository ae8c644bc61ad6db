#pragma once

#include <vector>

#include "model/plot_view.h"
#include "model/route_plot.h"

namespace keelmark {

// What lies under the pointer on a plot. Waypoint indexes are the list's lines.

// The waypoint whose mark is nearest `at`, within radius pixels; -1 for none.
int waypointNear(const RoutePlot& plot, const PlotView& view, PixelPoint at, double radius);

// Every waypoint whose mark lies within radius pixels of `at`, in route order.
std::vector<int> waypointsNear(const RoutePlot& plot, const PlotView& view, PixelPoint at, double radius);

// The leg nearest `at`, within radius pixels, named by the waypoint it
// reaches; -1 for none.
int legNear(const RoutePlot& plot, const PlotView& view, PixelPoint at, double radius);

}  // namespace keelmark
