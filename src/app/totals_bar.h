#pragma once

#include <QStatusBar>

#include "app/route_change.h"
#include "app/shown_route.h"

class QLabel;

namespace keelmark {

// The status bar under the list: the route's totals line, the same line the
// printed report ends a pass with, kept up to date by the window's change
// notice. An empty route has no totals to show.
class TTotalsBar : public QStatusBar {
    Q_OBJECT

public:
    TTotalsBar(QWidget* parent, ShownRoute shown);

    // After the change to the route, which is the one the lookup finds.
    void ShowChange(const RouteChange& change);
    QString Text() const;

private:
    ShownRoute shown_;
    QLabel* totals_;
};

}  // namespace keelmark
