#pragma once

#include <QStatusBar>

#include "app/route_change.h"
#include "app/shown_route.h"

namespace kmf {
class ElidingLabel;
}

namespace keelmark {

// The status bar under the list: the route's totals line, the same line the
// printed report ends a pass with, kept up to date by the window's change
// notice. An empty route has no totals to show; a bar too short for the line
// shortens it by whole words and tips the whole of it.
class TTotalsBar : public QStatusBar {
    Q_OBJECT

public:
    TTotalsBar(QWidget* parent, ShownRoute shown);

    // After the change to the route, which is the one the lookup finds.
    void ShowChange(const RouteChange& change);
    QString Text() const;
    const kmf::ElidingLabel& TotalsField() const { return *totals_; }

private:
    ShownRoute shown_;
    kmf::ElidingLabel* totals_;
};

}  // namespace keelmark
