#include <QScreen>

#include "window_fixture.h"

namespace keelmark {
namespace {

class WindowPlacementTest : public test::RouteWindowTest {
protected:
    // The program ends as the user ends it and starts again, at the size and
    // place it opens at by itself.
    void restart()
    {
        ASSERT_TRUE(window->CloseWindow());
        window.reset();
        kmf::test::FlushDeletes();
        window = std::make_unique<TRouteWindow>(nullptr, TRouteWindow::kProductName, settingsFile);
    }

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
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->geometry() == c.kept; }));
        restart();
        ASSERT_TRUE(kmf::test::ShowActive(*window));
        const QRect placed = window->frameGeometry();
        EXPECT_TRUE(area.contains(placed))
            << placed.x() << "," << placed.y() << " " << placed.width() << "x" << placed.height();
    }
}

}  // namespace
}  // namespace keelmark
