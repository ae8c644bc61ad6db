/*
 * Places rows by arithmetic on the measured row size, the covered height and the two scroll bars;
 * painting, hit testing, selection and scrolling go through the same row-to-pixel helpers. Measure
 * takes the size from the delegate and updateGeometries turns it into scroll ranges, so a change
 * to the rows must settle these before it repaints. Assistive tools are told of removals while the
 * rows still exist, and of insertions once the geometry is up to date.
 */
#include "framework/lists/line_view.h"

#include "framework/lists/line_view_accessible.h"

#include <QAccessibleEvent>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace kmf {

LineView::LineView(QWidget* parent) : QAbstractItemView(parent)
{
    installLineViewAccessibility();
    setVerticalScrollMode(ScrollPerItem);
    setHorizontalScrollMode(ScrollPerPixel);
    // Until there is a row to measure.
    rowHeight_ = QFontMetrics(font()).height();
}

void LineView::setModel(QAbstractItemModel* model)
{
    // Dropped first, so that the same model set again does not end up connected twice.
    if (this->model())
        disconnect(this->model(), &QAbstractItemModel::rowsRemoved, this, &LineView::RowsRemoved);
    QAbstractItemView::setModel(model);
    // rowsAboutToBeRemoved comes while the model still counts the old rows, too early to set the
    // scroll range; this signal comes when they are gone.
    if (model)
        connect(model, &QAbstractItemModel::rowsRemoved, this, &LineView::RowsRemoved);
    Measure();
    updateGeometries();
}

int LineView::RowCount() const { return model() ? model()->rowCount(rootIndex()) : 0; }

int LineView::TopRow() const { return verticalScrollBar()->value(); }

// A row spans the whole viewport when that is wider than its own width, so
// that its selection reaches the edge.
int LineView::RowWidth() const { return std::max(rowWidth_, viewport()->width()); }

int LineView::RowLeft() const
{
    // Offset 0 shows the right end: a 300 pixel row in a 200 pixel viewport begins at -100, and at
    // offset 100 it begins at 0.
    if (isRightToLeft())
        return viewport()->width() - RowWidth() + horizontalOffset();
    return -horizontalOffset();
}

int LineView::WholeRowsShown() const { return std::max(1, viewport()->height() / std::max(1, rowHeight_)); }

int LineView::RowAtHeight(int y) const
{
    // Rounded down also above the top, so that -1 pixel is the row before.
    const int h = std::max(1, rowHeight_);
    // With 20 pixel rows, -1 to -20 give the row before the top and -21 the one before that. Plain
    // division would turn -1 into 0, the top row itself.
    return TopRow() + (y >= 0 ? y / h : -((-y + h - 1) / h));
}

int LineView::TopOfRow(int row) const { return (row - TopRow()) * rowHeight_; }

QRect LineView::visualRect(const QModelIndex& index) const
{
    // A row scrolled out of sight still gets its rectangle, which then lies outside the viewport;
    // only an index that is not a row of this model gives an empty one.
    if (!index.isValid() || index.model() != model() || index.row() >= RowCount())
        return {};
    return {RowLeft(), TopOfRow(index.row()), RowWidth(), rowHeight_};
}

QRect LineView::RowsInSight(int first, int last) const
{
    first = std::max(first, TopRow());
    // TopRow() + WholeRowsShown() is one past the last whole row, so a row cut off by the bottom
    // edge is counted in.
    last = std::min(last, std::min(RowCount() - 1, TopRow() + WholeRowsShown()));
    if (first > last)
        return {};
    const QRect rows(RowLeft(), TopOfRow(first), RowWidth(), (last - first + 1) * rowHeight_);
    return rows & viewport()->rect();
}

void LineView::RepaintFrom(int first)
{
    // Down to the bottom, past the last row too: a removal leaves an empty place there.
    const int top = std::max(0, TopOfRow(first));
    if (top < viewport()->height())
        viewport()->update(QRect(0, top, viewport()->width(), viewport()->height() - top));
}

void LineView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!index.isValid() || index.model() != model())
        return;
    const int row = index.row();
    const int shown = WholeRowsShown();
    int top = TopRow();
    // EnsureVisible moves as little as it can: with top row 10 and 5 rows shown, row 17 makes 13
    // the top, and rows 10 to 14 move nothing.
    switch (hint) {
    case EnsureVisible:
        if (row < top)
            top = row;
        else if (row >= top + shown)
            top = row - shown + 1;
        break;
    case PositionAtTop: top = row; break;
    case PositionAtBottom: top = row - shown + 1; break;
    case PositionAtCenter: top = row - shown / 2; break;
    }
    // The bar clamps the value to its range, so a top below 0, such as -2 for row 2 at the bottom
    // of 5, becomes 0.
    verticalScrollBar()->setValue(top);
}

void LineView::SetCoveredHeight(int height)
{
    height = std::clamp(height, 0, viewport()->height());
    if (height == coveredHeight_)
        return;
    coveredHeight_ = height;
    // The scroll range depends on the covered height; when it shrinks, the bar pulls its value
    // back into it.
    updateGeometries();
}

