#pragma once

#include <memory>
#include <vector>

#include "model/voyage.h"
#include "model/waypoint.h"

class QUndoStack;

namespace keelmark {

class TRoute;

namespace edits {

class EditedRoute;

// What became of a change the window asked for.
enum class EditResult {
    Done,            // one step on the history made it and showed it
    NothingChanged,  // the route already was so: no step
    RouteFull,       // the route holds all it can: no step, and the waypoint is gone
};

// The one way the route changes: each command's edit pushes one step onto the
// history, which changes the route through the waypoint array and shows it
// through EditedRoute, with the line to select afterwards. `selected` is the
// line selected when the command came (-1 for none); the rules for the line
// selected afterwards live here and in the steps, nowhere else.

// Create Waypoint's Add: after the last line, which is then selected.
EditResult addWaypoint(QUndoStack& history, EditedRoute& route, std::unique_ptr<TWaypoint> waypoint, int selected);
// Create Waypoint's Insert: before the selected line, which stays selected one
// place down; with no line selected, after the last as Add.
EditResult insertWaypoint(QUndoStack& history, EditedRoute& route, std::unique_ptr<TWaypoint> waypoint, int selected);
// Edit Waypoint's Update: the waypoint at index becomes replacement, which
// stays selected. The same numbers and name again change nothing.
EditResult editWaypoint(QUndoStack& history, EditedRoute& route, std::unique_ptr<TWaypoint> replacement, int index);
// Delete and Cut: the selected waypoint goes; the line that moves up into its
// place, or else the new last line, is selected.
EditResult deleteWaypoint(QUndoStack& history, EditedRoute& route, int selected);
EditResult cutWaypoint(QUndoStack& history, EditedRoute& route, int selected);
// Paste: before the selected line as Insert; with no line selected, Paste At End.
EditResult pasteWaypoint(QUndoStack& history, EditedRoute& route, std::unique_ptr<TWaypoint> waypoint, int selected);
// Paste At End: after the last line, which is then selected.
EditResult pasteAtEnd(QUndoStack& history, EditedRoute& route, std::unique_ptr<TWaypoint> waypoint, int selected);
// The Route dialog's OK: the three texts of edited; the selected line stays.
// The same three texts again change nothing.
EditResult editDescription(QUndoStack& history, EditedRoute& route, const TRoute& edited, int selected);
// Paste and Paste At End of rows of text: legs go in, in their order, before
// the line at index, which stays selected below them; at the end (index the
// route's count), the last of them is selected.
EditResult pasteWaypoints(QUndoStack& history, EditedRoute& route, std::vector<std::unique_ptr<TWaypoint>> legs,
                          int index, int selected);
// Reverse Route: the route becomes `reversed`, its way home, with the voyage
// given, as one step; the selected line stays. A route that reads the same
// backwards changes nothing.
EditResult reverseRoute(QUndoStack& history, EditedRoute& route, std::vector<std::unique_ptr<TWaypoint>> reversed,
                        const Voyage& voyage, int selected);
// The departure and start position dialog's OK: the voyage given; the selected
// line stays. The same voyage again changes nothing.
EditResult setVoyage(QUndoStack& history, EditedRoute& route, const Voyage& voyage, int selected);

}  // namespace edits
}  // namespace keelmark
