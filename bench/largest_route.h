// Sample routes up to the largest a file can hold, and a folder to write them
// into, for the benchmarks that save them in one form or another.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "model/route.h"
#include "model/waypoint_array.h"

namespace keelmark::bench {

inline constexpr int kLargest = static_cast<int>(TWaypointArray::kMaxWaypoints);
inline constexpr int kSmall = 1024;

// A route of `count` legs with names of middling length and a description.
struct SampleRoute {
    explicit SampleRoute(int count)
    {
        description.startLocation = "Falmouth, Cornwall";
        description.endLocation = "Fowey, by the inshore route";
        description.chartUsed = "BA 32";
        for (int i = 0; i < count; ++i)
            waypoints.add(
                std::make_unique<TWaypoint>(static_cast<float>(i % 360) + 0.5f, 1.25f + static_cast<float>(i % 97),
                                            4.0f + static_cast<float>(i % 11), "Waypoint name of middling length"));
    }
    TRoute description;
    TWaypointArray waypoints;
};

// Made once per size and kept: their teardown is no part of any figure.
inline const SampleRoute& sampleRoute(int count)
{
    static std::map<int, std::unique_ptr<SampleRoute>> routes;
    auto& route = routes[count];
    if (!route)
        route = std::make_unique<SampleRoute>(count);
    return *route;
}

using LargestRoute = SampleRoute;

inline const SampleRoute& largestRoute() { return sampleRoute(kLargest); }

class ScratchFolder {
public:
    ScratchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "keelmark-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            path_ = pattern;
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string file(const char* name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

}  // namespace keelmark::bench
