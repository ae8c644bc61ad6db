// The GPX files as real clients read and write them: GPSBabel reads every
// exported route to the same coordinates, Python's gpxpy parses it, and a GPX
// that GPSBabel writes from a list of points imports as GeographicLib's own
// rhumb lines between them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <GeographicLib/Rhumb.hpp>

#include "gpx_test_route.h"
#include "persist/gpx_file.h"
#include "support/temp_folder.h"

namespace keelmark::test {
namespace {

// The command's standard output; fails the test when it does not end well.
std::string run(const std::string& command)
{
    // The command goes through the shell, so callers quote their paths, and they add 2>&1
    // themselves to get the program's complaints into the text shown on failure.
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        ADD_FAILURE() << "cannot start: " << command;
        return output;
    }
    char chunk[4096];
    // fread returns 0 at the end of the stream, which ends the loop. The chunk carries no
    // terminating zero, so its length must go along with it.
    while (const std::size_t got = std::fread(chunk, 1, sizeof chunk, pipe))
        output.append(chunk, got);
    // pclose waits for the command and gives its wait status, which is nonzero for a failing exit
    // code, a signal or a program the shell cannot find. The expectation is not fatal, so the
    // caller still gets the output.
    const int status = ::pclose(pipe);
    EXPECT_EQ(status, 0) << command << "\n" << output;
    return output;
}

// Keeps blanks and shell signs in a path literal. The path itself must hold no single quote, which
// would end the quoting.
std::string quoted(const std::string& path) { return "'" + path + "'"; }

// Splits at each comma and knows nothing of CSV quoting, so it is good only for the columns before
// the first free text. An empty field at the very end of the line is dropped.
std::vector<std::string> fields(const std::string& line)
{
    std::vector<std::string> out;
    std::stringstream in(line);
    std::string field;
    while (std::getline(in, field, ','))
        out.push_back(field);
    return out;
}

// The test route with a name of each kind GPX must carry: ASCII, Latin-1, XML's own signs.
struct ExportedRoute {
    // The order of these members matters: path is initialised from folder, and the constructor
    // body then writes the finished route to path.
    GpxTestRoute route;
    TempFolder folder;
    std::string path = folder.file("exported.gpx");

