#pragma once

#include <functional>
#include <string>

#include <QPoint>
#include <QWidget>

#include "app/route_change.h"
#include "model/plot_view.h"
#include "model/route_plot.h"
#include "print/route_plot_drawing.h"

namespace keelmark {

class TWaypointArray;

// The plot of the route beside the list: what the drawing shows, at a view the
// user zooms with the wheel, drags, and fits with Home or a double-click.
// It follows the window's change notices; a click on a mark or a leg asks the
// window to select that line.
class TRoutePlotPane : public QWidget {
    Q_OBJECT

public:
    // Where the route is, asked every time: Open replaces the route itself.
    using RouteLookup = std::function<const TWaypointArray*()>;
    // The route's plot as the window places it: relative, or on the chart
    // when it knows where the route starts.
    using PlotMaker = std::function<RoutePlot()>;

    static constexpr const char* kAccessibleName = "Route plot";
    // How far from a mark or leg a click or the pointer still finds it.
    static constexpr double kPickRadius = 6.0;

    TRoutePlotPane(QWidget* parent, RouteLookup route, PlotMaker makePlot);

    // Room for a route and its names the first time the pane is docked.
    QSize sizeHint() const override { return {360, 300}; }

    // Follows every change the window announces; a pane out of sight only
    // notes that it has something to catch up with.
    void Follow(const RouteChange& change);
    // The line the user selected elsewhere, which the window passes on.
    void FollowSelection(int line);
    // The whole route in sight; from then on each change keeps it so, until the
    // user zooms or drags.
    void Fit();

    // The plot as a picture of the view shown: an SVG keeps every point, a PNG
    // is what the pane shows.
    std::string SvgPicture();
    std::string PngPicture();

    // What the tests and the window read.
    const RoutePlot& Plot();
    const PlotView& View() const { return view_; }
    int Selected() const { return selected_; }
    bool LabelShown(int index);
    QPoint PixelOf(int index);
    // The tip the pointer resting at `at` gets: the names left out there.
    QString TipAt(QPoint at);
    const TRoutePlotDrawing& Drawing();

signals:
    // The user picked the line of this waypoint on the plot.
    void LinePicked(int index);
    void SavePictureAsked();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Brings the plot up to the route, if a change came since it was made.
    void CatchUp();
    void Rebuild();
    void Prepared();
    void Describe();
    void ZoomBy(double factor, QPointF about);
    void PanBy(double dx, double dy);
    int PickAt(QPoint at);

    RouteLookup route_;
    PlotMaker makePlot_;
    RoutePlot plot_;
    PlotView view_;
    TRoutePlotDrawing drawing_;
    int selected_ = -1;
    bool stale_ = true;
    bool followsFit_ = true;  // the view fits the route until the user moves it
    bool dragging_ = false;
    QPoint pressedAt_;
    QPoint lastDragAt_;
};

}  // namespace keelmark
