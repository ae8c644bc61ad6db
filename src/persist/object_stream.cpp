/*
 * Turns streamed objects into bytes and back. The writer emits, for a reference, a null tag, the
 * number of an object already written, or a full bracketed record; the reader follows the same
 * tags and counts records in the same order, so a record need not carry its own number. Both hand
 * the fields to the object's storeFields or loadFields, which call back here for each value. A
 * failure on either side sticks, so a caller can run a whole series of puts or gets and test for
 * failure once at the end.
 */
#include "persist/object_stream.h"

#include <algorithm>
#include <cstring>

#include "model/route.h"
#include "model/waypoint_array.h"
#include "model/little_endian.h"
#include "persist/voyage_record.h"

namespace keelmark {
namespace {

constexpr std::uint8_t kNullReference = 0x00;
constexpr std::uint8_t kBackReference = 0x01;
constexpr std::uint8_t kNewObject = 0x02;
constexpr std::uint8_t kOpenRecord = 0x5B;
constexpr std::uint8_t kCloseRecord = 0x5D;
// The length is stored in one byte ahead of the characters, so 255 is the largest it can state.
constexpr std::size_t kMaxTextLength = 255;
// Object numbers are 16-bit and start at 1, which leaves 0xFFFF of them.
constexpr std::size_t kMaxObjects = 0xFFFF;
// Class names of up to 127 characters.
constexpr std::size_t kClassNameCapacity = 128;

template <class T>
std::unique_ptr<TStreamedObject> build()
{
    return std::make_unique<T>();
}

}  // namespace

const TStreamedClass* StreamRegistry::find(std::string_view name) const
{
    const auto it =
        std::find_if(classes_.begin(), classes_.end(), [&](const TStreamedClass& c) { return name == c.name; });
    // The pointer leads into the registry's own vector, so it is good only while the registry
    // lives.
    return it == classes_.end() ? nullptr : &*it;
}

const StreamRegistry& routeClasses()
{
    // Built on the first call and kept until the program ends, since writers and readers hold only
    // a reference to their registry.
    static const StreamRegistry registry{{"TRoute", &build<TRoute>},
                                         {"TWaypointArray", &build<TWaypointArray>},
                                         {TVoyageRecord::kStreamName, &build<TVoyageRecord>}};
    return registry;
}

std::string_view describe(StreamFault fault)
{
    switch (fault) {
    case StreamFault::None: return "no damage";
    case StreamFault::EndOfData: return "the data ends inside a record";
    case StreamFault::BadReferenceTag: return "an object reference of an unknown kind";
    case StreamFault::MissingOpenBracket: return "an object record without its opening bracket";
    case StreamFault::MissingCloseBracket: return "an object record without its closing bracket";
    case StreamFault::UnknownClass: return "an object of an unknown class";
    case StreamFault::UnknownObjectNumber: return "a reference to an object that is not there";
    case StreamFault::TextTooLong: return "a text longer than its field";
    case StreamFault::TooManyObjects: return "too many objects";
    case StreamFault::BadClassData: return "an object whose data does not fit its class";
    case StreamFault::UnexpectedObject: return "an object that does not belong in a route file";
    }
    return "unknown damage";
}

void ObjectStreamWriter::putByte(std::uint8_t value)
{
    if (!failed_)
        bytes_.push_back(static_cast<char>(value));
}

void ObjectStreamWriter::putLittleEndian(std::uint32_t value, std::size_t count)
{
    // Four bytes is the widest value here; a larger count would make the span run past the array.
    std::byte bytes[4];
    storeLittleEndian(std::span(bytes, count), value);
    if (!failed_)
        bytes_.append(reinterpret_cast<const char*>(bytes), count);
}

void ObjectStreamWriter::putWord(std::uint16_t value) { putLittleEndian(value, 2); }

void ObjectStreamWriter::putFloat(float value) { putLittleEndian(floatBits(value), 4); }

void ObjectStreamWriter::putText(const char* text)
{
    // A null text is written like an empty one, as a single zero length byte.
    const std::string_view chars = text ? text : "";
    if (chars.size() > kMaxTextLength)
        failed_ = true;
    if (failed_)
        return;
    bytes_.push_back(static_cast<char>(chars.size()));
    bytes_.append(chars);
}

void ObjectStreamWriter::putObject(const TStreamedObject& object)
{
    putByte(kOpenRecord);
    putText(object.streamName());
    // A reader could not make an unregistered object again; the record stays
    // unfinished and the stream unusable.
    if (!registry_.find(object.streamName()) || numbers_.size() >= kMaxObjects)
        failed_ = true;
    if (failed_)
        return;
    // The number is given before the fields are stored, so an object that leads back to itself
    // meets its own number and becomes a back-reference instead of recursing without end. The
    // first object gets 1. The key is the address, so objects must stay alive and in place until
    // the writing is over.
    numbers_.emplace(&object, static_cast<std::uint16_t>(numbers_.size() + 1));
    object.storeFields(*this);
    putByte(kCloseRecord);
}

void ObjectStreamWriter::putReference(const TStreamedObject* object)
{
    if (!object) {
        putByte(kNullReference);
        return;
    }
    if (const auto known = numbers_.find(object); known != numbers_.end()) {
        putByte(kBackReference);
        putWord(known->second);
        return;
    }
    putByte(kNewObject);
    putObject(*object);
}

bool ObjectStreamReader::fail(StreamFault fault)
{
    // Only the first fault is kept, as later ones merely follow from it. The offset comes from
    // at_, so callers move at_ to the damaged byte before they call this.
    if (!error_)
        error_ = {fault, at_};
    return false;
}

void ObjectStreamReader::refuse(StreamFault fault, std::size_t offset)
{
    if (!error_)
        error_ = {fault, offset};
}

std::uint8_t ObjectStreamReader::getByte()
{
    if (error_)
        return 0;
    if (at_ >= bytes_.size()) {
        fail(StreamFault::EndOfData);
        return 0;
    }
    return std::to_integer<std::uint8_t>(bytes_[at_++]);
}

// The next `count` bytes, little-endian, or 0 when the data ends first.
std::uint32_t ObjectStreamReader::getLittleEndian(std::size_t count)
{
    if (error_)
        return 0;
    // at_ never passes the end, so this subtraction cannot wrap, whereas at_ + count might. With
    // 10 bytes, at_ at 8 and count 4, 2 < 4 fails and the offset reported is 10.
    if (bytes_.size() - at_ < count) {
        at_ = bytes_.size();
        fail(StreamFault::EndOfData);
        return 0;
    }
    const std::uint32_t value = loadLittleEndian(bytes_.subspan(at_, count));
    at_ += count;
    return value;
}

std::uint16_t ObjectStreamReader::getWord() { return static_cast<std::uint16_t>(getLittleEndian(2)); }

float ObjectStreamReader::getFloat() { return floatFromBits(getLittleEndian(4)); }

// The counted characters as they stand in the stream, NULs and all, when
// there are fewer than `capacity` of them.
std::optional<std::string_view> ObjectStreamReader::getCounted(std::size_t capacity)
{
    const std::size_t length = getByte();
    if (error_)
        return std::nullopt;
    // The capacity includes the closing NUL that getText adds: a field of 16 takes at most 15
    // characters.
    if (length >= capacity) {
        --at_;  // the length byte is where the damage is
        fail(StreamFault::TextTooLong);
        return std::nullopt;
    }
    if (bytes_.size() - at_ < length) {
        at_ = bytes_.size();
        fail(StreamFault::EndOfData);
        return std::nullopt;
    }
    // A view into the input bytes, not a copy; it lasts as long as the buffer the reader was
    // given.
    const std::string_view chars(reinterpret_cast<const char*>(bytes_.data()) + at_, length);
    at_ += length;
    return chars;
}

void ObjectStreamReader::getText(std::span<char> field)
{
    if (field.empty()) {
        fail(StreamFault::TextTooLong);
        return;
    }
    // Set first, so the field holds an empty string even when the read fails.
    field[0] = '\0';
    const auto chars = getCounted(field.size());
    if (!chars)
        return;
    std::memcpy(field.data(), chars->data(), chars->size());
    field[chars->size()] = '\0';
}

std::span<const std::byte> ObjectStreamReader::unread() const
{
    return error_ ? std::span<const std::byte>() : bytes_.subspan(at_);
}

void ObjectStreamReader::skip(std::size_t count)
{
    // Skipping past the end stops at the end without a fault; the next read of a byte reports it.
    if (!error_)
        at_ += std::min(count, bytes_.size() - at_);
}

TStreamedObject* ObjectStreamReader::getReference()
{
    // Kept so that a bad tag or number is reported at the tag itself, not after it.
    const std::size_t start = at_;
    const std::uint8_t tag = getByte();
    if (error_)
        return nullptr;
    switch (tag) {
    case kNullReference: return nullptr;
    case kBackReference: {
        const std::uint16_t number = getWord();
        if (error_)
            return nullptr;
        // After two records the valid numbers are 1 and 2. A record still being loaded counts too,
        // because readRecord lists it before its fields.
        if (number == 0 || number > numbered_.size()) {
            at_ = start;
            fail(StreamFault::UnknownObjectNumber);
            return nullptr;
        }
        return numbered_[number - 1];
    }
    case kNewObject: return readRecord();
    default:
        at_ = start;
        fail(StreamFault::BadReferenceTag);
        return nullptr;
    }
}

TStreamedObject* ObjectStreamReader::readRecord()
{
    const std::size_t start = at_;
    if (getByte() != kOpenRecord) {
        // getByte also gives 0 when the data has ended; that fault is already recorded and must
        // not be replaced by a missing bracket.
        if (!error_) {
            at_ = start;
            fail(StreamFault::MissingOpenBracket);
        }
        return nullptr;
    }
    const std::size_t nameAt = at_;
    // The whole counted name: one with a NUL inside is no registered name.
    const auto name = getCounted(kClassNameCapacity);
    if (!name)
        return nullptr;
    const TStreamedClass* entry = registry_.find(*name);
    if (!entry) {
        at_ = nameAt;
        fail(StreamFault::UnknownClass);
        return nullptr;
    }
    if (numbered_.size() >= kMaxObjects) {
        at_ = start;
        fail(StreamFault::TooManyObjects);
        return nullptr;
    }
    // Listed before loadFields runs, matching the writer's order: nested records then get the
    // higher numbers, and a field may refer back to this object. Nested reads can make owned_
    // grow, but the raw pointer stays good because only the unique_ptr moves.
    owned_.push_back(entry->build());
    TStreamedObject* object = owned_.back().get();
    numbered_.push_back(object);
    const std::size_t dataAt = at_;
    // A class that returns false without a read fault is reported at the start of its data; a
    // fault from a deeper read keeps its own, more exact offset.
    if (!object->loadFields(*this) && !error_) {
        at_ = dataAt;
        fail(StreamFault::BadClassData);
    }
    // Also catches a loadFields that returned true although one of its reads had failed.
    if (error_)
        return nullptr;
    const std::size_t closeAt = at_;
    if (getByte() != kCloseRecord) {
        if (!error_) {
            at_ = closeAt;
            fail(StreamFault::MissingCloseBracket);
        }
        return nullptr;
    }
    return object;
}

std::unique_ptr<TStreamedObject> ObjectStreamReader::take(const TStreamedObject* object)
{
    const auto it =
        std::find_if(owned_.begin(), owned_.end(), [&](const auto& owned) { return owned.get() == object; });
    if (!object || it == owned_.end())
        return nullptr;
    // Only ownership leaves; numbered_ keeps the pointer, so a taken object must outlive any
    // further reading that may refer back to it.
    std::unique_ptr<TStreamedObject> taken = std::move(*it);
    owned_.erase(it);
    return taken;
}

}  // namespace keelmark
