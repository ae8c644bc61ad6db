#pragma once

#include <QStatusBar>

class QLabel;

namespace keelmark {

class TWaypointArray;
class TWaypointList;

// The status bar under the list: the route's totals line, the same line the
// printed report ends a pass with, kept up to date by the list's own rules.
// An empty route has no totals to show.
class TTotalsBar : public QStatusBar {
    Q_OBJECT

public:
    TTotalsBar(QWidget* parent, const TWaypointList& list);

    void ShowTotals(const TWaypointArray& route, bool showSpeed);
    QString Text() const;

private:
    QLabel* totals_;
};

}  // namespace keelmark
