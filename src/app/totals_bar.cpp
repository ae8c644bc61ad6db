#include "app/totals_bar.h"

#include <QEvent>

#include "app/waypoint_list.h"
#include "framework/system/ansi_text.h"
#include "framework/windows/eliding_label.h"
#include "model/totals_line.h"

namespace keelmark {

TTotalsBar::TTotalsBar(QWidget* parent, const TWaypointList& list)
    : QStatusBar(parent), totals_(new kmf::ElidingLabel(this)), note_(new kmf::ElidingLabel(this))
{
    // Widgets of the bar, not its message: a menu item's empty status tip
    // would clear a message as soon as the pointer passed over it.
    // Room beyond its text goes to it, yet in a short bar it gives way no
    // sooner than its neighbours do, as a stretch would.
    totals_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    addWidget(totals_);
    totals_->setObjectName(QStringLiteral("totals"));
    note_->setObjectName(QStringLiteral("note"));
    // The room the other fields leave, and the first to give way in a short bar.
    note_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    addWidget(note_, 1);
    // The window shows the tips of its menu items here as passing messages.
    if (parent)
        parent->installEventFilter(this);
    setSizeGripEnabled(false);
    connect(&list, &TWaypointList::RouteShown, this, &TTotalsBar::ShowTotals);
}

void TTotalsBar::ShowTotals(const TWaypointArray& route, bool showSpeed)
{
    const QString text = route.count() == 0 ? QString() : kmf::fromAnsi(totalsLine(route, showSpeed));
    totals_->SetText(text);
}

QString TTotalsBar::Text() const { return totals_->Text(); }

void TTotalsBar::ShowNote(const QString& note) { note_->SetText(note); }

QString TTotalsBar::Note() const { return note_->Text(); }

bool TTotalsBar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::StatusTip)
        return true;
    return QStatusBar::eventFilter(watched, event);
}

}  // namespace keelmark
