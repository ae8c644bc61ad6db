#include "framework/lists/t_list_box.h"

#include "framework/lists/list_line_source.h"
#include "support/accessibility_events.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QCursor>
#include <QImage>
#include <QLineEdit>
#include <QScreen>
#include <QWindow>
#include <QPaintEvent>
#include <QScrollBar>

#include <string>
#include <vector>

namespace kmf {
namespace {

std::vector<std::string> numberedLines(int count)
{
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i)
        lines.push_back("line " + std::to_string(i));
    return lines;
}

// A shown list of `count` lines, 300 by 200 pixels.
struct ShownList {
    explicit ShownList(int count)
    {
        list.SetLines(numberedLines(count));
        list.resize(300, 200);
        shown = test::ShowActive(list);
        list.setFocus();
    }
    int rowHeight() const { return list.visualRect(list.model()->index(0, 0)).height(); }
    // Lines wholly inside the viewport.
    int wholeLinesShown() const { return list.viewport()->height() / rowHeight(); }

    TListBox list{nullptr, 111};
    bool shown = false;
};

TEST(TListBoxKeys, MoveTheSelectionOneLineAPageOrToAnEnd)
{
    ShownList shown(100);
    ASSERT_TRUE(shown.shown);
    const int page = shown.wholeLinesShown();
    ASSERT_GT(page, 2);
    const struct {
        const char* name;
        int from;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int to;
    } cases[] = {
        {"down", 10, Qt::Key_Down, {}, 11},
        {"up", 10, Qt::Key_Up, {}, 9},
        {"up at the top", 0, Qt::Key_Up, {}, 0},
        {"down at the bottom", 99, Qt::Key_Down, {}, 99},
        {"home", 50, Qt::Key_Home, {}, 0},
        {"end", 50, Qt::Key_End, {}, 99},
        {"left", 50, Qt::Key_Left, {}, 50},
        {"right", 50, Qt::Key_Right, {}, 50},
        {"shift down", 10, Qt::Key_Down, Qt::ShiftModifier, 11},
        {"page down at the top", 0, Qt::Key_PageDown, {}, page - 1},
        {"page down near the bottom", 98, Qt::Key_PageDown, {}, 99},
        {"page up near the top", 1, Qt::Key_PageUp, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        shown.list.SelectIndex(c.from);
        QTest::keyClick(&shown.list, c.key, c.modifiers);
        EXPECT_EQ(shown.list.SelectedIndex(), c.to);
        EXPECT_TRUE(shown.list.viewport()->rect().contains(shown.list.visualRect(shown.list.model()->index(c.to, 0))));
    }

    // A page down from the last line shown lands a page further on, and a
    // page up comes back.
    shown.list.SelectIndex(0);
    QTest::keyClick(&shown.list, Qt::Key_PageDown);
    const int firstPage = shown.list.SelectedIndex();
    QTest::keyClick(&shown.list, Qt::Key_PageDown);
    EXPECT_EQ(shown.list.SelectedIndex(), firstPage + page - 1);
    QTest::keyClick(&shown.list, Qt::Key_PageUp);
    EXPECT_EQ(shown.list.SelectedIndex(), firstPage);
}

TEST(TListBoxScrolling, TheVerticalBarCountsLinesAndTheLastLineEndsTheRange)
{
    ShownList shown(100);
    ASSERT_TRUE(shown.shown);
    QScrollBar& bar = *shown.list.verticalScrollBar();
    const int rows = shown.wholeLinesShown();
    EXPECT_EQ(bar.minimum(), 0);
    EXPECT_EQ(bar.maximum(), 100 - rows);
    EXPECT_EQ(bar.singleStep(), 1);
    EXPECT_EQ(bar.pageStep(), rows);

    // The bar's value is the top line.
    bar.setValue(40);
    QCoreApplication::processEvents();
    EXPECT_EQ(shown.list.indexAt(QPoint(5, 1)).row(), 40);
    EXPECT_EQ(shown.list.visualRect(shown.list.model()->index(40, 0)).top(), 0);

    // Selecting a line below the view brings it in at the bottom; one above, at the top.
    shown.list.SelectIndex(90);
    EXPECT_EQ(bar.value(), 90 - rows + 1);
    shown.list.SelectIndex(3);
    EXPECT_EQ(bar.value(), 3);

    // Lines removed at the end leave no empty space below a scrolled list.
    bar.setValue(bar.maximum());
    for (int i = 0; i < 10; ++i)
        shown.list.RemoveLine(shown.list.LineCount() - 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(bar.maximum(), 90 - rows);
    EXPECT_EQ(bar.value(), bar.maximum());
}

TEST(TListBoxScrolling, AClickOnAScrolledListSelectsTheLineUnderThePointer)
{
    ShownList shown(100);
    ASSERT_TRUE(shown.shown);
    shown.list.verticalScrollBar()->setValue(20);
    QCoreApplication::processEvents();
    const QPoint third(10, shown.rowHeight() * 2 + shown.rowHeight() / 2);
    QTest::mouseClick(shown.list.viewport(), Qt::LeftButton, {}, third);
    EXPECT_EQ(shown.list.SelectedIndex(), 22);
}

// The list's pixels as they are on the screen, moved ones included: a grab()
// would paint the list afresh.
QImage onScreen(TListBox& list)
{
    QWindow* window = list.window()->windowHandle();
    const QPoint at = list.viewport()->mapTo(list.window(), QPoint(0, 0));
    return window->screen()
        ->grabWindow(window->winId(), at.x(), at.y(), list.viewport()->width(), list.viewport()->height())
        .toImage();
}

TEST(TListBoxScrolling, PixelsMovedByAScrollAreWhatAFreshPaintShows)
{
    ShownList shown(100);
    ASSERT_TRUE(shown.shown);
    shown.list.SetHorizontalExtent(900);
    std::vector<std::string> lines;
    for (int i = 0; i < 100; ++i)
        lines.push_back("line " + std::to_string(i) + "\tcolumn\tand a tail long enough to scroll across "
                        + std::to_string(i));
    shown.list.SetLines(lines);
    shown.list.SelectIndex(12);
    QScrollBar& down = *shown.list.verticalScrollBar();
    QScrollBar& across = *shown.list.horizontalScrollBar();
    down.setValue(10);
    QCursor::setPos(shown.list.mapToGlobal(QPoint(-100, -100)));
    QCoreApplication::processEvents();
    const int cell = shown.list.CellWidth();
    const struct {
        const char* name;
        int down;
        int across;
    } cases[] = {
        {"a line down", 1, 0},      {"a line up", -1, 0},
        {"three lines down", 3, 0}, {"a page down", shown.wholeLinesShown(), 0},
        {"across", 0, 5 * cell},    {"back", 0, -2 * cell},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        down.setValue(down.value() + c.down);
        across.setValue(across.value() + c.across);
        QCoreApplication::processEvents();
        const QImage moved = onScreen(shown.list);
        ASSERT_FALSE(moved.isNull());
        shown.list.viewport()->repaint();
        EXPECT_TRUE(moved == onScreen(shown.list)) << "the pixels moved are not those of the lines now there";
    }
}

// Lines an owner makes on request.
class OwnerLines : public ListLineSource {
public:
    std::string MakeLine(int row) const override { return lines.at(static_cast<std::size_t>(row)); }
    std::vector<std::string> lines;
};

TEST(TListBoxPainting, ChangesRepaintOnlyTheLinesTheyMoveOrTouch)
{
    OwnerLines owner;
    owner.lines = numberedLines(1000);
    TListBox list(nullptr, 111);
    list.SetLineSource(&owner, 1000);
    list.resize(300, 200);
    ASSERT_TRUE(test::ShowActive(list));
    list.SelectIndex(2);
    QCoreApplication::processEvents();
    test::PaintedArea painted;
    list.viewport()->installEventFilter(&painted);
    const auto rectOf = [&list](int row) { return list.visualRect(list.model()->index(row, 0)); };
    const QRect viewport = list.viewport()->rect();

    // Far below the view: nothing on the screen moved.
    owner.lines.insert(owner.lines.begin() + 500, "new");
    list.LinesInserted(500, 1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(painted.area.isEmpty()) << "painted for a line out of sight";

    // Inside the view: the lines from the new one down move, those above stay.
    painted.area = {};
    owner.lines.insert(owner.lines.begin() + 4, "new");
    list.LinesInserted(4, 1);
    QCoreApplication::processEvents();
    EXPECT_FALSE(painted.area.isEmpty());
    EXPECT_EQ(painted.area.boundingRect().top(), rectOf(4).top());
    EXPECT_FALSE(painted.area.intersects(rectOf(2))) << "the selected line above was painted again";

    // Moving the selection paints the two lines alone.
    painted.area = {};
    list.SelectIndex(3);
    QCoreApplication::processEvents();
    EXPECT_EQ(painted.area.boundingRect(), (rectOf(2) | rectOf(3)) & viewport);

    // A changed line in sight paints itself; one out of sight, nothing.
    painted.area = {};
    owner.lines[6] = "changed";
    list.LinesChanged(6, 6);
    QCoreApplication::processEvents();
    EXPECT_EQ(painted.area.boundingRect(), rectOf(6) & viewport);
    painted.area = {};
    list.LinesChanged(700, 700);
    QCoreApplication::processEvents();
    EXPECT_TRUE(painted.area.isEmpty()) << "painted for a changed line out of sight";

    // A removal far below paints nothing; in sight, from the removed line down.
    painted.area = {};
    list.RemoveLine(600);
    owner.lines.erase(owner.lines.begin() + 600);
    QCoreApplication::processEvents();
    EXPECT_TRUE(painted.area.isEmpty()) << "painted for a line removed out of sight";
    const int top = rectOf(5).top();
    list.RemoveLine(5);
    owner.lines.erase(owner.lines.begin() + 5);
    QCoreApplication::processEvents();
    EXPECT_EQ(painted.area.boundingRect().top(), top);
    EXPECT_FALSE(painted.area.intersects(rectOf(3))) << "the selected line above was painted again";

    // Scrolling by a line moves what is shown: only the line that comes into
    // sight at the bottom is painted, not the whole list. (With the pointer
    // away from the list: the line under it would change and paint too.)
    QCursor::setPos(list.mapToGlobal(QPoint(-100, -100)));
    QCoreApplication::processEvents();
    painted.area = {};
    QScrollBar& bar = *list.verticalScrollBar();
    bar.setValue(bar.value() + 1);
    QCoreApplication::processEvents();
    EXPECT_FALSE(painted.area.isEmpty());
    EXPECT_LE(painted.area.boundingRect().height(), 2 * rectOf(bar.value()).height());
    EXPECT_EQ(painted.area.boundingRect().bottom(), viewport.bottom());
}

TEST(TListBoxAccessibility, ToldAsAListOfItsLinesWithTheSelectedOneMarked)
{
    TListBox list(nullptr, 111);
    list.SetLines({"zero", "one\t090", "two"});
    list.resize(300, 200);
    ASSERT_TRUE(test::ShowActive(list));
    list.SelectIndex(1);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&list);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::List);
    ASSERT_EQ(face->childCount(), 3);
    QAccessibleInterface* one = face->child(1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->role(), QAccessible::ListItem);
    EXPECT_EQ(one->text(QAccessible::Name), QStringLiteral("one\t090"));
    EXPECT_TRUE(one->state().selected);
    EXPECT_TRUE(one->state().selectable);
    EXPECT_FALSE(face->child(0)->state().selected);
    EXPECT_EQ(face->indexOfChild(one), 1);
    EXPECT_EQ(one->parent(), face);
    const QRect onScreen(list.viewport()->mapToGlobal(list.visualRect(list.model()->index(1, 0)).topLeft()),
                         list.visualRect(list.model()->index(1, 0)).size());
    EXPECT_EQ(one->rect(), onScreen);

    // Changes are followed: lines added and removed, the selection moved.
    list.AddLine("three");
    list.RemoveLine(0);
    list.SelectIndex(2);
    ASSERT_EQ(face->childCount(), 3);
    EXPECT_EQ(face->child(0)->text(QAccessible::Name), QStringLiteral("one\t090"));
    EXPECT_EQ(face->child(2)->text(QAccessible::Name), QStringLiteral("three"));
    EXPECT_TRUE(face->child(2)->state().selected);
    EXPECT_FALSE(face->child(0)->state().selected);
}

TEST(TListBoxAccessibility, RowsAddedRemovedAndChangedAreToldAsTheyHappen)
{
    OwnerLines owner;
    owner.lines = numberedLines(3);
    TListBox list(nullptr, 111);
    list.SetLineSource(&owner, 3);
    list.resize(300, 200);
    ASSERT_TRUE(test::ShowActive(list));
    test::AccessibilityEvents events;
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&list);
    ASSERT_NE(face, nullptr);

    owner.lines.insert(owner.lines.begin() + 1, "new");
    list.LinesInserted(1, 1);
    EXPECT_EQ(events.Children(QAccessible::ObjectCreated, &list), std::vector<int>{1});
    EXPECT_EQ(face->child(1)->text(QAccessible::Name), QStringLiteral("new")) << "the row told is the new one";
    // A tool asks about the row it was told of after the change: it is still there.
    for (const test::AccessibilityEvents::Event& event : events.Seen()) {
        if (event.type == QAccessible::ObjectCreated) {
            ASSERT_NE(QAccessible::accessibleInterface(event.id), nullptr);
            EXPECT_EQ(QAccessible::accessibleInterface(event.id)->text(QAccessible::Name), QStringLiteral("new"));
        }
    }

    owner.lines[2] = "changed";
    list.LinesChanged(2, 2);
    EXPECT_EQ(events.Children(QAccessible::NameChanged, &list), std::vector<int>{2});

    // Told while the row is still there, so that a reader can name what went.
    list.RemoveLine(2);
    ASSERT_EQ(events.Children(QAccessible::ObjectDestroyed, &list), std::vector<int>{2});
    for (const test::AccessibilityEvents::Event& event : events.Seen()) {
        if (event.type == QAccessible::ObjectDestroyed) {
            EXPECT_EQ(event.name, QStringLiteral("changed"));
        }
    }
}

TEST(TListBoxAccessibility, TakingTheFocusTellsTheCurrentRowAfterTheList)
{
    QWidget window;
    auto* before = new QLineEdit(&window);
    auto* list = new TListBox(&window, 111);
    list->SetLines(numberedLines(5));
    list->setGeometry(0, 30, 300, 200);
    window.resize(300, 240);
    ASSERT_TRUE(test::ShowActive(window));
    list->SelectIndex(3);
    before->setFocus();
    test::AccessibilityEvents events;
    list->setFocus(Qt::TabFocusReason);
    const auto focused = [&] { return events.Children(QAccessible::Focus, list); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return !focused().empty() && focused().back() == 3; }));
    // The list itself first, as the toolkit tells it; then its row, last, so
    // that the row is what a reader says.
    EXPECT_EQ(focused(), (std::vector<int>{-1, 3}));
    QAccessibleInterface* row = QAccessible::queryAccessibleInterface(list)->child(3);
    EXPECT_TRUE(row->state().focused);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(list)->focusChild(), row);
}

