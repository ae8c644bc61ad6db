#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "little_endian.h"

namespace keelmark {

// Fields read straight from bytes that a stream reader has shown, in the
// stream's own encodings. It goes no further than the bytes and no text
// passes its field: a field that does not fit is not taken, and the reader's
// own calls, which tell what is wrong and where, take over from there.
class FieldRun {
public:
    explicit FieldRun(std::span<const std::byte> bytes) : bytes_(bytes) {}

    std::size_t used() const { return at_; }
    std::size_t left() const { return bytes_.size() - at_; }

    bool getFloat(float& value)
    {
        if (bytes_.size() - at_ < 4)
            return false;
        value = floatFromBits(loadLittleEndian(bytes_.subspan(at_, 4)));
        at_ += 4;
        return true;
    }

    // A length byte, then that many characters; the field gets its terminator.
    bool getText(std::span<char> field)
    {
        if (at_ >= bytes_.size())
            return false;
        const auto length = std::to_integer<std::size_t>(bytes_[at_]);
        if (length >= field.size() || bytes_.size() - at_ - 1 < length)
            return false;
        std::memcpy(field.data(), bytes_.data() + at_ + 1, length);
        field[length] = '\0';
        at_ += 1 + length;
        return true;
    }

private:
    std::span<const std::byte> bytes_;
    std::size_t at_ = 0;
};

}  // namespace keelmark
