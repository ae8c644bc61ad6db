/*
 * Maps plot units to pixels through one centre and one scale: the centre lands in the middle of
 * the picture, and y changes sign because plot y grows north while pixel y grows down. Fitting,
 * zooming and panning change only that pair, and toPixel and toPlot are each other's inverse.
 * Fitting works from the picture's size, so the size has to be set first.
 */
#include "model/plot_view.h"

#include <algorithm>
#include <cmath>

namespace keelmark {
namespace {

// The longest a route may be on the picture, in pixels.
constexpr double kLongestPicture = 1 << 24;
// The smallest the whole route may be, as a share of the picture.
constexpr double kSmallestShare = 1.0 / 64.0;

double extentOf(const PlotBounds& bounds) { return std::max(bounds.width(), bounds.height()); }

}  // namespace

void PlotView::resize(double width, double height)
{
    width_ = width;
    height_ = height;
}

void PlotView::fit(const PlotBounds& bounds, double unitScale, double labelRoom)
{
    if (bounds.empty) {
        centre_ = {};
        scale_ = unitScale;
        return;
    }
    centre_ = {(bounds.west + bounds.east) / 2.0, (bounds.north + bounds.south) / 2.0};
    labelRoom = std::clamp(labelRoom, 0.0, width_ / 2.0);
    const double roomX = std::max(1.0, width_ - 2.0 * kFitMargin - labelRoom);
    const double roomY = std::max(1.0, height_ - 2.0 * kFitMargin);
    if (!(bounds.width() > 0.0) && !(bounds.height() > 0.0)) {
        scale_ = unitScale;
        return;
    }
    // A route without extent on one axis leaves the choice to the other, as HUGE_VAL loses the
    // minimum below.
    const double scaleX = bounds.width() > 0.0 ? roomX / bounds.width() : HUGE_VAL;
    const double scaleY = bounds.height() > 0.0 ? roomY / bounds.height() : HUGE_VAL;
    scale_ = std::clamp(std::min(scaleX, scaleY), minimumScale(bounds), maximumScale(bounds));
    // Half the label room, turned into plot units, moves the centre east and so the route left: 80
    // pixels at scale 4 shift it by 10 units, or 40 pixels.
    centre_.x += labelRoom / 2.0 / scale_;
}

double PlotView::minimumScale(const PlotBounds& bounds) const
{
    const double extent = extentOf(bounds);
    if (!(extent > 0.0))
        return maximumScale(bounds) / kLongestPicture;
    return kSmallestShare * std::max(1.0, std::min(width_, height_)) / extent;
}

double PlotView::maximumScale(const PlotBounds& bounds) const
{
    const double extent = extentOf(bounds);
    // One place alone: a view a thousandth of a unit across is close enough.
    if (!(extent > 0.0))
        return 1000.0 * std::max(1.0, std::max(width_, height_));
    return kLongestPicture / extent;
}

void PlotView::zoom(double factor, PixelPoint about, const PlotBounds& bounds)
{
    // Taken before scale_ changes, since toPlot depends on it.
    const PlotPoint fixed = toPlot(about);
    // A single place is fitted at unitScale without a clamp, so the scale may lie outside the
    // limits; stretching them to include it keeps a zoom step from jumping.
    const double lowest = std::min(minimumScale(bounds), scale_);
    const double highest = std::max(maximumScale(bounds), scale_);
    scale_ = std::clamp(scale_ * factor, lowest, highest);
    // The point under the pointer stays there.
    centre_.x = fixed.x - (about.x - width_ / 2.0) / scale_;
    centre_.y = fixed.y + (about.y - height_ / 2.0) / scale_;
}

void PlotView::pan(double dx, double dy)
{
    centre_.x -= dx / scale_;
    centre_.y += dy / scale_;
}

PixelPoint PlotView::toPixel(PlotPoint point) const
{
    return {width_ / 2.0 + (point.x - centre_.x) * scale_, height_ / 2.0 - (point.y - centre_.y) * scale_};
}

PlotPoint PlotView::toPlot(PixelPoint pixel) const
{
    return {centre_.x + (pixel.x - width_ / 2.0) / scale_, centre_.y - (pixel.y - height_ / 2.0) / scale_};
}

PlotBounds PlotView::visible() const
{
    const PlotPoint topLeft = toPlot({0.0, 0.0});
    const PlotPoint bottomRight = toPlot({width_, height_});
    // The bottom corner gives the smaller plot y, so it comes before the top one.
    return {topLeft.x, bottomRight.y, bottomRight.x, topLeft.y, false};
}

}  // namespace keelmark
