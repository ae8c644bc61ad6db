#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace keelmark {

// The primitive operations a persistent class writes its fields through.
// The object-stream layer implements them over a file.
class TObjectWriter {
public:
    virtual ~TObjectWriter() = default;
    virtual void putByte(std::uint8_t value) = 0;
    virtual void putWord(std::uint16_t value) = 0;
    virtual void putFloat(float value) = 0;
    virtual void putText(const char* text) = 0;  // null writes an empty text
};

// Reads stop for good at the first damage; every later read gives zero.
class TObjectReader {
public:
    virtual ~TObjectReader() = default;
    virtual std::uint8_t getByte() = 0;
    virtual std::uint16_t getWord() = 0;
    virtual float getFloat() = 0;
    // Fills the field and terminates it; a text that does not fit damages the stream.
    virtual void getText(std::span<char> field) = 0;
    virtual bool failed() const = 0;

    // The bytes not read yet, for a class that reads a long run of fields of
    // known width itself rather than through a call per field; it passes over
    // what it took with skip(). A reader that shows nothing leaves every
    // field to the calls above.
    virtual std::span<const std::byte> unread() const { return {}; }
    virtual void skip(std::size_t count) { (void)count; }
};

class TStreamedObject {
public:
    virtual ~TStreamedObject() = default;
    virtual const char* streamName() const = 0;
    // False when the stream was damaged while the fields were read.
    virtual bool loadFields(TObjectReader& reader) = 0;
    virtual void storeFields(TObjectWriter& writer) const = 0;
};

}  // namespace keelmark