    ExportedRoute()
    {
        // Comes sixth, after the five waypoints GpxTestRoute adds itself. Its &, < and > must be
        // escaped in the file or no XML reader would take it.
        route.add(300.0f, 4.0f, "Pointe & Bar <Est>");
        writeWholeFile(path, gpxDocument(route.gpx(), 1'781'430'300));
    }
};

TEST(GpxClients, GpsBabelReadsEveryExportedPointToTheSameCoordinates)
{
    const ExportedRoute exported;
    const std::string csv = run("gpsbabel -r -i gpx -f " + quoted(exported.path) + " -o unicsv -F - 2>&1");
    std::stringstream lines(csv);
    std::string header;
    std::getline(lines, header);
    // rfind with position 0 can match only at the very start, so this checks a prefix and lets
    // further columns follow. It also secures that columns 1 and 2 below are latitude and
    // longitude.
    ASSERT_EQ(header.rfind("No,Latitude,Longitude,Name", 0), 0u) << csv;
    const std::vector<GeoPosition> expected = exported.route.positions();
    std::size_t count = 0;
    for (std::string line; std::getline(lines, line);) {
        const std::vector<std::string> columns = fields(line);
        ASSERT_GE(columns.size(), 4u) << line;
        // Guards the index into expected when there are too many lines; the comparison after the
        // loop catches too few.
        ASSERT_LT(count, expected.size());
        // GPSBabel writes six decimals.
        EXPECT_NEAR(std::stod(columns[1]), expected[count].latitude, 1e-6) << line;
        // Rounding to six decimals moves a value by at most 0.0000005, which the tolerance covers.
        EXPECT_NEAR(std::stod(columns[2]), expected[count].longitude, 1e-6) << line;
        ++count;
    }
    EXPECT_EQ(count, expected.size());
}

TEST(GpxClients, GpxpyParsesTheExportedRoute)
{
    const ExportedRoute exported;
    // Prints one line about the file, then one line a point with the name last, because a name may
    // hold blanks and the reader below takes the rest of the line for it.
    const std::string script = "import sys, gpxpy\n"
                               "g = gpxpy.parse(open(sys.argv[1], encoding='utf-8'))\n"
                               "print(g.version, g.creator, len(g.routes), g.routes[0].name)\n"
                               "for p in g.routes[0].points:\n"
                               "    print('%.9f %.9f %s' % (p.latitude, p.longitude, p.name))\n";
    TempFolder folder;
    const std::string scriptPath = folder.file("read.py");
    writeWholeFile(scriptPath, script);
    const std::string output = run("/usr/bin/python3 " + quoted(scriptPath) + " " + quoted(exported.path) + " 2>&1");
    std::stringstream lines(output);
    std::string first;
    std::getline(lines, first);
    // Version, creator, number of routes and route name, in the order the script prints them.
    EXPECT_EQ(first, "1.1 Keelmark 1 From Falmouth to Cherbourg");
    const std::vector<GeoPosition> expected = exported.route.positions();
    const GpxRoute gpx = exported.route.gpx();
    std::size_t count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        ASSERT_LT(count, expected.size()) << line;
        double latitude = 0.0, longitude = 0.0;
        std::stringstream in(line);
        in >> latitude >> longitude;
        std::string name;
        // std::ws skips the blank after the longitude, which would otherwise become the first
        // character of the name.
        std::getline(in >> std::ws, name);
        EXPECT_NEAR(latitude, expected[count].latitude, 1e-9);
        EXPECT_NEAR(longitude, expected[count].longitude, 1e-9);
        // The comparison is with the UTF-8 name given to the writer, so an escaped sign must have
        // come back as the sign itself.
        EXPECT_EQ(name, gpx.points[count].name);
    }
    EXPECT_EQ(count, expected.size());
}

TEST(GpxClients, AGpsBabelRouteImportsAsGeographicLibsRhumbLines)
{
    TempFolder folder;
    const std::string points = folder.file("points.csv");
    writeWholeFile(points, "lat,lon,name\n"
                           "50.158333,-5.070000,Falmouth\n"
                           "50.066667,-5.050000,Manacles\n"
                           "49.958333,-5.200000,Lizard\n"
                           "49.200000,-5.900000,Ushant approach\n"
                           "48.383333,-4.500000,Brest\n");
    // The transform filter makes a route of the waypoints and its del option drops them, so the
    // first file holds only a route. Without the filter the same five points stay waypoints, and
    // the import has to fall back on them.
    for (const bool asRoute : {true, false}) {
        SCOPED_TRACE(asRoute ? "route" : "waypoints");
        const std::string gpxPath = folder.file(asRoute ? "route.gpx" : "waypoints.gpx");
        run("gpsbabel -i unicsv -f " + quoted(points) + (asRoute ? " -x transform,rte=wpt,del" : "")
            + " -o gpx,gpxver=1.1 -F " + quoted(gpxPath) + " 2>&1");
        const GpxFileRead read = readGpxFile(gpxPath, TWaypointArray::kMaxWaypoints);
        ASSERT_TRUE(read.opened);
        ASSERT_FALSE(read.gpx.error) << read.gpx.error->reason;
        EXPECT_EQ(read.gpx.fromRoute, asRoute);
        const GpxImport imported = routeOfGpx(read.gpx.route, 6.0f, latin1());
        const TWaypointArray& legs = *imported.waypoints;
        ASSERT_EQ(legs.count(), 5u);
        EXPECT_EQ(legs.waypointAt(4).name.view(), "Brest");
        // Point 0 is where the route starts and has no leg leading to it, so legs begin at 1.
        for (int i = 1; i < 5; ++i) {
            SCOPED_TRACE(i);
            // The positions as read from the GPX, not the figures in the CSV text, feed the
            // expected line. Whatever GPSBabel does to the decimals therefore cannot disturb the
            // exact comparisons below.
            const GeoPosition from = read.gpx.route.points[i - 1].position;
            const GeoPosition to = read.gpx.route.points[i].position;
            double metres = 0.0, azimuth = 0.0;
            GeographicLib::Rhumb::WGS84().Inverse(from.latitude, from.longitude, to.latitude, to.longitude, metres,
                                                  azimuth);
            // GeographicLib gives azimuths from -180 to 180, so a south-westerly leg such as
            // Manacles to Lizard comes out negative and is normalised before it is compared.
            EXPECT_EQ(legs.waypointAt(i).heading, normalizeHeading(static_cast<float>(azimuth)));
            EXPECT_EQ(legs.waypointAt(i).distance, storedDistanceOfMetres(metres));
        }
    }
}

}  // namespace
}  // namespace keelmark::test
