// Each kind of step on a route of the test's own: what it changes, what it
// asks to be shown, and who owns a waypoint that is out of the route.
#include <gtest/gtest.h>

#include <QUndoStack>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "edits/insert_waypoint.h"
#include "edits/insert_waypoints.h"
#include "edits/remove_waypoint.h"
#include "edits/replace_description.h"
#include "edits/replace_route.h"
#include "edits/replace_waypoint.h"
#include "edits/set_voyage.h"
#include "recording_route.h"

namespace keelmark::edits {
namespace {

// A push runs the step's redo, so each case covers a first do, an undo and a second do. Both
// directions of the second trip must match the first, though by then the step has given its
// waypoints away and taken them back.
TEST(EditSteps, EachStepShowsItselfBothWaysAndRestoresTheRoute)
{
    struct Case {
        const char* what;
        std::function<QUndoCommand*(RecordingRoute&)> make;
        const char* done;
        Shown shownDone;
        Shown shownUndone;
    } cases[] = {
        // clang-format off
        {"insert before the start", [](RecordingRoute& r) { return new InsertWaypoint(r, "Insert", leg("N"), 0, 0, 1); },
         "N A B C", {"inserted 0 select 1"}, {"removed 0 select 0"}},
        {"append", [](RecordingRoute& r) { return new InsertWaypoint(r, "Add", leg("N"), 3, -1, 3); },
         "A B C N", {"inserted 3 select 3"}, {"removed 3 select -1"}},
        {"remove the start", [](RecordingRoute& r) { return new RemoveWaypoint(r, "Delete", 0); },
         "B C", {"removed 0 select 0"}, {"inserted 0 select 0"}},
        {"remove the last", [](RecordingRoute& r) { return new RemoveWaypoint(r, "Delete", 2); },
         "A B", {"removed 2 select 1"}, {"inserted 2 select 2"}},
        {"replace", [](RecordingRoute& r) { return new ReplaceWaypoint(r, "Edit", leg("N"), 1); },
         "A N C", {"replaced 1 select 1"}, {"replaced 1 select 1"}},
        {"a run before a leg", [](RecordingRoute& r) { return new InsertWaypoints(r, "Paste", legs({"N", "O"}), 1, 1, 3); },
         "A N O B C", {"inserted 2 at 1 select 3"}, {"removed 2 at 1 select 1"}},
        {"a run at the end", [](RecordingRoute& r) { return new InsertWaypoints(r, "Paste At End", legs({"N", "O", "P"}), 3, -1, 5); },
         "A B C N O P", {"inserted 3 at 3 select 5"}, {"removed 3 at 3 select -1"}},
        {"the whole route", [](RecordingRoute& r) { return new ReplaceRoute(r, "Reverse Route", legs({"C", "B2", "A"}), 2); },
         "C B2 A", {"replaced 3 at 0 select 2"}, {"replaced 3 at 0 select 2"}},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingRoute route;
        for (const char* name : {"A", "B", "C"})
            route.waypoints.add(leg(name));
        // Taken before the step runs and compared by address after the undo. In the replace and
        // whole-route cases B leaves the route meanwhile, so the step has to keep that object
        // alive and hand it back; an equal copy would fail.
        const TWaypoint* const b = &route.waypoints.waypointAt(1);
        // Declared after the route and so destroyed before it: the steps it owns were given a
        // reference to that route.
        QUndoStack history;
        // The stack takes ownership of the raw pointer.
        history.push(c.make(route));
        EXPECT_EQ(route.names(), c.done);
        EXPECT_EQ(route.takeShown(), c.shownDone);
        history.undo();
        EXPECT_EQ(route.names(), "A B C");
        EXPECT_EQ(route.takeShown(), c.shownUndone);
        EXPECT_EQ(&route.waypoints.waypointAt(1), b) << "the very waypoint, not a copy";
        history.redo();
        EXPECT_EQ(route.names(), c.done);
        EXPECT_EQ(route.takeShown(), c.shownDone);
    }
}

TEST(EditSteps, TheDescriptionSwapsWholeAndKeepsTheSelectedLine)
{
    RecordingRoute route;
    route.description.chartUsed = "BA 32";
    // Begins as a copy of the route's description, as the step puts in the whole record and not
    // single fields.
    TRoute edited = route.description;
    edited.chartUsed = "BA 154";
    edited.startLocation = "Falmouth";
    QUndoStack history;
    history.push(new ReplaceDescription(route, "Route", edited, 2));
    EXPECT_EQ(route.description.chartUsed.view(), "BA 154");
    EXPECT_EQ(route.description.startLocation.view(), "Falmouth");
    history.undo();
    EXPECT_EQ(route.description.chartUsed.view(), "BA 32");
    EXPECT_EQ(route.description.startLocation.view(), "");
    // One entry for the push and one for the undo, both on the line given to the step. The -1
    // fills the place of a line index, which a description does not have.
    EXPECT_EQ(route.takeShown(), (Shown{"description -1 select 2", "description -1 select 2"}));
}

TEST(EditSteps, TheVoyageSwapsWholeAndKeepsTheSelectedLine)
{
    RecordingRoute route;
    route.voyage.departureUtcSeconds = 1'781'430'300;
    // Holds a start and no departure, the reverse of what the route has. A step that merged the
    // two would leave the old departure standing, and its undo would leave the new start.
    Voyage set;
    set.start = GeoPosition{50.158333, -5.07};
    QUndoStack history;
    history.push(new SetVoyage(route, "Departure and Start Position", set, 1));
    EXPECT_EQ(route.voyage, set) << "the departure cleared, the start set, in one step";
    history.undo();
    EXPECT_EQ(route.voyage.departureUtcSeconds, 1'781'430'300);
    EXPECT_FALSE(route.voyage.start);
    history.redo();
    EXPECT_EQ(route.voyage, set);
    EXPECT_EQ(route.takeShown(), (Shown{"voyage -1 select 1", "voyage -1 select 1", "voyage -1 select 1"}));
    // The same voyage again changes nothing, and is no step.
    history.push(new SetVoyage(route, "Departure and Start Position", route.voyage, 1));
    // Still the one step from before; the list of shown calls was emptied by the check above, so
    // the next line sees this push alone.
    EXPECT_EQ(history.count(), 1);
    EXPECT_TRUE(route.takeShown().empty());
}

// A step that finds nothing to change is dropped, not kept as a step.
TEST(EditSteps, AStepWithNothingToChangeIsNotKept)
{
    RecordingRoute route;
    route.waypoints.add(leg("A"));
    QUndoStack history;
    history.push(new RemoveWaypoint(route, "Delete", 1));
    history.push(new ReplaceWaypoint(route, "Edit", leg("N"), -1));
    history.push(new InsertWaypoints(route, "Paste", {}, 0, 0, 0));
    // Another number of waypoints than the route holds is no whole route.
    history.push(new ReplaceRoute(route, "Reverse Route", legs({"B", "A"}), 0));
    EXPECT_EQ(history.count(), 0);
    EXPECT_EQ(route.names(), "A");
    EXPECT_TRUE(route.takeShown().empty());
}

}  // namespace
}  // namespace keelmark::edits
