/*
 * Builds settings, waypoint entries and stored waypoints in one call each, and reads a route's
 * line back as a string. A test usually makes settings first, fills a route through addStored and
 * then checks its text through line.
 */
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "model/settings.h"
#include "model/waypoint_array.h"

namespace keelmark {

// Readable failures for text fields.
template <std::size_t N>
void PrintTo(const FixedText<N>& text, std::ostream* out)
{
    *out << '"' << text.view() << '"';
}

}  // namespace keelmark

namespace keelmark::test {

struct Units {
    const char* speed;     // "mph", "kph", "kts", "mps"
    const char* distance;  // "mi", "km", "nm"
};

// A group gets at most one true flag: {"kts", "nm"} sets SpeedKnots and DistNautical, while a
// spelling not listed in Units leaves its group all false.
inline TSettings settingsWith(Units units, std::string_view variation = "", bool east = false, bool magnetic = true,
                              bool showSpeed = true)
{
    TSettings s;
    // As views, the units compare by their characters; two char pointers would compare by address.
    const std::string_view speed = units.speed;
    const std::string_view distance = units.distance;
    s.SpeedMph = speed == "mph";
    s.SpeedKph = speed == "kph";
    s.SpeedKnots = speed == "kts";
    s.SpeedMps = speed == "mps";
    s.DistStatute = distance == "mi";
    s.DistKm = distance == "km";
    s.DistNautical = distance == "nm";
    s.Variation = variation;
    s.East = east;
    s.West = !east;
    s.Magnetic = magnetic;
    s.TrueNorth = !magnetic;
    s.ShowSpeedYes = showSpeed;
    s.ShowSpeedNo = !showSpeed;
    return s;
}

inline TWaypointEntry entry(std::string_view name, std::string_view heading, std::string_view distance,
                            std::string_view speed)
{
    TWaypointEntry e;
    e.Name = name;
    e.Heading = heading;
    e.Distance = distance;
    e.Speed = speed;
    return e;
}

inline void addStored(TWaypointArray& route, float heading, float distance, float speed, std::string_view name)
{
    // A failed assertion leaves only this function; the calling test runs on.
    ASSERT_TRUE(route.add(std::make_unique<TWaypoint>(heading, distance, speed, name)));
}

inline std::string line(const TWaypointArray& route, int index, bool showSpeed = true)
{
    LineBuffer buffer;
    route.getLine(buffer, index, showSpeed);
    return buffer;
}

}  // namespace keelmark::test
