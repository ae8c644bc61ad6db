#include "persist/route_file.h"

#include <cerrno>
#include <new>

#include "persist/file_bytes.h"
#include "persist/voyage_record.h"

namespace keelmark {
namespace {

// The object at the reference, if it is of class T; anything else refuses the file.
template <class T>
T* expect(ObjectStreamReader& reader)
{
    // Taken before the read moves on, so that a refusal names the start of the reference and not
    // its end.
    const std::size_t start = reader.offset();
    TStreamedObject* object = reader.getReference();
    if (reader.failed())
        return nullptr;
    auto* wanted = dynamic_cast<T*>(object);
    // The damage is the reference itself: a null, a back-reference, another class.
    if (!wanted)
        reader.refuse(StreamFault::UnexpectedObject, start);
    return wanted;
}

}  // namespace

std::string encodeRouteFile(const TRoute& description, const TWaypointArray& waypoints)
{
    return encodeRouteFile(description, waypoints, Voyage{});
}

std::string encodeRouteFile(const TRoute& description, const TWaypointArray& waypoints, const Voyage& voyage)
{
    ObjectStreamWriter writer(routeClasses());
    writer.reserve(kMaxRouteHeadBytes + waypoints.count() * kMaxWaypointBytes);
    writer.putReference(&description);
    writer.putReference(&waypoints);
    // Nothing set, nothing written: the file stays as any reader of the two knows it.
    if (!voyage.empty()) {
        const TVoyageRecord record(voyage);
        writer.putReference(&record);
    }
    return writer.takeBytes();
}

RouteFileRead decodeRouteFile(std::span<const std::byte> bytes)
{
    RouteFileRead result;
    result.opened = true;
    ObjectStreamReader reader(bytes, routeClasses());
    TRoute* description = expect<TRoute>(reader);
    TWaypointArray* waypoints = description ? expect<TWaypointArray>(reader) : nullptr;
    if (!description || !waypoints) {
        result.damage = reader.error();
        return result;
    }
    // The reader hands over what dynamic_cast has already found to be these.
    result.route.description.reset(static_cast<TRoute*>(reader.take(description).release()));
    result.route.waypoints.reset(static_cast<TWaypointArray*>(reader.take(waypoints).release()));
    // Whatever follows is ours only when it reads as a whole voyage record.
    if (!reader.unread().empty()) {
        const auto* record = dynamic_cast<const TVoyageRecord*>(reader.getReference());
        if (record && !reader.failed())
            result.route.voyage = record->voyage;
    }
    return result;
}

// Memory that runs out half-way gives no part of a route either.
RouteFileRead readRouteFile(const std::string& path)
{
    try {
        FileBytes file = readFileBytes(path, kMaxRouteFileBytes);
        if (!file.read) {
            RouteFileRead result;
            result.systemError = file.systemError;
            return result;
        }
        RouteFileRead result = decodeRouteFile(bytesOf(file.bytes));
        result.mark = markOf(file.bytes);
        return result;
    } catch (const std::bad_alloc&) {
        RouteFileRead result;
        result.systemError = ENOMEM;
        return result;
    }
}

FileWriteResult writeRouteFile(const std::string& path, const TRoute& description, const TWaypointArray& waypoints,
                               FileMark* written)
{
    return writeRouteFile(path, description, waypoints, Voyage{}, written);
}

FileWriteResult writeRouteFile(const std::string& path, const TRoute& description, const TWaypointArray& waypoints,
                               const Voyage& voyage, FileMark* written)
{
    const std::string bytes = encodeRouteFile(description, waypoints, voyage);
    const FileWriteResult result = replaceFileAtomically(path, bytes);
    if (result && written)
        *written = markOf(bytes);
    return result;
}

}  // namespace keelmark
