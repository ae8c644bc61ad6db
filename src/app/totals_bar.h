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
//
// Beside the totals, in a field of its own, a note of what just happened (a
// leg added, an import that stopped early); it stays until the next one. The
// bar shows no passing messages, which would hide its fields: a menu item's
// status tip is not shown.
class TTotalsBar : public QStatusBar {
    Q_OBJECT

public:
    TTotalsBar(QWidget* parent, const TWaypointList& list);

    void ShowTotals(const TWaypointArray& route, bool showSpeed);
    QString Text() const;
    const kmf::ElidingLabel& TotalsField() const { return *totals_; }
    // An empty note leaves the field empty.
    void ShowNote(const QString& note);
    QString Note() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    kmf::ElidingLabel* totals_;
    kmf::ElidingLabel* note_;
};

}  // namespace keelmark
