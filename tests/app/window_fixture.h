#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "support/route_builder.h"
#include "support/temp_folder.h"
#include "resources/command_ids.h"
#include "app/route_window.h"
#include "app/waypoint_list.h"
#include "dialogs/options_dialog.h"
#include "dialogs/waypoint_dialog.h"
#include "resources/resources.h"

namespace keelmark::test {

// The lines of the route most window tests plan, in the default options:
// Harbour, then Buoy (090 degrees, 10 miles, 5 mph), then Dock (045, 6, 4).
inline constexpr const char* kHarbourStart = "Starting at:\t\tHarbour";
inline constexpr const char* kBuoyLeg = "090\xB0M\t10.0 mi\t 5 mph\tBuoy";
inline constexpr const char* kDockLeg = "045\xB0M\t 6.0 mi\t 4 mph\tDock";

struct Leg {
    const char* name;
    const char* heading;
    const char* distance;
    const char* speed;
};

// A shown, active main window with its keys, as the application makes it.
class RouteWindowTest : public ::testing::Test {
protected:
    void SetUp() override { startWindow(); }

    // The window reads its options from settingsFile, in a folder of the test's own.
    void startWindow()
    {
        window = std::make_unique<TRouteWindow>(nullptr, TRouteWindow::kProductName, settingsFile);
        window->SetAccelerators(resources::accelerators());
        window->resize(640, 400);
        ASSERT_TRUE(kmf::test::ShowActive(*window));
    }

    void TearDown() override
    {
        window.reset();
        kmf::test::FlushDeletes();
    }

    // The program ends as the user ends it, and starts again on the same options.
    void restart()
    {
        ASSERT_TRUE(window->CloseWindow());
        window.reset();
        kmf::test::FlushDeletes();
        startWindow();
    }

    TWaypointList& list() const { return window->List(); }

    // Keys go where the user's would: to the list, which has the focus.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        if (!makeActive(*window))
            ADD_FAILURE() << "the main window did not become active";
        QTest::keyClick(&list(), key, modifiers);
    }

    // isActiveWindow() also holds for a dialog while its parent is active, so
    // wait for the application's own answer.
    static bool makeActive(QWidget& target)
    {
        if (QApplication::activeWindow() == &target)
            return true;
        target.show();
        target.activateWindow();
        return QTest::qWaitFor([&] { return QApplication::activeWindow() == &target; });
    }

    std::vector<std::string> lines() const
    {
        std::vector<std::string> out;
        for (int i = 0; i < list().LineCount(); ++i)
            out.push_back(list().LineText(i));
        return out;
    }

    TWaypointDialog* createDialog() const
    {
        for (auto* dialog : window->findChildren<TWaypointDialog*>())
            if (dialog->isVisible())
                return dialog;
        return nullptr;
    }

    // The user types into the dialog once it is the active window; only then
    // are its keys its own rather than the main window's.
    TWaypointDialog* openCreateDialog()
    {
        press(Qt::Key_Insert);
        TWaypointDialog* dialog = createDialog();
        if (dialog && !makeActive(*dialog))
            ADD_FAILURE() << "the Create Waypoint dialog did not become active";
        return dialog;
    }

    static QLineEdit* edit(kmf::TDialog& dialog, int id) { return qobject_cast<QLineEdit*>(dialog.Control(id)); }
    // Runs the Options command; handle answers the dialog.
    void runOptions(std::function<void(TOptionsDialog&)> handle)
    {
        bool handled = false;
        const auto answering = kmf::test::WhenModal<TOptionsDialog>([&](TOptionsDialog& dialog) {
            handled = true;
            handle(dialog);
        });
        window->Command(CM_OPTIONS);
        EXPECT_TRUE(handled) << "the Options dialog did not open";
    }

    static QRadioButton* radio(kmf::TDialog& dialog, int id) { return qobject_cast<QRadioButton*>(dialog.Control(id)); }

    static QPushButton* button(kmf::TDialog& dialog, int id) { return qobject_cast<QPushButton*>(dialog.Control(id)); }

    static void type(kmf::TDialog& dialog, int id, const char* text)
    {
        QLineEdit* field = edit(dialog, id);
        ASSERT_NE(field, nullptr);
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, QString::fromLatin1(text));
    }

    static void typeLeg(kmf::TDialog& dialog, const Leg& leg)
    {
        type(dialog, ID_NAME, leg.name);
        type(dialog, ID_HEADING, leg.heading);
        type(dialog, ID_DISTANCE, leg.distance);
        type(dialog, ID_SPEED, leg.speed);
    }

    // Edit Waypoint on the line at index, with only its speed typed anew.
    void editSpeed(int index, const char* speed)
    {
        list().SelectIndex(index);
        const auto answering = kmf::test::WhenModal<TWaypointDialog>([&](TWaypointDialog& dialog) {
            type(dialog, ID_SPEED, speed);
            QTest::mouseClick(button(dialog, kmf::IDOK), Qt::LeftButton);
        });
        window->Command(CM_EDITWAYPOINT);
    }

    // Plans legs as a user does: Insert, type, Enter for each, then Done.
    void planRoute(std::initializer_list<Leg> legs)
    {
        const std::size_t before = window->Route().count();
        TWaypointDialog* dialog = openCreateDialog();
        ASSERT_NE(dialog, nullptr);
        for (const Leg& leg : legs) {
            typeLeg(*dialog, leg);
            QTest::keyClick(edit(*dialog, ID_SPEED), Qt::Key_Return);
        }
        QTest::mouseClick(button(*dialog, kmf::IDCANCEL), Qt::LeftButton);
        kmf::test::FlushDeletes();
        ASSERT_EQ(createDialog(), nullptr);
        // A leg the entry check refused would leave a different route than the test means.
        ASSERT_EQ(window->Route().count(), before + legs.size()) << "every leg was added";
    }

    TempFolder settingsFolder;
    const std::string settingsFile = settingsFolder.file("orvane.ini");
    std::unique_ptr<TRouteWindow> window;
};

// The window with the clipboard empty before and after, for the tests of
// the commands that use it.
class EmptyClipboardTest : public RouteWindowTest {
protected:
    void SetUp() override
    {
        QGuiApplication::clipboard()->clear();
        RouteWindowTest::SetUp();
    }

    void TearDown() override
    {
        RouteWindowTest::TearDown();
        QGuiApplication::clipboard()->clear();
    }
};

// The same with that route planned, for the tests of the commands that change it.
class PlannedRouteTest : public EmptyClipboardTest {
protected:
    void SetUp() override
    {
        EmptyClipboardTest::SetUp();
        planPlannedRoute();
    }

    void planPlannedRoute()
    {
        planRoute({{"Harbour", "0", "0", "0"}, {"Buoy", "90", "10", "5"}, {"Dock", "45", "6", "4"}});
    }
};

}  // namespace keelmark::test
