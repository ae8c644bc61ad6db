/*
 * Checks where the main window opens: at the geometry it was closed with, back on the screen if
 * that place is off it, and offset when another window already holds the place. The fixture tests
 * set a geometry, wait until the window reports it, call restart(), show the new window and
 * compare. The test with several windows keeps the fixture's one open beside its own and also
 * writes an entry into userConfig() by hand. The last test calls CascadedPlace directly with fixed
 * rectangles, so it needs no window.
 */
#include <QScreen>
#include <QSettings>

#include "app/user_config.h"
#include "framework/windows/window_placement.h"

#include "window_fixture.h"

namespace keelmark {
namespace {

// restart() hides the base class's version, which ends in startWindow(); the resize to 640 by 400
// there would overwrite the size these tests look at.
class WindowPlacementTest : public test::RouteWindowTest {
protected:
    // The program ends as the user ends it and starts again, at the size and
    // place it opens at by itself.
    void restart()
    {
        // The old window has to close before the next is made, or the new one would count as a
        // second copy and open offset.
        ASSERT_TRUE(window->CloseWindow());
        window.reset();
        kmf::test::FlushDeletes();
        window = std::make_unique<TRouteWindow>(nullptr, TRouteWindow::kProductName, settingsFile);
    }

    // The available area leaves out panels and need not begin at 0,0, so the tests measure from
    // its left and top.
    static QRect screenArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    static bool waitForMaximized(QWidget& w, bool maximized)
    {
        return QTest::qWaitFor([&] { return w.isMaximized() == maximized; });
    }
};

TEST_F(WindowPlacementTest, SizeAndPlaceAreThoseOfTheLastRun)
{
    const QRect area = screenArea();
    const QRect chosen(area.left() + 40, area.top() + 30, area.width() / 2, area.height() / 2);
    window->setGeometry(chosen);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->geometry() == chosen; }));
    restart();
    ASSERT_TRUE(kmf::test::ShowActive(*window));
    EXPECT_EQ(window->geometry(), chosen);
    EXPECT_FALSE(window->isMaximized());
}

TEST_F(WindowPlacementTest, AMaximisedWindowOpensMaximisedAndKeepsItsNormalPlace)
{
    const QRect area = screenArea();
    const QRect normal(area.left() + 20, area.top() + 20, area.width() / 3, area.height() / 3);
    window->setGeometry(normal);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->geometry() == normal; }));
    window->showMaximized();
    ASSERT_TRUE(waitForMaximized(*window, true));
    restart();
    ASSERT_TRUE(kmf::test::ShowActive(*window));
    EXPECT_TRUE(waitForMaximized(*window, true));
    // Leaving the maximised state must bring back the geometry set before it, which shows that
    // both were kept across the restart.
    window->showNormal();
    ASSERT_TRUE(waitForMaximized(*window, false));
    (void)QTest::qWaitFor([&] { return window->geometry() == normal; });
    const QRect g = window->geometry();
    EXPECT_EQ(g, normal) << g.x() << "," << g.y() << " " << g.width() << "x" << g.height() << " normal "
                         << window->normalGeometry().x() << "," << window->normalGeometry().y();
}

// A place kept for a larger screen, or one that is no longer there.
TEST_F(WindowPlacementTest, APlaceOffTheScreensComesBackOntoOne)
{
    const QRect area = screenArea();
    // QRect::right() is left + width - 1, so on an area 1000 wide from 0 the first case starts at
    // x = 999 + 300 = 1299.
    const struct {
        const char* name;
        QRect kept;
    } cases[] = {
        {"beyond the right and bottom edges", QRect(area.right() + 300, area.bottom() + 200, 400, 300)},
        {"beyond the left and top edges", QRect(area.left() - 2000, area.top() - 1500, 400, 300)},
        {"larger than the screen", QRect(area.left() - 50, area.top(), area.width() + 400, area.height() + 300)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window->setGeometry(c.kept);
        // Unless the window really sits at the bad place before it closes, the restart would prove
        // nothing.
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->geometry() == c.kept; }));
        restart();
        ASSERT_TRUE(kmf::test::ShowActive(*window));
        // The frame is compared, not geometry(), so the title bar and borders must fit on the
        // screen too.
        const QRect placed = window->frameGeometry();
        EXPECT_TRUE(area.contains(placed))
            << placed.x() << "," << placed.y() << " " << placed.width() << "x" << placed.height();
    }
}

