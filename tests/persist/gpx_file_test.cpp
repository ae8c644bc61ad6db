// GPX written and read: the bytes of a small route, the files that import and
// those that do not, names outside the code page, and the round trip.
#include <gtest/gtest.h>

#include <string>

#include "gpx_test_route.h"
#include "persist/gpx_file.h"
#include "support/temp_folder.h"

namespace keelmark::test {
namespace {

constexpr std::int64_t kWritten = 1'781'430'300;  // 2026-06-14T09:45:00Z

// Compares the whole document, so a change of indentation, attribute order or number format fails
// here too. The first latitude, 50.158333333333, is cut to nine decimals and -5.07 is filled up to
// nine. An empty description writes no desc element at all, and the three XML signs in the second
// name become entities while its UTF-8 bytes pass unchanged.
TEST(GpxFile, ASmallRouteIsTheseBytes)
{
    GpxRoute route;
    route.name = "From Falmouth to Fowey";
    route.points = {{{50.158333333333, -5.07}, "Falmouth", ""},
                    {{50.3, -4.633}, "Fowey & \xC3\x89tretat <1>", "074\xC2\xB0T 20.0 nm 5 kts"}};
    EXPECT_EQ(gpxDocument(route, kWritten),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<gpx version=\"1.1\" creator=\"Keelmark\" xmlns=\"http://www.topografix.com/GPX/1/1\" "
              "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
              "xsi:schemaLocation=\"http://www.topografix.com/GPX/1/1 http://www.topografix.com/GPX/1/1/gpx.xsd\">\n"
              "  <metadata>\n"
              "    <time>2026-06-14T09:45:00Z</time>\n"
              "  </metadata>\n"
              "  <rte>\n"
              "    <name>From Falmouth to Fowey</name>\n"
              "    <rtept lat=\"50.158333333\" lon=\"-5.070000000\">\n"
              "      <name>Falmouth</name>\n"
              "    </rtept>\n"
              "    <rtept lat=\"50.300000000\" lon=\"-4.633000000\">\n"
              "      <name>Fowey &amp; \xC3\x89tretat &lt;1&gt;</name>\n"
              "      <desc>074\xC2\xB0T 20.0 nm 5 kts</desc>\n"
              "    </rtept>\n"
              "  </rte>\n"
              "</gpx>\n");
}

// A description carries true heading, distance and speed, so the leg of 12 nautical miles due
// south reads 180, 12.0 and 5. The name of the last point shows the conversion from the code page:
// the single byte E9 becomes the two bytes C3 A9.
TEST(GpxFile, TheRouteIsNamedAndEachLegDescribedAsTheListShowsIt)
{
    const GpxTestRoute route;
    const GpxRoute gpx = route.gpx();
    EXPECT_EQ(gpx.name, "From Falmouth to Cherbourg");
    ASSERT_EQ(gpx.points.size(), 5u);
    // Compared exactly, since dead reckoning must put the first waypoint on the start fix itself
    // and not merely near it.
    EXPECT_EQ(gpx.points[0].position, route.start);
    EXPECT_EQ(gpx.points[0].description, "") << "the start is no leg";
    EXPECT_EQ(gpx.points[1].description, "180\xC2\xB0T 12.0 nm 5 kts");
    EXPECT_EQ(gpx.points[3].description, "") << "a leg of no distance shows no numbers";
    EXPECT_EQ(gpx.points[4].name, "Cherbourg Fort de l'Ouest \xC3\xA9");
}

TEST(GpxFile, ControlCharactersOfANameBecomeBlanks)
{
    GpxTestRoute route;
    // The literal is split because a hex escape takes every hex digit that follows: without the
    // break, the a of "and" would become part of \x01.
    route.add(10.0f, 1.0f,
              "Tab\there\x01"
              "and\x1F");
    // One blank replaces each of the three control characters, and the one at the end is not
    // trimmed away.
    EXPECT_EQ(route.gpx().points.back().name, "Tab here and ") << "no XML 1.0 reader takes them";
}

// A route wins over waypoints wherever it stands in the file, a second route is ignored, and track
// points count as neither. Elements are recognised with or without a namespace prefix and in both
// GPX versions, and blanks around a name are trimmed, so " A " reads as A.
TEST(GpxFile, ReadsTheFirstRouteOrElseTheWaypoints)
{
    // Both heads leave the gpx element open; the text of each case closes it.
    const std::string head11 =
        "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n";
    const std::string head10 =
        "<?xml version=\"1.0\"?>\n<gpx version=\"1.0\" xmlns=\"http://www.topografix.com/GPX/1/0\">\n";
    struct Case {
        const char* what;
        std::string text;
        bool fromRoute;
        std::string names;  // the points' names, then their latitudes
        std::string routeName;
    } cases[] = {
        {"GPX 1.1 route",
         head11
             + "<rte><name>R</name><rtept lat=\"1.5\" lon=\"2\"><name> A </name></rtept>"
               "<rtept lat=\"-3\" lon=\"-179.25\"><name>B</name></rtept></rte></gpx>",
         true, "A@1.5 B@-3", "R"},
        {"GPX 1.0 route", head10 + "<rte><rtept lat=\"10\" lon=\"20\"/><rtept lat=\"11\" lon=\"20\"/></rte></gpx>",
         true, "@10 @11", ""},
        {"waypoints only",
         head11
             + "<wpt lat=\"5\" lon=\"6\"><name>W1</name></wpt><wpt lat=\"7\" lon=\"8\">"
               "<name>W2</name></wpt></gpx>",
         false, "W1@5 W2@7", ""},
        {"the first route, not the waypoints or the second route",
         head11
             + "<wpt lat=\"5\" lon=\"6\"/><rte><rtept lat=\"1\" lon=\"1\"><name>First</name></rtept></rte>"
               "<rte><rtept lat=\"2\" lon=\"2\"/></rte></gpx>",
         true, "First@1", ""},
        {"a namespace prefix",
         "<g:gpx xmlns:g=\"http://www.topografix.com/GPX/1/1\"><g:rte><g:rtept lat=\"1\" "
         "lon=\"2\"><g:name>P</g:name></g:rtept></g:rte></g:gpx>",
         true, "P@1", ""},
        {"tracks are not routes",
         head11
             + "<trk><trkseg><trkpt lat=\"9\" lon=\"9\"/></trkseg></trk>"
               "<wpt lat=\"4\" lon=\"4\"/></gpx>",
         false, "@4", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GpxRead read = readGpx(c.text, TWaypointArray::kMaxWaypoints);
        // Must be fatal: the lines below look at a route that is only there when the read gave no
        // error.
        ASSERT_FALSE(read.error) << read.error->reason;
        EXPECT_EQ(read.fromRoute, c.fromRoute);
        std::string names;
        for (const GpxPoint& point : read.route.points) {
            char latitude[32];
            std::snprintf(latitude, sizeof latitude, "%g", point.position.latitude);
            names += (names.empty() ? "" : " ") + point.name + "@" + latitude;
        }
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(read.route.name, c.routeName);
    }
}

// Damage to the XML takes precedence over a bad point: latitude 90.5 in a file that is cut short
// is reported as malformed, and only in the closed file as a bad point. Coordinates must be plain
// decimals, so "1e1" and "nan" are refused although a number parser might take them. A route
// without points is an error even when a waypoint follows, so there is no falling back once a
// route is found.
TEST(GpxFile, DamagedOrForeignFilesGiveNoRouteAndSayWhereAndWhy)
{
    struct Case {
        const char* what;
        std::string text;
        std::size_t line;
        std::string reason;  // the start of it
    } cases[] = {
        {"empty", "", 1, "not well-formed XML"},
        {"not XML", "lat,lon\n1,2\n", 3, "not well-formed XML"},
        {"cut short", "<gpx>\n<rte>\n<rtept lat=\"1\" lon=\"2\">\n<name>A</na", 4, "not well-formed XML"},
        {"mismatched tags", "<gpx>\n<rte>\n</wpt>\n</gpx>", 3, "not well-formed XML"},
        {"another XML", "<?xml version=\"1.0\"?>\n<kml><Placemark/></kml>", 2, "not a GPX file"},
        {"no points", "<gpx>\n<metadata/>\n</gpx>", 1, "it holds no route and no waypoints"},
        {"a route without points", "<gpx>\n<rte><name>x</name></rte>\n<wpt lat=\"1\" lon=\"1\"/></gpx>", 2,
         "its route has no points"},
        {"a latitude past the pole", "<gpx>\n<rte>\n<rtept lat=\"1\" lon=\"1\"/>\n<rtept lat=\"90.5\" lon=\"1\"/>", 4,
         "not well-formed XML"},
        {"a latitude past the pole, well formed",
         "<gpx>\n<rte>\n<rtept lat=\"1\" lon=\"1\"/>\n"
         "<rtept lat=\"90.5\" lon=\"1\"/></rte></gpx>",
         4, "a point without a latitude"},
        {"no longitude", "<gpx><wpt lat=\"1\"/></gpx>", 1, "a point without a latitude"},
        {"a longitude in words", "<gpx>\n\n<wpt lat=\"1\" lon=\"east\"/></gpx>", 3, "a point without a latitude"},
        {"an exponent", "<gpx><wpt lat=\"1e1\" lon=\"1\"/></gpx>", 1, "a point without a latitude"},
        {"not a number", "<gpx><wpt lat=\"nan\" lon=\"1\"/></gpx>", 1, "a point without a latitude"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GpxRead read = readGpx(c.text, TWaypointArray::kMaxWaypoints);
        // Fatal, because the next lines dereference the error.
        ASSERT_TRUE(read.error);
        EXPECT_EQ(read.error->line, c.line);
        // Only the beginning has to match, so the reader may add details after it; the full reason
        // is printed on failure.
        EXPECT_EQ(read.error->reason.substr(0, c.reason.size()), c.reason) << read.error->reason;
    }
}

TEST(GpxFile, MorePointsThanARouteHoldsKeepsWhatFitsAndCountsTheRest)
{
    std::string text = "<gpx><rte>";
    for (int i = 0; i < 7; ++i)
        text += "<rtept lat=\"" + std::to_string(i) + "\" lon=\"0\"/>";
    text += "</rte></gpx>";
    // With room for four, the points at latitudes 0 to 3 are kept in file order, and those at 4, 5
    // and 6 are only counted. Too many points is therefore no error.
    const GpxRead read = readGpx(text, 4);
    ASSERT_FALSE(read.error);
    EXPECT_EQ(read.route.points.size(), 4u);
    EXPECT_EQ(read.pointsLeftOut, 3u);
    EXPECT_EQ(read.route.points.back().position.latitude, 3.0);
}

TEST(GpxFile, NamesComeIntoTheCodePageOrBecomeQuestionMarks)
{
    GpxRoute gpx;
    gpx.name = "From \xC3\x86r\xC3\xB8 to \xE6\x9D\xB1\xE4\xBA\xAC";
    gpx.points = {{{55.0, 10.0},
                   "\xC3\x86r\xC3\xB8sk\xC3\xB8"
                   "bing",
                   ""},
                  {{55.1, 10.1}, "\xC5\xA0kofja Loka", ""},
                  {{55.2, 10.2}, "\xE6\x9D\xB1\xE4\xBA\xAC", ""},
                  {{55.3, 10.3}, std::string(70, 'x'), ""},
                  {{55.4, 10.4}, "bad \xFF byte", ""},
                  {{55.5, 10.5}, "tab\there", ""}};
    const GpxImport imported = routeOfGpx(gpx, 6.0f, latin1());
    ASSERT_EQ(imported.waypoints->count(), 6u);
    const auto name = [&](int i) { return std::string(imported.waypoints->waypointAt(i).name.view()); };
    EXPECT_EQ(name(0), "\xC6r\xF8sk\xF8"
                       "bing");
    EXPECT_EQ(name(1), "?kofja Loka");
    EXPECT_EQ(name(2), "??");
    // Seventy characters are cut to the 65 a waypoint name can hold.
    EXPECT_EQ(name(3), std::string(65, 'x'));
    EXPECT_EQ(name(4), "bad ? byte");
    EXPECT_EQ(name(5), "tab here");
    // Only a loss counts as a change. The Danish name fits Latin-1 and is not counted, nor is the
    // tab that became a blank.
    EXPECT_EQ(imported.namesChanged, 4u) << "the Slovene, the Japanese, the long and the broken name";
    // Start and end are taken out of the route's "From ... to ..." name and go through the same
    // conversion as the waypoint names.
    EXPECT_EQ(imported.startLocation.view(), "\xC6r\xF8");
    EXPECT_EQ(imported.endLocation.view(), "??");
    EXPECT_EQ(imported.start, (GeoPosition{55.0, 10.0}));
}

// B lies one degree due north of A, "Same" repeats B, and C lies one degree east on the same
// parallel.
TEST(GpxFile, EachPointAfterTheFirstIsALegAlongTheRhumbLineToIt)
{
    GpxRoute gpx;
    gpx.points = {
        {{50.0, -5.0}, "A", ""}, {{51.0, -5.0}, "B", ""}, {{51.0, -5.0}, "Same", ""}, {{51.0, -4.0}, "C", ""}};
    const GpxImport imported = routeOfGpx(gpx, 6.0f, latin1());
    const TWaypointArray& legs = *imported.waypoints;
    ASSERT_EQ(legs.count(), 4u);
    EXPECT_EQ(legs.waypointAt(0).distance, 0.0f);
    EXPECT_EQ(legs.waypointAt(1).heading, 0.0f);
    // The two centimetres allow for the rounding of the stored distance.
    EXPECT_NEAR(metresOfStoredDistance(legs.waypointAt(1).distance), rhumbLegBetween({50, -5}, {51, -5}).metres, 0.02);
    EXPECT_EQ(legs.waypointAt(1).speed, 6.0f);
    EXPECT_EQ(legs.waypointAt(2).distance, 0.0f);
    // Between two equal positions there is no direction, so the heading is fixed at 0.
    EXPECT_EQ(legs.waypointAt(2).heading, 0.0f);
    // This tells a rhumb line from a great circle, which would leave latitude 51 for a point one
    // degree east at about 89.6 degrees.
    EXPECT_NEAR(legs.waypointAt(3).heading, 90.0f, 1e-4f);
}

TEST(GpxFile, ExportThenImportGivesTheSameLegsAsTheListShowsThem)
{
    const GpxTestRoute route;
    TempFolder folder;
    const std::string path = folder.file("route.gpx");
    writeWholeFile(path, gpxDocument(route.gpx(), kWritten));
    const GpxFileRead read = readGpxFile(path, TWaypointArray::kMaxWaypoints);
    ASSERT_TRUE(read.opened);
    ASSERT_FALSE(read.gpx.error);
    // The import gives its legs the one speed passed here, so it has to be the 5 knots of the test
    // route, converted to the stored unit, for the lines to agree.
    GpxImport imported = routeOfGpx(read.gpx.route, 5.0f / kNauticalMilesPerMile, latin1());
    // The lines are written in the units of the options, so both arrays need the same ones before
    // they are compared.
    imported.waypoints->setOptions(nauticalTrue());
    const TWaypointArray& before = *route.waypoints;
    const TWaypointArray& after = *imported.waypoints;
    ASSERT_EQ(after.count(), before.count());
    for (int i = 0; i < static_cast<int>(before.count()); ++i) {
        SCOPED_TRACE(i);
        LineBuffer was, is;
        before.getLine(was, i, true);
        after.getLine(is, i, true);
        // A leg of no distance keeps its line, though not the heading it never shows.
        EXPECT_STREQ(is, was);
    }
    // These come from the route's name, not from its waypoints: the last waypoint is called
    // "Cherbourg Fort de l'Ouest" with an accented letter after it.
    EXPECT_EQ(imported.startLocation.view(), "Falmouth");
    EXPECT_EQ(imported.endLocation.view(), "Cherbourg");
    EXPECT_EQ(imported.namesChanged, 0u);
    // The file holds 50.158333333 for a start of 50.158333333333, a difference of about
    // 0.0000000003 degrees.
    EXPECT_NEAR(imported.start.latitude, route.start.latitude, 1e-9);
}

// opened separates a file that could not be read at all, which carries a system error, from one
// that was read but holds no usable route, which carries gpx.error.
TEST(GpxFile, AFileThatCannotBeReadSaysSo)
{
    TempFolder folder;
    const GpxFileRead read = readGpxFile(folder.file("missing.gpx"), 10);
    EXPECT_FALSE(read.opened);
    EXPECT_NE(read.systemError, 0);
}

}  // namespace
}  // namespace keelmark::test
