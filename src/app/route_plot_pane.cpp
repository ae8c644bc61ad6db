/*
 * Turns the route into a plot that can be zoomed, dragged and picked from, and into SVG and PNG
 * pictures. Notices that alter the geometry only set a stale flag; CatchUp then rebuilds the plot
 * when the pane is visible, shown, painted or asked about it. From there the work runs in a fixed
 * order: the plot, the view's size and fit, the drawing prepared for that view, then the painting.
 * Zooming and dragging change the view alone and end the automatic fit, which Fit, a new route or
 * a change of projection brings back.
 */
#include "app/route_plot_pane.h"

#include <cmath>

#include <QBuffer>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgGenerator>
#include <QToolTip>
#include <QWheelEvent>

#include "framework/system/ansi_text.h"
#include "model/graticule.h"
#include "model/mercator.h"
#include "model/number_text.h"
#include "model/plot_hit.h"
#include "model/waypoint_array.h"

namespace keelmark {
namespace {

// One notch of the wheel.
constexpr double kZoomStep = 1.25;
// A press that moves less than this is a click, not a drag.
constexpr int kDragStart = 4;

const TWaypointArray& emptyRoute()
{
    // Static, because callers are handed a reference that must outlive this call.
    static const TWaypointArray none;
    return none;
}

PixelPoint pixelAt(QPointF at) { return {at.x(), at.y()}; }

}  // namespace

TRoutePlotPane::TRoutePlotPane(QWidget* parent, RouteLookup route, PlotMaker makePlot)
    : QWidget(parent), route_(std::move(route)), makePlot_(std::move(makePlot))
{
    // Focus by Tab as well as by click, without which keyPressEvent would hear nothing.
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(120, 120);
    setAccessibleName(QString::fromLatin1(kAccessibleName));
    // Qt no longer clears the background before a paint, so what paintEvent draws has to cover the
    // whole pane.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TRoutePlotPane::Follow(const RouteChange& change)
{
    selected_ = change.selected;
    using Kind = RouteChange::Kind;
    // A Display change leaves the geometry alone, so only the spoken text with its units is made
    // again. A Description change needs neither.
    if (change.kind == Kind::Display)
        Describe();
    else if (change.kind != Kind::Description)
        stale_ = true;
    // Another route is shown whole, wherever the last one was looked at.
    if (change.kind == Kind::Reset)
        followsFit_ = true;
    // Out of sight, the work waits until the pane is shown.
    if (isVisible())
        CatchUp();
    update();
}

void TRoutePlotPane::FollowSelection(int line)
{
    selected_ = line;
    update();
}

void TRoutePlotPane::CatchUp()
{
    if (stale_)
        Rebuild();
}

void TRoutePlotPane::Rebuild()
{
    stale_ = false;
    const RoutePlot::Projection before = plot_.projection();
    plot_ = makePlot_ ? makePlot_() : RoutePlot();
    // A start fix set or cleared changes the plot's units: its view with them.
    if (plot_.projection() != before)
        followsFit_ = true;
    // The fit has only the view to tell it the pane's size, so the size is set first.
    view_.resize(width(), height());
    if (followsFit_)
        fitPlotView(view_, plot_, font());
    // Prepared compares views only: a new plot at an unchanged view would keep the old drawing if
    // it were not forgotten here.
    drawing_.Forget();
    Prepared();
    Describe();
}

void TRoutePlotPane::Prepared()
{
    if (drawing_.PreparedFor(view_))
        return;
    // Asked for again rather than kept, since the route object may have been replaced. With no
    // route the drawing gets the empty one, as it takes a reference.
    const TWaypointArray* route = route_ ? route_() : nullptr;
    drawing_.Prepare(plot_, route ? *route : emptyRoute(), view_, font());
}

void TRoutePlotPane::Fit()
{
    // Set before CatchUp, so a rebuild that is due fits too. The fit below is still needed for a
    // plot that was already current.
    followsFit_ = true;
    CatchUp();
    view_.resize(width(), height());
    fitPlotView(view_, plot_, font());
    Describe();
    update();
}

// A screen reader says what a sighted user takes in at a glance: the legs,
// where they reach and the scale.
void TRoutePlotPane::Describe()
{
    const TWaypointArray* route = route_ ? route_() : nullptr;
    if (!route || plot_.bounds().empty) {
        setAccessibleDescription(QStringLiteral("No route to plot."));
        return;
    }
    // The size is unsigned, so an empty plot less one would wrap to a huge count. Five points give
    // 4 legs; one or none gives 0.
    const std::size_t legs = plot_.size() > 1 ? plot_.size() - 1 : 0;
    const bool chart = plot_.projection() == RoutePlot::Projection::Mercator;
    QString text = QStringLiteral("%1 %2 drawn %3. ")
                       .arg(legs)
                       .arg(legs == 1 ? QStringLiteral("leg") : QStringLiteral("legs"))
                       .arg(chart ? QStringLiteral("on a Mercator chart") : QStringLiteral("from the start, north up"));
    const PlotBounds bounds = plot_.bounds();
    const DisplayUnits& units = route->display();
    if (chart) {
        const auto arc = [](const std::string& ansi) { return kmf::fromAnsi(ansi); };
        // On the chart the west and east bounds are longitudes already, but south and north are
        // northings and must be turned back into latitudes.
        text += QStringLiteral("Extent %1 to %2 of longitude, %3 to %4 of latitude. ")
                    .arg(arc(longitudeText(bounds.west, 0.1)), arc(longitudeText(bounds.east, 0.1)),
                         arc(latitudeText(latitudeAtNorthing(bounds.south), 0.1)),
                         arc(latitudeText(latitudeAtNorthing(bounds.north), 0.1)));
        const double step = graticuleFor(view_.visible(), TRoutePlotDrawing::kMaxGraticuleLines).stepMinutes;
        text += QStringLiteral("Scale: meridians and parallels every %1 minutes of arc.").arg(step);
    } else {
        const QString unit = kmf::fromAnsi(units.distanceLabel.view());
        const auto shown = [&units](double miles) {
            return kmf::fromAnsi(oneDecimalText(static_cast<float>(miles) * units.distanceFactor).view());
        };
        text += QStringLiteral("Extent %1 %3 east to west by %2 %3 north to south. ")
                    .arg(shown(bounds.width()), shown(bounds.height()), unit);
        // The bar depends on the view's scale, which is why zooming and fitting describe the plot
        // again.
        const ScaleBar bar = TRoutePlotDrawing::ScaleBarOf(view_, units);
        text += QStringLiteral("Scale: %1 pixels to %2.").arg(std::lround(bar.pixels)).arg(kmf::fromAnsi(bar.text));
    }
    setAccessibleDescription(text);
}

const RoutePlot& TRoutePlotPane::Plot()
{
    CatchUp();
    return plot_;
}

const TRoutePlotDrawing& TRoutePlotPane::Drawing()
{
    // The plot comes first, since the drawing is prepared from it; Prepared then covers a view
    // that was zoomed or resized without a rebuild.
    CatchUp();
    Prepared();
    return drawing_;
}

bool TRoutePlotPane::LabelShown(int index)
{
    // Tested before the cast, which would turn -1 into an enormous index.
    return index >= 0 && Drawing().LabelShown(static_cast<std::size_t>(index));
}

QPoint TRoutePlotPane::PixelOf(int index)
{
    CatchUp();
    // A waypoint without a place on the plot answers (-1, -1), a pixel outside the pane.
    if (!plot_.placed(static_cast<std::size_t>(index)))
        return {-1, -1};
    const PixelPoint at = view_.toPixel(plot_.point(static_cast<std::size_t>(index)));
    return QPointF(at.x, at.y).toPoint();
}

void TRoutePlotPane::paintEvent(QPaintEvent*)
{
    CatchUp();
    view_.resize(width(), height());
    Prepared();
    const TWaypointArray* route = route_ ? route_() : nullptr;
    QPainter painter(this);
    drawing_.Paint(painter, plot_, route ? *route : emptyRoute(), view_, selected_);
    // The outline of a rectangle falls one pixel beyond its width and height: in a pane 300 wide
    // it would land on column 300, while the last visible one is 299.
    if (hasFocus()) {
        painter.setPen(QPen(palette().highlight().color(), 1.0, Qt::DotLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void TRoutePlotPane::resizeEvent(QResizeEvent*)
{
    view_.resize(width(), height());
    // A stale plot is not fitted here: Rebuild will fit it at the size it then finds.
    if (followsFit_ && !stale_) {
        fitPlotView(view_, plot_, font());
        Describe();
    }
}

// Does the work that Follow put off while the pane was hidden.
void TRoutePlotPane::showEvent(QShowEvent*) { CatchUp(); }

void TRoutePlotPane::wheelEvent(QWheelEvent* event)
{
    // Qt reports 120 for one notch. A turn of 240 zooms by 1.25 squared, 1.5625; -120 zooms by
    // 0.8; a fine wheel's 60 counts as half a notch.
    const double notches = event->angleDelta().y() / 120.0;
    if (notches == 0.0)
        return;
    ZoomBy(std::pow(kZoomStep, notches), event->position());
    event->accept();
}

void TRoutePlotPane::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    setFocus(Qt::MouseFocusReason);
    // The first point stays put to measure the drag threshold; the second moves along with each
    // step.
    pressedAt_ = lastDragAt_ = event->position().toPoint();
    dragging_ = false;
}

void TRoutePlotPane::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QPoint at = event->position().toPoint();
    // Two pixels across and one down make 3, still a click; two and two make 4 and start the drag.
    // Once started, coming back near the press does not end it.
    if (!dragging_ && (at - pressedAt_).manhattanLength() < kDragStart)
        return;
    if (!dragging_)
        setCursor(Qt::ClosedHandCursor);
    dragging_ = true;
    // The first step spans the whole way from the press, so the pixels held back by the threshold
    // are not lost.
    const QPoint moved = at - lastDragAt_;
    lastDragAt_ = at;
    PanBy(moved.x(), moved.y());
}

void TRoutePlotPane::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    // The release that ends a drag picks nothing.
    if (dragging_) {
        dragging_ = false;
        unsetCursor();
        return;
    }
    // The pane does not select the line itself: selected_ changes only when the window answers
    // through Follow or FollowSelection.
    const int picked = PickAt(event->position().toPoint());
    if (picked >= 0)
        emit LinePicked(picked);
}

void TRoutePlotPane::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Fit();
}

// The keys do what the mouse does, for whoever plots without one: + and -
// zoom about the centre, the arrows look an eighth of the pane further.
void TRoutePlotPane::keyPressEvent(QKeyEvent* event)
{
    // The keypad flag is dropped so that its plus, minus and arrows count as plain keys. Shift is
    // let through because many keyboards need it for the plus; other combinations go to the base
    // class.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier)
        return QWidget::keyPressEvent(event);
    const double across = width() / 8.0;
    const double down = height() / 8.0;
    switch (event->key()) {
    case Qt::Key_Home: Fit(); return;
    case Qt::Key_Plus:
    case Qt::Key_Equal: ZoomBy(kZoomStep, QPointF(width() / 2.0, height() / 2.0)); return;
    case Qt::Key_Minus: ZoomBy(1.0 / kZoomStep, QPointF(width() / 2.0, height() / 2.0)); return;
    // Left moves the plot as a drag to the right does, bringing what lies to the west into sight:
    // 50 pixels in a pane 400 wide.
    case Qt::Key_Left: PanBy(across, 0); return;
    case Qt::Key_Right: PanBy(-across, 0); return;
    case Qt::Key_Up: PanBy(0, down); return;
    case Qt::Key_Down: PanBy(0, -down); return;
    default: QWidget::keyPressEvent(event);
    }
}

void TRoutePlotPane::ZoomBy(double factor, QPointF about)
{
    // Before the fit is given up: a rebuild that is due may still need to fit the new plot, and
    // may set followsFit_ again itself.
    CatchUp();
    followsFit_ = false;
    view_.zoom(factor, pixelAt(about), plot_.bounds());
    Describe();
    update();
}

// Only the view moves: the drawing prepared for this scale serves as it is.
void TRoutePlotPane::PanBy(double dx, double dy)
{
    followsFit_ = false;
    view_.pan(dx, dy);
    update();
}

// The mark first, and else the leg: a leg ends on its mark.
int TRoutePlotPane::PickAt(QPoint at)
{
    CatchUp();
    const PixelPoint pixel = pixelAt(at);
    const int waypoint = waypointNear(plot_, view_, pixel, kPickRadius);
    return waypoint >= 0 ? waypoint : legNear(plot_, view_, pixel, kPickRadius);
}

QString TRoutePlotPane::TipAt(QPoint at)
{
    const TWaypointArray* route = route_ ? route_() : nullptr;
    if (!route)
        return {};
    // Fetched before the search below, because it also brings plot_ up to date for waypointsNear.
    const TRoutePlotDrawing& drawing = Drawing();
    QStringList names;
    // A name already drawn beside its mark is not repeated, and unnamed waypoints add no blank
    // line.
    for (const int index : waypointsNear(plot_, view_, pixelAt(at), kPickRadius))
        if (!drawing.LabelShown(static_cast<std::size_t>(index)) && route->holdsIndex(index))
            if (const std::string_view name = route->waypointAt(index).name.view(); !name.empty())
                names << kmf::fromAnsi(name);
    return names.join(QLatin1Char('\n'));
}

bool TRoutePlotPane::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    const QString tip = TipAt(help->pos());
    if (tip.isEmpty()) {
        QToolTip::hideText();
        // Left unaccepted, the request can pass on to a parent widget.
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), tip, this);
    }
    return true;
}

