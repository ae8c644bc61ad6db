#pragma once

#include <QDockWidget>

#include "app/plan_model.h"
#include "app/route_change.h"

class QLabel;
class QLineEdit;
class QTableView;

namespace keelmark {

// The passage plan docked below the list: the departure at its top, then the
// plan's table. It shows what the window announces and asks the window for
// whatever the user does in it; it changes nothing by itself.
class TPlanPane : public QDockWidget {
    Q_OBJECT

public:
    // The name the window keeps the pane's place and size under.
    static constexpr const char* kObjectName = "PassagePlanPane";

    TPlanPane(QWidget* parent, TPlanModel::RouteLookup route, TPlanModel::DepartureLookup departure,
              TPlanModel::StartLookup start);

    // The window's notices.
    void Follow(const RouteChange& change);
    void FollowSelection(int line);

    TPlanModel& Model() const { return *model_; }
    QTableView& Table() const { return *table_; }
    QLineEdit& DepartureField() const { return *departure_; }

signals:
    // The user picked the row of the waypoint at line.
    void LineChosen(int line);
    // The user finished typing a departure (Enter, or the field left).
    void DepartureEntered(const QString& typed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SelectRow(int line);
    void FitColumns();
    void ShowDeparture();

    TPlanModel* model_;
    QLineEdit* departure_;
    QLabel* zone_;
    QTableView* table_;
    bool asking_ = false;     // the window is reading what was typed
    bool following_ = false;  // the window's selection is being shown, not the user's
    TPlanModel::DepartureLookup departureOf_;
    QString shownDeparture_;  // as the window last took it
};

}  // namespace keelmark
