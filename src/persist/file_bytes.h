#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace keelmark {

struct FileBytes {
    std::string bytes;
    int systemError = 0;  // errno of the failing call, or kNotARegularFile, when nothing could be read
    bool read = false;
};

// The first `maxBytes` bytes of a regular file; anything else (a folder, a
// device, a pipe) counts as a file that cannot be opened.
FileBytes readFileBytes(const std::string& path, std::size_t maxBytes);

}  // namespace keelmark
