// The words the status bar says after each kind of change, read from the
// route as it is after the change.
#include <gtest/gtest.h>

#include "app/change_note.h"
#include "edits/history_texts.h"
#include "model/waypoint_array.h"
#include "support/model_fixtures.h"

namespace keelmark {
namespace {

using Kind = RouteChange::Kind;
using Run = RouteChange::Run;

TEST(ChangeNote, SaysWhatTheStepDidToWhichLines)
{
    TWaypointArray route;
    // These units decide how the stored figures read in the note: nm for distance, kts for speed.
    route.setOptions(test::settingsWith({"kts", "nm"}, "0"));
    test::addStored(route, 0, 0, 0, "Harbour");
    // Distance and speed are stored in statute units, 1.15078 to the nautical one: 2.5 nm is
    // stored as about 2.877 and has to come back as "2.5 nm", and 5 kts likewise.
    test::addStored(route, 95, 2.5f * 1.15078f, 5 * 1.15078f, "Outer Buoy");
    test::addStored(route, 45, 0, 0, "Beacon");
    const struct {
        RouteChange change;
        bool showSpeed;
        const char* note;
    } cases[] = {
        {{Kind::Inserted, 1, 1, 1, edits::kAddStep}, true, "Leg 1 added: 095\xB0M 2.5 nm 5 kts Outer Buoy"},
        {{Kind::Inserted, 1, 1, 1, edits::kAddStep}, false, "Leg 1 added: 095\xB0M 2.5 nm Outer Buoy"},
        {{Kind::Inserted, 0, 1, 1, edits::kInsertStep}, true, "Start inserted: Harbour"},
        // A second name at the place before shows its name alone.
        {{Kind::Inserted, 2, 1, 2, edits::kPasteStep}, true, "Leg 2 pasted: Beacon"},
        {{Kind::Removed, 3, 1, 2, edits::kDeleteStep}, true, "Leg 3 deleted"},
        {{Kind::Removed, 0, 1, 0, edits::kCutStep}, true, "Start cut"},
        {{Kind::Inserted, 1, 1, 1, edits::kDeleteStep, Run::Undone},
         true,
         "Undo Delete: Leg 1 restored: 095\xB0M 2.5 nm 5 kts Outer Buoy"},
        {{Kind::Removed, 1, 1, 0, edits::kAddStep, Run::Undone}, true, "Undo Add: Leg 1 removed"},
        {{Kind::Removed, 1, 1, 1, edits::kDeleteStep, Run::Redone}, true, "Redo Delete: Leg 1 deleted"},
        {{Kind::Replaced, 1, 1, 1, edits::kEditStep}, true, "Leg 1 changed: 095\xB0M 2.5 nm 5 kts Outer Buoy"},
        {{Kind::Inserted, 1, 2, 2, edits::kPasteAtEndStep}, true, "Legs 1 to 2 pasted"},
        {{Kind::Inserted, 0, 3, 2, edits::kPasteStep}, true, "Start and legs 1 to 2 pasted"},
        {{Kind::Removed, 0, 2, 0, edits::kPasteStep, Run::Undone}, true, "Undo Paste: Start and leg 1 removed"},
        {{Kind::Description, 0, 0, 1, edits::kRouteStep}, true, "Route description changed"},
        {{Kind::Voyage, 0, 0, 1, edits::kVoyageStep}, true, "Departure and start position changed"},
        {{Kind::Replaced, 0, 3, 1, edits::kReverseStep}, true, "Route reversed"},
        {{Kind::Voyage, 0, 0, 1, edits::kReverseStep}, true, "Route reversed"},
        {{Kind::Replaced, 0, 3, 1, edits::kReverseStep, Run::Undone},
         true,
         "Undo Reverse Route: the route runs as before"},
        // No step of the history: nothing to say, and what was said goes.
        {{Kind::Reset, 0, 3, 0}, true, ""},
        {{Kind::Display, 0, 3, 0}, true, ""},
        {{Kind::Inserted, 1, 1, 1}, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note);
        // The flag passed here only takes the speed out of the text: the first two rows differ in
        // nothing else.
        EXPECT_EQ(changeNote(c.change, route, c.showSpeed), c.note);
    }
}

}  // namespace
}  // namespace keelmark