int LineView::UncoveredRows() const
{
    return std::max(1, (viewport()->height() - coveredHeight_) / std::max(1, rowHeight_));
}

void LineView::KeepRowInSight(int row)
{
    if (row < 0 || row >= RowCount())
        return;
    const int top = TopRow();
    // Like EnsureVisible, but counts only rows clear of the covered foot: 100 pixels of 20 pixel
    // rows with 40 covered leave 3, so from top row 0, row 4 makes 2 the top.
    const int above = UncoveredRows();
    if (row < top)
        verticalScrollBar()->setValue(row);
    else if (row >= top + above)
        verticalScrollBar()->setValue(row - above + 1);
}

QModelIndex LineView::indexAt(const QPoint& point) const
{
    const int x = point.x() - RowLeft();
    const int row = RowAtHeight(point.y());
    // The height is tested on its own because in a list that is scrolled down, a point above the
    // viewport works out to a real row.
    if (point.y() < 0 || x < 0 || x >= RowWidth() || row < 0 || row >= RowCount())
        return {};
    return model()->index(row, 0, rootIndex());
}

QModelIndex LineView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers)
{
    const int count = RowCount();
    if (count == 0)
        return {};
    const QModelIndex current = currentIndex();
    // Without a current row, whichever key was pressed goes to the first row.
    if (!current.isValid())
        return model()->index(0, 0, rootIndex());
    const int row = current.row();
    // A page keeps one row of the last in sight.
    const int page = std::max(1, WholeRowsShown() - 1);
    int next = row;
    switch (cursorAction) {
    case MoveUp:
    case MovePrevious: next = row - 1; break;
    case MoveDown:
    case MoveNext: next = row + 1; break;
    case MovePageUp: next = row - page; break;
    case MovePageDown: next = row + page; break;
    case MoveHome: next = 0; break;
    case MoveEnd: next = count - 1; break;
    case MoveLeft:
    case MoveRight: break;
    }
    // Steps past either end stop at the first or last row. With 5 rows shown a page is 4, so from
    // row 2 of 100 page up gives -2 and lands on 0.
    return model()->index(std::clamp(next, 0, count - 1), 0, rootIndex());
}

int LineView::horizontalOffset() const { return horizontalScrollBar()->value(); }

// In pixels, though the bar counts rows, because the base class combines it with mouse positions:
// top row 3 of 20 pixel rows gives 60.
int LineView::verticalOffset() const { return TopRow() * rowHeight_; }

void LineView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command)
{
    const QRect area = rect.normalized();
    const int first = std::max(RowAtHeight(area.top()), 0);
    const int last = std::min(RowAtHeight(area.bottom()), RowCount() - 1);
    // A rectangle wholly beside the rows selects none of them, even where its height matches.
    const bool across = area.right() - RowLeft() >= 0 && area.left() - RowLeft() < RowWidth();
    QItemSelection rows;
    if (first <= last && across)
        rows.select(model()->index(first, 0, rootIndex()), model()->index(last, 0, rootIndex()));
    // Passed on even when empty, so that a command that clears the old selection still does so.
    selectionModel()->select(rows, command);
}

QRegion LineView::visualRegionForSelection(const QItemSelection& selection) const
{
    QRegion region;
    for (const QItemSelectionRange& range : selection) {
        // Each range adds one rectangle, cut to the viewport, so a long selection costs no more
        // than a short one.
        if (range.isValid() && range.parent() == rootIndex())
            region += RowsInSight(range.top(), range.bottom());
    }
    return region;
}

void LineView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QStyle::State state = option.state;
    const QModelIndex current = currentIndex();
    const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
    const QRect area = event->rect();
    // Only rows that touch the area to be painted are drawn; the bounds also keep an empty list
    // out of the loop, as last is then -1.
    const int first = std::max(RowAtHeight(area.top()), 0);
    const int last = std::min(RowAtHeight(area.bottom()), RowCount() - 1);
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model()->index(row, 0, rootIndex());
        option.rect = visualRect(index);
        // Started afresh for each row, or the selected and focus flags of one row would carry over
        // to the next.
        option.state = state;
        if (selectionModel()->isSelected(index))
            option.state |= QStyle::State_Selected;
        if (focus && index == current)
            option.state |= QStyle::State_HasFocus;
        if (QAbstractItemDelegate* delegate = itemDelegateForIndex(index))
            delegate->paint(&painter, option, index);
    }
}

// Asks the delegate about row 0 alone and lets it stand for the whole list. An empty list, a
// missing delegate or a height of 0 keeps the last known height, so the other methods still have
// one to work with.
void LineView::Measure()
{
    if (RowCount() == 0)
        return;
    QAbstractItemDelegate* delegate = itemDelegateForIndex(model()->index(0, 0, rootIndex()));
    if (!delegate)
        return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QSize size = delegate->sizeHint(option, model()->index(0, 0, rootIndex()));
    if (size.height() > 0)
        rowHeight_ = size.height();
    rowWidth_ = std::max(size.width(), 0);
}

