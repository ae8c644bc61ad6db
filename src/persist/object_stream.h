#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/streamed_object.h"

namespace keelmark {

// One class the reader can make: its stream name and a function that builds an
// empty object of it, ready for loadFields.
struct TStreamedClass {
    const char* name;
    std::unique_ptr<TStreamedObject> (*build)();
};

// The classes a stream may hold, found by exact, case-sensitive name.
class StreamRegistry {
public:
    StreamRegistry(std::initializer_list<TStreamedClass> classes) : classes_(classes) {}
    const TStreamedClass* find(std::string_view name) const;

private:
    std::vector<TStreamedClass> classes_;
};

// What the program registers: the route description, the waypoint array and
// the voyage record that may follow them.
const StreamRegistry& routeClasses();

// Why a stream was refused, and where.
enum class StreamFault {
    None,
    EndOfData,            // the data ends inside a record
    BadReferenceTag,      // an object reference that is not 0x00, 0x01 or 0x02
    MissingOpenBracket,   // an object record that does not open with 0x5B
    MissingCloseBracket,  // an object record that does not close with 0x5D
    UnknownClass,         // a class name the registry does not hold
    UnknownObjectNumber,  // a back-reference to a number no earlier record received
    TextTooLong,          // a text longer than the field it is read into
    TooManyObjects,       // more objects than a 16-bit number can name
    BadClassData,         // a class refused the data of its record
    UnexpectedObject,     // a well-formed object that the caller did not ask for
};

struct StreamError {
    StreamFault fault = StreamFault::None;
    std::size_t offset = 0;  // of the byte where reading stopped
    explicit operator bool() const { return fault != StreamFault::None; }
};

inline std::span<const std::byte> bytesOf(std::string_view text)
{
    return std::as_bytes(std::span<const char>(text.data(), text.size()));
}

// A short phrase for a message box: "a class name that is not known".
std::string_view describe(StreamFault fault);

// Encodes objects into memory, little-endian, field by field. A text of more
// than 255 characters or an object of an unregistered class cannot be written:
// the stream then fails, writes nothing more and must not be used.
class ObjectStreamWriter final : public TObjectWriter {
public:
    explicit ObjectStreamWriter(const StreamRegistry& registry) : registry_(registry) {}

    void putByte(std::uint8_t value) override;
    void putWord(std::uint16_t value) override;
    void putFloat(float value) override;
    void putText(const char* text) override;
    void putObject(const TStreamedObject& object);
    void putReference(const TStreamedObject* object);

    // Room for what the caller expects to write, so that the bytes are not moved as they grow.
    void reserve(std::size_t bytes) { bytes_.reserve(bytes); }
    bool failed() const { return failed_; }
    const std::string& bytes() const { return bytes_; }
    std::string takeBytes() { return std::move(bytes_); }

private:
    void putLittleEndian(std::uint32_t value, std::size_t count);

    const StreamRegistry& registry_;
    std::string bytes_;
    std::unordered_map<const TStreamedObject*, std::uint16_t> numbers_;
    bool failed_ = false;
};

// Decodes objects from bytes held in memory. The first damage stops it for
// good: every later read gives zero and moves nowhere. The objects it makes
// stay its own until the caller takes them; whatever is not taken, every
// object of a damaged stream among it, goes with the reader.
class ObjectStreamReader final : public TObjectReader {
public:
    ObjectStreamReader(std::span<const std::byte> bytes, const StreamRegistry& registry)
        : bytes_(bytes), registry_(registry)
    {}

    std::uint8_t getByte() override;
    std::uint16_t getWord() override;
    float getFloat() override;
    void getText(std::span<char> field) override;
    bool failed() const override { return bool(error_); }
    std::span<const std::byte> unread() const override;
    void skip(std::size_t count) override;

    // The object referred to: a new one, one read earlier, or null. Null also
    // when the stream is damaged.
    TStreamedObject* getReference();
    // Hands the object over to the caller; null when it is not the reader's
    // (taken already, or never read).
    std::unique_ptr<TStreamedObject> take(const TStreamedObject* object);

    // Marks the stream damaged at `offset`, for a caller that finds an object
    // it did not ask for.
    void refuse(StreamFault fault, std::size_t offset);
    const StreamError& error() const { return error_; }
    std::size_t offset() const { return at_; }

private:
    bool fail(StreamFault fault);
    std::optional<std::string_view> getCounted(std::size_t capacity);
    std::uint32_t getLittleEndian(std::size_t count);
    TStreamedObject* readRecord();

    std::span<const std::byte> bytes_;
    const StreamRegistry& registry_;
    std::size_t at_ = 0;
    StreamError error_;
    // Index n - 1 holds object number n; taken objects stay listed, not owned.
    std::vector<TStreamedObject*> numbered_;
    std::vector<std::unique_ptr<TStreamedObject>> owned_;
};

}  // namespace keelmark
