/*
 * Gives the GPX tests a five-point route that can be extended, and turns it into a GpxRoute.
 * Distances and speeds are given in nautical units and stored in miles; positions are dead
 * reckoned from the start fix, and names pass through the Latin-1 table. Nothing is cached, so a
 * waypoint added later shows up in the next call.
 */
#pragma once

// A small route, its start fix and the code page the GPX tests spell it in.
#include <memory>
#include <string>
#include <vector>

#include "model/dead_reckoning.h"
#include "model/leg_arithmetic.h"
#include "model/route.h"
#include "model/settings.h"
#include "model/waypoint_array.h"
#include "persist/code_page_text.h"
#include "persist/gpx_route.h"

namespace keelmark::test {

// Latin-1: byte 0x80 + i is U+0080 + i.
inline const HighByteSpelling& latin1()
{
    static const HighByteSpelling spelling = [] {
        HighByteSpelling utf8;
        for (std::size_t i = 0; i < utf8.size(); ++i) {
            const unsigned code = 0x80 + static_cast<unsigned>(i);
            // Two-byte UTF-8: for 0xE9 the top two bits give C3 and the low six give A9.
            utf8[i] = {static_cast<char>(0xC0 | (code >> 6)), static_cast<char>(0x80 | (code & 0x3F))};
        }
        return utf8;
    }();
    return spelling;
}

inline TSettings nauticalTrue()
{
    TSettings settings;
    settings.SpeedMph = 0;
    settings.SpeedKnots = 1;
    settings.DistStatute = 0;
    settings.DistNautical = 1;
    settings.Magnetic = 0;
    settings.TrueNorth = 1;
    return settings;
}

struct GpxTestRoute {
    TRoute description;
    std::unique_ptr<TWaypointArray> waypoints = std::make_unique<TWaypointArray>();
    GeoPosition start{50.158333333333, -5.07};

    GpxTestRoute()
    {
        description.startLocation = "Falmouth";
        description.endLocation = "Cherbourg";
        add(0.0f, 0.0f, "Falmouth");
        add(180.0f, 12.0f, "St Anthony Head");
        add(95.0f, 30.5f, "Eddystone");
        add(95.0f, 0.0f, "Eddystone light");
        add(110.0f, 85.2f, "Cherbourg Fort de l'Ouest \xE9");
        waypoints->setOptions(nauticalTrue());
    }
    // Headings true, distances typed in nautical miles, 5 knots.
    void add(float heading, float nauticalMiles, const char* name)
    {
        // Dividing by nautical miles per mile gives miles, so 5 knots is stored as about 5.76
        // miles an hour.
        waypoints->add(std::make_unique<TWaypoint>(heading, nauticalMiles / kNauticalMilesPerMile,
                                                   5.0f / kNauticalMilesPerMile, name));
    }
    std::vector<GeoPosition> positions() const
    {
        std::vector<GeoPosition> placed;
        // Each entry is dereferenced, so every waypoint must have a position.
        for (const auto& position : deadReckoning(*waypoints, start))
            placed.push_back(*position);
        return placed;
    }
    GpxRoute gpx() const { return gpxRouteOf(description, *waypoints, positions(), latin1()); }
};

}  // namespace keelmark::test
