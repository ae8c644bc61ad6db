// The largest route a file can hold, and a folder to write it into, for the
// benchmarks that save it in one form or another.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "model/route.h"
#include "model/waypoint_array.h"

namespace keelmark::bench {

inline constexpr int kLargest = static_cast<int>(TWaypointArray::kMaxWaypoints);

struct LargestRoute {
    LargestRoute()
    {
        description.startLocation = "Falmouth, Cornwall";
        description.endLocation = "Fowey, by the inshore route";
        description.chartUsed = "BA 32";
        for (int i = 0; i < kLargest; ++i)
            waypoints.add(std::make_unique<TWaypoint>(static_cast<float>(i % 360) + 0.5f,
                                                      1.25f + static_cast<float>(i % 97),
                                                      4.0f + static_cast<float>(i % 11),
                                                      "Waypoint name of middling length"));
    }
    TRoute description;
    TWaypointArray waypoints;
};

inline const LargestRoute& largestRoute()
{
    static const LargestRoute route;
    return route;
}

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
