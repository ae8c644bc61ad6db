#include "app/totals_bar.h"

#include "app/waypoint_list.h"
#include "framework/system/ansi_text.h"
#include "framework/windows/eliding_label.h"
#include "model/totals_line.h"

namespace keelmark {

TTotalsBar::TTotalsBar(QWidget* parent, const TWaypointList& list)
    : QStatusBar(parent), totals_(new kmf::ElidingLabel(this))
{
    // A widget of the bar, not its message: a menu item's empty status tip
    // would clear a message as soon as the pointer passed over it.
    // Room beyond its text goes to it, yet in a short bar it gives way no
    // sooner than its neighbours do, as a stretch would.
    totals_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    addWidget(totals_);
    setSizeGripEnabled(false);
    connect(&list, &TWaypointList::RouteShown, this, &TTotalsBar::ShowTotals);
}

void TTotalsBar::ShowTotals(const TWaypointArray& route, bool showSpeed)
{
    // A note about the last import stays until the route next changes.
    clearMessage();
    const QString text = route.count() == 0 ? QString() : kmf::fromAnsi(totalsLine(route, showSpeed));
    totals_->SetText(text);
}

QString TTotalsBar::Text() const { return totals_->Text(); }

}  // namespace keelmark
