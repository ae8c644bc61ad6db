/*
 * Builds settings, passes them through a route and compares the sentence made from the resulting
 * display values. The sentence depends on the signed, parsed variation and not on the typed text,
 * so different settings may give the same words.
 */
#include <gtest/gtest.h>

#include "model/display_settings_line.h"
#include "model/settings.h"
#include "model/waypoint_array.h"

namespace keelmark {
namespace {

struct Choice {
    const char* name;
    TSettings settings;
    const char* line;
};

// Sets one flag in each group. Distance 0, 1, 2 means mi, km, nm, and speed 0, 1, 2, 3 means mph,
// kph, kts, mps; any other number leaves its group without a flag.
TSettings options(const char* variation, bool east, bool magnetic, int distance, int speed)
{
    TSettings s;
    s.Variation = variation;
    s.West = east ? 0 : 1;
    s.East = east ? 1 : 0;
    s.Magnetic = magnetic ? 1 : 0;
    s.TrueNorth = magnetic ? 0 : 1;
    s.DistStatute = distance == 0;
    s.DistKm = distance == 1;
    s.DistNautical = distance == 2;
    s.SpeedMph = speed == 0;
    s.SpeedKph = speed == 1;
    s.SpeedKnots = speed == 2;
    s.SpeedMps = speed == 3;
    return s;
}

// The line names the variation the headings are shown with, which is what the
// numbers of the settings give, not the words the dialog was left with.
TEST(DisplaySettingsLineTest, NamesWhatTheLinesAreShownIn)
{
    // The side follows the sign after conversion, so West with -4 reads as 4 E. The value is
    // rounded to a tenth and a zero decimal is dropped: 1.04 gives 1, and .01 gives 0, which has
    // no side to name.
    const Choice cases[] = {
        {"the defaults", TSettings{}, "Magnetic, variation 0\xB0; distances in mi, speeds in mph"},
        {"west", options("2", false, true, 2, 2), "Magnetic, variation 2\xB0 W; distances in nm, speeds in kts"},
        {"east, with a fraction", options("3.5", true, true, 1, 1),
         "Magnetic, variation 3.5\xB0 E; distances in km, speeds in kph"},
        {"a negative west is east", options("-4", false, true, 0, 3),
         "Magnetic, variation 4\xB0 E; distances in mi, speeds in mps"},
        {"rounded to a tenth", options("1.04", false, true, 0, 0),
         "Magnetic, variation 1\xB0 W; distances in mi, speeds in mph"},
        {"too small to show has no side", options(".01", true, true, 0, 0),
         "Magnetic, variation 0\xB0; distances in mi, speeds in mph"},
        {"not a number counts as none", options("abc", false, true, 0, 0),
         "Magnetic, variation 0\xB0; distances in mi, speeds in mph"},
        {"true headings carry no variation", options("7", false, false, 2, 2), "True; distances in nm, speeds in kts"},
    };
    for (const Choice& c : cases) {
        SCOPED_TRACE(c.name);
        TWaypointArray route;
        route.setOptions(c.settings);
        EXPECT_EQ(displaySettingsLine(route.display()), c.line);
    }
}

}  // namespace
}  // namespace keelmark
