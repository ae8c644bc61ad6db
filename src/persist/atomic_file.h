#pragma once

#include <string>
#include <string_view>

namespace keelmark {

// Why a replacement did not happen; the old file is untouched in every case.
enum class FileWriteError {
    None,
    CannotCreate,    // the file may not be written, or no file can be made (folder missing, not a plain file)
    WriteFailed,     // a write was refused or came up short (disk full, size limit, I/O error)
    FlushFailed,     // the data did not reach the disk
    RenameFailed,    // the new file could not take the old one's place
    NoRecoveryCopy,  // the file must be written in place, and no complete copy could be kept first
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
// power fails half-way. The new file keeps the old one's mode, its owner and
// group where the system allows, and its extended attributes and ACL. A file
// that may not be written is not replaced, also for root. Where a new file
// would lose something (the folder takes no new file, the file has several
// hard links, an attribute cannot be copied), the file is written in place
// instead: first the whole new file goes to a recovery copy in the state
// folder (recovery_copy.h), then over the file, and the copy is removed once
// the file is on the disk; a write that fails puts the old contents back.
// Symbolic links are followed, dangling ones too: the file they point to is
// written and the links are kept.
FileWriteResult replaceFileAtomically(const std::string& path, std::string_view bytes,
                                      TemporaryFile temporary = TemporaryFile::Unnamed);

// The file a save of `path` writes: the end of its chain of symbolic links,
// whether that file exists yet or not, so that the links still lead to it.
std::string fileBehindLinks(std::string path);

// A size limit must refuse a write, as a full disk does, rather than end the
// program with its work unsaved: SIGXFSZ is ignored, unless someone else
// handles it already. Called at the start of the program and of every save.
void ignoreFileSizeSignal();

}  // namespace keelmark
