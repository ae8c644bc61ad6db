#include "app/totals_bar.h"

#include <utility>

#include "framework/system/ansi_text.h"
#include "framework/windows/eliding_label.h"
#include "model/totals_line.h"
#include "model/waypoint_array.h"

namespace keelmark {

TTotalsBar::TTotalsBar(QWidget* parent, ShownRoute shown)
    : QStatusBar(parent), shown_(std::move(shown)), totals_(new kmf::ElidingLabel(this))
{
    // A widget of the bar, not its message: a menu item's empty status tip
    // would clear a message as soon as the pointer passed over it.
    // Room beyond its text goes to it, yet in a short bar it gives way no
    // sooner than its neighbours do, as a stretch would.
    totals_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    addWidget(totals_);
    setSizeGripEnabled(false);
}

void TTotalsBar::ShowChange(const RouteChange& change)
{
    // The description and the voyage are in no total.
    if (change.kind == RouteChange::Kind::Description || change.kind == RouteChange::Kind::Voyage)
        return;
    // A note about the last import stays until the route next changes.
    clearMessage();
    const TWaypointArray* route = shown_.waypoints ? shown_.waypoints() : nullptr;
    const bool showSpeed = shown_.showSpeed && shown_.showSpeed();
    const QString text = !route || route->count() == 0 ? QString() : kmf::fromAnsi(totalsLine(*route, showSpeed));
    totals_->SetText(text);
}

QString TTotalsBar::Text() const { return totals_->Text(); }

}  // namespace keelmark
