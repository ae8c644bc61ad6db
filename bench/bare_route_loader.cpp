// The yardstick of a first open in a new process: a bare C++ program that
// reads a route file and parses it, then ends. With --time it prints how long
// the parse of the bytes in memory took, in nanoseconds.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "bare_route_parse.h"

int main(int argc, char** argv)
{
    const bool timed = argc == 3 && std::strcmp(argv[1], "--time") == 0;
    if (argc != 2 && !timed)
        return 2;
    std::ifstream file(argv[argc - 1], std::ios::binary | std::ios::ate);
    std::string bytes(static_cast<std::size_t>(file.tellg()), '\0');
    file.seekg(0);
    if (!file.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
        return 1;
    bare::Route route;
    const auto start = std::chrono::steady_clock::now();
    const bool parsed = bare::parseRoute(bytes, route);
    const auto took = std::chrono::steady_clock::now() - start;
    if (timed)
        std::printf("%lld\n", static_cast<long long>(std::chrono::nanoseconds(took).count()));
    return parsed ? 0 : 1;
}
