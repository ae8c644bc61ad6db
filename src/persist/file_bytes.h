#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace keelmark {

struct FileBytes {
    std::string bytes;
    int systemError = 0;  // errno of the failing call, or kNotARegularFile, when nothing could be read
    bool read = false;
    bool tooLarge = false;     // readWholeFile only: longer than it may be, so not read at all
    std::size_t fileSize = 0;  // as the file system gave it when the file was opened
};

// The first `maxBytes` bytes of a regular file; anything else (a folder, a
// device, a pipe) counts as a file that cannot be opened.
FileBytes readFileBytes(const std::string& path, std::size_t maxBytes);

// The whole file, or, when it is longer than `maxBytes`, nothing (tooLarge),
// so that no part of it is taken for the whole.
FileBytes readWholeFile(const std::string& path, std::size_t maxBytes);

}  // namespace keelmark
