/*
 * Runs WindowPlacement::FitOnScreens over a table of frames against two unequal screens and
 * expects a frame to be moved, and cut down where it is too large, until it lies on one of them.
 */
#include <gtest/gtest.h>

#include <QRect>

#include "framework/windows/window_placement.h"

namespace kmf {
namespace {

// Two screens side by side, the right one smaller and lower, each with a panel.
const QList<QRect> kScreens = {QRect(0, 0, 1920, 1050), QRect(1920, 200, 1280, 994)};

// The second screen spans 1920 to 3200, so a frame 800 wide at 3000 moves left to 2400. A frame
// that touches neither screen goes to the first one's nearest corner: 1920 - 800 and 1050 - 600
// give 1120, 450.
TEST(FitOnScreensTest, AFrameComesWholeOntoTheScreenItCoversMost)
{
    const struct {
        const char* name;
        QRect frame;
        QRect fitted;
    } cases[] = {
        {"inside the first screen", QRect(100, 80, 800, 600), QRect(100, 80, 800, 600)},
        {"inside the second screen", QRect(2000, 300, 800, 600), QRect(2000, 300, 800, 600)},
        {"over the right edge of the second", QRect(3000, 300, 800, 600), QRect(2400, 300, 800, 600)},
        {"across both, more on the second", QRect(1800, 300, 800, 600), QRect(1920, 300, 800, 600)},
        {"above the second screen's top", QRect(2000, 100, 800, 600), QRect(2000, 200, 800, 600)},
        {"on a screen that has gone", QRect(4000, 1500, 800, 600), QRect(1120, 450, 800, 600)},
        {"far left and above", QRect(-3000, -2000, 800, 600), QRect(0, 0, 800, 600)},
        {"larger than any screen", QRect(-10, -10, 2500, 1400), QRect(0, 0, 1920, 1050)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WindowPlacement::FitOnScreens(c.frame, kScreens), c.fitted);
    }
    EXPECT_EQ(WindowPlacement::FitOnScreens(QRect(5, 5, 10, 10), {}), QRect(5, 5, 10, 10)) << "no screen at all";
}

}  // namespace
}  // namespace kmf
