// The View menu: panes docked beside the list that show more of the route than
// its lines, each following the window's change notices. Whether each is
// shown, and its size, come back at the next start.
#include "app/route_window.h"

#include <QAction>
#include <QDockWidget>

#include "app/passage_plan_file.h"
#include "app/route_plot_pane.h"
#include "app/user_config.h"
#include "app/waypoint_list.h"
#include "framework/system/file_extension.h"
#include "framework/windows/modal_answers.h"
#include "model/route_plot.h"
#include "persist/atomic_file.h"
#include "resources/command_ids.h"

namespace keelmark {

void TRouteWindow::MakePanes()
{
    RoutePlotPane = new TRoutePlotPane(
        nullptr, [this] { return Waypoints.get(); }, [this] { return PlotOfRoute(); });
    RoutePlotDock = new QDockWidget(QStringLiteral("Route Plot"), this);
    RoutePlotDock->setObjectName(QStringLiteral("RoutePlotDock"));
    RoutePlotDock->setWidget(RoutePlotPane);
    addDockWidget(Qt::RightDockWidgetArea, RoutePlotDock);
    RoutePlotDock->hide();
    connect(this, &TRouteWindow::ChangeAnnounced, RoutePlotPane, &TRoutePlotPane::Follow);
    connect(this, &TRouteWindow::LineSelected, RoutePlotPane, &TRoutePlotPane::FollowSelection);
    connect(RoutePlotPane, &TRoutePlotPane::LinePicked, this, &TRouteWindow::SelectLine);
    connect(RoutePlotPane, &TRoutePlotPane::SavePictureAsked, this, &TRouteWindow::SavePlotPicture);
    // Closed by its own button too: the menu's check follows the pane.
    connect(RoutePlotDock, &QDockWidget::visibilityChanged, this, [this] { ShowPaneItems(); });
    if (QAction* item = MenuItemAction(CM_VIEWPLOT))
        item->setCheckable(true);
}

void TRouteWindow::ShowPaneItems()
{
    if (QAction* item = MenuItemAction(CM_VIEWPLOT))
        item->setChecked(!RoutePlotDock->isHidden());
}

void TRouteWindow::ViewPlot()
{
    RoutePlotDock->setVisible(RoutePlotDock->isHidden());
    ShowPaneItems();
}

RoutePlot TRouteWindow::PlotOfRoute() const
{
    return Waypoints ? RoutePlot::of(*Waypoints, CurrentVoyage.start) : RoutePlot();
}

// By the extension typed: ".png" writes a PNG, anything else an SVG.
void TRouteWindow::SavePlotPicture()
{
    const std::string proposed = Unnamed ? std::string() : proposedExportPath(FileName, "svg");
    const auto picked =
        kmf::SaveFileDialog(this, "Save Plot As", proposed, "SVG pictures (*.svg);;PNG pictures (*.png)", "svg");
    if (!picked)
        return;
    const std::string named = kmf::WithExtension(*picked, "svg");
    const std::string extension = kmf::ExtensionOf(named);
    const bool png = extension == "png";
    // Another extension would name a kind of picture this is not.
    const std::string path = png || extension == "svg" ? named : named + ".svg";
    const std::string picture = png ? RoutePlotPane->PngPicture() : RoutePlotPane->SvgPicture();
    ReportWrite(replaceFileAtomically(path, picture), path);
}

}  // namespace keelmark