void LineView::doItemsLayout()
{
    // Measured first, because the base's layout calls updateGeometries, which needs the new size.
    Measure();
    QAbstractItemView::doItemsLayout();
}

void LineView::reset()
{
    // The base comes first: it sets the root index back, and the rows measured and counted below
    // are those under the root.
    QAbstractItemView::reset();
    Measure();
    updateGeometries();
    viewport()->update();
}

void LineView::updateGeometries()
{
    const int shown = WholeRowsShown();
    QScrollBar* down = verticalScrollBar();
    // With a covered foot the list may scroll further: 50 rows, 5 shown and 3 of them uncovered
    // give a last top row of 47 instead of 45, which brings row 49 above the cover.
    down->setRange(0, std::max(0, RowCount() - (coveredHeight_ > 0 ? UncoveredRows() : shown)));
    down->setSingleStep(1);
    down->setPageStep(shown);
    QScrollBar* across = horizontalScrollBar();
    const int wide = RowWidth();
    across->setRange(0, std::max(0, wide - viewport()->width()));
    across->setSingleStep(std::max(1, QFontMetrics(font()).averageCharWidth()));
    across->setPageStep(viewport()->width());
    QAbstractItemView::updateGeometries();
}

void LineView::scrollContentsBy(int dx, int dy)
{
    // The vertical bar moves in rows, the viewport in pixels. The base would
    // paint the whole viewport again; moving its pixels leaves only the rows
    // that come into sight to paint. Mirrored rows move the other way.
    viewport()->scroll(isRightToLeft() ? -dx : dx, dy * rowHeight_);
}

void LineView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles)
{
    // Told before the early return below, so that one changed row is announced as well as many.
    if (topLeft.isValid() && bottomRight.isValid() && topLeft.parent() == rootIndex())
        TellRows(topLeft.row(), bottomRight.row(), QAccessible::NameChanged);
    // The base repaints one changed row alone but the whole view for more.
    if (topLeft == bottomRight || !topLeft.isValid() || !bottomRight.isValid()) {
        QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
        return;
    }
    // Rows out of sight are cut away here; a change wholly outside the view gives an empty
    // rectangle and paints nothing.
    viewport()->update(RowsInSight(topLeft.row(), bottomRight.row()));
}

void LineView::rowsInserted(const QModelIndex& parent, int start, int end)
{
    QAbstractItemView::rowsInserted(parent, start, end);
    if (parent != rootIndex())
        return;
    // The new rows may include row 0, whose size counts for all.
    Measure();
    updateGeometries();
    RepaintFrom(start);
    // Last, so that a tool that asks at once where a new row is gets its place from the new
    // geometry.
    TellRows(start, end, QAccessible::ObjectCreated);
}

void LineView::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end)
{
    // While the rows are still there to be named.
    if (parent == rootIndex())
        TellRows(start, end, QAccessible::ObjectDestroyed);
    QAbstractItemView::rowsAboutToBeRemoved(parent, start, end);
}

void LineView::RowsRemoved(const QModelIndex& parent, int start, int)
{
    if (parent != rootIndex())
        return;
    updateGeometries();
    RepaintFrom(start);
}

void LineView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    // A change of many rows is announced by the top row of its first range alone.
    QAbstractItemView::selectionChanged(selected, deselected);
    if (!selected.isEmpty())
        TellAccessibility(selected.first().top(), QAccessible::SelectionAdd);
    if (!deselected.isEmpty())
        TellAccessibility(deselected.first().top(), QAccessible::SelectionRemove);
}

void LineView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QAbstractItemView::currentChanged(current, previous);
    // Silent while the focus is elsewhere; TellCurrentRowFocused names the row when the focus
    // arrives.
    if (current.isValid() && hasFocus())
        TellAccessibility(current.row(), QAccessible::Focus);
}

void LineView::focusInEvent(QFocusEvent* event)
{
    QAbstractItemView::focusInEvent(event);
    // The toolkit tells of the view itself taking the focus once this returns;
    // a reader would then say only how many rows there are. The row comes after.
    QMetaObject::invokeMethod(this, &LineView::TellCurrentRowFocused, Qt::QueuedConnection);
}

void LineView::TellCurrentRowFocused()
{
    // Checked anew, since this runs from the event queue and the focus or the current row may have
    // gone meanwhile.
    if (hasFocus() && currentIndex().isValid())
        TellAccessibility(currentIndex().row(), QAccessible::Focus);
}

void LineView::TellAccessibility(int row, QAccessible::Event event)
{
    QAccessibleEvent told(this, event);
    // The row number doubles as the child number, which holds because the view's accessible
    // interface counts rows only.
    told.setChild(row);
    QAccessible::updateAccessibility(&told);
}

void LineView::TellRows(int first, int last, QAccessible::Event event)
{
    // Spares a large insertion or removal one event for each row when no tool is listening.
    if (!QAccessible::isActive())
        return;
    for (int row = first; row <= last; ++row)
        TellAccessibility(row, event);
}

}  // namespace kmf
