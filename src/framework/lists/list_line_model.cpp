#include "framework/lists/list_line_model.h"

#include "framework/system/ansi_text.h"
#include "framework/lists/list_line_source.h"

namespace kmf {

ListLineModel::ListLineModel(QObject* parent, const ListLineSource* source)
    : QAbstractListModel(parent), source_(source)
{}

// A view lays out a list by asking for every row's index, twice a row: the
// checks of the general model, each through two more virtual calls, were
// most of that time on a long list.
QModelIndex ListLineModel::index(int row, int column, const QModelIndex& parent) const
{
    if (row < 0 || row >= count_ || column != 0 || parent.isValid())
        return {};
    return createIndex(row, 0);
}

int ListLineModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Count(); }

QVariant ListLineModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= Count())
        return {};
    return fromAnsi(Line(index.row()));
}

Qt::ItemFlags ListLineModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

std::string ListLineModel::Line(int row) const { return source_->MakeLine(row); }

void ListLineModel::Changed(int first, int last) { emit dataChanged(index(first), index(last), {Qt::DisplayRole}); }

}  // namespace kmf