void TRoutePlotPane::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    menu.addAction(QStringLiteral("Save Plot As..."), this, &TRoutePlotPane::SavePictureAsked);
    menu.exec(event->globalPos());
}

std::string TRoutePlotPane::SvgPicture()
{
    CatchUp();
    view_.resize(width(), height());
    const TWaypointArray* route = route_ ? route_() : nullptr;
    const TWaypointArray& shown = route ? *route : emptyRoute();
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&bytes);
    svg.setSize(size());
    svg.setViewBox(QRect(QPoint(0, 0), size()));
    // Names as large beside their marks as on the screen.
    svg.setResolution(logicalDpiX());
    svg.setTitle(QStringLiteral("Route plot"));
    svg.setDescription(accessibleDescription());
    {
        // The inner block ends the painter before the buffer is read; the generator writes its
        // document out only when painting ends.
        QPainter painter(&svg);
        painter.setFont(font());
        // A picture may be enlarged: it keeps every point.
        TRoutePlotDrawing drawing;
        // A drawing of its own leaves drawing_ prepared for the screen.
        drawing.Prepare(plot_, shown, view_, font(), false, &svg);
        drawing.Paint(painter, plot_, shown, view_, selected_);
    }
    return bytes.data().toStdString();
}

std::string TRoutePlotPane::PngPicture()
{
    // Sized in device pixels: a pane of 360 by 300 at a ratio of 2 gives 720 by 600. Setting the
    // ratio on the image lets the painter keep using the pane's coordinates.
    QImage image(size() * devicePixelRatio(), QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio());
    // A new QImage holds undefined pixels until it is filled.
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        CatchUp();
        view_.resize(width(), height());
        Prepared();
        const TWaypointArray* route = route_ ? route_() : nullptr;
        // Only the drawing is painted, so the focus frame that paintEvent adds stays out of the
        // picture.
        drawing_.Paint(painter, plot_, route ? *route : emptyRoute(), view_, selected_);
    }
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    image.save(&bytes, "PNG");
    return bytes.data().toStdString();
}

}  // namespace keelmark
