#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QAbstractTableModel>
#include <QDateTime>

#include "app/passage_plan_file.h"
#include "app/route_change.h"
#include "model/passage_plan.h"

namespace keelmark {

class TWaypointArray;

// The passage plan as a table for a view: each cell is worked out when the
// view asks for it, from the running sums the route keeps for its totals, and
// nothing of the route is copied. It follows the window's change notice; a
// change that moves the running figures announces every row in one range,
// of which a view repaints only the rows in sight.
class TPlanModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // Asked every time: Open replaces the route object itself.
    using RouteLookup = std::function<const TWaypointArray*()>;
    using DepartureLookup = std::function<std::optional<QDateTime>()>;
    using StartLookup = std::function<std::optional<GeoPosition>()>;

    TPlanModel(QObject* parent, RouteLookup route, DepartureLookup departure, StartLookup start);
    ~TPlanModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void Follow(const RouteChange& change);
    bool IsTotalsRow(int row) const;

private:
    // The plan of the route as it now is, made again whenever its columns,
    // its voyage or its route object may have changed.
    void StartPlan();
    void AnnounceEveryRow();
    const PlanRow* RowAt(int row) const;

    RouteLookup route_;
    DepartureLookup departure_;
    StartLookup start_;
    std::unique_ptr<LocalZone> zone_;
    std::unique_ptr<PassagePlan> plan_;
    int shownRows_ = 0;  // as the views were last told
    // A view asks for a row's cells one after another: the row is worked out once.
    mutable PlanRow lastRow_;
    mutable int lastRowIndex_ = -1;
    PlanRow header_;
};

}  // namespace keelmark
