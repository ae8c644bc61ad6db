// Draws the route plot of a sample passage offscreen, as the pane shows it,
// into the PNGs the README and the help page show: from the start, and on the
// chart from Lymington's position.
//   plot_picture src/resources/help
#include <cstdio>
#include <string>

#include <QApplication>

#include "app/route_plot_pane.h"
#include "model/dead_reckoning.h"
#include "model/route_plot.h"
#include "model/settings.h"
#include "model/waypoint_array.h"
#include "model/waypoint_entry.h"
#include "persist/atomic_file.h"

namespace {

// One row of the passage, held as text because main() copies the fields unchanged into the
// waypoint entry; the speed is the same for every row and so is not kept here.
struct Leg {
    const char* name;
    const char* heading;   // true
    const char* distance;  // nautical miles
};

// Round the Isle of Wight from Lymington, in nautical miles and true headings.
constexpr Leg kPassage[] = {
    {"Lymington", "0", "0"},
    {"Jack in the Basket", "150", "1.0"},
    {"Hurst Narrows", "240", "2.6"},
    {"Needles Fairway", "225", "3.1"},
    {"St Catherine's Point", "110", "14"},
    {"Bembridge Ledge", "45", "9.5"},
    {"No Man's Land Fort", "330", "3"},
    {"Gilkicker", "290", "3.8"},
    {"Cowes", "265", "6.2"},
    {"Lepe", "250", "3.5"},
    {"Yarmouth", "245", "5"},
    {"Yarmouth Harbour", "0", "0"},
};

// Decimal degrees, latitude first, west negative. Only the chart picture needs it, as the fixed
// point its dead reckoning starts from.
const keelmark::GeoPosition kLymington{50.7535, -1.5300};

// Renders one plot through the pane itself; returns false, after a message on stderr, when the
// file cannot be written.
bool writePicture(const std::string& path, const keelmark::TWaypointArray& route,
                  keelmark::TRoutePlotPane::PlotMaker plot)
{
    // The pane gets a pointer to the caller's route, not a copy, so the route must outlive it.
    keelmark::TRoutePlotPane pane(
        nullptr, [&route] { return &route; }, std::move(plot));
    pane.resize(640, 420);
    // The route was filled before this pane existed, so it is told of all the waypoints at once.
    pane.Follow({keelmark::RouteChange::Kind::Reset, 0, static_cast<int>(route.count()), 5});
    if (keelmark::replaceFileAtomically(path, pane.PngPicture()))
        return true;
    std::fprintf(stderr, "plot_picture: could not write %s\n", path.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    // Must come before QApplication, which picks its platform plugin when constructed. A value
    // already in the environment wins.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    keelmark::TSettings settings;
    // One unit of each pair is switched on, to match the figures in kPassage and the speed of 5
    // knots.
    settings.DistStatute = settings.SpeedMph = 0;
    settings.DistNautical = settings.SpeedKnots = 1;
    settings.Magnetic = 0;
    settings.TrueNorth = 1;
    keelmark::TWaypointArray route;
    route.setOptions(settings);
    for (const Leg& leg : kPassage) {
        keelmark::TWaypointEntry entry;
        entry.Name = leg.name;
        entry.Heading = leg.heading;
        entry.Distance = leg.distance;
        entry.Speed = "5";
        route.add(route.makeWaypoint(entry));
    }
    const std::string folder = argv[1];
    // Both results are stored before they are combined, so a failed first picture does not skip
    // the second.
    const bool relative =
        writePicture(folder + "/route_plot.png", route, [&route] { return keelmark::RoutePlot::relative(route); });
    const bool chart = writePicture(folder + "/route_plot_chart.png", route, [&route] {
        return keelmark::RoutePlot::mercator(keelmark::deadReckoning(route, kLymington));
    });
    return relative && chart ? 0 : 1;
}
