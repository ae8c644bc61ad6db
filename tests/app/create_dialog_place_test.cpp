// Create Waypoint stands beside or below the main window where the screen has
// room; where it must cover the list, the lines being added stay above it.
#include <QScreen>
#include <QScrollBar>

#include "framework/windows/window_placement.h"
#include "window_fixture.h"

namespace keelmark {
namespace {

using test::RouteWindowTest;

// Adds helpers to the window fixture that put the main window at a chosen place and find a list
// line there. The tests compare window, dialog and list lines in global screen coordinates, so
// positions inside the list are mapped before use.
class CreateDialogPlaceTest : public RouteWindowTest {
protected:
    static QRect screenArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    // Waits until the window reports the asked geometry, because a window system may apply it
    // later. Opening the dialog earlier could place it against the old position.
    void placeWindow(const QRect& geometry)
    {
        window->setGeometry(geometry);
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->geometry() == geometry; }));
    }

    // Where the line stands on the screen.
    QRect lineOnScreen(int row) const
    {
        // visualRect() answers in viewport coordinates, so the corner is mapped to the screen
        // while the size stays as it is.
        const QRect rect = list().visualRect(list().model()->index(row, 0));
        return QRect(list().viewport()->mapToGlobal(rect.topLeft()), rect.size());
    }
};

TEST_F(CreateDialogPlaceTest, OpensBesideOrBelowTheWindowWhereTheScreenHasRoom)
{
    const QRect area = screenArea();
    // With an area 1000 wide starting at 0, the second window spans 499 to 988. That leaves about
    // ten pixels on its right, while its height of a third leaves room below.
    const struct {
        const char* name;
        QRect window;
    } cases[] = {
        {"room on the right", QRect(area.left() + 10, area.top() + 30, area.width() / 3, area.height() / 3)},
        {"room only below",
         QRect(area.right() - area.width() / 2, area.top() + 30, area.width() / 2 - 10, area.height() / 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        placeWindow(c.window);
        TWaypointDialog* dialog = openCreateDialog();
        ASSERT_NE(dialog, nullptr);
        const QRect placed = dialog->frameGeometry();
        EXPECT_FALSE(placed.intersects(window->frameGeometry()))
            << placed.x() << "," << placed.y() << " " << placed.width() << "x" << placed.height();
        EXPECT_TRUE(area.contains(placed));
        QTest::mouseClick(button(*dialog, kmf::IDCANCEL), Qt::LeftButton);
        kmf::test::FlushDeletes();
    }
}

TEST_F(CreateDialogPlaceTest, OverAFullScreenWindowTheNewLinesStayAboveTheDialog)
{
    placeWindow(screenArea());
    TWaypointDialog* dialog = openCreateDialog();
    ASSERT_NE(dialog, nullptr);
    // The dialog has to cover part of the list, or the checks in the loop would hold without the
    // list having scrolled.
    ASSERT_TRUE(dialog->frameGeometry().intersects(
        list().viewport()->rect().translated(list().viewport()->mapToGlobal(QPoint(0, 0)))))
        << "the screen leaves no room beside the window";
    // More legs than the list shows lines.
    const int legs = list().viewport()->height() / list().RowHeight() + 5;
    // A viewport of 200 pixels with rows of 20 gives 15 legs, so the last ones come into sight
    // only by scrolling.
    for (int i = 0; i < legs; ++i) {
        SCOPED_TRACE(i);
        const std::string name = "Leg " + std::to_string(i);
        typeLeg(*dialog, {name.c_str(), "90", "1", "5"});
        QTest::mouseClick(button(*dialog, ID_ADD), Qt::LeftButton);
        // The route starts empty and each Add appends one line, so leg i stands in row i.
        const QRect line = lineOnScreen(i);
        EXPECT_LE(line.bottom(), dialog->frameGeometry().top()) << "the line just added is in sight";
        EXPECT_GE(line.top(), list().viewport()->mapToGlobal(QPoint(0, 0)).y());
    }
    QTest::mouseClick(button(*dialog, kmf::IDCANCEL), Qt::LeftButton);
    kmf::test::FlushDeletes();
    // The dialog gone, the list scrolls as far as its lines again and no further.
    EXPECT_EQ(list().verticalScrollBar()->maximum(), legs - list().WholeRowsShown());
}

TEST(PlaceBeside, RightThenBelowThenLeftThenAboveElseAtTheFoot)
{
    const QRect area(0, 0, 1000, 800);
    const QSize size(300, 200);
    using kmf::WindowPlacement::PlaceBeside;
    bool overlaps = true;
    // The window ends at x 600 and 600 + 300 fits in 1000, so the right side wins. The flag starts
    // as true to prove that it gets cleared.
    EXPECT_EQ(PlaceBeside(QRect(0, 0, 600, 400), size, area, &overlaps), QPoint(600, 0));
    EXPECT_FALSE(overlaps);
    // On the right 900 + 300 is too wide; below, 400 + 200 fits in 800.
    EXPECT_EQ(PlaceBeside(QRect(100, 0, 800, 400), size, area), QPoint(100, 400));
    // Neither right nor below (700 + 200) fits, so the dialog goes left, to 400 - 300 = 100.
    EXPECT_EQ(PlaceBeside(QRect(400, 0, 600, 700), size, area), QPoint(100, 0));
    // Only above is left, at 300 - 200 = 100.
    EXPECT_EQ(PlaceBeside(QRect(0, 300, 800, 500), size, area), QPoint(0, 100));
    // No side has room, so the dialog stands at the foot of the area, at 800 - 200 = 600, and the
    // overlap is reported.
    EXPECT_EQ(PlaceBeside(area, size, area, &overlaps), QPoint(0, 600));
    EXPECT_TRUE(overlaps);
}

}  // namespace
}  // namespace keelmark
