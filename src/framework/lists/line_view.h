#pragma once

#include <QAbstractItemView>
#include <QAccessible>

namespace kmf {

// A view of one column of rows that all have the height of the first, as a
// list box's lines do. Where a row is follows from its number, so no change
// lays out the rows again: an insertion or removal repaints the rows it moved
// that are in sight, a changed row repaints itself, and a long list costs no
// more to change than a short one.
//
// The vertical scroll bar counts rows (its value is the top row), the
// horizontal one pixels over the rows' width: the width the delegate reports
// for a row, or the viewport's when that is wider. Under a right-to-left
// layout the rows are anchored at the right edge instead.
//
// Assistive tools are told of rows added, removed and changed, and of the
// current row whenever the view takes the focus.
class LineView : public QAbstractItemView {
    Q_OBJECT

public:
    explicit LineView(QWidget* parent);

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    void doItemsLayout() override;
    void reset() override;
    void setModel(QAbstractItemModel* model) override;

    int RowHeight() const { return rowHeight_; }
    // Rows wholly inside the viewport, at least 1.
    int WholeRowsShown() const;
    // The height at the viewport's foot that another window covers, 0 for
    // none: the last rows may then scroll up above it.
    void SetCoveredHeight(int height);
    // Scrolls, where it must, so that the row stands wholly in sight above
    // the covered part.
    void KeepRowInSight(int row);

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex&) const override { return false; }
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void paintEvent(QPaintEvent* event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
    void focusInEvent(QFocusEvent* event) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    int RowCount() const;
    int UncoveredRows() const;
    int TopRow() const;
    int RowWidth() const;
    // Where a row begins in the viewport, across.
    int RowLeft() const;
    // The row at a viewport height, counted from the top row; may lie
    // outside the rows.
    int RowAtHeight(int y) const;
    int TopOfRow(int row) const;
    // The part of rows first to last that is in sight.
    QRect RowsInSight(int first, int last) const;
    // The rows from `first` to the bottom of the view are shown anew.
    void RepaintFrom(int first);
    void Measure();
    void RowsRemoved(const QModelIndex& parent, int start, int end);
    void TellAccessibility(int row, QAccessible::Event event);
    void TellRows(int first, int last, QAccessible::Event event);
    void TellCurrentRowFocused();

    int rowHeight_ = 0;
    int rowWidth_ = 0;  // as the delegate reports it; 0: the viewport's
    int coveredHeight_ = 0;
};

}  // namespace kmf
