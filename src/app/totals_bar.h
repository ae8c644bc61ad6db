#pragma once

#include <QStatusBar>

class QLabel;

namespace keelmark {

class TWaypointArray;
class TWaypointList;

// The status bar under the list: the route's totals line, the same line the
// printed report ends a pass with, kept up to date by the list's own rules.
// An empty route has no totals to show.
//
// Beside the totals, in a field of its own, a note of what just happened (a
// leg added, an import that stopped early); it stays until the next one. The
// fields are the bar's permanent widgets: a passing message of the toolkit's
// never hides them.
class TTotalsBar : public QStatusBar {
    Q_OBJECT

public:
    TTotalsBar(QWidget* parent, const TWaypointList& list);

    void ShowTotals(const TWaypointArray& route, bool showSpeed);
    QString Text() const;
    // An empty note leaves the field empty.
    void ShowNote(const QString& note);
    QString Note() const;

private:
    QLabel* totals_;
    QLabel* note_;
};

}  // namespace keelmark
