#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include <QFont>
#include <QPainterPath>
#include <QRect>
#include <QRectF>

#include "model/plot_view.h"
#include "model/route_plot.h"
#include "model/scale_bar.h"

namespace kmf {
class DeviceContext;
}

class QPaintDevice;
class QPainter;

namespace keelmark {

class TWaypointArray;

// The one drawing of a route's plot, for the pane, its pictures and the
// printed pages: the graticule or the scale bar, the legs, the marks with
// their names, the start apart and the selected line highlighted.
//
// What depends only on the scale (the legs' path and which names fit) is
// prepared once and kept while the view only moves, so that a drag paints
// without working anything out again.
class TRoutePlotDrawing {
public:
    // A mark closer than this to the one drawn before it adds nothing seen.
    static constexpr double kMarkSpacing = 3.0;
    // A chart shows at most this many meridians, and as many parallels.
    static constexpr int kMaxGraticuleLines = 6;

    // dropBelowPixel leaves out of the path the points that fall within a
    // pixel of the point before them: right on a screen, not in a picture
    // that may be enlarged.
    // Names are measured as they come out on device, or on the screen.
    void Prepare(const RoutePlot& plot, const TWaypointArray& route, const PlotView& view, const QFont& font,
                 bool dropBelowPixel = true, QPaintDevice* device = nullptr);
    bool PreparedFor(const PlotView& view) const { return prepared_ && scale_ == view.scale(); }
    void Forget();

    // Draws into the painter's whole view rectangle, which view describes.
    void Paint(QPainter& painter, const RoutePlot& plot, const TWaypointArray& route, const PlotView& view,
               int selected) const;

    // The bar a relative plot shows at this view.
    static ScaleBar ScaleBarOf(const PlotView& view, const DisplayUnits& units);

    bool LabelShown(std::size_t index) const { return index < labelShown_.size() && labelShown_[index]; }
    std::size_t LabelsShown() const
    {
        return static_cast<std::size_t>(std::count(labelShown_.begin(), labelShown_.end(), true));
    }
    // The points the path holds, and what the drawing keeps, for the goals.
    int PathPoints() const { return legs_.elementCount(); }
    std::size_t BytesHeld() const;

private:
    void PrepareLegs(const RoutePlot& plot, bool dropBelowPixel);
    void PrepareLabels(const RoutePlot& plot, const TWaypointArray& route, QPaintDevice* device);
    void PaintBackground(QPainter& painter, const RoutePlot& plot, const TWaypointArray& route,
                         const PlotView& view) const;
    void PaintMarks(QPainter& painter, const RoutePlot& plot, const PlotView& view, int selected) const;
    void PaintLabels(QPainter& painter, const RoutePlot& plot, const TWaypointArray& route, const PlotView& view) const;
    // Pixels from the plot's origin at the prepared scale.
    QPointF Offset(const RoutePlot& plot, std::size_t index) const;

    bool prepared_ = false;
    double scale_ = 0.0;
    QFont font_;
    QPainterPath legs_;
    std::vector<bool> labelShown_;
};

// The whole route fitted into rect, as a page or a picture shows it, in the
// painter's font.
void paintRoutePlot(QPainter& painter, const QRectF& rect, const RoutePlot& plot, const TWaypointArray& route,
                    int selected = -1);

// The same on a printed page, in device units: what a printed plan begins
// its first page with.
void printRoutePlot(kmf::DeviceContext& dc, const QRect& area, const RoutePlot& plot, const TWaypointArray& route);

// The scale a plot of one place is shown at: about a mile, or a minute of
// arc, across a hundred pixels.
double unitScaleOf(const RoutePlot& plot);

// The whole route in sight, with room on the right for the names of the
// marks nearest that edge, in the font they are drawn in on device.
void fitPlotView(PlotView& view, const RoutePlot& plot, const QFont& font, QPaintDevice* device = nullptr);

}  // namespace keelmark
