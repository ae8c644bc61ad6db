/*
 * Translates between the program's route, a waypoint array with code page texts and a distance and
 * heading per leg, and GPX points, which carry positions. Going out, the positions come from the
 * caller and the leg numbers survive only as description text. Coming in, descriptions are ignored
 * and each leg is worked out anew from two neighbouring positions. The same two name parts build
 * the route name and take it apart again.
 */
#include "persist/gpx_route.h"

#include <cmath>
#include <string>

#include "model/dead_reckoning.h"
#include "model/leg_arithmetic.h"

namespace keelmark {
namespace {

constexpr std::string_view kFrom = "From ";
constexpr std::string_view kTo = " to ";

// The leg's part of its line: "045\xB0M 5.0 mi 6 mph".
std::string legText(const TWaypointArray& route, const TWaypoint& leg)
{
    const DisplayUnits& units = route.display();
    std::string text(route.headingText(leg).view());
    text.append(" ").append(route.distanceText(leg).view()).append(" ").append(units.distanceLabel.view());
    text.append(" ").append(route.speedText(leg).view()).append(" ").append(units.speedLabel.view());
    return text;
}

// A route's text as GPX carries it: control characters, which a waypoint data
// file may bring and no XML 1.0 reader takes, become blanks.
std::string gpxText(std::string_view codePage, const HighByteSpelling& utf8)
{
    // Blanking byte by byte after the conversion cannot harm a character, as UTF-8 uses only bytes
    // from 0x80 up for everything beyond ASCII.
    std::string text = spelledText(codePage, utf8);
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20)
            c = ' ';
    return text;
}

// Into a field of the code page: counted as changed when a character had to
// go or the text was cut.
template <std::size_t N>
bool putConverted(FixedText<N>& field, std::string_view utf8, const HighByteSpelling& spelling)
{
    const CodePageText text = codePageTextOf(utf8, spelling);
    field = text.text;
    // The length is compared before cutting, on the converted text, so it counts code page bytes
    // and not UTF-8 ones.
    return text.changed || text.text.size() > FixedText<N>::maxLength;
}

}  // namespace

GpxRoute gpxRouteOf(const TRoute& description, const TWaypointArray& route, std::span<const GeoPosition> positions,
                    const HighByteSpelling& utf8)
{
    GpxRoute gpx;
    std::string name(kFrom);
    name.append(description.startLocation.view()).append(kTo).append(description.endLocation.view());
    gpx.name = gpxText(name, utf8);
    // A waypoint without a position cannot be written, so the shorter of the two lists decides.
    const std::size_t count = std::min(route.count(), positions.size());
    for (std::size_t i = 0; i < count; ++i) {
        const TWaypoint& waypoint = route.waypointAt(static_cast<int>(i));
        GpxPoint point{positions[i], gpxText(waypoint.name.view(), utf8), {}};
        // The first waypoint is the start and has no leg leading to it.
        if (i > 0 && hasLegNumbers(waypoint))
            point.description = gpxText(legText(route, waypoint), utf8);
        gpx.points.push_back(std::move(point));
    }
    return gpx;
}

GpxImport routeOfGpx(const GpxRoute& gpx, float storedSpeed, const HighByteSpelling& utf8)
{
    GpxImport imported;
    imported.waypoints = std::make_unique<TWaypointArray>();
    if (!gpx.points.empty())
        imported.start = gpx.points.front().position;
    const std::string_view name = gpx.name;
    if (name.starts_with(kFrom)) {
        const std::string_view places = name.substr(kFrom.size());
        // The first " to " divides the name: "From Kiel to Malmo" leaves "Kiel to Malmo", found at
        // 4, so the end begins at 8. A later " to " stays in the end location.
        if (const std::size_t to = places.find(kTo); to != std::string_view::npos) {
            putConverted(imported.startLocation, places.substr(0, to), utf8);
            putConverted(imported.endLocation, places.substr(to + kTo.size()), utf8);
        }
    }
    for (std::size_t i = 0; i < gpx.points.size(); ++i) {
        auto waypoint = std::make_unique<TWaypoint>();
        if (putConverted(waypoint->name, gpx.points[i].name, utf8))
            ++imported.namesChanged;
        if (i > 0) {
            const RhumbLeg leg = rhumbLegBetween(gpx.points[i - 1].position, gpx.points[i].position);
            // Must be set before the heading, which tests the stored distance and not the metres.
            waypoint->distance = storedDistanceOfMetres(leg.metres);
            // A leg of no length has no heading to steer.
            waypoint->heading =
                waypoint->distance > 0.0f ? normalizeHeading(static_cast<float>(leg.trueHeading)) : 0.0f;
            waypoint->speed = storedSpeed;
        }
        // Stops at the first refusal instead of skipping: the next leg is measured from this
        // point, and would not fit a list that lacks it.
        if (!imported.waypoints->add(std::move(waypoint)))
            break;
    }
    return imported;
}

}  // namespace keelmark
