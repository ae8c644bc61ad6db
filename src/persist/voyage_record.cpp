/*
 * Reads and writes the class data of the voyage record, with storeFields and loadFields taking the
 * same optional fields in the same order. The flags byte alone tells the reader which fields
 * follow, so both sides must change together. Values pass as raw 64-bit patterns through putQuad
 * and getQuad.
 */
#include "persist/voyage_record.h"

#include <bit>
#include <cmath>

namespace keelmark {
namespace {

constexpr std::uint8_t kFormat = 1;
constexpr std::uint8_t kHasDeparture = 1;
constexpr std::uint8_t kHasStart = 2;

// Low word first: 0x0001000200030004 goes out as 4, 3, 2, 1.
void putQuad(TObjectWriter& writer, std::uint64_t value)
{
    for (int i = 0; i < 4; ++i)
        writer.putWord(static_cast<std::uint16_t>(value >> (16 * i)));
}

std::uint64_t getQuad(TObjectReader& reader)
{
    std::uint64_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= std::uint64_t{reader.getWord()} << (16 * i);
    return value;
}

bool isPosition(double latitude, double longitude)
{
    return std::fabs(latitude) <= 90.0 && std::fabs(longitude) <= 180.0;
}

}  // namespace

bool TVoyageRecord::loadFields(TObjectReader& reader)
{
    voyage = {};
    const std::uint8_t format = reader.getByte();
    const std::uint8_t flags = reader.getByte();
    // An unknown flag, such as 4, could mean data of unknown length, so the record is refused
    // before any field is read.
    if (reader.failed() || format != kFormat || (flags & ~(kHasDeparture | kHasStart)) != 0)
        return false;
    if (flags & kHasDeparture)
        voyage.departureUtcSeconds = std::bit_cast<std::int64_t>(getQuad(reader));
    if (flags & kHasStart) {
        const double latitude = std::bit_cast<double>(getQuad(reader));
        const double longitude = std::bit_cast<double>(getQuad(reader));
        // NaN fails both comparisons.
        if (!isPosition(latitude, longitude))
            return false;
        voyage.start = GeoPosition{latitude, longitude};
    }
    // The words are not checked one by one; this catches a stream that failed among them.
    return !reader.failed();
}

void TVoyageRecord::storeFields(TObjectWriter& writer) const
{
    writer.putByte(kFormat);
    writer.putByte(
        static_cast<std::uint8_t>((voyage.departureUtcSeconds ? kHasDeparture : 0) | (voyage.start ? kHasStart : 0)));
    if (voyage.departureUtcSeconds)
        putQuad(writer, std::bit_cast<std::uint64_t>(*voyage.departureUtcSeconds));
    if (voyage.start) {
        putQuad(writer, std::bit_cast<std::uint64_t>(voyage.start->latitude));
        putQuad(writer, std::bit_cast<std::uint64_t>(voyage.start->longitude));
    }
}

}  // namespace keelmark
