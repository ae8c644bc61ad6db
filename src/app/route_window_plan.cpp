// The passage plan beside the list: the pane that shows it, the departure it
// tells arrivals from, and the printed plan.
#include "app/route_window.h"

#include <QAction>
#include <QLineEdit>
#include <QTimeZone>
#include <QUndoStack>

#include "app/passage_plan_file.h"
#include "app/plan_pane.h"
#include "app/waypoint_list.h"
#include "dialogs/departure_reading.h"
#include "edits/route_edits.h"
#include "framework/system/ansi_text.h"
#include "model/passage_plan.h"
#include "print/plan_printout.h"
#include "resources/command_ids.h"

namespace keelmark {
namespace {

// Ties the plan pane and the printed plan to the window's route. Both get callbacks in place of
// values, so they see a route object or voyage that was replaced after they were made. A departure
// typed in the pane passes through TakeDeparture to SetPlannedDeparture, which hands it to the
// edit history; it is kept as UTC seconds and becomes local time when read. MakePlanPane has to
// run before the pane is shown or the plan printed.
std::string offsetOf(const QDateTime& time) { return "UTC" + utcOffsetText(time.offsetFromUtc()); }

}  // namespace

void TRouteWindow::MakePlanPane()
{
    PlanPane = new TPlanPane(
        this, [this] { return Waypoints.get(); }, [this] { return PlannedDeparture(); },
        [this] { return CurrentVoyage.start; });
    addDockWidget(Qt::BottomDockWidgetArea, PlanPane);
    PlanPane->hide();
    connect(this, &TRouteWindow::ChangeAnnounced, PlanPane, &TPlanPane::Follow);
    connect(this, &TRouteWindow::LineSelected, PlanPane, &TPlanPane::FollowSelection);
    connect(PlanPane, &TPlanPane::LineChosen, this, &TRouteWindow::SelectLine);
    connect(PlanPane, &TPlanPane::DepartureEntered, this, &TRouteWindow::TakeDeparture);
    if (QAction* item = MenuItemAction(CM_VIEWPLAN)) {
        item->setCheckable(true);
        // The pane's own close button unchecks it too.
        connect(PlanPane, &QDockWidget::visibilityChanged, item,
                [this, item] { item->setChecked(!PlanPane->isHidden()); });
    }
    PlanPrinter = std::make_unique<TPlanPrintout>(this, [this] {
        // The departure holds a bare pointer to this zone, so the report takes shared ownership of
        // it as well. Moving the shared pointer leaves the zone where it is, and the bare pointer
        // stays good.
        auto zone = std::make_shared<const LocalZone>();
        std::optional<Departure> departure;
        std::string shown;
        // With no departure, both the time and its text stay empty. The offset in the text is the
        // one in force at the departure, not at printing.
        if (const std::optional<QDateTime> at = PlannedDeparture()) {
            departure = Departure{at->toSecsSinceEpoch(), zone.get()};
            shown = departureText(at->toSecsSinceEpoch()) + ", local time in "
                    + kmf::toAnsi(kmf::fromLocaleText(QTimeZone::systemTimeZoneId().toStdString())) + " ("
                    + offsetOf(*at) + ")";
        }
        // The name is a view into FileName, so the report must not outlive a change of it.
        return PlanReport{Unnamed ? std::string_view() : std::string_view(FileName),
                          *Description,
                          *Settings,
                          *Today,
                          *Waypoints,
                          departure,
                          std::move(zone),
                          std::move(shown),
                          CurrentVoyage.start};
    });
}

void TRouteWindow::ViewPlan()
{
    PlanPane->setVisible(PlanPane->isHidden());
    if (QAction* item = MenuItemAction(CM_VIEWPLAN))
        item->setChecked(!PlanPane->isHidden());
}

void TRouteWindow::SelectLine(int line)
{
    WaypointList->SelectIndex(line);
    // Read back from the list, so the panes are told the line it really selected, not the one
    // asked for.
    emit LineSelected(WaypointList->SelectedIndex());
}

std::optional<QDateTime> TRouteWindow::PlannedDeparture() const
{
    if (!CurrentVoyage.departureUtcSeconds)
        return std::nullopt;
    // The zone is the system's at the time of the call: 43200 seconds reads as 12:00 in UTC but
    // 14:00 two hours east.
    return QDateTime::fromSecsSinceEpoch(*CurrentVoyage.departureUtcSeconds, QTimeZone::systemTimeZone());
}

void TRouteWindow::SetPlannedDeparture(std::optional<QDateTime> departure)
{
    // Starts from a copy of the whole voyage, so the start fix survives; no departure given clears
    // the old one.
    Voyage voyage = CurrentVoyage;
    voyage.departureUtcSeconds.reset();
    if (departure)
        voyage.departureUtcSeconds = departure->toSecsSinceEpoch();
    // The same departure again is no step.
    edits::setVoyage(*EditHistory, *this, voyage, WaypointList->SelectedIndex());
}

void TRouteWindow::TakeDeparture(const QString& typed)
{
    // An accepted answer may hold no time, which removes the departure. One not accepted changes
    // nothing and puts the user back in the field.
    const DepartureAnswer answer = askDeparture(this, kmf::toAnsi(typed), "or nothing for no ETAs");
    if (answer.accepted)
        SetPlannedDeparture(answer.time);
    else
        PlanPane->DepartureField().setFocus();
}

void TRouteWindow::PrintPlan() { PlanPrinter->Preview(); }

}  // namespace keelmark
