// Each kind of step on a route of the test's own: what it changes, what it
// asks to be shown, and who owns a waypoint that is out of the route.
#include <gtest/gtest.h>

#include <QUndoStack>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "edits/edited_route.h"
#include "edits/insert_waypoint.h"
#include "edits/remove_waypoint.h"
#include "edits/replace_description.h"
#include "edits/replace_waypoint.h"
#include "edits/set_voyage.h"
#include "model/route.h"
#include "model/waypoint_array.h"

namespace keelmark::edits {
namespace {

// The route, and what each step asked to be shown, one word per call.
class RecordingRoute final : public EditedRoute {
public:
    TWaypointArray& EditedWaypoints() override { return waypoints; }
    TRoute& EditedDescription() override { return description; }
    Voyage& EditedVoyage() override { return voyage; }
    void ShowInserted(int index, int selected) override { record("inserted", index, selected); }
    void ShowRemoved(int index, int selected) override { record("removed", index, selected); }
    void ShowReplaced(int index, int selected) override { record("replaced", index, selected); }
    void ShowDescription(int selected) override { record("description", -1, selected); }
    void ShowVoyage(int selected) override { record("voyage", -1, selected); }

    std::string names() const
    {
        std::string out;
        for (std::size_t i = 0; i < waypoints.count(); ++i) {
            if (i > 0)
                out += ' ';
            out += waypoints.waypointAt(static_cast<int>(i)).name.view();
        }
        return out;
    }
    // The shown calls since the last look.
    std::vector<std::string> takeShown() { return std::exchange(shown, {}); }

    TWaypointArray waypoints;
    TRoute description;
    Voyage voyage;

private:
    void record(const char* what, int index, int selected)
    {
        shown.push_back(std::string(what) + " " + std::to_string(index) + " select " + std::to_string(selected));
    }
    std::vector<std::string> shown;
};

std::unique_ptr<TWaypoint> leg(const char* name) { return std::make_unique<TWaypoint>(90.0f, 1.0f, 5.0f, name); }

using Shown = std::vector<std::string>;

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
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingRoute route;
        for (const char* name : {"A", "B", "C"})
            route.waypoints.add(leg(name));
        const TWaypoint* const b = &route.waypoints.waypointAt(1);
        QUndoStack history;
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
    EXPECT_EQ(route.takeShown(), (Shown{"description -1 select 2", "description -1 select 2"}));
}

TEST(EditSteps, TheVoyageSwapsWholeAndKeepsTheSelectedLine)
{
    RecordingRoute route;
    route.voyage.departureUtcSeconds = 1'781'430'300;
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
    EXPECT_EQ(history.count(), 0);
    EXPECT_EQ(route.names(), "A");
    EXPECT_TRUE(route.takeShown().empty());
}

}  // namespace
}  // namespace keelmark::edits
