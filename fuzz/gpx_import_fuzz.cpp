// GPX files come from anywhere. Whatever they hold, the import must not crash,
// hang or pass a field; a well-formed document must give the points, the
// names and the refusals that expat and the import's rules give; and what it
// reads must write and read back the same, and make a route a route file holds.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "persist/gpx_file.h"
#include "persist/gpx_route.h"
#include "persist/route_file.h"
#include "reference_gpx.h"

namespace {

// Few enough that the fuzzer reaches the points left out.
constexpr std::size_t kMaxPoints = 8;

void check(bool holds)
{
    if (!holds)
        __builtin_trap();
}

const keelmark::HighByteSpelling& latin1()
{
    static const keelmark::HighByteSpelling spelling = [] {
        keelmark::HighByteSpelling utf8;
        for (std::size_t i = 0; i < utf8.size(); ++i) {
            const unsigned code = 0x80 + static_cast<unsigned>(i);
            utf8[i] = {static_cast<char>(0xC0 | (code >> 6)), static_cast<char>(0x80 | (code & 0x3F))};
        }
        return utf8;
    }();
    return spelling;
}

void compare(const keelmark::GpxRead& read, const reference::Gpx& expected)
{
    bool sound = expected.isGpx && !expected.points().empty();
    for (const reference::GpxPoint& point : expected.points())
        sound = sound && point.sound;
    check(bool(read.error) == !sound);
    if (!sound)
        return;
    check(read.fromRoute == expected.fromRoute);
    check(read.route.name == (expected.fromRoute ? expected.routeName : ""));
    const auto& points = expected.points();
    check(read.route.points.size() + read.pointsLeftOut == points.size());
    for (std::size_t i = 0; i < read.route.points.size(); ++i) {
        check(read.route.points[i].position.latitude == points[i].latitude);
        check(read.route.points[i].position.longitude == points[i].longitude);
        check(read.route.points[i].name == points[i].name);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const keelmark::GpxRead read = keelmark::readGpx(bytes, kMaxPoints);
    check(read.route.points.size() <= kMaxPoints);
    check(!read.error || read.route.points.empty());
    check(read.error || !read.route.points.empty());
    for (const keelmark::GpxPoint& point : read.route.points)
        check(std::fabs(point.position.latitude) <= 90.0 && std::fabs(point.position.longitude) <= 180.0);

    const reference::Gpx expected = reference::GpxReader().read(bytes);
    if (expected.wellFormed && !expected.hasDoctype)
        compare(read, expected);
    if (read.error)
        return 0;

    // Written and read again: the same points, to the nine decimals written.
    const std::string again = keelmark::gpxDocument(read.route, 0);
    const keelmark::GpxRead reread = keelmark::readGpx(again, kMaxPoints);
    check(!reread.error && reread.route.points.size() == read.route.points.size());
    for (std::size_t i = 0; i < read.route.points.size(); ++i) {
        check(std::fabs(reread.route.points[i].position.latitude - read.route.points[i].position.latitude) <= 1e-9);
        check(std::fabs(reread.route.points[i].position.longitude - read.route.points[i].position.longitude) <= 1e-9);
    }

    const keelmark::GpxImport imported = keelmark::routeOfGpx(read.route, 6.0f, latin1());
    check(imported.waypoints->count() == read.route.points.size());
    keelmark::TRoute description;
    description.startLocation = imported.startLocation.view();
    description.endLocation = imported.endLocation.view();
    const std::string file = keelmark::encodeRouteFile(description, *imported.waypoints, {{}, imported.start});
    const keelmark::RouteFileRead back = keelmark::decodeRouteFile(keelmark::bytesOf(file));
    check(back && back.route.waypoints->count() == imported.waypoints->count() && back.route.voyage.start);
    return 0;
}
