#include "app/totals_bar.h"

#include <QLabel>

#include "app/waypoint_list.h"
#include "framework/system/ansi_text.h"
#include "model/totals_line.h"

namespace keelmark {

TTotalsBar::TTotalsBar(QWidget* parent, const TWaypointList& list)
    : QStatusBar(parent), totals_(new QLabel(this)), note_(new QLabel(this))
{
    // Widgets of the bar, not its message: a menu item's empty status tip
    // would clear a message as soon as the pointer passed over it.
    totals_->setObjectName(QStringLiteral("totals"));
    note_->setObjectName(QStringLiteral("note"));
    // No accessible names of their own: a reader then reads, and is told of, their texts.
    // Cut short in a narrow window rather than holding the window wide.
    note_->setMinimumWidth(1);
    addPermanentWidget(totals_);
    addPermanentWidget(note_, 1);
    setSizeGripEnabled(false);
    connect(&list, &TWaypointList::RouteShown, this, &TTotalsBar::ShowTotals);
}

void TTotalsBar::ShowTotals(const TWaypointArray& route, bool showSpeed)
{
    const QString text = route.count() == 0 ? QString() : kmf::fromAnsi(totalsLine(route, showSpeed));
    // The same text again would still lay the bar out anew, on every edit.
    if (text != totals_->text())
        totals_->setText(text);
}

QString TTotalsBar::Text() const { return totals_->text(); }

void TTotalsBar::ShowNote(const QString& note)
{
    if (note != note_->text())
        note_->setText(note);
}

QString TTotalsBar::Note() const { return note_->text(); }

}  // namespace keelmark
