#pragma once

#include <string>
#include <string_view>

namespace keelmark {

// Why a replacement did not happen; the old file is untouched in every case.
enum class FileWriteError {
    None,
    CannotCreate,  // the file may not be written, or no file can be made (folder missing, not a plain file)
    WriteFailed,   // a write was refused or came up short (disk full, size limit, I/O error)
    FlushFailed,   // the data did not reach the disk
    RenameFailed,  // the new file could not take the old one's place
};

struct FileWriteResult {
    FileWriteError error = FileWriteError::None;
    int systemError = 0;  // errno of the failing call, or kNotARegularFile
    explicit operator bool() const { return error == FileWriteError::None; }
};

// Where the new contents are written before they take the old file's place.
enum class TemporaryFile {
    Unnamed,  // a file without a name until it is complete, where the file system offers one
    Named,    // a short hidden name beside the file
};

// Writes the bytes into a new file beside `path`, flushes it, then renames it
// over `path` and flushes the folder: whoever reads `path` sees the old file
// or the new one, never a part of either, even when the program dies or the
// power fails half-way. The new file keeps the old one's mode, and its owner
// and group where the system allows. A file that may not be written is not
// replaced. Where the folder takes no new file but the file itself may be
// written, the file is written in place, and put back as it was when that
// fails. A symbolic link is followed: the file it points to is replaced and
// the link is kept.
FileWriteResult replaceFileAtomically(const std::string& path, std::string_view bytes,
                                      TemporaryFile temporary = TemporaryFile::Unnamed);

}  // namespace keelmark
