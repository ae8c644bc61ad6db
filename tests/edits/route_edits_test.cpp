// The edit functions on a route of the test's own: each command's change is
// one step with the command's name and line rule, and a change that changes
// nothing is no step at all.
#include "edits/route_edits.h"

#include <gtest/gtest.h>

#include <QUndoStack>

#include <functional>
#include <string>

#include "edits/history_texts.h"
#include "recording_route.h"

namespace keelmark::edits {
namespace {

// Gives each test a fresh route of A, B and C, a chart name to notice a changed description by,
// and an empty history. The history is declared last, so its steps are gone before the route they
// refer to.
class RouteEditsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"A", "B", "C"})
            route.waypoints.add(leg(name));
        route.description.chartUsed = "BA 32";
    }

    RecordingRoute route;
    QUndoStack history;
};

TEST_F(RouteEditsTest, EachEditIsOneNamedStepThatSelectsByItsCommandsRule)
{
    struct Case {
        const char* what;
        std::function<EditResult(QUndoStack&, RecordingRoute&)> edit;
        const char* step;
        const char* done;
        Shown shownDone;
        Shown shownUndone;
    } cases[] = {
        {"Add",
         [](QUndoStack& h, RecordingRoute& r) { return addWaypoint(h, r, leg("N"), 1); },
         "Add",
         "A B C N",
         {"inserted 3 select 3"},
         {"removed 3 select 1"}},
        {"Insert before the selected line",
         [](QUndoStack& h, RecordingRoute& r) { return insertWaypoint(h, r, leg("N"), 1); },
         "Insert",
         "A N B C",
         {"inserted 1 select 2"},
         {"removed 1 select 1"}},
        {"Insert with nothing selected",
         [](QUndoStack& h, RecordingRoute& r) { return insertWaypoint(h, r, leg("N"), -1); },
         "Insert",
         "A B C N",
         {"inserted 3 select 3"},
         {"removed 3 select -1"}},
        {"Edit",
         [](QUndoStack& h, RecordingRoute& r) { return editWaypoint(h, r, leg("N"), 2); },
         "Edit",
         "A B N",
         {"replaced 2 select 2"},
         {"replaced 2 select 2"}},
        {"Edit the speed alone",
         [](QUndoStack& h, RecordingRoute& r) {
             // The name stays B, so the list of names reads the same before and after; only the
             // step and the shown line tell that the edit took place.
             auto faster = leg("B");
             faster->speed = 6.0f;
             return editWaypoint(h, r, std::move(faster), 1);
         },
         "Edit",
         "A B C",
         {"replaced 1 select 1"},
         {"replaced 1 select 1"}},
        {"Delete the last",
         [](QUndoStack& h, RecordingRoute& r) { return deleteWaypoint(h, r, 2); },
         "Delete",
         "A B",
         {"removed 2 select 1"},
         {"inserted 2 select 2"}},
        {"Cut the start",
         [](QUndoStack& h, RecordingRoute& r) { return cutWaypoint(h, r, 0); },
         "Cut",
         "B C",
         {"removed 0 select 0"},
         {"inserted 0 select 0"}},
        {"Paste before the start",
         [](QUndoStack& h, RecordingRoute& r) { return pasteWaypoint(h, r, leg("N"), 0); },
         "Paste",
         "N A B C",
         {"inserted 0 select 1"},
         {"removed 0 select 0"}},
        {"Paste with nothing selected",
         [](QUndoStack& h, RecordingRoute& r) { return pasteWaypoint(h, r, leg("N"), -1); },
         "Paste At End",
         "A B C N",
         {"inserted 3 select 3"},
         {"removed 3 select -1"}},
        {"Paste At End",
         [](QUndoStack& h, RecordingRoute& r) { return pasteAtEnd(h, r, leg("N"), 0); },
         "Paste At End",
         "A B C N",
         {"inserted 3 select 3"},
         {"removed 3 select 0"}},
        {"Route",
         [](QUndoStack& h, RecordingRoute& r) {
             // Edits a copy: changing r.description itself would leave the function nothing to
             // compare with.
             TRoute edited = r.description;
             edited.endLocation = "Fowey";
             return editDescription(h, r, edited, 1);
         },
         "Route",
         "A B C",
         {"description -1 select 1"},
         {"description -1 select 1"}},
        {"Departure and Start Position",
         [](QUndoStack& h, RecordingRoute& r) {
             // No departure, only a start; the fixture's voyage has neither, so this counts as a
             // change.
             return setVoyage(h, r, Voyage{std::nullopt, GeoPosition{50, -5}}, 2);
         },
         "Departure and Start Position",
         "A B C",
         {"voyage -1 select 2"},
         {"voyage -1 select 2"}},
    };
    // The cases share one route, so each depends on the undo of the one before having brought back
    // A B C and the old selection rule having left nothing behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.edit(history, route), EditResult::Done);
        ASSERT_EQ(history.count(), 1);
        // The undo text is that of the step that would be undone next, here the one just pushed.
        EXPECT_EQ(history.undoText().toStdString(), c.step);
        // Exactly one name is expected. An undo that announced its step too would leave a second
        // name in the list for the next case to find.
        EXPECT_EQ(route.takeNamed(), Shown{c.step}) << "the route hears the step under its own name";
        EXPECT_EQ(route.names(), c.done);
        EXPECT_EQ(route.takeShown(), c.shownDone);
        history.undo();
        EXPECT_EQ(route.names(), "A B C");
        EXPECT_EQ(route.takeShown(), c.shownUndone);
        // An undone step stays in the stack, ready for a redo; clearing it lets the next case
        // begin with an empty history.
        history.clear();
    }
}

