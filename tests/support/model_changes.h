/*
 * Listens to a model's change signals and appends one short string per signal to a single list,
 * which take() hands over and empties. A recorder must exist before the model changes, since
 * earlier announcements are not seen. Tests compare what take() returns with the announcements
 * they expect.
 */
#pragma once

#include <QAbstractItemModel>
#include <QObject>

#include <string>
#include <utility>
#include <vector>

namespace kmf::test {

// Writes down every change a model announces to its views, in the order
// announced: "inserted 0-0", "removed 3-3", "changed 1-1", "reset".
class ModelChanges : public QObject {
public:
    explicit ModelChanges(const QAbstractItemModel& model)
    {
        connect(&model, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex&, int first, int last) { add("inserted", first, last); });
        connect(&model, &QAbstractItemModel::rowsRemoved, this,
                [this](const QModelIndex&, int first, int last) { add("removed", first, last); });
        // Columns are dropped: a change to columns 2 to 4 of row 1 reads "changed 1-1".
        connect(&model, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                    add("changed", topLeft.row(), bottomRight.row());
                });
        connect(&model, &QAbstractItemModel::modelReset, this, [this] { seen.push_back("reset"); });
        connect(&model, &QAbstractItemModel::layoutChanged, this, [this] { seen.push_back("layout"); });
        connect(&model, &QAbstractItemModel::rowsMoved, this, [this] { seen.push_back("moved"); });
    }

    // What was announced since the last call.
    std::vector<std::string> take() { return std::exchange(seen, {}); }

private:
    // Both rows are inclusive and count from 0, so three rows inserted at the top read "inserted
    // 0-2".
    void add(const char* what, int first, int last)
    {
        seen.push_back(std::string(what) + " " + std::to_string(first) + "-" + std::to_string(last));
    }

    std::vector<std::string> seen;
};

}  // namespace kmf::test
