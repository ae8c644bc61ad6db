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
//
// Beside the totals, in a field of its own, a note of what the last change
// did ("Leg 5 added: ...") or of what the user should know of it (an import
// that stopped early); it stays until the next change. The bar shows no
// passing messages, which would hide its fields: a menu item's status tip is
// not shown.
class TTotalsBar : public QStatusBar {
    Q_OBJECT

public:
    TTotalsBar(QWidget* parent, ShownRoute shown);

    // After the change to the route, which is the one the lookup finds.
    void ShowChange(const RouteChange& change);
    QString Text() const;
    const kmf::ElidingLabel& TotalsField() const { return *totals_; }
    // Until the next change; an empty note leaves the field empty.
    void ShowNote(const QString& note);
    QString Note() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ShownRoute shown_;
    kmf::ElidingLabel* totals_;
    kmf::ElidingLabel* note_;
};

}  // namespace keelmark
