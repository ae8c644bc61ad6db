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

std::string whatHappened(const RouteChange& change, const TWaypointArray& route, bool showSpeed)
{
    if (change.kind == Kind::Description)
        return "Route description changed";
    const std::string line = change.first == 0 ? "Start" : "Leg " + std::to_string(change.first);
    std::string note = line + " " + verbFor(change);
    // A line that is gone has nothing left to read out.
    if (change.kind != Kind::Removed && route.holdsIndex(change.first))
        note += ": " + spokenLine(route, change.first, showSpeed);
    return note;
}

}  // namespace

std::string changeNote(const RouteChange& change, const TWaypointArray& route, bool showSpeed)
{
    const bool named = change.kind == Kind::Inserted || change.kind == Kind::Removed || change.kind == Kind::Replaced
                       || change.kind == Kind::Description;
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