TEST(TListBoxLines, SpanTheWholeWidthInBothDirections)
{
    struct Case {
        const char* name;
        Qt::LayoutDirection direction;
        int width;  // of the list
    };
    const Case cases[] = {
        {"left to right, wider than the lines", Qt::LeftToRight, 900},
        {"right to left, wider than the lines", Qt::RightToLeft, 900},
        {"left to right, narrower", Qt::LeftToRight, 300},
        {"right to left, narrower", Qt::RightToLeft, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TListBox list(nullptr, 111);
        list.setLayoutDirection(c.direction);
        list.SetLines(numberedLines(3));
        list.SetHorizontalExtent(600);
        list.resize(c.width, 200);
        ASSERT_TRUE(test::ShowActive(list));
        const QRect viewport = list.viewport()->rect();
        const QRect line = list.visualRect(list.model()->index(1, 0));
        EXPECT_EQ(line.width(), std::max(600, viewport.width()));
        // Scrolled to its start, a line begins at the edge its direction reads from.
        if (c.direction == Qt::LeftToRight)
            EXPECT_EQ(line.left(), viewport.left());
        else
            EXPECT_EQ(line.right(), viewport.right());
        // A click anywhere across the line is on it, the far end too.
        EXPECT_EQ(list.indexAt(QPoint(viewport.left() + 1, line.center().y())).row(), 1);
        EXPECT_EQ(list.indexAt(QPoint(viewport.right() - 1, line.center().y())).row(), 1);
        // Scrolled all the way, the other end of the line is at the other edge.
        QScrollBar& across = *list.horizontalScrollBar();
        across.setValue(across.maximum());
        const QRect scrolled = list.visualRect(list.model()->index(1, 0));
        if (c.direction == Qt::LeftToRight)
            EXPECT_EQ(scrolled.right(), viewport.right());
        else
            EXPECT_EQ(scrolled.left(), viewport.left());
    }
}

}  // namespace
}  // namespace kmf
