#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace keelmark {

// What a file held when it was last read or written, so that a later look
// can tell whether someone else has written it since.
struct FileMark {
    std::size_t size = 0;
    std::size_t hash = 0;
    friend bool operator==(const FileMark&, const FileMark&) = default;
};

FileMark markOf(std::string_view bytes);

// The mark of what the file holds now, as far as `maxBytes`; none when it
// cannot be read (it has gone, say).
std::optional<FileMark> markOfFile(const std::string& path, std::size_t maxBytes);

}  // namespace keelmark
