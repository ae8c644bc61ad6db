#pragma once

#include <QAbstractListModel>

#include <string>

namespace kmf {

class ListLineSource;

// The rows of a list box. Only their number is kept here: a row's text is
// asked of the source each time a view shows it.
//
// Every change names the rows it touches, so that a view redraws and lays out
// no more than it must. A change that renumbers rows takes the source's own
// step as an argument and runs it between the notices to the views, as Qt's
// models require.
class ListLineModel : public QAbstractListModel {
public:
    ListLineModel(QObject* parent, const ListLineSource* source);

    QModelIndex index(int row, int column = 0, const QModelIndex& parent = {}) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    int Count() const { return count_; }
    std::string Line(int row) const;
    const ListLineSource* Source() const { return source_; }

    template <class SourceStep>
    void Insert(int row, int count, SourceStep step)
    {
        beginInsertRows({}, row, row + count - 1);
        step();
        count_ += count;
        endInsertRows();
    }
    template <class SourceStep>
    void Remove(int row, int count, SourceStep step)
    {
        beginRemoveRows({}, row, row + count - 1);
        step();
        count_ -= count;
        endRemoveRows();
    }
    template <class SourceStep>
    void Reset(const ListLineSource* source, int count, SourceStep step)
    {
        beginResetModel();
        step();
        source_ = source;
        count_ = count;
        endResetModel();
    }
    // The texts of rows first to last are new; no row moved.
    void Changed(int first, int last);

private:
    const ListLineSource* source_;
    int count_ = 0;
};

}  // namespace kmf
