/*
 * Checks that opening a leg in Edit and pressing Update without a change keeps the leg, even where
 * a five-character field cannot show its value. The first test does the round trip on the model
 * alone: a stored leg becomes text, the text becomes a replacement leg, and the two legs are
 * compared within the precision of the text. The second does it through the dialog and changes the
 * name only.
 */
#include <cmath>
#include <string>

#include "model/number_syntax.h"
#include "framework/windows/modal_answers.h"
#include "model/number_text.h"
#include "window_fixture.h"

namespace keelmark {
namespace {

using test::RouteWindowTest;

// How far a text may lie from the value it shows: half its last digit, or
// nothing at all when the field could not show the value and kept it.
float precisionShown(std::string_view text, float shown)
{
    // A value that does not fit in five characters must come back exactly, so no difference is
    // allowed.
    if (!fitsNumberField(shown, 5))
        return 0.0f;
    // Text with a decimal, such as 12.3 for 12.34, may be off by 0.05; text in whole numbers may
    // be off by 0.5.
    return text.find('.') == std::string_view::npos ? 0.5f : 0.05f;
}

TSettings settingsWithVariation(const char* variation, bool east)
{
    TSettings settings;
    settings.Variation = variation;
    // East and West are two separate flags, so they are set as opposites here.
    settings.East = east;
    settings.West = !east;
    return settings;
}

TEST(EditRoundTrip, WhatEditShowsPassesTheCheckAndUpdateKeepsTheLeg)
{
    // The limits differ by sign. 99999.4 rounds to the five characters 99999 and 99999.6 to the
    // six of 100000; with the minus sign the same happens between -9999.4 and -9999.6.
    const struct {
        const char* name;
        float heading, distance, speed;  // stored
        const char* variation;
        bool east;
    } cases[] = {
        {"ordinary", 85.04f, 12.34f, 6.07f, "5", false},
        {"large", 90, 1e6f, 3.4e38f, "", false},
        {"large negative", 90, -1e6f, -3.4e38f, "", false},
        {"tiny", 0.01f, 1e-9f, -1e-9f, "", false},
        {"at the five-character limit", 359.96f, 99999.4f, -9999.4f, "", false},
        {"just past the limit", 0, 99999.6f, -9999.6f, "", false},
        {"rounding across a digit", 10, 999.95f, -99.96f, "", false},
        {"variation of many turns", 300, 1, 1, "9999", false},
        {"east variation of many turns", 5, 1, 1, "9999", true},
        {"heading from a damaged file", 1e7f, 1, 1, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TWaypointArray route;
        route.setOptions(settingsWithVariation(c.variation, c.east));
        // A start takes index 0, so the leg under test stands at index 1.
        route.add(std::make_unique<TWaypoint>(0, 0, 0, "Start"));
        route.add(std::make_unique<TWaypoint>(c.heading, c.distance, c.speed, "Leg"));
        const float variation = route.display().variation;

        TWaypointEntry shown;
        ASSERT_TRUE(route.getWaypointText(shown, 1));
        for (const auto* text : {&shown.Heading, &shown.Distance, &shown.Speed}) {
            SCOPED_TRACE(text->c_str());
            // A count above zero means that the check on number fields accepts the text.
            EXPECT_GT(countDigits(text->view()), 0) << "Edit must take its own text";
        }
        // makeReplacement() is given the index as well as the text, and the old leg is still in
        // place at that moment, so a value the field could not show can be kept.
        ASSERT_NE(route.exchangeAt(1, route.makeReplacement(shown, 1)), nullptr);
        const TWaypoint& updated = route.waypointAt(1);
        EXPECT_EQ(updated.name, "Leg");
        EXPECT_LE(std::fabs(updated.distance - c.distance), precisionShown(shown.Distance.view(), c.distance));
        EXPECT_LE(std::fabs(updated.speed - c.speed), precisionShown(shown.Speed.view(), c.speed));
        // Headings are compared as shown: Update brings an entered one into the circle.
        const float shownHeading = c.heading + variation;
        const float precision = precisionShown(shown.Heading.view(), shownHeading);
        if (precision == 0.0f) {
            EXPECT_EQ(updated.heading, c.heading);
        } else {
            // The remainder drops whole turns, so 359 against 1 counts as 2 degrees apart and not
            // 358. The extra thousandth covers rounding, as floats near 10299 lie about 0.001
            // apart.
            const float turned = std::remainder(updated.heading - c.heading, 360.0f);
            EXPECT_LE(std::fabs(turned), precision + 1e-3f);
        }
    }
}

// Create Waypoint takes no such number, but a route file or the clipboard can bring one.
TEST_F(RouteWindowTest, ALegTooLongForItsFieldCanBeRenamedInEdit)
{
    test::importRoute(*window, {{0.0f, 0.0f, 0.0f, "Harbour"}, {90.0f, 1e6f, 5.0f, "Far"}});
    list().SelectIndex(1);
    kmf::ScopedModalAnswers answers;
    bool updated = false;
    const auto answering = kmf::test::WhenModal<TWaypointDialog>([&](TWaypointDialog& dialog) {
        // The field shows 99999 for a distance of a million. Taking that text as the new distance
        // would shorten the leg, which the check on the stored value rules out.
        EXPECT_EQ(edit(dialog, ID_DISTANCE)->text(), "99999");
        type(dialog, ID_NAME, "Farther");
        QTest::mouseClick(button(dialog, kmf::IDOK), Qt::LeftButton);
        // A refused Update would leave the dialog open, so its visibility tells the two outcomes
        // apart.
        updated = !dialog.isVisible();
    });
    press(Qt::Key_Return);
    EXPECT_TRUE(updated) << "Update closes the dialog";
    EXPECT_TRUE(answers.messageBoxes().empty());
    EXPECT_EQ(window->Route().waypointAt(1).name, "Farther");
    EXPECT_EQ(window->Route().waypointAt(1).distance, 1e6f) << "the untouched field keeps its value";
    EXPECT_EQ(list().LineText(1), "090\xB0M\t1000000.0 mi\t 5 mph\tFarther");
}

}  // namespace
}  // namespace keelmark
