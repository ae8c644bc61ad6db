#include "app/totals_bar.h"

#include <QLabel>

#include "app/waypoint_list.h"
#include "framework/system/ansi_text.h"
#include "model/totals_line.h"

namespace keelmark {

TTotalsBar::TTotalsBar(QWidget* parent, const TWaypointList& list) : QStatusBar(parent), totals_(new QLabel(this))
{
    // A widget of the bar, not its message: a menu item's empty status tip
    // would clear a message as soon as the pointer passed over it.
    addWidget(totals_, 1);
    setSizeGripEnabled(false);
    connect(&list, &TWaypointList::RouteShown, this, &TTotalsBar::ShowTotals);
}

void TTotalsBar::ShowTotals(const TWaypointArray& route, bool showSpeed)
{
    // A note about the last import stays until the route next changes.
    clearMessage();
    const QString text = route.count() == 0 ? QString() : kmf::fromAnsi(totalsLine(route, showSpeed));
    // The same text again would still lay the bar out anew, on every edit.
    if (text != totals_->text())
        totals_->setText(text);
}

QString TTotalsBar::Text() const { return totals_->text(); }

}  // namespace keelmark
