#pragma once

#include <QAbstractListModel>
#include <QString>

#include <vector>

namespace kmf {

// The lines of a list box, in the order they were put in.
class ListLineModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    int Count() const { return static_cast<int>(lines_.size()); }
    const QString& Line(int row) const { return lines_[static_cast<std::size_t>(row)]; }
    void Insert(int row, QString line);
    void Remove(int row);
    void Reset(std::vector<QString> lines);

private:
    std::vector<QString> lines_;
};

}  // namespace kmf
