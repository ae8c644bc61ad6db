#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "model/little_endian.h"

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

    // A length byte, then that many characters, if they fit a field that
    // holds at most maxLength of them.
    bool getText(std::string_view& text, std::size_t maxLength)
    {
        if (at_ >= bytes_.size())
            return false;
        const auto length = std::to_integer<std::size_t>(bytes_[at_]);
        if (length > maxLength || bytes_.size() - at_ - 1 < length)
            return false;
        text = {reinterpret_cast<const char*>(bytes_.data() + at_ + 1), length};
        at_ += 1 + length;
        return true;
    }

private:
    std::span<const std::byte> bytes_;
    std::size_t at_ = 0;
};

}  // namespace keelmark
