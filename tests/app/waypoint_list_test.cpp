/*
 * Checks that the waypoint list shows exactly the lines the route itself produces, and that its
 * model announces just the rows each change touches. The list holds no text of its own: it is
 * given two functions, one returning the current route and one telling whether speeds are shown,
 * and it reads lines through them when asked. So a test changes the route first and tells the list
 * afterwards, by ShowRoute for a whole route or ShowChange for a single step. Expected lines come
 * straight from the route and are compared with the list's lines, its model's announcements and
 * its selection. The last test does the same through the commands of the real window.
 */
#include "app/waypoint_list.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/model_changes.h"
#include "framework/system/ansi_text.h"
#include "window_fixture.h"

namespace keelmark {
namespace {

using Lines = std::vector<std::string>;

// The expected lines, formatted by the route without the list taking part.
Lines routeLines(const TWaypointArray& route, bool showSpeed)
{
    Lines lines;
    for (std::size_t i = 0; i < route.count(); ++i) {
        LineBuffer line;
        route.getLine(line, static_cast<int>(i), showSpeed);
        lines.emplace_back(line);
    }
    return lines;
}

// The lines as the list box returns them, byte for byte.
Lines listLines(const kmf::TListBox& list)
{
    Lines lines;
    for (int i = 0; i < list.LineCount(); ++i)
        lines.push_back(list.LineText(i));
    return lines;
}

// The texts as the model hands them to the view for display. This also covers the conversion from
// bytes to QString, which listLines does not.
std::vector<QString> shownTexts(const kmf::TListBox& list)
{
    std::vector<QString> texts;
    for (int i = 0; i < list.model()->rowCount(); ++i)
        texts.push_back(list.model()->index(i, 0).data().toString());
    return texts;
}

// The elements of an initializer list are const and cannot be moved from, so each leg is copied
// into an object the route then owns.
void addLegs(TWaypointArray& route, std::initializer_list<TWaypoint> legs)
{
    for (const TWaypoint& leg : legs)
        route.add(std::make_unique<TWaypoint>(leg));
}

struct SettingsCase {
    const char* name;
    // Applied to default settings, so a case names only what differs from them.
    std::function<void(TSettings&)> change;
};

TEST(TWaypointList, ShowsTheRoutesOwnLinesByteForByteAsAListOfItsOwnDid)
{
    // Makes a very long line for the capacity check at the end of the test.
    const std::string longName(65, 'N');
    const std::vector<std::pair<const char*, std::function<void(TWaypointArray&)>>> routes = {
        {"empty", [](TWaypointArray&) {}},
        // clang-format off
        {"start only", [](TWaypointArray& r) { addLegs(r, {{12.0f, 3.0f, 4.0f, "Harbour"}}); }},
        // clang-format on
        {"legs of every form",
         [&longName](TWaypointArray& r) {
             // Covers bytes above 0x7F, headings just below 360 and just above 0, a zero distance,
             // and very large and very small values.
             addLegs(r, {{0.0f, 0.0f, 0.0f, "Start"},
                         {45.2f, 5.0f, 6.4f, "Buoy \xB0 \x80"},
                         {359.6f, 12.25f, 12.0f, "Light"},
                         {7.0f, 1000.0f, 120.0f, "Far"},
                         {90.0f, 0.0f, 5.0f, "Same place"},
                         {0.4f, 0.01f, 0.4f, "Slow"},
                         {180.0f, 5.0f, 6.0f, longName}});
         }},
    };
    const std::vector<SettingsCase> settings = {
        {"defaults", [](TSettings&) {}},
        {"speeds hidden",
         [](TSettings& s) {
             // The choices are separate flags, so turning one on means turning its counterpart
             // off.
             s.ShowSpeedYes = 0;
             s.ShowSpeedNo = 1;
         }},
        {"kph, km, true",
         [](TSettings& s) {
             s.SpeedMph = 0;
             s.SpeedKph = 1;
             s.DistStatute = 0;
             s.DistKm = 1;
             s.Magnetic = 0;
             s.TrueNorth = 1;
         }},
        {"knots, nautical, 10 East",
         [](TSettings& s) {
             s.SpeedMph = 0;
             s.SpeedKnots = 1;
             s.DistStatute = 0;
             s.DistNautical = 1;
             s.Variation = "10";
             s.West = 0;
             s.East = 1;
         }},
        {"mps, 7.5 West",
         [](TSettings& s) {
             s.SpeedMph = 0;
             s.SpeedMps = 1;
             s.Variation = "7.5";
         }},
    };
    for (const auto& [routeName, fill] : routes) {
        for (const SettingsCase& settingsCase : settings) {
            SCOPED_TRACE(std::string(routeName) + ", " + settingsCase.name);
            TSettings options;
            settingsCase.change(options);
            TWaypointArray route;
            route.setOptions(options);
            fill(route);
            const Lines expected = routeLines(route, options.ShowSpeedYes != 0);

            // Both functions refer to locals declared before the list, so these outlive it.
            TWaypointList list(nullptr, 111,
                               {[&route] { return &route; }, [&options] { return options.ShowSpeedYes != 0; }});
            list.ShowRoute(route, options);
            // A plain list box that stores the expected lines itself; both lists must display the
            // same text.
            kmf::TListBox ownCopy(nullptr, 112);
            for (const std::string& line : expected)
                ownCopy.AddLine(line);

            EXPECT_EQ(listLines(list), expected);
            EXPECT_EQ(shownTexts(list), shownTexts(ownCopy));
            EXPECT_EQ(list.SelectedIndex(), route.count() > 0 ? 0 : -1);
            for (const std::string& line : expected)
                EXPECT_LE(line.size(), kLineCapacity - 1);
        }
    }
}

// The steps build on one another with a single route and list, so their order matters. The route
// grows from three waypoints to six, shrinks to none, gets one again and is cleared.
TEST(TWaypointList, EachRuleAnnouncesExactlyTheRowsItChanges)
{
    TSettings options;
    TWaypointArray route;
    route.setOptions(options);
    addLegs(route, {{0.0f, 0.0f, 0.0f, "Alpha"}, {90.0f, 10.0f, 5.0f, "Bravo"}, {180.0f, 5.0f, 6.0f, "Charlie"}});
    TWaypointList list(nullptr, 111, {[&route] { return &route; }, [] { return true; }});
    kmf::test::ModelChanges changes(*list.model());
    const auto leg = [](const char* name) { return std::make_unique<TWaypoint>(45.0f, 2.0f, 3.0f, name); };
    using Kind = RouteChange::Kind;
    const auto show = [&](Kind kind, int index, int selected) { list.ShowChange({kind, index, 1, selected}); };
    // The route changes first, because the list reads it while handling the change. The next line
    // is selected, or the last one if there is no next: removing 4 of five waypoints leaves four
    // and selects 3, and removing the only one gives -1, no selection.
    const auto remove = [&](int index) {
        route.takeAt(index);
        const int count = static_cast<int>(route.count());
        show(Kind::Removed, index, index < count ? index : count - 1);
    };
    struct Step {
        const char* what;
        std::function<void()> apply;
        // The rows as first-last, in the order the model announced them.
        Lines announced;
        int selected;
    };
    // Row 0 reads "Starting at:" and the others are legs. Inserting before the start therefore
    // also changes row 1, the old start turned into a leg, and removing the start changes the new
    // row 0. Removing the only line leaves no row to change.
    const std::vector<Step> steps = {
        // clang-format off
        {"show the route", [&] { list.ShowRoute(route, options); }, {"reset"}, 0},
        {"append", [&] { route.add(leg("Delta")); show(Kind::Inserted, 3, 3); }, {"inserted 3-3"}, 3},
        {"insert inside", [&] { route.insertAt(leg("Echo"), 2); show(Kind::Inserted, 2, 3); }, {"inserted 2-2"}, 3},
        {"insert before the start", [&] { route.insertAt(leg("Foxtrot"), 0); show(Kind::Inserted, 0, 1); }, {"inserted 0-0", "changed 1-1"}, 1},
        {"replace", [&] { route.exchangeAt(2, leg("Golf")); show(Kind::Replaced, 2, 2); }, {"changed 2-2"}, 2},
        {"replace the start", [&] { route.exchangeAt(0, leg("Hotel")); show(Kind::Replaced, 0, 0); }, {"changed 0-0"}, 0},
        {"remove inside", [&] { remove(3); }, {"removed 3-3"}, 3},
        {"remove the last", [&] { remove(4); }, {"removed 4-4"}, 3},
        {"remove the start", [&] { remove(0); }, {"removed 0-0", "changed 0-0"}, 0},
        {"remove down to one", [&] { remove(2); remove(1); }, {"removed 2-2", "removed 1-1"}, 0},
        {"remove the only line", [&] { remove(0); }, {"removed 0-0"}, -1},
        {"append to nothing", [&] { route.add(leg("India")); show(Kind::Inserted, 0, 0); }, {"inserted 0-0"}, 0},
        {"clear", [&] { route.flush(); list.ClearLines(); }, {"reset"}, -1},
        // clang-format on
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.apply();
        // Taking the announcements also empties the record, so each step is compared with its own
        // only.
        EXPECT_EQ(changes.take(), step.announced);
        EXPECT_EQ(listLines(list), routeLines(route, true));
        EXPECT_EQ(list.SelectedIndex(), step.selected);
    }
}

TEST(TWaypointList, KeepsNoCopyAndReadsTheRouteWhereItIsNow)
{
    TSettings options;
    auto route = std::make_unique<TWaypointArray>();
    route->setOptions(options);
    addLegs(*route, {{0.0f, 0.0f, 0.0f, "Alpha"}, {90.0f, 10.0f, 5.0f, "Bravo"}, {180.0f, 5.0f, 6.0f, "Charlie"}});
    // Captures the pointer variable by reference, so the list follows when another route object
    // takes its place.
    TWaypointList list(nullptr, 111, {[&route] { return route.get(); }, [] { return true; }});
    list.ShowRoute(*route, options);
    list.resize(400, 200);
    list.show();
    // The window must really be exposed, or the repaints below would draw nothing.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));

    // The list shows the route as it is, told or not.
    route->exchangeAt(1, std::make_unique<TWaypoint>(270.0f, 1.0f, 2.0f, "Changed"));
    EXPECT_EQ(listLines(list), routeLines(*route, true));

    // A file read replaces the route object; until the list is shown it, the
    // lines the new route lacks are empty, not read from the old one.
    route = std::make_unique<TWaypointArray>();
    route->setOptions(options);
    addLegs(*route, {{0.0f, 0.0f, 0.0f, "Opened"}});
    // The list still has the three rows it was last told of. Row 0 comes from the new route; rows
    // 1 and 2 are past its end and read as empty.
    EXPECT_EQ(listLines(list), (Lines{"Starting at:\t\tOpened", "", ""}));
    // Paints at once, while the list has more rows than the route.
    list.repaint();
    list.ShowRoute(*route, options);
    EXPECT_EQ(listLines(list), routeLines(*route, true));

    // With no route at all the function returns null, and both reading a line and painting have to
    // cope with that.
    route.reset();
    EXPECT_EQ(list.LineText(0), "");
    list.repaint();
}

using test::RouteWindowTest;

TEST_F(RouteWindowTest, TheHandlersShowTheRouteAndAnnounceOnlyTheRowsTheyChange)
{
    planRoute({{"Alpha", "0", "0", "0"}, {"Bravo", "90", "10", "5"}, {"Charlie", "180", "5", "6"}});
    ASSERT_EQ(window->Route().count(), 3u);
    EXPECT_EQ(lines(), routeLines(window->Route(), true));
    // Attached after the planning, so only the commands below are recorded.
    kmf::test::ModelChanges changes(*list().model());

    list().SelectIndex(0);
    // Sent straight to the window, without the Create Waypoint dialog. Inserting at the selected
    // start gives four rows; the delete below brings them back to three, so the later Add lands in
    // row 3.
    window->Command(CM_WAYPOINTENTRY, ID_INSERT);
    EXPECT_EQ(changes.take(), (Lines{"inserted 0-0", "changed 1-1"}));
    EXPECT_EQ(lines(), routeLines(window->Route(), true));

    window->DeleteWaypoint(0);
    EXPECT_EQ(changes.take(), (Lines{"removed 0-0", "changed 0-0"}));
    EXPECT_EQ(lines(), routeLines(window->Route(), true));

    window->Command(CM_WAYPOINTENTRY, ID_ADD);
    EXPECT_EQ(changes.take(), Lines{"inserted 3-3"});
    EXPECT_EQ(lines(), routeLines(window->Route(), true));
    EXPECT_EQ(list().SelectedIndex(), 3);
}

}  // namespace
}  // namespace keelmark
