#pragma once

#include "model/route_plot.h"

namespace keelmark {

// A point on the picture, in pixels from its top left corner, y down.
struct PixelPoint {
    double x = 0.0;
    double y = 0.0;
};

// Where the plot lies on a picture of a given size: the plot point at the
// picture's centre and the pixels per plot unit, north up.
class PlotView {
public:
    // Room kept clear at the picture's edges when the whole route is fitted.
    static constexpr double kFitMargin = 24.0;

    PlotView() = default;
    PlotView(double width, double height) : width_(width), height_(height) {}

    double width() const { return width_; }
    double height() const { return height_; }
    double scale() const { return scale_; }
    PlotPoint centre() const { return centre_; }

    // Keeps the plot point at the centre where it is.
    void resize(double width, double height);
    // The whole of bounds in sight, centred, with labelRoom pixels more kept
    // clear on the right for the names beside the marks. A route that is one
    // place is shown at a scale that suits its units.
    void fit(const PlotBounds& bounds, double unitScale, double labelRoom = 0.0);
    // Zooms by factor, keeping the plot point under `about` where it is; the
    // scale stays within what `bounds` allows.
    void zoom(double factor, PixelPoint about, const PlotBounds& bounds);
    // Moves the plot by the pixels given, as a drag does.
    void pan(double dx, double dy);

    PixelPoint toPixel(PlotPoint point) const;
    PlotPoint toPlot(PixelPoint pixel) const;
    // The plot's part in sight.
    PlotBounds visible() const;

    // The closest and widest views a route allows: from the whole route a small
    // spot in the picture down to a view where the route stretches over millions
    // of pixels, where a picture's coordinates still hold it to the pixel.
    double minimumScale(const PlotBounds& bounds) const;
    double maximumScale(const PlotBounds& bounds) const;

private:
    double width_ = 0.0;
    double height_ = 0.0;
    double scale_ = 1.0;
    PlotPoint centre_;
};

}  // namespace keelmark
