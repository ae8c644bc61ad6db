/*
 * Draws a route as legs, marks and names over a graticule or a scale bar. Prepare does the work
 * that depends on scale and font once: it builds the path of the legs, in pixels from the plot's
 * origin, and chooses the names that fit. Paint then reuses both for a view that has moved or
 * changed scale, and works out background, marks and positions afresh. It needs the plot and route
 * that Prepare was given. paintRoutePlot runs the whole sequence for a single drawing, and
 * printRoutePlot does so on a device context.
 */
#include "print/route_plot_drawing.h"

#include <array>
#include <cmath>

#include <QFontMetricsF>
#include <QPainter>

#include "framework/printing/device_context.h"
#include "framework/system/ansi_text.h"
#include "model/graticule.h"
#include "model/label_layout.h"
#include "model/mercator.h"
#include "model/scale_bar.h"
#include "model/waypoint_array.h"

namespace keelmark {
namespace {

constexpr double kLabelGap = 2.0;
// Where a name stands from its mark: to the right, a little above.
constexpr double kLabelDx = 5.0;
// Negative is up, as pixel rows count downwards.
constexpr double kLabelDy = -3.0;
constexpr double kLongestScaleBar = 120.0;
constexpr double kMarkSize = 4.0;
// The pixels per inch the drawing's sizes are meant for.
constexpr double kScreenDpi = 96.0;

const QColor kLegColour(0x1f, 0x4e, 0x9a);
const QColor kSelectedColour(0xe0, 0x6c, 0x00);
const QColor kStartColour(0x1a, 0x8a, 0x2e);
const QColor kGraticuleColour(0xc8, 0xd2, 0xdc);
const QColor kTextColour(0x20, 0x20, 0x20);

QString nameOf(const TWaypointArray& route, std::size_t index)
{
    return kmf::fromAnsi(route.waypointAt(static_cast<int>(index)).name.view());
}

QPointF pixelOf(const PlotView& view, PlotPoint point)
{
    const PixelPoint p = view.toPixel(point);
    return {p.x, p.y};
}

// Compares each axis by itself, so the area is a square: at distance 1, points 0.9 apart both ways
// are near.
bool nearEachOther(QPointF a, QPointF b, double distance)
{
    return std::fabs(a.x() - b.x()) < distance && std::fabs(a.y() - b.y()) < distance;
}

}  // namespace

double unitScaleOf(const RoutePlot& plot)
{
    return plot.projection() == RoutePlot::Projection::Mercator ? 100.0 * 60.0 : 100.0;
}

ScaleBar TRoutePlotDrawing::ScaleBarOf(const PlotView& view, const DisplayUnits& units)
{
    // A view 300 pixels wide allows a bar of 100; from 360 on the limit stays at 120.
    return scaleBarFor(view.scale(), std::min(kLongestScaleBar, view.width() / 3.0), units);
}

void fitPlotView(PlotView& view, const RoutePlot& plot, const QFont& font, QPaintDevice* device)
{
    // Room for a name of sixteen characters or so: most are shorter.
    const QFontMetricsF metrics = device ? QFontMetricsF(font, device) : QFontMetricsF(font);
    // With characters 6 pixels wide on average the names want 5 + 96 = 101 pixels. A view 600 wide
    // grants that, one 300 wide only its quarter, 75, so that the route keeps most of a narrow
    // view.
    const double labelRoom = std::min(view.width() / 4.0, kLabelDx + 16.0 * metrics.averageCharWidth());
    view.fit(plot.bounds(), unitScaleOf(plot), labelRoom);
}

void TRoutePlotDrawing::Forget()
{
    prepared_ = false;
    legs_.clear();
    labelShown_.clear();
}

// Measured from the plot's origin, so that moving the view needs only a translation in Paint and
// no new path. The sign of y turns because northing grows upwards and pixels downwards: at scale
// 5, a point 2 right of and 3 above the origin gives (10, -15).
QPointF TRoutePlotDrawing::Offset(const RoutePlot& plot, std::size_t index) const
{
    const PlotPoint p = plot.point(index);
    const PlotPoint origin = plot.origin();
    return {(p.x - origin.x) * scale_, -(p.y - origin.y) * scale_};
}

void TRoutePlotDrawing::Prepare(const RoutePlot& plot, const TWaypointArray& route, const PlotView& view,
                                const QFont& font, bool dropBelowPixel, QPaintDevice* device)
{
    Forget();
    // Scale and font come before the two steps below: Offset multiplies by scale_, and the names
    // are measured in font_.
    scale_ = view.scale();
    font_ = font;
    PrepareLegs(plot, dropBelowPixel);
    PrepareLabels(plot, route, device);
    prepared_ = true;
}

void TRoutePlotDrawing::PrepareLegs(const RoutePlot& plot, bool dropBelowPixel)
{
    // Enough for the whole path, since a point adds one element at most.
    legs_.reserve(static_cast<int>(plot.size()));
    bool inRun = false;
    QPointF last;
    QPointF dropped;
    bool hasDropped = false;
    for (std::size_t i = 0; i < plot.size(); ++i) {
        // A point without a place breaks the line. The run before it ends at its true last point,
        // even one dropped as too close, and the next placed point starts a new run.
        if (!plot.placed(i)) {
            if (hasDropped)
                legs_.lineTo(dropped);
            inRun = hasDropped = false;
            continue;
        }
        const QPointF at = Offset(plot, i);
        if (!inRun) {
            legs_.moveTo(at);
            last = at;
            inRun = true;
            continue;
        }
        // Compared with the last point drawn, not the one before, so that small steps add up: of x
        // = 0, 0.4, 0.8 and 1.2, the middle two are dropped and 1.2 is drawn. Only the latest
        // dropped point is kept, in case the run ends there.
        if (dropBelowPixel && nearEachOther(at, last, 1.0)) {
            dropped = at;
            hasDropped = true;
            continue;
        }
        legs_.lineTo(at);
        last = at;
        hasDropped = false;
    }
    // The route ends where it ends, however close to the point before.
    if (hasDropped)
        legs_.lineTo(dropped);
}

// First come, first named: the start keeps its name, and a name that would
// touch one already placed waits for the pointer.
void TRoutePlotDrawing::PrepareLabels(const RoutePlot& plot, const TWaypointArray& route, QPaintDevice* device)
{
    labelShown_.assign(plot.size(), false);
    const QFontMetricsF metrics = device ? QFontMetricsF(font_, device) : QFontMetricsF(font_);
    // Names are 8-bit text: each byte's advance, measured once, adds up to a
    // name's width without shaping tens of thousands of names.
    std::array<double, 256> advances{};
    for (std::size_t c = 0; c < advances.size(); ++c) {
        const char byte = static_cast<char>(c);
        advances[c] = metrics.horizontalAdvance(kmf::fromAnsi(std::string_view(&byte, 1)));
    }
    LabelLayout layout(kLabelGap, 4.0 * metrics.height());
    // Plot and route are indexed together, so the shorter one sets the limit.
    const std::size_t count = std::min(plot.size(), route.count());
    for (std::size_t i = 0; i < count; ++i) {
        if (!plot.placed(i))
            continue;
        const std::string_view name = route.waypointAt(static_cast<int>(i)).name.view();
        if (name.empty())
            continue;
        const QPointF at = Offset(plot, i);
        // The top left corner of the name's box, while text is drawn from its baseline. For a mark
        // at (100, 50) and an ascent of 12, the baseline starts at (105, 47) and the corner is
        // (105, 35). PaintLabels must use the same two distances, or the boxes checked here would
        // not be those drawn.
        const PixelPoint corner{at.x() + kLabelDx, at.y() + kLabelDy - metrics.ascent()};
        // Most names of a crowded plot fail here, before their width is measured.
        if (layout.covers(corner))
            continue;
        double width = 0.0;
        // Through unsigned char, because where char is signed a byte above 127 would give a
        // negative index.
        for (const char c : name)
            width += advances[static_cast<unsigned char>(c)];
        const LabelBox box{corner.x, corner.y, width, metrics.height()};
        if (layout.place(box))
            labelShown_[i] = true;
    }
}

std::size_t TRoutePlotDrawing::BytesHeld() const
{
    // A path element is its two coordinates and its kind.
    constexpr std::size_t kElementBytes = 2 * sizeof(qreal) + sizeof(int);
    // Counted by capacity, not size, because Forget empties both containers without giving their
    // memory back. The flags count as eight to a byte.
    return sizeof(*this) + static_cast<std::size_t>(legs_.capacity()) * kElementBytes + labelShown_.capacity() / 8;
}

void TRoutePlotDrawing::Paint(QPainter& painter, const RoutePlot& plot, const TWaypointArray& route,
                              const PlotView& view, int selected) const
{
    painter.save();
    painter.setFont(font_);
    painter.fillRect(QRectF(0, 0, view.width(), view.height()), Qt::white);
    // No route, no scale: an empty plot is blank paper.
    if (!plot.bounds().empty) {
        PaintBackground(painter, plot, route, view);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, false);
        const QPointF origin = pixelOf(view, plot.origin());
        // Translate first, then scale: the origin is already in the view's pixels and must not be
        // stretched, while the path's offsets must. Prepared at scale 2 and shown at 3, an offset
        // of 10 is drawn 15 from the origin.
        painter.translate(origin);
        // The path was made at the prepared scale; a view at another is
        // drawn stretched until it is prepared anew.
        const double stretch = view.scale() / scale_;
        if (stretch != 1.0)
            painter.scale(stretch, stretch);
        QPen legPen(kLegColour, 1.0);
        // A cosmetic pen keeps its width under the stretch, so the legs do not thicken as the view
        // zooms in.
        legPen.setCosmetic(true);
        painter.setPen(legPen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(legs_);
        // Back to the view's own pixels: what follows is placed by pixelOf, which has the view's
        // scale in it already.
        painter.restore();
        // The selected leg is the one that leads to the selected point, so point 0 has none, and
        // both ends need a place. Testing the sign first keeps a negative selection out of the
        // unsigned comparison.
        if (selected > 0 && static_cast<std::size_t>(selected) < plot.size() && plot.placed(selected)
            && plot.placed(selected - 1)) {
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setPen(QPen(kSelectedColour, 3.0, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(pixelOf(view, plot.point(selected - 1)), pixelOf(view, plot.point(selected)));
        }
        PaintMarks(painter, plot, view, selected);
        PaintLabels(painter, plot, route, view);
    }
    painter.restore();
}

void TRoutePlotDrawing::PaintMarks(QPainter& painter, const RoutePlot& plot, const PlotView& view, int selected) const
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Wider than the view by a mark's size on each side, so that a mark centred just outside still
    // shows the part that reaches in.
    const QRectF area(-kMarkSize, -kMarkSize, view.width() + 2 * kMarkSize, view.height() + 2 * kMarkSize);
    std::vector<QRectF> marks;
    // Infinitely far away, so the first mark is never taken as too close to another.
    QPointF last(HUGE_VAL, HUGE_VAL);
    // Starts at 1 because the start gets the triangle below instead.
    for (std::size_t i = 1; i < plot.size(); ++i) {
        if (!plot.placed(i))
            continue;
        const QPointF at = pixelOf(view, plot.point(i));
        // Only a mark that is drawn moves last, so the spacing is kept between marks on the paper,
        // whatever lies between them.
        if (!area.contains(at) || nearEachOther(at, last, kMarkSpacing))
            continue;
        last = at;
        marks.emplace_back(at.x() - kMarkSize / 2, at.y() - kMarkSize / 2, kMarkSize, kMarkSize);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(kLegColour);
    painter.drawRects(marks.data(), static_cast<int>(marks.size()));
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (plot.placed(0)) {
        const QPointF start = pixelOf(view, plot.point(0));
        // The tip is up: a start at (50, 50) gives (50, 43), (56, 54) and (44, 54).
        const QPointF triangle[] = {start + QPointF(0, -7), start + QPointF(6, 4), start + QPointF(-6, 4)};
        painter.setPen(QPen(Qt::white, 1.0));
        painter.setBrush(kStartColour);
        painter.drawPolygon(triangle, 3);
    }
    // Unlike the selected leg, point 0 counts here. The ring is drawn even where spacing left out
    // the point's own mark.
    if (selected >= 0 && static_cast<std::size_t>(selected) < plot.size() && plot.placed(selected)) {
        painter.setPen(QPen(kSelectedColour, 2.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(pixelOf(view, plot.point(selected)), 6.0, 6.0);
    }
}

void TRoutePlotDrawing::PaintLabels(QPainter& painter, const RoutePlot& plot, const TWaypointArray& route,
                                    const PlotView& view) const
{
    painter.setPen(kTextColour);
    // One view's size more on each side, because a name whose mark is outside can still reach into
    // the view. For 400 by 300, x runs from -400 to 800 and y from -300 to 600.
    const QRectF area(-view.width(), -view.height(), 3 * view.width(), 3 * view.height());
    // The flags date from Prepare and the names are read now, so neither count may be exceeded.
    const std::size_t count = std::min(labelShown_.size(), route.count());
    for (std::size_t i = 0; i < count; ++i) {
        if (!labelShown_[i])
            continue;
        const QPointF at = pixelOf(view, plot.point(i));
        if (area.contains(at))
            painter.drawText(at + QPointF(kLabelDx, kLabelDy), nameOf(route, i));
    }
}

void TRoutePlotDrawing::PaintBackground(QPainter& painter, const RoutePlot& plot, const TWaypointArray& route,
                                        const PlotView& view) const
{
    const QFontMetricsF metrics(font_, painter.device());
    // On a Mercator plot the scale changes with latitude, so no one bar would hold for the whole
    // view; lines of longitude and latitude take its place.
    if (plot.projection() == RoutePlot::Projection::Mercator) {
        const Graticule graticule = graticuleFor(view.visible(), TRoutePlotDrawing::kMaxGraticuleLines);
        painter.setPen(QPen(kGraticuleColour, 1.0));
        for (const double longitude : graticule.meridians) {
            const double x = view.toPixel({longitude, 0.0}).x;
            painter.drawLine(QPointF(x, 0), QPointF(x, view.height()));
        }
        for (const double latitude : graticule.parallels) {
            // Longitude serves as the plot's x unchanged, but latitude must go through
            // mercatorNorthing, or the parallel would miss the points on it.
            const double y = view.toPixel({0.0, mercatorNorthing(latitude)}).y;
            painter.drawLine(QPointF(0, y), QPointF(view.width(), y));
        }
        // Each line named at the edge it meets, unless its name would run off it.
        painter.setPen(kTextColour);
        // A second pass, so that no line is drawn across a name.
        for (const double longitude : graticule.meridians) {
            const double x = view.toPixel({longitude, 0.0}).x;
            const QString text = kmf::fromAnsi(longitudeText(longitude, graticule.stepMinutes));
            if (x + 2 + metrics.horizontalAdvance(text) <= view.width())
                painter.drawText(QPointF(x + 2, view.height() - metrics.descent() - 2), text);
        }
        for (const double latitude : graticule.parallels) {
            const double y = view.toPixel({0.0, mercatorNorthing(latitude)}).y;
            // The name sits above its line and its top must stay in the view: with an ascent of 12
            // and a descent of 3, lines from y = 16 down are named.
            if (y - metrics.descent() - 1 - metrics.ascent() >= 0.0)
                painter.drawText(QPointF(2, y - metrics.descent() - 1),
                                 kmf::fromAnsi(latitudeText(latitude, graticule.stepMinutes)));
        }
        return;
    }
    const ScaleBar bar = ScaleBarOf(view, route.display());
    // Without a length for the bar, the north arrow below is left out too.
    if (bar.pixels <= 0.0)
        return;
    const double left = 10.0;
    const double base = view.height() - 10.0;
    painter.setPen(QPen(kTextColour, 1.0));
    painter.drawLine(QPointF(left, base), QPointF(left + bar.pixels, base));
    painter.drawLine(QPointF(left, base - 4), QPointF(left, base));
    painter.drawLine(QPointF(left + bar.pixels, base - 4), QPointF(left + bar.pixels, base));
    painter.drawText(QPointF(left, base - 6), kmf::fromAnsi(bar.text));
    // North is up: said once, in the corner.
    const QPointF north(view.width() - 16.0, 12.0);
    painter.drawLine(north, north + QPointF(0, 18));
    painter.drawLine(north, north + QPointF(-4, 7));
    painter.drawLine(north, north + QPointF(4, 7));
    // Centred under the arrow: a letter 8 wide starts 4 to the left, and adding the ascent to 18
    // puts its top at the shaft's foot.
    painter.drawText(north + QPointF(-metrics.horizontalAdvance(QStringLiteral("N")) / 2, 18 + metrics.ascent()),
                     QStringLiteral("N"));
}

// The drawing's sizes are a screen's pixels: on a printer's finer dots the
// painter is scaled, so that a page shows the plot as the pane does.
void paintRoutePlot(QPainter& painter, const QRectF& rect, const RoutePlot& plot, const TWaypointArray& route,
                    int selected)
{
    const QPaintDevice* device = painter.device();
    // A printer at 600 dots per inch gives 6.25 dots to a pixel. A result of zero or less falls
    // back to 1 below, as it is divided by.
    const double dots = device ? device->logicalDpiX() / kScreenDpi : 1.0;
    const double perPixel = dots > 0.0 ? dots : 1.0;
    QFont font = painter.font();
    // The size is set in pixels because the painter's scale enlarges it later; a size in points
    // would also grow with the device's resolution. 9 points become 12 pixels. A font already
    // sized in pixels reports no point size and stays as it is.
    if (font.pointSizeF() > 0.0)
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pointSizeF() * kScreenDpi / 72.0))));
    // The view is in screen pixels, not dots: 4800 by 3000 dots at 6.25 make 768 by 480.
    PlotView view(rect.width() / perPixel, rect.height() / perPixel);
    fitPlotView(view, plot, font);
    TRoutePlotDrawing drawing;
    // Points closer than a pixel are kept, since finer dots can still show them apart.
    drawing.Prepare(plot, route, view, font, false);
    painter.save();
    painter.translate(rect.topLeft());
    // Set after the translation but before the scaling, because rect is in the device's units. The
    // clip is needed as names and marks may run past the view's edge.
    painter.setClipRect(QRectF(0, 0, rect.width(), rect.height()), Qt::IntersectClip);
    painter.scale(perPixel, perPixel);
    drawing.Paint(painter, plot, route, view, selected);
    painter.restore();
}

// The callback holds plot and route by reference, so it is valid only while both exist.
void printRoutePlot(kmf::DeviceContext& dc, const QRect& area, const RoutePlot& plot, const TWaypointArray& route)
{
    dc.DrawPicture(area.x(), area.y(), area.width(), area.height(),
                   [&](QPainter& painter, const QRectF& room) { paintRoutePlot(painter, room, plot, route); });
}

}  // namespace keelmark
