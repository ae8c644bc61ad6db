// Keelmark's side of the loads in a new process. "open FILE" reads a route
// file as File Open does, then ends; "load FILE" and "import FILE" read the
// file first and print how long the first decode of its bytes took, in
// nanoseconds: a route file and a waypoint data file.
#include <chrono>
#include <cstdio>
#include <string_view>

#include "persist/file_bytes.h"
#include "persist/route_file.h"
#include "persist/waypoint_import.h"

namespace {

using namespace keelmark;

// The decoded route outlives the clock: its teardown is not timed.
template <class Decode, class Check>
int printFirstCall(const char* path, std::size_t maxBytes, Decode decode, Check check)
{
    const FileBytes file = readFileBytes(path, maxBytes);
    if (!file.read)
        return 1;
    const auto start = std::chrono::steady_clock::now();
    const auto decoded = decode(file.bytes);
    const auto took = std::chrono::steady_clock::now() - start;
    std::printf("%lld\n", static_cast<long long>(std::chrono::nanoseconds(took).count()));
    return check(decoded) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    const std::string_view mode = argv[1];
    const char* path = argv[2];
    if (mode == "open")
        return readRouteFile(path) ? 0 : 1;
    if (mode == "load")
        return printFirstCall(
            path, kMaxRouteFileBytes, [](const std::string& bytes) { return decodeRouteFile(bytesOf(bytes)); },
            [](const RouteFileRead& read) { return bool(read); });
    if (mode == "import")
        return printFirstCall(
            path, kMaxWaypointFileBytes, [](const std::string& bytes) { return readWaypointData(bytes); },
            [](const ImportedRoute& route) { return route.waypoints->count() > 0; });
    return 2;
}