TEST_F(RouteEditsTest, AChangeThatChangesNothingPushesNoStep)
{
    // The lines of the route are 0 to 2, so 3 is the first one past the end and -1 means nothing
    // selected. A null waypoint must be turned down as well, and a line or waypoint that cannot be
    // used gives the same result as an edit to equal values.
    const struct {
        const char* what;
        std::function<EditResult(QUndoStack&, RecordingRoute&)> edit;
    } cases[] = {
        {"Edit to the same waypoint", [](QUndoStack& h, RecordingRoute& r) { return editWaypoint(h, r, leg("B"), 1); }},
        {"Edit of no line", [](QUndoStack& h, RecordingRoute& r) { return editWaypoint(h, r, leg("N"), 3); }},
        {"Edit with nothing to put there",
         [](QUndoStack& h, RecordingRoute& r) { return editWaypoint(h, r, nullptr, 1); }},
        {"Delete with nothing selected", [](QUndoStack& h, RecordingRoute& r) { return deleteWaypoint(h, r, -1); }},
        {"Delete past the last line", [](QUndoStack& h, RecordingRoute& r) { return deleteWaypoint(h, r, 3); }},
        {"Cut with nothing selected", [](QUndoStack& h, RecordingRoute& r) { return cutWaypoint(h, r, -1); }},
        {"Add of no waypoint", [](QUndoStack& h, RecordingRoute& r) { return addWaypoint(h, r, nullptr, 0); }},
        {"Route with the same texts",
         [](QUndoStack& h, RecordingRoute& r) { return editDescription(h, r, r.description, 0); }},
        {"The same voyage", [](QUndoStack& h, RecordingRoute& r) { return setVoyage(h, r, r.voyage, 0); }},
    };
    // Nothing is undone between the cases, as none of them may leave a trace; a case that did
    // would also make the later ones fail.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.edit(history, route), EditResult::NothingChanged);
        EXPECT_EQ(history.count(), 0) << "no step";
        EXPECT_EQ(route.names(), "A B C");
        EXPECT_EQ(route.description.chartUsed.view(), "BA 32");
        EXPECT_TRUE(route.takeShown().empty()) << "nothing to show";
    }
}

// The same waypoint is the same bytes in a route file: a -0.0 where a 0.0 was
// is a change, and so is a name that differs only in case.
TEST_F(RouteEditsTest, TheSameWaypointMeansTheSameBitsAndName)
{
    // Makes a leg that differs from leg(name) in its heading alone.
    const auto withHeading = [](float heading, const char* name) {
        auto waypoint = leg(name);
        waypoint->heading = heading;
        return waypoint;
    };
    const struct {
        float heading;
        const char* name;
        EditResult result;
    } edits[] = {
        {0.0f, "B", EditResult::Done},
        {-0.0f, "B", EditResult::Done},
        {-0.0f, "B", EditResult::NothingChanged},
        {-0.0f, "b", EditResult::Done},
    };
    int steps = 0;
    for (const auto& e : edits) {
        // The text of a negative zero keeps its minus sign, so the second case can be told from
        // the first in a failure message.
        SCOPED_TRACE(std::to_string(e.heading) + " " + e.name);
        EXPECT_EQ(editWaypoint(history, route, withHeading(e.heading, e.name), 1), e.result);
        steps += e.result == EditResult::Done ? 1 : 0;
        EXPECT_EQ(history.count(), steps);
    }
}

TEST_F(RouteEditsTest, AFullRouteTakesNoWaypointAndSaysSo)
{
    // Filled through the array itself and not by edits, so the history stays empty and the counts
    // below start at 0.
    while (route.waypoints.count() < TWaypointArray::kMaxWaypoints)
        route.waypoints.add(leg("L"));
    route.takeShown();
    // All four ways of putting one waypoint in, each with a valid line selected, so that the full
    // route is the only reason to refuse.
    const std::function<EditResult()> puts[] = {
        [&] { return addWaypoint(history, route, leg("N"), 1); },
        [&] { return insertWaypoint(history, route, leg("N"), 1); },
        [&] { return pasteWaypoint(history, route, leg("N"), 1); },
        [&] { return pasteAtEnd(history, route, leg("N"), 1); },
    };
    for (const auto& put : puts) {
        // A result of its own, apart from NothingChanged, so a caller can tell the user why
        // nothing was added.
        EXPECT_EQ(put(), EditResult::RouteFull);
        EXPECT_EQ(history.count(), 0);
        EXPECT_EQ(route.waypoints.count(), TWaypointArray::kMaxWaypoints);
    }
    EXPECT_TRUE(route.takeShown().empty());
}

// The new start fix is part of the one Reverse Route step, and is named so.
TEST_F(RouteEditsTest, AReverseNamesItsVoyageChangeAsItsOwn)
{
    // The legs are as many as the route holds; the last number is the line to select afterwards.
    EXPECT_EQ(reverseRoute(history, route, legs({"C", "B", "A"}), Voyage{std::nullopt, GeoPosition{50, -5}}, 1),
              EditResult::Done);
    // One step for both changes means that one undo takes back the new order and the new start
    // together.
    EXPECT_EQ(history.count(), 1);
    EXPECT_EQ(history.undoText().toStdString(), kReverseStep);
    // Two calls in this order, first the whole run of waypoints and then the voyage, each with the
    // same selected line.
    EXPECT_EQ(route.takeShown(), (Shown{"replaced 3 at 0 select 1", "voyage -1 select 1"}));
    // A voyage change announced as a step of its own would add a second name here.
    EXPECT_EQ(route.takeNamed(), Shown{kReverseStep});
}

}  // namespace
}  // namespace keelmark::edits
