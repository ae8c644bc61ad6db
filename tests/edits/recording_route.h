/*
 * Holds a route in plain members for the edit tests and writes down what the edit steps ask of it.
 * Steps change the waypoints, description and voyage through the overridden accessors, then call
 * the Show functions, each of which adds one line of text. A test compares names() with the order
 * it expects and takes the recorded lines, which empties the list, so the next look sees only
 * later calls. The leg functions make the waypoints that tests put in.
 */
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "edits/edited_route.h"
#include "model/route.h"
#include "model/voyage.h"
#include "model/waypoint_array.h"

namespace keelmark::edits {

// The route, what each step asked to be shown, one word per call, and the
// names the steps were announced under.
class RecordingRoute final : public EditedRoute {
public:
    // A reference to the member itself, so that a step's change is what the test reads afterwards.
    TWaypointArray& EditedWaypoints() override { return waypoints; }
    TRoute& EditedDescription() override { return description; }
    Voyage& EditedVoyage() override { return voyage; }
    void ShowInserted(int index, int selected) override { record("inserted", index, selected); }
    void ShowRemoved(int index, int selected) override { record("removed", index, selected); }
    void ShowReplaced(int index, int selected) override { record("replaced", index, selected); }
    void ShowInsertedRun(int index, int count, int selected) override
    {
        // Index 1, count 2 and selected 3 give "inserted 2 at 1 select 3". The temporary string
        // lives until record() has returned, so its c_str() holds long enough.
        record(("inserted " + std::to_string(count) + " at").c_str(), index, selected);
    }
    void ShowRemovedRun(int index, int count, int selected) override
    {
        record(("removed " + std::to_string(count) + " at").c_str(), index, selected);
    }
    void ShowReplacedRun(int index, int count, int selected) override
    {
        record(("replaced " + std::to_string(count) + " at").c_str(), index, selected);
    }
    void ShowDescription(int selected) override { record("description", -1, selected); }
    void ShowVoyage(int selected) override { record("voyage", -1, selected); }
    void StepBegins(const std::string& name) override { named.push_back(name); }
    void StepEnds() override {}

    std::string names() const
    {
        // Joined by single spaces, with none at the end; an empty route gives an empty string.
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
    // The steps named to the route since the last look.
    std::vector<std::string> takeNamed() { return std::exchange(named, {}); }

    TWaypointArray waypoints;
    TRoute description;
    Voyage voyage;

private:
    void record(const char* what, int index, int selected)
    {
        shown.push_back(std::string(what) + " " + std::to_string(index) + " select " + std::to_string(selected));
    }
    std::vector<std::string> shown;
    std::vector<std::string> named;
};

// Only the name varies: two legs of one name are equal in all their values, which the tests of an
// edit that changes nothing rely on.
inline std::unique_ptr<TWaypoint> leg(const char* name) { return std::make_unique<TWaypoint>(90.0f, 1.0f, 5.0f, name); }

inline std::vector<std::unique_ptr<TWaypoint>> legs(std::initializer_list<const char*> names)
{
    // Built one by one, as a unique_ptr cannot be moved out of an initializer list.
    std::vector<std::unique_ptr<TWaypoint>> out;
    for (const char* name : names)
        out.push_back(leg(name));
    return out;
}

using Shown = std::vector<std::string>;

}  // namespace keelmark::edits
