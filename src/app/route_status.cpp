/*
 * Keeps two labels in the status bar, both hidden at first: a note naming a leg without speed, and
 * a mark shown while the route is unsaved.
 */
#include "app/route_status.h"

#include <QStatusBar>

#include "framework/windows/eliding_label.h"
#include "model/totals_line.h"

namespace keelmark {

TRouteStatus::TRouteStatus(QStatusBar& bar)
    : QObject(&bar), speedNote_(new kmf::ElidingLabel(&bar)), modified_(new kmf::ElidingLabel(&bar))
{
    bar.addWidget(speedNote_);
    bar.addPermanentWidget(modified_);
    speedNote_->hide();
    modified_->SetText(QStringLiteral("Modified"));
    modified_->hide();
}

void TRouteStatus::ShowSaved(bool saved) { modified_->setVisible(!saved); }

// Only where the totals would tell a time: with speeds hidden they tell none.
void TRouteStatus::ShowRoute(const TWaypointArray& route, bool showSpeed)
{
    // A negative leg means nothing to report, so hidden speeds empty and hide the note too.
    const int leg = showSpeed ? firstLegWithoutSpeed(route) : -1;
    speedNote_->SetText(leg < 0 ? QString() : QStringLiteral("Leg %1 has no speed: no passage time").arg(leg));
    speedNote_->setVisible(leg >= 0);
}

}  // namespace keelmark
