/*
 * Copies waypoints from a route to a clipboard double and pastes them back, checking that the
 * stored values travel rather than the displayed ones. The fixture picks units and a variation
 * that make the two differ, so a conversion slipped into either direction shows up. The double can
 * be told to refuse, which stands for a failed copy and for a clipboard with nothing to read.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "model/waypoint_clipboard.h"
#include "support/model_fixtures.h"

namespace keelmark {
namespace {

using test::addStored;
using test::line;
using test::settingsWith;

// A clipboard that keeps the last waypoint placed, or refuses everything.
class HeldWaypoint : public WaypointClipboard {
public:
    bool place(const TWaypoint& waypoint, std::string_view text) override
    {
        // A refusal leaves held and heldLine as they were, so a test can tell that nothing was
        // placed.
        if (refusing)
            return false;
        held = waypoint;
        heldLine = text;
        return true;
    }
    // Reading hands out a copy and keeps held, so one copy can be pasted several times.
    std::optional<TWaypoint> waypoint() override { return refusing ? std::nullopt : held; }

    bool refusing = false;
    std::optional<TWaypoint> held;
    std::string heldLine;
};

// Exact float comparison is intended: a copy or paste does no arithmetic, so even the last bit
// must survive.
void expectStored(const TWaypoint& waypoint, float heading, float distance, float speed, std::string_view name)
{
    EXPECT_EQ(waypoint.heading, heading);
    EXPECT_EQ(waypoint.distance, distance);
    EXPECT_EQ(waypoint.speed, speed);
    EXPECT_EQ(waypoint.name.view(), name);
}

class ClipboardOperationsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Knots, nautical miles, 4 degrees East: nothing is shown as stored.
        route.setOptions(settingsWith({"kts", "nm"}, "4", true, true, false));
        addStored(route, 0.0f, 0.0f, 0.0f, "Harbour");
        addStored(route, 90.0f, 10.0f, 5.0f, "Buoy");
    }

    TWaypointArray route;
    HeldWaypoint clipboard;
};

TEST_F(ClipboardOperationsTest, CopyPlacesTheStoredWaypointWithItsFullLine)
{
    for (int index : {0, 1}) {
        SCOPED_TRACE(index);
        ASSERT_TRUE(route.copyToClipboard(clipboard, index));
        ASSERT_TRUE(clipboard.held);
        const TWaypoint& stored = route.waypointAt(index);
        expectStored(*clipboard.held, stored.heading, stored.distance, stored.speed, stored.name.view());
        EXPECT_EQ(clipboard.heldLine, line(route, index, true));
    }
    EXPECT_NE(clipboard.heldLine, line(route, 1, false)) << "the speed column goes along";
    // Stored 90 true less 4 degrees East shows as 086. The hex escape stops at M because M is no
    // hex digit.
    EXPECT_EQ(clipboard.heldLine.substr(0, 7), "086\xB0M\t ");

    clipboard.refusing = true;
    EXPECT_FALSE(route.copyToClipboard(clipboard, 0));
}

TEST_F(ClipboardOperationsTest, AnIndexWithNoWaypointPlacesNothing)
{
    for (int index : {-1, static_cast<int>(route.count())}) {
        SCOPED_TRACE(index);
        EXPECT_FALSE(route.copyToClipboard(clipboard, index));
        // held is still empty here because no earlier copy in this test succeeded.
        EXPECT_FALSE(clipboard.held);
    }
}

TEST_F(ClipboardOperationsTest, PastesKeepTheStoredValuesAndLeaveTheClipboardAlone)
{
    ASSERT_TRUE(route.copyToClipboard(clipboard, 1));
    ASSERT_TRUE(route.insertAt(TWaypointArray::waypointFrom(clipboard), 0));
    ASSERT_TRUE(route.add(TWaypointArray::waypointFrom(clipboard)));
    // The insert at 0 moves Harbour to 1 and the original Buoy to 2; the added copy lands at 3.
    ASSERT_EQ(route.count(), 4u);
    expectStored(route.waypointAt(0), 90.0f, 10.0f, 5.0f, "Buoy");
    expectStored(route.waypointAt(1), 0.0f, 0.0f, 0.0f, "Harbour");
    expectStored(route.waypointAt(3), 90.0f, 10.0f, 5.0f, "Buoy");
    EXPECT_EQ(line(route, 3), line(route, 2));
}

TEST_F(ClipboardOperationsTest, NothingOnTheClipboardPastesAnEmptyWaypoint)
{
    // waypoint() gives nullopt in both pastes: first because it refuses, then because held was
    // never filled.
    clipboard.refusing = true;
    ASSERT_TRUE(route.insertAt(TWaypointArray::waypointFrom(clipboard), 1));
    clipboard.refusing = false;
    ASSERT_TRUE(route.add(TWaypointArray::waypointFrom(clipboard)));
    ASSERT_EQ(route.count(), 4u);
    expectStored(route.waypointAt(1), 0.0f, 0.0f, 0.0f, "");
    expectStored(route.waypointAt(3), 0.0f, 0.0f, 0.0f, "");
    expectStored(route.waypointAt(2), 90.0f, 10.0f, 5.0f, "Buoy");
}

}  // namespace
}  // namespace keelmark
