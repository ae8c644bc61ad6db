/*
 * Turns each edit command into at most one step on the undo history. An edit first tests the
 * request against the route as it stands and returns early when it would change nothing or not
 * fit; otherwise it builds a command object and pushes it, and the push itself runs the command's
 * redo, which changes the route and shows it. The single-waypoint inserts all go through put,
 * which holds their checks, while the reverse groups its commands in a macro. Waypoints arrive as
 * owning pointers, so one that is refused is destroyed on return.
 */
#include "edits/route_edits.h"

#include <bit>
#include <cstdint>

#include <QUndoStack>

#include "edits/edited_route.h"
#include "edits/history_texts.h"
#include "edits/insert_waypoint.h"
#include "edits/insert_waypoints.h"
#include "edits/remove_waypoint.h"
#include "edits/replace_description.h"
#include "edits/replace_route.h"
#include "edits/replace_waypoint.h"
#include "edits/set_voyage.h"
#include "model/route.h"
#include "model/waypoint_array.h"

namespace keelmark::edits {
namespace {

// Not ==: a NaN is not equal to itself, and 0.0 equals -0.0; a file tells them apart.
bool sameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

// What a route file holds of a waypoint: where nothing of that differs, nothing changed.
bool sameWaypoint(const TWaypoint& a, const TWaypoint& b)
{
    return sameBits(a.heading, b.heading) && sameBits(a.distance, b.distance) && sameBits(a.speed, b.speed)
           && a.name.view() == b.name.view();
}

bool sameDescription(const TRoute& a, const TRoute& b)
{
    return a.startLocation.view() == b.startLocation.view() && a.endLocation.view() == b.endLocation.view()
           && a.chartUsed.view() == b.chartUsed.view();
}

// The route knows the step by its name in the history while it shows its change.
void push(QUndoStack& history, EditedRoute& route, QUndoCommand* step)
{
    // The name is copied out before the push, because the stack then owns the step and may delete
    // it. The scope spans the push, so the Show calls made by redo fall between StepBegins and
    // StepEnds.
    const NamedStep named(route, step->text().toStdString());
    history.push(step);
}

EditResult put(QUndoStack& history, EditedRoute& route, const char* name, std::unique_ptr<TWaypoint> waypoint,
               int index, int selectedBefore, int selectedAfter)
{
    const TWaypointArray& waypoints = route.EditedWaypoints();
    // The only store the route refuses is one past its 16-bit count.
    if (waypoints.count() >= TWaypointArray::kMaxWaypoints)
        return EditResult::RouteFull;
    // An index equal to the count is allowed and means after the last line; that is how append
    // gets here.
    if (!waypoint || index < 0 || static_cast<std::size_t>(index) > waypoints.count())
        return EditResult::NothingChanged;
    push(history, route, new InsertWaypoint(route, name, std::move(waypoint), index, selectedBefore, selectedAfter));
    return EditResult::Done;
}

EditResult append(QUndoStack& history, EditedRoute& route, const char* name, std::unique_ptr<TWaypoint> waypoint,
                  int selected)
{
    // The old count is both the place and the new selection: in a route of 5 the waypoint goes in
    // at index 5, which is then the last line.
    const int end = static_cast<int>(route.EditedWaypoints().count());
    return put(history, route, name, std::move(waypoint), end, selected, end);
}

// The line that was selected stays selected, one place further down.
EditResult putBefore(QUndoStack& history, EditedRoute& route, const char* name, std::unique_ptr<TWaypoint> waypoint,
                     int selected)
{
    if (!route.EditedWaypoints().holdsIndex(selected))
        return append(history, route, name, std::move(waypoint), selected);
    return put(history, route, name, std::move(waypoint), selected, selected, selected + 1);
}

EditResult takeOut(QUndoStack& history, EditedRoute& route, const char* name, int selected)
{
    if (!route.EditedWaypoints().holdsIndex(selected))
        return EditResult::NothingChanged;
    push(history, route, new RemoveWaypoint(route, name, selected));
    return EditResult::Done;
}

}  // namespace

EditResult addWaypoint(QUndoStack& history, EditedRoute& route, std::unique_ptr<TWaypoint> waypoint, int selected)
{
    return append(history, route, kAddStep, std::move(waypoint), selected);
}

EditResult insertWaypoint(QUndoStack& history, EditedRoute& route, std::unique_ptr<TWaypoint> waypoint, int selected)
{
    return putBefore(history, route, kInsertStep, std::move(waypoint), selected);
}

EditResult editWaypoint(QUndoStack& history, EditedRoute& route, std::unique_ptr<TWaypoint> replacement, int index)
{
    const TWaypointArray& waypoints = route.EditedWaypoints();
    // The order matters: the pointer and the index are both proved good before the comparison uses
    // them.
    if (!replacement || !waypoints.holdsIndex(index) || sameWaypoint(*replacement, waypoints.waypointAt(index)))
        return EditResult::NothingChanged;
    push(history, route, new ReplaceWaypoint(route, kEditStep, std::move(replacement), index));
    return EditResult::Done;
}

EditResult deleteWaypoint(QUndoStack& history, EditedRoute& route, int selected)
{
    return takeOut(history, route, kDeleteStep, selected);
}

EditResult cutWaypoint(QUndoStack& history, EditedRoute& route, int selected)
{
    return takeOut(history, route, kCutStep, selected);
}

EditResult pasteWaypoint(QUndoStack& history, EditedRoute& route, std::unique_ptr<TWaypoint> waypoint, int selected)
{
    // putBefore would also append here, but under the name it was given; going to pasteAtEnd makes
    // the history say "Paste At End" instead of "Paste".
    if (!route.EditedWaypoints().holdsIndex(selected))
        return pasteAtEnd(history, route, std::move(waypoint), selected);
    return putBefore(history, route, kPasteStep, std::move(waypoint), selected);
}

EditResult pasteAtEnd(QUndoStack& history, EditedRoute& route, std::unique_ptr<TWaypoint> waypoint, int selected)
{
    return append(history, route, kPasteAtEndStep, std::move(waypoint), selected);
}

EditResult editDescription(QUndoStack& history, EditedRoute& route, const TRoute& edited, int selected)
{
    if (sameDescription(edited, route.EditedDescription()))
        return EditResult::NothingChanged;
    push(history, route, new ReplaceDescription(route, kRouteStep, edited, selected));
    return EditResult::Done;
}

EditResult pasteWaypoints(QUndoStack& history, EditedRoute& route, std::vector<std::unique_ptr<TWaypoint>> legs,
                          int index, int selected)
{
    const TWaypointArray& waypoints = route.EditedWaypoints();
    if (legs.empty() || index < 0 || static_cast<std::size_t>(index) > waypoints.count())
        return EditResult::NothingChanged;
    // The run goes in whole or not at all: if the route has room for only some of the legs, none
    // is inserted.
    if (waypoints.count() + legs.size() > TWaypointArray::kMaxWaypoints)
        return EditResult::RouteFull;
    // Read before the legs are moved into the step, which leaves this vector empty.
    const int count = static_cast<int>(legs.size());
    const bool beforeLine = waypoints.holdsIndex(index);
    const char* name = beforeLine ? kPasteStep : kPasteAtEndStep;
    const int selectedAfter = beforeLine ? index + count : index + count - 1;
    push(history, route, new InsertWaypoints(route, name, std::move(legs), index, selected, selectedAfter));
    return EditResult::Done;
}

EditResult reverseRoute(QUndoStack& history, EditedRoute& route, std::vector<std::unique_ptr<TWaypoint>> reversed,
                        const Voyage& voyage, int selected)
{
    const TWaypointArray& waypoints = route.EditedWaypoints();
    if (reversed.size() != waypoints.count())
        return EditResult::NothingChanged;
    // Starts true, so an empty route counts as unchanged and no step is made. Only waypoints are
    // compared here: a voyage that differs does not by itself lead to a step.
    bool same = true;
    for (std::size_t i = 0; same && i < reversed.size(); ++i)
        same = reversed[i] && sameWaypoint(*reversed[i], waypoints.waypointAt(static_cast<int>(i)));
    if (same)
        return EditResult::NothingChanged;
    // The voyage changes under the reverse's name: it is part of that one step.
    const NamedStep named(route, kReverseStep);
    // The macro makes the commands inside it one entry, so a single Undo takes back the voyage
    // first and then the waypoints. They are pushed straight onto the history because the push
    // helper would announce each under its own name, inside the step already begun.
    history.beginMacro(QString::fromLatin1(kReverseStep));
    history.push(new ReplaceRoute(route, kReverseStep, std::move(reversed), selected));
    // An unchanged voyage adds no command, so the route is not told to show a voyage change that
    // did not happen.
    if (voyage != route.EditedVoyage())
        history.push(new SetVoyage(route, kVoyageStep, voyage, selected));
    history.endMacro();
    return EditResult::Done;
}

EditResult setVoyage(QUndoStack& history, EditedRoute& route, const Voyage& voyage, int selected)
{
    // Compared with the route's present voyage, so accepting the dialog unchanged leaves no empty
    // step to undo.
    if (voyage == route.EditedVoyage())
        return EditResult::NothingChanged;
    push(history, route, new SetVoyage(route, kVoyageStep, voyage, selected));
    return EditResult::Done;
}

}  // namespace keelmark::edits
