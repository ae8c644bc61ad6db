// The passage plan beside the list: the pane that shows it, the departure it
// tells arrivals from, and the printed plan.
#include "app/route_window.h"

#include <QAction>
#include <QLineEdit>
#include <QTimeZone>

#include "app/passage_plan_file.h"
#include "app/plan_pane.h"
#include "app/waypoint_list.h"
#include "dialogs/departure_dialog.h"
#include "framework/ansi_text.h"
#include "framework/modal_answers.h"
#include "model/passage_plan.h"
#include "print/plan_printout.h"
#include "resources/command_ids.h"

namespace keelmark {
namespace {

const QString kDepartureShown = QStringLiteral("yyyy-MM-dd HH:mm");

std::string offsetOf(const QDateTime& time) { return "UTC" + utcOffsetText(time.offsetFromUtc()); }

}  // namespace

void TRouteWindow::MakePlanPane()
{
    PlanPane = new TPlanPane(
        this, [this] { return Waypoints.get(); }, [this] { return DepartureTime; });
    addDockWidget(Qt::BottomDockWidgetArea, PlanPane);
    PlanPane->hide();
    connect(this, &TRouteWindow::ChangeAnnounced, PlanPane, &TPlanPane::Follow);
    connect(this, &TRouteWindow::LineSelected, PlanPane, &TPlanPane::FollowSelection);
    connect(this, &TRouteWindow::DepartureAnnounced, PlanPane, &TPlanPane::FollowDeparture);
    connect(PlanPane, &TPlanPane::LineChosen, this, &TRouteWindow::SelectLine);
    connect(PlanPane, &TPlanPane::DepartureEntered, this, &TRouteWindow::TakeDeparture);
    if (QAction* item = MenuItemAction(CM_VIEWPLAN)) {
        item->setCheckable(true);
        // The pane's own close button unchecks it too.
        connect(PlanPane, &QDockWidget::visibilityChanged, item,
                [this, item] { item->setChecked(!PlanPane->isHidden()); });
    }
    PlanPrinter = std::make_unique<TPlanPrintout>(this, [this] {
        auto zone = std::make_shared<const LocalZone>();
        std::optional<Departure> departure;
        std::string departureText;
        if (DepartureTime) {
            departure = Departure{DepartureTime->toSecsSinceEpoch(), zone.get()};
            departureText = kmf::toAnsi(DepartureTime->toString(kDepartureShown)) + ", local time in "
                            + kmf::toAnsi(QString::fromLatin1(QTimeZone::systemTimeZoneId())) + " ("
                            + offsetOf(*DepartureTime) + ")";
        }
        return PlanReport{Unnamed ? std::string_view() : std::string_view(FileName),
                          *Description,
                          *Settings,
                          *Today,
                          *Waypoints,
                          departure,
                          std::move(zone),
                          std::move(departureText)};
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
    emit LineSelected(WaypointList->SelectedIndex());
}

void TRouteWindow::SetPlannedDeparture(std::optional<QDateTime> departure)
{
    DepartureTime = std::move(departure);
    emit DepartureAnnounced(DepartureTime ? DepartureTime->toString(kDepartureShown) : QString());
}

void TRouteWindow::TakeDeparture(const QString& typed)
{
    const DepartureReading reading = readDeparture(kmf::toAnsi(typed), QTimeZone::systemTimeZone());
    const std::string asTyped = kmf::toAnsi(typed.trimmed());
    switch (reading.kind) {
    case DepartureReading::Kind::None: SetPlannedDeparture(std::nullopt); return;
    case DepartureReading::Kind::Time: SetPlannedDeparture(reading.time); return;
    case DepartureReading::Kind::Repeated: {
        const std::string question = asTyped + " comes twice here: first at " + offsetOf(reading.time)
                                     + ", then an hour later at " + offsetOf(reading.later)
                                     + ", when the clock goes back.\n\nYes: the first, " + offsetOf(reading.time)
                                     + ".\nNo: the second, " + offsetOf(reading.later) + ".";
        const int answer = kmf::MessageBox(this, question, "Departure", kmf::MB_YESNOCANCEL | kmf::MB_ICONQUESTION);
        if (answer == kmf::IDYES)
            SetPlannedDeparture(reading.time);
        else if (answer == kmf::IDNO)
            SetPlannedDeparture(reading.later);
        else
            PlanPane->DepartureField().setFocus();
        return;
    }
    case DepartureReading::Kind::Skipped: {
        std::string text = "Departure: the clock skips that hour";
        if (!reading.skipFrom.isEmpty())
            text += ": it goes from " + kmf::toAnsi(reading.skipFrom) + " straight to " + kmf::toAnsi(reading.skipTo);
        text += ", so " + asTyped + " never comes. Choose a time before or after it.";
        kmf::MessageBox(this, text, "Input Error", kmf::MB_ICONEXCLAMATION | kmf::MB_OK);
        break;
    }
    case DepartureReading::Kind::NotATime:
        kmf::MessageBox(this, "Departure: a local date and time such as\n2026-06-14 09:45, or nothing for no ETAs",
                        "Input Error", kmf::MB_ICONEXCLAMATION | kmf::MB_OK);
        break;
    }
    PlanPane->DepartureField().setFocus();
}

void TRouteWindow::PrintPlan() { PlanPrinter->Preview(); }

}  // namespace keelmark
