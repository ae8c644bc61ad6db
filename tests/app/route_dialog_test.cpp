/*
 * Checks the Route Description dialog: the summary line it works out from the legs, and what OK
 * and Cancel do with the texts typed. Legs are entered through the Create Waypoint dialog as a
 * user would enter them, then the Route command is run with a handler that inspects and answers
 * the modal dialog. Units and the showing of speeds come from a settings file, which has to be
 * written before the window starts. Stored texts are checked by opening the dialog again.
 */
#include <QFontMetrics>
#include <QLabel>

#include "dialogs/route_dialog.h"
#include "window_fixture.h"

namespace keelmark {
namespace {

using test::RouteWindowTest;
using test::writeWholeFile;

class RouteDialogTest : public RouteWindowTest {
protected:
    // The old window goes first, so that nothing it might save on closing can land on top of the
    // new settings; the new window then starts with them.
    void restartWith(const std::string& settingsBytes)
    {
        window.reset();
        writeWholeFile(settingsFile, settingsBytes);
        startWindow();
    }

    // Runs the Route command; handle answers the dialog.
    void runRoute(std::function<void(TRouteDialog&)> handle)
    {
        // Without this flag a dialog that never opened would pass, since the checks inside handle
        // would simply not run. It is set before handle, so a check that fails there is not
        // mistaken for a missing dialog.
        bool handled = false;
        const auto answering = kmf::test::WhenModal<TRouteDialog>([&](TRouteDialog& dialog) {
            handled = true;
            handle(dialog);
        });
        window->Command(CM_ROUTE);
        EXPECT_TRUE(handled) << "the Route Description dialog did not open";
    }
};

const std::string kKnotsShown = "orvane.ini  0 0 1 0 0 0 1 0 1 1 0 0 1 ";
// Differs from kKnotsShown in the last two numbers alone, which are swapped.
const std::string kKnotsHidden = "orvane.ini  0 0 1 0 0 0 1 0 1 1 0 1 0 ";
const std::string kMilesShown = "orvane.ini  1 0 0 0 1 0 0 0 1 1 0 0 1 ";

TEST_F(RouteDialogTest, TheSummaryShowsDistanceTimeAndAverageSpeed)
{
    struct Case {
        const char* name;
        std::string settings;
        std::vector<test::Leg> legs;
        std::string summary;
    };
    // 123 at 6 takes 20.5 hours, shown as 20h.30m; 600 hours are not turned into days. The two
    // legs take 10/5 + 10/10 = 3 hours, so the average is 20/3 = 6.7 and not 7.5, the mean of 5
    // and 10. Where a leg has no speed, or speeds are hidden, the distance stands alone.
    const std::vector<Case> cases = {
        {"123 nm at 6 kts",
         kKnotsShown,
         {{"A", "0", "0", "0"}, {"B", "10", "123", "6"}},
         "Dist. = 123.0 nm. in 20h.30m.    Avg. speed = 6.0 kts"},
        {"speeds hidden", kKnotsHidden, {{"A", "0", "0", "0"}, {"B", "10", "123", "6"}}, "Dist. = 123.0 nm."},
        {"empty route", kKnotsShown, {}, "Dist. = 0.0 nm."},
        {"600 hours",
         kMilesShown,
         {{"A", "0", "0", "0"}, {"B", "10", "3000", "5"}},
         "Dist. = 3000.0 mi. in 600h.0m.    Avg. speed = 5.0 mph"},
        {"a leg without speed", kMilesShown, {{"A", "0", "0", "0"}, {"B", "10", "5", "0"}}, "Dist. = 5.0 mi."},
        {"two legs",
         kMilesShown,
         {{"A", "0", "0", "0"}, {"B", "10", "10", "5"}, {"C", "20", "10", "10"}},
         "Dist. = 20.0 mi. in 3h.0m.    Avg. speed = 6.7 mph"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restartWith(c.settings);
        if (!c.legs.empty()) {
            TWaypointDialog* dialog = openCreateDialog();
            ASSERT_NE(dialog, nullptr);
            for (const test::Leg& leg : c.legs) {
                typeLeg(*dialog, leg);
                QTest::mouseClick(button(*dialog, ID_ADD), Qt::LeftButton);
            }
            // Cancel closes the dialog; the legs already added with Add stay in the route.
            QTest::mouseClick(button(*dialog, kmf::IDCANCEL), Qt::LeftButton);
            kmf::test::FlushDeletes();
        }
        runRoute([&](TRouteDialog& dialog) {
            EXPECT_EQ(dialog.ControlText(ID_SUMMARY, 200), c.summary);
            // The whole line shows, on one line.
            auto* label = qobject_cast<QLabel*>(dialog.Control(ID_SUMMARY));
            ASSERT_NE(label, nullptr);
            EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), label->width());
            // Fixed when the dialog opened.
            type(dialog, ID_CHARTUSED, "Chart 12");
            // The summary is not worked out again while texts are edited.
            EXPECT_EQ(dialog.ControlText(ID_SUMMARY, 200), c.summary);
        });
    }
}

TEST_F(RouteDialogTest, OkStoresTheTextsAndMarksTheRouteChangedEvenUnedited)
{
    runRoute([](TRouteDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Route Description");
        QTest::mouseClick(button(dialog, kmf::IDOK), Qt::LeftButton);
    });
    EXPECT_TRUE(window->IsRouteChanged());

    // 45 characters are more than either field takes: the location keeps 40 and the chart 20.
    const std::string longText(45, 'x');
    runRoute([&](TRouteDialog& dialog) {
        type(dialog, ID_STARTLOCATION, longText.c_str());
        type(dialog, ID_ENDLOCATION, "Dover");
        type(dialog, ID_CHARTUSED, longText.c_str());
        // Return in a field does what OK does; the next opening shows the texts stored.
        QTest::keyClick(edit(dialog, ID_CHARTUSED), Qt::Key_Return);
    });
    runRoute([&](TRouteDialog& dialog) {
        EXPECT_EQ(edit(dialog, ID_STARTLOCATION)->text().toStdString(), std::string(40, 'x'));
        EXPECT_EQ(edit(dialog, ID_ENDLOCATION)->text(), "Dover");
        EXPECT_EQ(edit(dialog, ID_CHARTUSED)->text().toStdString(), std::string(20, 'x'));
        type(dialog, ID_ENDLOCATION, "Calais");
        QTest::mouseClick(button(dialog, kmf::IDCANCEL), Qt::LeftButton);
    });
    // A third opening is needed, as the cancelled dialog itself showed Calais.
    runRoute([](TRouteDialog& dialog) {
        EXPECT_EQ(edit(dialog, ID_ENDLOCATION)->text(), "Dover") << "Cancel stores nothing";
    });
}

TEST_F(RouteDialogTest, OpenedBesideCreateWaypointItSumsTheLegsEnteredSoFar)
{
    TWaypointDialog* create = openCreateDialog();
    ASSERT_NE(create, nullptr);
    for (const test::Leg& leg : {test::Leg{"A", "0", "0", "0"}, test::Leg{"B", "10", "12", "4"}}) {
        typeLeg(*create, leg);
        QTest::mouseClick(button(*create, ID_ADD), Qt::LeftButton);
    }
    runRoute([](TRouteDialog& dialog) {
        // 12 miles at 4 take 3 hours, counted while the dialog that entered them is still open.
        EXPECT_EQ(dialog.ControlText(ID_SUMMARY, 200), "Dist. = 12.0 mi. in 3h.0m.    Avg. speed = 4.0 mph");
    });
    EXPECT_TRUE(create->isVisible());
}

TEST_F(RouteDialogTest, CancelLeavesTheRouteUnchanged)
{
    runRoute([](TRouteDialog& dialog) {
        type(dialog, ID_STARTLOCATION, "Harwich");
        // Escape counts as Cancel. The typed text must neither be stored nor mark the route
        // changed, though OK marks it even unedited.
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_FALSE(window->IsRouteChanged());
}

}  // namespace
}  // namespace keelmark
