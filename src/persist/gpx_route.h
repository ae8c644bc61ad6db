#pragma once

#include <cstddef>
#include <memory>
#include <span>

#include "model/fixed_text.h"
#include "model/geo_position.h"
#include "model/route.h"
#include "model/waypoint_array.h"
#include "persist/code_page_text.h"
#include "persist/gpx_file.h"

namespace keelmark {

// The route as GPX, one point per waypoint at its position: its name the
// "From ... to ..." of the printed report, each leg described as the list
// shows it, in the array's display units. The route's texts are in the code
// page and written as the spelling says (its UTF-8).
GpxRoute gpxRouteOf(const TRoute& description, const TWaypointArray& route, std::span<const GeoPosition> positions,
                    const HighByteSpelling& utf8);

// A route read from GPX points: the first point is the start, each next one a
// leg along the rhumb line to it at `storedSpeed` (miles per hour). Names come
// into the code page through the spelling and are cut to the name field.
struct GpxImport {
    std::unique_ptr<TWaypointArray> waypoints;  // its display state is the caller's to set
    GeoPosition start;
    FixedText<41> startLocation;  // from a route name "From ... to ...", else empty
    FixedText<41> endLocation;
    std::size_t namesChanged = 0;  // names with characters the code page lacks, or cut
};

GpxImport routeOfGpx(const GpxRoute& gpx, float storedSpeed, const HighByteSpelling& utf8);

}  // namespace keelmark
