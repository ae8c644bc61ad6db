#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <span>
#include <string_view>

namespace keelmark {

// A NUL-terminated 8-bit text inside a field of N bytes, as records, files and
// dialogs lay them out. Every write is bounded and leaves the field terminated.
template <std::size_t N>
class FixedText {
    static_assert(N > 0, "a text field needs room for its terminator");

public:
    static constexpr std::size_t capacity = N;
    static constexpr std::size_t maxLength = N - 1;

    FixedText() = default;
    FixedText(std::string_view text) { copyIn(text); }  // NOLINT: records are filled from literals

    // Anything beyond the field is cut off.
    void assign(std::string_view text)
    {
        // Through a whole cleared field: a clear of known size is a few
        // stores, one of the length left over a slow string instruction; and
        // the text may be this field's own.
        bytes_ = FixedText(text).bytes_;
    }

    FixedText& operator=(std::string_view text)
    {
        assign(text);
        return *this;
    }

    void clear() { assign({}); }

    std::string_view view() const { return {bytes_.data(), std::strlen(bytes_.data())}; }
    const char* c_str() const { return bytes_.data(); }
    std::size_t length() const { return std::strlen(bytes_.data()); }
    bool empty() const { return bytes_[0] == '\0'; }

    // The whole field, for code that fills it byte by byte; call terminate() afterwards.
    std::span<char, N> field() { return bytes_; }
    std::span<const char, N> field() const { return bytes_; }
    void terminate() { bytes_[N - 1] = '\0'; }

    friend bool operator==(const FixedText& a, const FixedText& b) { return a.view() == b.view(); }
    friend bool operator==(const FixedText& a, std::string_view b) { return a.view() == b; }

private:
    // Into a field that is all NULs.
    void copyIn(std::string_view text)
    {
        const std::size_t length = text.size() < maxLength ? text.size() : maxLength;
        if (length > 0)
            std::memcpy(bytes_.data(), text.data(), length);
    }

    std::array<char, N> bytes_{};
};

}  // namespace keelmark
