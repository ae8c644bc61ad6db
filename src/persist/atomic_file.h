#pragma once

#include <string>
#include <string_view>

namespace keelmark {

// Why a replacement did not happen; the old file is untouched in every case.
enum class FileWriteError {
    None,
    CannotCreate,   // no file could be made beside the target (folder missing or not writable)
    WriteFailed,    // a write was refused or came up short (disk full, size limit, I/O error)
    FlushFailed,    // the data did not reach the disk
    RenameFailed,   // the new file could not take the old one's place
};

struct FileWriteResult {
    FileWriteError error = FileWriteError::None;
    int systemError = 0;  // errno of the failing call
    explicit operator bool() const { return error == FileWriteError::None; }
};

// Writes the bytes into a new file beside `path`, flushes it, then renames it
// over `path`: whoever reads `path` sees the old file or the new one, never a
// part of either, even when the program dies half-way.
FileWriteResult replaceFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace keelmark
