// Route files come from anywhere. Whatever the bytes, reading them must not
// crash, leak or pass a field; a route it accepts must write and read back to
// the same route.
#include <cstddef>
#include <cstdint>
#include <string>

#include "persist/route_file.h"

namespace {

std::string canonical(const keelmark::LoadedRoute& route)
{
    return keelmark::encodeRouteFile(*route.description, *route.waypoints);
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
        if (!reader.failed() && reader.offset() == before)
            __builtin_trap();  // a reference that reads nothing would loop for ever
    }
    if (reader.failed() && reader.error().offset > size)
        __builtin_trap();

    const keelmark::RouteFileRead read = keelmark::decodeRouteFile(bytes);
    if (bool(read.route.description) != bool(read)
        || bool(read.route.waypoints) != bool(read))
        __builtin_trap();
    if (!read)
        return 0;
    const std::string once = canonical(read.route);
    const keelmark::RouteFileRead again = keelmark::decodeRouteFile(keelmark::bytesOf(once));
    if (!again || canonical(again.route) != once)
        __builtin_trap();
    return 0;
}
