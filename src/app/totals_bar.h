#pragma once

#include <QStatusBar>

namespace kmf {
class ElidingLabel;
}

namespace keelmark {

class TWaypointArray;
class TWaypointList;

// The status bar under the list: the route's totals line, the same line the
// printed report ends a pass with, kept up to date by the list's own rules.
// An empty route has no totals to show; a bar too short for the line
// shortens it by whole words and tips the whole of it.
class TTotalsBar : public QStatusBar {
    Q_OBJECT

public:
    TTotalsBar(QWidget* parent, const TWaypointList& list);

    void ShowTotals(const TWaypointArray& route, bool showSpeed);
    QString Text() const;
    const kmf::ElidingLabel& TotalsField() const { return *totals_; }

private:
    kmf::ElidingLabel* totals_;
};

}  // namespace keelmark
