/*
 * Serves the passage plan to table views, one computed row at a time. StartPlan() builds the plan
 * from the three lookups, and data() reads its cells through RowAt(), which keeps the last row
 * worked out. Follow() takes each route change, drops that row and tells the views. The row count
 * they see is shownRows_, which moves only together with those notices.
 */
#include "app/plan_model.h"

#include <QFont>

#include "framework/system/ansi_text.h"
#include "model/waypoint_array.h"

namespace keelmark {

TPlanModel::TPlanModel(QObject* parent, RouteLookup route, DepartureLookup departure, StartLookup start)
    : QAbstractTableModel(parent), route_(std::move(route)), departure_(std::move(departure)), start_(std::move(start))
{
    // The lookups are called from here already, so they must work before the constructor returns.
    StartPlan();
}

TPlanModel::~TPlanModel() = default;

void TPlanModel::StartPlan()
{
    lastRowIndex_ = -1;
    // The plan goes before the zone, because the departure it was given points into zone_.
    plan_.reset();
    zone_.reset();
    // Without a route there is no plan, and the model then has neither rows nor columns.
    const TWaypointArray* route = route_();
    if (!route) {
        shownRows_ = 0;
        return;
    }
    std::optional<Departure> departure;
    if (const std::optional<QDateTime> at = departure_()) {
        zone_ = std::make_unique<LocalZone>();
        departure = Departure{at->toSecsSinceEpoch(), zone_.get()};
    }
    plan_ = std::make_unique<PassagePlan>(*route, departure, start_());
    plan_->header(header_);
    shownRows_ = static_cast<int>(plan_->rowCount());
}

int TPlanModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : shownRows_; }

int TPlanModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !plan_ ? 0 : static_cast<int>(plan_->columns().size());
}

bool TPlanModel::IsTotalsRow(int row) const
{
    return plan_ && row >= 0 && plan_->isTotalsRow(static_cast<std::size_t>(row));
}

// The result points to the one kept row, so it holds only until another row is asked for or the
// route changes. A row out of range, or a missing plan, gives null.
const PlanRow* TPlanModel::RowAt(int row) const
{
    if (!plan_ || row < 0 || row >= shownRows_)
        return nullptr;
    if (row != lastRowIndex_) {
        plan_->row(lastRow_, static_cast<std::size_t>(row));
        lastRowIndex_ = row;
    }
    return &lastRow_;
}

QVariant TPlanModel::data(const QModelIndex& index, int role) const
{
    // Only the column is checked here; RowAt() and IsTotalsRow() deal with the row.
    if (!index.isValid() || !plan_ || index.column() >= columnCount())
        return {};
    const auto column = static_cast<std::size_t>(index.column());
    switch (role) {
    case Qt::DisplayRole:
        if (const PlanRow* row = RowAt(index.row()))
            return kmf::fromAnsi(row->cell(column));
        return {};
    case Qt::TextAlignmentRole:
        return isTextColumn(plan_->columns()[column]) ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                                      : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::FontRole:
        if (IsTotalsRow(index.row())) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    default: return {};
    }
}

QVariant TPlanModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || !plan_ || section < 0 || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return kmf::fromAnsi(header_.cell(static_cast<std::size_t>(section)));
    if (role == Qt::TextAlignmentRole && !isTextColumn(plan_->columns()[static_cast<std::size_t>(section)]))
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

void TPlanModel::AnnounceEveryRow()
{
    lastRowIndex_ = -1;
    if (shownRows_ > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(shownRows_ - 1, columnCount() - 1));
}

// The running figures after a change move, and so does every distance to go
// before it: one range holds them all.
void TPlanModel::Follow(const RouteChange& change)
{
    lastRowIndex_ = -1;
    // The plan must learn of the change before any notice below, since a view may ask for cells
    // while it handles one. A negative first would turn into a huge index in the cast.
    if (plan_ && change.first >= 0)
        plan_->routeChangedFrom(static_cast<std::size_t>(change.first));
    switch (change.kind) {
    case RouteChange::Kind::Inserted:
        if (change.count > 0) {
            // Qt wants the last row included: 2 rows inserted at 3 are announced as 3 to 4. The
            // count changes between the begin and end calls, so that views find the new one when
            // the end call reaches them.
            beginInsertRows(QModelIndex(), change.first, change.first + change.count - 1);
            shownRows_ += change.count;
            endInsertRows();
        }
        AnnounceEveryRow();
        break;
    case RouteChange::Kind::Removed:
        if (change.count > 0) {
            beginRemoveRows(QModelIndex(), change.first, change.first + change.count - 1);
            shownRows_ -= change.count;
            endRemoveRows();
        }
        AnnounceEveryRow();
        break;
    case RouteChange::Kind::Replaced: AnnounceEveryRow(); break;
    case RouteChange::Kind::Description: break;
    case RouteChange::Kind::Reset:
    case RouteChange::Kind::Display:
    case RouteChange::Kind::Voyage:
        // These changes may alter the columns or the route object itself, which row notices cannot
        // express. StartPlan() replaces the plan, header and row count, so it has to run inside
        // the reset.
        beginResetModel();
        StartPlan();
        endResetModel();
        break;
    }
}

}  // namespace keelmark
