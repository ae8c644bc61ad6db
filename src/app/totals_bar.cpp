#include "app/totals_bar.h"

#include <utility>

#include <QLabel>

#include "framework/system/ansi_text.h"
#include "model/totals_line.h"
#include "model/waypoint_array.h"

namespace keelmark {

TTotalsBar::TTotalsBar(QWidget* parent, ShownRoute shown)
    : QStatusBar(parent), shown_(std::move(shown)), totals_(new QLabel(this))
{
    // A widget of the bar, not its message: a menu item's empty status tip
    // would clear a message as soon as the pointer passed over it.
    addWidget(totals_, 1);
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
    // The same text again would still lay the bar out anew, on every edit.
    if (text != totals_->text())
        totals_->setText(text);
}

QString TTotalsBar::Text() const { return totals_->text(); }

}  // namespace keelmark
