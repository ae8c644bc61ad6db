#pragma once

#include <string>

namespace keelmark {

class TRoute;
class TWaypointArray;
struct Voyage;

namespace edits {

// What a step of the history changes, and how the change is shown: the owner
// of the route (the main window) implements it. The route is asked for on
// every step, since opening a file replaces the route objects themselves.
//
// Each Show call comes after the route has changed and ends with `selected`
// as the selected line (-1 for none).
class EditedRoute {
public:
    virtual TWaypointArray& EditedWaypoints() = 0;
    virtual TRoute& EditedDescription() = 0;
    virtual Voyage& EditedVoyage() = 0;

    // A waypoint now stands at index; the later lines moved down.
    virtual void ShowInserted(int index, int selected) = 0;
    // The waypoint that stood at index is gone; the later lines moved up.
    virtual void ShowRemoved(int index, int selected) = 0;
    // Another waypoint stands at index.
    virtual void ShowReplaced(int index, int selected) = 0;
    // The same for a run of `count` waypoints at once, shown as one change:
    // they now stand from index on,
    virtual void ShowInsertedRun(int index, int count, int selected) = 0;
    // they stood from index on and are gone,
    virtual void ShowRemovedRun(int index, int count, int selected) = 0;
    // or others stand in their places from index on.
    virtual void ShowReplacedRun(int index, int count, int selected) = 0;
    // Only the description changed.
    virtual void ShowDescription(int selected) = 0;
    // Only the departure or the start fix changed.
    virtual void ShowVoyage(int selected) = 0;

    // The Show calls between these two are the changes of one step of the
    // history, known by its name there ("Add", "Reverse Route").
    virtual void StepBegins(const std::string& name) = 0;
    virtual void StepEnds() = 0;

protected:
    ~EditedRoute() = default;
};

// Names a step to the route for as long as it lives: around the push that
// does it, or the Undo or Redo that runs it again.
class NamedStep {
public:
    NamedStep(EditedRoute& route, const std::string& name) : route_(route) { route_.StepBegins(name); }
    ~NamedStep() { route_.StepEnds(); }
    NamedStep(const NamedStep&) = delete;
    NamedStep& operator=(const NamedStep&) = delete;

private:
    EditedRoute& route_;
};

}  // namespace edits
}  // namespace keelmark
