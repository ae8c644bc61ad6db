/*
 * Gives assistive tools a list interface for a LineView and a separate one for each row they ask
 * about. The factory makes the view's interface, whose child() makes row interfaces on demand and
 * registers them with Qt, keeping their ids in rows_. A row interface knows its row only by
 * number, so the model's signals empty that store when numbers may have shifted, and the next
 * child() call makes new ones.
 */
#include "framework/lists/line_view_accessible.h"

#include "framework/lists/line_view.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>

#include <map>

namespace kmf {
namespace {

// One row of a view. Made when a tool asks for it, forgotten when rows move.
class RowAccessible : public QAccessibleInterface {
public:
    RowAccessible(LineView* view, int row) : view_(view), row_(row) {}

    int Row() const { return row_; }
    const LineView* View() const { return view_; }

    bool isValid() const override { return view_ && view_->model() && row_ < view_->model()->rowCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(view_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !isValid())
            return {};
        return Index().data(Qt::DisplayRole).toString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        // visualRect counts from the viewport's corner, so the viewport does the mapping to the
        // screen, not the view with its frame.
        const QRect line = view_->visualRect(Index());
        return {view_->viewport()->mapToGlobal(line.topLeft()), line.size()};
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid())
            return state;
        const QModelIndex index = Index();
        state.selectable = true;
        state.focusable = true;
        state.selected = view_->selectionModel()->isSelected(index);
        state.focused = view_->hasFocus() && view_->currentIndex() == index;
        // A row scrolled away has a rectangle outside the viewport, so no overlap means it is out
        // of sight.
        state.invisible = !view_->viewport()->rect().intersects(view_->visualRect(index));
        state.offscreen = state.invisible;
        return state;
    }

private:
    // Uses the view and its model unchecked; callers test isValid() first.
    QModelIndex Index() const { return view_->model()->index(row_, 0, view_->rootIndex()); }

    // Becomes null when the view is destroyed, so a row that a tool still holds then reports
    // itself invalid.
    QPointer<LineView> view_;
    int row_;
};

// The view: a list whose children are its rows, not its scroll bars.
class ViewAccessible : public QAccessibleWidget {
public:
    explicit ViewAccessible(LineView* view) : QAccessibleWidget(view, QAccessible::List)
    {
        if (QAbstractItemModel* model = view->model()) {
            const auto forget = [this] { ForgetRows(); };
            // Before the rows come, so that the rows the view then tells of
            // are made anew and stay while a tool asks about them.
            connections_[0] = QObject::connect(model, &QAbstractItemModel::rowsAboutToBeInserted, view, forget);
            // Only after the removal: the view announces the rows while they are about to go, and
            // a tool may still ask for their names then.
            connections_[1] = QObject::connect(model, &QAbstractItemModel::rowsRemoved, view, forget);
            connections_[2] = QObject::connect(model, &QAbstractItemModel::modelReset, view, forget);
            connections_[3] = QObject::connect(model, &QAbstractItemModel::layoutChanged, view, forget);
        }
    }
    ~ViewAccessible() override
    {
        // The connections have the view as context but capture this object, so they must be cut
        // here in case the view outlives it. Without a model they are empty, and disconnecting
        // them does nothing.
        for (const QMetaObject::Connection& connection : connections_)
            QObject::disconnect(connection);
        ForgetRows();
    }
    ViewAccessible(const ViewAccessible&) = delete;
    ViewAccessible& operator=(const ViewAccessible&) = delete;

    int childCount() const override { return View()->model() ? View()->model()->rowCount(View()->rootIndex()) : 0; }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        // Asking twice for a row gives the same interface until the rows are forgotten.
        const auto known = rows_.find(index);
        if (known != rows_.end())
            return QAccessible::accessibleInterface(known->second);
        auto* row = new RowAccessible(View(), index);
        // Registering hands the object to Qt, which owns it from here on; only the id is kept, and
        // ForgetRows deletes through it.
        rows_[index] = QAccessible::registerAccessibleInterface(row);
        return row;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const auto* row = dynamic_cast<const RowAccessible*>(child);
        // A row of another view, or one past the end of the list, is no child of this one.
        return row && row->View() == View() && row->isValid() ? row->Row() : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // Tools ask in screen coordinates, while indexAt wants the viewport's.
        const QModelIndex index = View()->indexAt(View()->viewport()->mapFromGlobal(QPoint(x, y)));
        return index.isValid() ? child(index.row()) : nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        const QModelIndex current = View()->currentIndex();
        return current.isValid() ? child(current.row()) : nullptr;
    }

private:
    LineView* View() const { return static_cast<LineView*>(widget()); }
    void ForgetRows()
    {
        for (const auto& [row, id] : rows_)
            QAccessible::deleteAccessibleInterface(id);
        rows_.clear();
    }

    // Row number to Qt's id for its interface; mutable because the const child() fills it.
    mutable std::map<int, QAccessible::Id> rows_;
    QMetaObject::Connection connections_[4];
};

QAccessibleInterface* lineViewFactory(const QString& className, QObject* object)
{
    // Qt asks with the object's class name and then those of its base classes, so a class derived
    // from LineView gets here too. A null answer leaves the object to other factories.
    if (className != QLatin1String(LineView::staticMetaObject.className()))
        return nullptr;
    auto* view = qobject_cast<LineView*>(object);
    return view ? new ViewAccessible(view) : nullptr;
}

}  // namespace

void installLineViewAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(lineViewFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace kmf
