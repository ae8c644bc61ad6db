// Any program can put any block under the waypoint format. Reading it must
// stay inside the block and give what the record's layout says: the three
// floats at offsets 2, 6 and 10, bit for bit, and the name from offset 14 up
// to its NUL, at most 65 characters; a short block reads as if zero-filled.
// What was read is written back in that layout, which a reader written from
// the layout reads as the same waypoint field by field, bit for bit; and it
// shows as a line like any leg.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "model/waypoint_array.h"
#include "persist/clipboard_record.h"
#include "reference_texts.h"

namespace {

void check(bool holds)
{
    if (!holds)
        __builtin_trap();
}

// The 80-byte record, zero-filled where the block is shorter.
std::string recordOf(const std::uint8_t* data, std::size_t size)
{
    std::string record(80, '\0');
    for (std::size_t i = 0; i < size && i < record.size(); ++i)
        record[i] = static_cast<char>(data[i]);
    return record;
}

std::uint32_t littleAt(const std::string& record, std::size_t offset, int count)
{
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value |= std::uint32_t{static_cast<unsigned char>(record[offset + static_cast<std::size_t>(i)])} << (8 * i);
    return value;
}

// The record as its layout reads: the floats' bits and the name.
struct ReferenceRecord {
    std::uint32_t heading, distance, speed;
    std::string name;
};

ReferenceRecord referenceRead(const std::string& record)
{
    return {littleAt(record, 2, 4), littleAt(record, 6, 4), littleAt(record, 10, 4),
            reference::fieldText(std::string_view(record).substr(14), 66)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto block = std::as_bytes(std::span(data, size));
    const keelmark::TWaypoint waypoint = keelmark::readWaypointRecord(block);
    const std::string record = recordOf(data, size);
    const ReferenceRecord expected = referenceRead(record);
    check(waypoint.name.field().back() == '\0');
    check(std::bit_cast<std::uint32_t>(waypoint.heading) == expected.heading);
    check(std::bit_cast<std::uint32_t>(waypoint.distance) == expected.distance);
    check(std::bit_cast<std::uint32_t>(waypoint.speed) == expected.speed);
    check(waypoint.name.view() == expected.name);

    const keelmark::WaypointRecord written = keelmark::writeWaypointRecord(waypoint);
    const std::string writtenBytes(reinterpret_cast<const char*>(written.data()), written.size());
    check(littleAt(writtenBytes, 0, 2) == 0x12B0);
    const ReferenceRecord put = referenceRead(writtenBytes);
    check(put.heading == expected.heading && put.distance == expected.distance && put.speed == expected.speed);
    check(put.name == expected.name);
    check(writtenBytes.substr(2, 12) == record.substr(2, 12));
    const std::string name(waypoint.name.view());
    check(writtenBytes.substr(14, name.size()) == name);
    check(writtenBytes.find_first_not_of('\0', 14 + name.size()) == std::string::npos);

    keelmark::TWaypointArray route;
    route.add(std::make_unique<keelmark::TWaypoint>(waypoint));
    route.add(std::make_unique<keelmark::TWaypoint>(waypoint));
    keelmark::LineBuffer line;
    route.getLine(line, 1, true);
    return 0;
}
