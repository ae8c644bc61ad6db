/*
 * Holds a list's lines in a vector and puts each change between the begin and end notices that
 * Qt's views rely on to keep their rows in step.
 */
#include "framework/list_line_model.h"

#include <utility>

namespace kmf {

int ListLineModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Count(); }

QVariant ListLineModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= Count())
        return {};
    return Line(index.row());
}

Qt::ItemFlags ListLineModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void ListLineModel::Insert(int row, QString line) {
    // Both ends of the range are inclusive, hence row twice for one line; row equal to Count()
    // appends.
    beginInsertRows({}, row, row);
    lines_.insert(lines_.begin() + row, std::move(line));
    endInsertRows();
}

void ListLineModel::Remove(int row) {
    beginRemoveRows({}, row, row);
    lines_.erase(lines_.begin() + row);
    endRemoveRows();
}

void ListLineModel::Reset(std::vector<QString> lines) {
    beginResetModel();
    lines_ = std::move(lines);
    endResetModel();
}

}  // namespace kmf
