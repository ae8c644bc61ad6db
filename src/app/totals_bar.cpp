#include "app/totals_bar.h"

#include <utility>

#include <QEvent>

#include "app/change_note.h"
#include "framework/system/ansi_text.h"
#include "framework/windows/eliding_label.h"
#include "model/totals_line.h"
#include "model/waypoint_array.h"

namespace keelmark {

TTotalsBar::TTotalsBar(QWidget* parent, ShownRoute shown)
    : QStatusBar(parent), shown_(std::move(shown)), totals_(new kmf::ElidingLabel(this)),
      note_(new kmf::ElidingLabel(this))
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
}

void TTotalsBar::ShowChange(const RouteChange& change)
{
    const TWaypointArray* route = shown_.waypoints ? shown_.waypoints() : nullptr;
    const bool showSpeed = shown_.showSpeed && shown_.showSpeed();
    // Each change says what it did, or clears what the one before said.
    note_->SetText(route ? kmf::fromAnsi(changeNote(change, *route, showSpeed)) : QString());
    // The description and the voyage are in no total.
    if (change.kind == RouteChange::Kind::Description || change.kind == RouteChange::Kind::Voyage)
        return;
    const QString text = !route || route->count() == 0 ? QString() : kmf::fromAnsi(totalsLine(*route, showSpeed));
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