// A second copy opens a title bar down and to the right of the first; a
// place left by a copy that has ended takes nothing.
TEST_F(WindowPlacementTest, ASecondCopyOpensOffsetFromTheFirst)
{
    const QRect area = screenArea();
    const QRect chosen(area.left() + 40, area.top() + 30, area.width() / 3, area.height() / 3);
    window->setGeometry(chosen);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->geometry() == chosen; }));
    restart();
    ASSERT_TRUE(kmf::test::ShowActive(*window));
    ASSERT_EQ(window->geometry(), chosen) << "alone, it opens where it was";
    {
        // An ended copy's place, as a crash leaves it: no process of that number runs.
        QSettings config = userConfig();
        config.setValue(QStringLiteral("openWindows/4194305-1"), chosen.topLeft() + QPoint(500, 500));
        config.sync();
    }

    TRouteWindow second(nullptr, TRouteWindow::kProductName, settingsFile);
    ASSERT_TRUE(kmf::test::ShowActive(second));
    const QPoint step = second.geometry().topLeft() - chosen.topLeft();
    EXPECT_NEAR(step.x(), step.y(), 2);
    EXPECT_GE(step.x(), 20) << "a title bar's height at least";
    EXPECT_LE(step.x(), 60);
    EXPECT_EQ(second.size(), chosen.size());
    {
        TRouteWindow third(nullptr, TRouteWindow::kProductName, settingsFile);
        ASSERT_TRUE(kmf::test::ShowActive(third));
        // The platform may nudge a shown window by a pixel.
        const QPoint on = third.geometry().topLeft() - second.geometry().topLeft();
        EXPECT_NEAR(on.x(), step.x(), 2) << "on from the second";
        EXPECT_NEAR(on.y(), step.y(), 2);
    }
    // The second window is closed but not yet destroyed, so closing alone must free its place;
    // otherwise the fourth would land a step further on.
    ASSERT_TRUE(second.CloseWindow());
    TRouteWindow fourth(nullptr, TRouteWindow::kProductName, settingsFile);
    ASSERT_TRUE(kmf::test::ShowActive(fourth));
    const QPoint fourthStep = fourth.geometry().topLeft() - chosen.topLeft();
    EXPECT_NEAR(fourthStep.x(), step.x(), 2) << "the place the second left";
    EXPECT_NEAR(fourthStep.y(), step.y(), 2);
    EXPECT_FALSE(userConfig().contains(QStringLiteral("openWindows/4194305-1"))) << "the ended copy's is dropped";
}

TEST(CascadedPlace, StepsOnWhileTakenAndComesBackToTheTopLeftAtTheEdge)
{
    const QRect area(0, 0, 1000, 800);
    const QSize size(600, 400);
    using kmf::WindowPlacement::CascadedPlace;
    EXPECT_EQ(CascadedPlace({100, 100}, {}, 30, area, size), QPoint(100, 100));
    EXPECT_EQ(CascadedPlace({100, 100}, {{100, 100}}, 30, area, size), QPoint(130, 130));
    EXPECT_EQ(CascadedPlace({100, 100}, {{100, 100}, {130, 130}}, 30, area, size), QPoint(160, 160));
    // One step on is 410,410, and 410 + 600 = 1010 passes the width of 1000, so the search returns
    // to the area's corner.
    EXPECT_EQ(CascadedPlace({380, 380}, {{380, 380}}, 30, area, size), QPoint(0, 0)) << "it would leave the screen";
    // Every place taken: it stops rather than going round for ever.
    const QList<QPoint> all{{0, 0}, {30, 30}, {60, 60}};
    // A 600x400 window fits this area only up to 60,60, and all three steps are taken; the test
    // asks only that the answer lies on the screen, not which place it is.
    const QPoint place = CascadedPlace({0, 0}, all, 30, QRect(0, 0, 660, 460), size);
    EXPECT_TRUE(QRect(0, 0, 660, 460).contains(QRect(place, size)));
}

}  // namespace
}  // namespace keelmark
