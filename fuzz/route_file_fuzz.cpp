// Route files come from anywhere. Whatever the bytes, reading them must not
// crash, leak or pass a field; the program must accept exactly the files that
// a reader written from the format accepts, with the same texts, the same
// floats bit for bit and the same voyage after them; and what it writes for a
// route it accepts must be, to that reader, the same route field by field and
// bit for bit.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>

#include "persist/route_file.h"
#include "reference_route_file.h"

namespace {

std::string canonical(const keelmark::LoadedRoute& route)
{
    return keelmark::encodeRouteFile(*route.description, *route.waypoints, route.voyage);
}

void check(bool holds)
{
    if (!holds)
        __builtin_trap();
}

void compare(const keelmark::LoadedRoute& read, const reference::Route& expected)
{
    check(read.description->startLocation.view() == expected.startLocation);
    check(read.description->endLocation.view() == expected.endLocation);
    check(read.description->chartUsed.view() == expected.chartUsed);
    check(read.waypoints->count() == expected.waypoints.size());
    for (std::size_t i = 0; i < expected.waypoints.size(); ++i) {
        const keelmark::TWaypoint& got = read.waypoints->waypointAt(static_cast<int>(i));
        const reference::Waypoint& want = expected.waypoints[i];
        check(std::bit_cast<std::uint32_t>(got.heading) == want.heading);
        check(std::bit_cast<std::uint32_t>(got.distance) == want.distance);
        check(std::bit_cast<std::uint32_t>(got.speed) == want.speed);
        check(got.name.view() == want.name);
    }
    check(read.voyage.departureUtcSeconds == expected.voyage.departure);
    check(bool(read.voyage.start) == bool(expected.voyage.start));
    if (read.voyage.start) {
        check(read.voyage.start->latitude == expected.voyage.start->first);
        check(read.voyage.start->longitude == expected.voyage.start->second);
    }
}

// What the writer put in the file, as the reader written from the format sees it.
void compareWritten(const std::string& written, const reference::Route& expected)
{
    const auto got = reference::RouteFileReader(written).read();
    check(got.has_value());
    check(got->startLocation == expected.startLocation);
    check(got->endLocation == expected.endLocation);
    check(got->chartUsed == expected.chartUsed);
    check(got->waypoints.size() == expected.waypoints.size());
    for (std::size_t i = 0; i < expected.waypoints.size(); ++i) {
        check(got->waypoints[i].heading == expected.waypoints[i].heading);
        check(got->waypoints[i].distance == expected.waypoints[i].distance);
        check(got->waypoints[i].speed == expected.waypoints[i].speed);
        check(got->waypoints[i].name == expected.waypoints[i].name);
    }
    check(got->voyage.departure == expected.voyage.departure);
    check(got->voyage.start == expected.voyage.start);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto bytes = std::as_bytes(std::span<const std::uint8_t>(data, size));

    // The stream reader on its own, reference after reference: back-references
    // and any order of classes.
    keelmark::ObjectStreamReader reader(bytes, keelmark::routeClasses());
    while (!reader.failed() && reader.offset() < size) {
        const std::size_t before = reader.offset();
        reader.getReference();
        check(reader.failed() || reader.offset() != before);  // a reference that reads nothing would loop for ever
    }
    check(!reader.failed() || reader.error().offset <= size);

    const keelmark::RouteFileRead read = keelmark::decodeRouteFile(bytes);
    check(bool(read.route.description) == bool(read) && bool(read.route.waypoints) == bool(read));
    const auto expected =
        reference::RouteFileReader(std::string_view(reinterpret_cast<const char*>(data), size)).read();
    check(bool(read) == expected.has_value());
    check(read || read.damage.offset <= size);
    if (!read)
        return 0;
    compare(read.route, *expected);

    const std::string once = canonical(read.route);
    compareWritten(once, *expected);
    const keelmark::RouteFileRead again = keelmark::decodeRouteFile(keelmark::bytesOf(once));
    check(again && canonical(again.route) == once);
    return 0;
}
