/*
 * Turns one route change into a short sentence to be read aloud, such as "Legs 3 to 5 deleted".
 * The entry point drops changes it has no words for, then has the sentence built from the kind of
 * change, the step's name and the lines touched, and last puts "Undo" or "Redo" with the step's
 * name in front. A single line still in the route is also read out from the route passed in, so
 * that route must already hold the change.
 */
#include "app/change_note.h"

#include <cctype>
#include <string_view>

#include "edits/history_texts.h"
#include "model/waypoint_array.h"

namespace keelmark {
namespace {

using Kind = RouteChange::Kind;
using Run = RouteChange::Run;

constexpr std::string_view kStartPrefix = "Starting at:";

// The line as it is read aloud: its columns one space apart.
std::string spokenLine(const TWaypointArray& route, int index, bool showSpeed)
{
    LineBuffer line;
    route.getLine(line, index, showSpeed);
    std::string_view text(line);
    if (index == 0 && text.starts_with(kStartPrefix))
        text.remove_prefix(kStartPrefix.size());
    std::string spoken;
    // Blanks are dropped while the result is empty and collapsed after that, so at most one is
    // left at the end for the check below to remove. The cast matters because isspace is undefined
    // for negative char values.
    for (const char c : text) {
        const bool blank = std::isspace(static_cast<unsigned char>(c)) != 0;
        if (!blank)
            spoken += c;
        else if (!spoken.empty() && spoken.back() != ' ')
            spoken += ' ';
    }
    if (!spoken.empty() && spoken.back() == ' ')
        spoken.pop_back();
    return spoken;
}

bool isStep(const std::string& step, const char* name) { return step == name; }

// What happened to the line, in the words of the step that did it.
const char* verbFor(const RouteChange& change)
{
    const std::string& step = change.step;
    // Undoing a delete or cut arrives as an insertion under that step's name, hence "restored".
    const bool removing = isStep(step, edits::kDeleteStep) || isStep(step, edits::kCutStep);
    switch (change.kind) {
    case Kind::Inserted:
        if (removing)
            return "restored";
        if (isStep(step, edits::kInsertStep))
            return "inserted";
        if (isStep(step, edits::kPasteStep) || isStep(step, edits::kPasteAtEndStep))
            return "pasted";
        return "added";
    case Kind::Removed:
        if (isStep(step, edits::kDeleteStep))
            return "deleted";
        if (isStep(step, edits::kCutStep))
            return "cut";
        return "removed";
    case Kind::Replaced: return "changed";
    default: return "";
    }
}

// "Leg 5", "Start", or "Legs 3 to 5" for a run.
std::string linesNamed(const RouteChange& change)
{
    const std::string first = change.first == 0 ? "Start" : "Leg " + std::to_string(change.first);
    if (change.count <= 1)
        return first;
    // The last index is inclusive: first 3 and count 3 give 5. A run from 0 counts the start as
    // its first line, so count 3 there reads "Start and legs 1 to 2".
    const std::string last = std::to_string(change.first + change.count - 1);
    if (change.first == 0)
        return change.count == 2 ? "Start and leg 1" : "Start and legs 1 to " + last;
    return "Legs " + std::to_string(change.first) + " to " + last;
}

std::string whatHappened(const RouteChange& change, const TWaypointArray& route, bool showSpeed)
{
    // One step that turns every leg round, and the start fix with them.
    if (isStep(change.step, edits::kReverseStep))
        return change.run == Run::Undone ? "the route runs as before" : "Route reversed";
    if (change.kind == Kind::Description)
        return "Route description changed";
    if (change.kind == Kind::Voyage)
        return "Departure and start position changed";
    // Reversal, description and voyage changes have returned by now, so verbFor gets a kind it has
    // a verb for.
    std::string note = linesNamed(change) + " " + verbFor(change);
    // A line that is gone has nothing left to read out, and a run is too long to.
    if (change.kind != Kind::Removed && change.count <= 1 && route.holdsIndex(change.first))
        note += ": " + spokenLine(route, change.first, showSpeed);
    return note;
}

}  // namespace

std::string changeNote(const RouteChange& change, const TWaypointArray& route, bool showSpeed)
{
    const bool named = change.kind == Kind::Inserted || change.kind == Kind::Removed || change.kind == Kind::Replaced
                       || change.kind == Kind::Description || change.kind == Kind::Voyage;
    // An empty result means there is nothing to announce.
    if (change.step.empty() || !named)
        return {};
    const std::string note = whatHappened(change, route, showSpeed);
    switch (change.run) {
    case Run::Undone: return "Undo " + change.step + ": " + note;
    case Run::Redone: return "Redo " + change.step + ": " + note;
    case Run::Done: break;
    }
    return note;
}

}  // namespace keelmark
