/*
 * Reads a regular file into memory up to a limit; the two public functions differ only in what a
 * longer file gives, its first part or nothing. The file is opened first and examined through its
 * descriptor, so type, size and bytes belong to the same file even if the path is replaced
 * meanwhile. Success shows in the read flag alone: a file that is too long leaves the system error
 * at zero.
 */
#include "persist/file_bytes.h"

#include "persist/file_error.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace keelmark {

namespace {

FileBytes readFile(const std::string& path, std::size_t maxBytes, bool whole)
{
    FileBytes result;
    // Non-blocking, so that a pipe picked by mistake cannot stall the program.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        result.systemError = errno;
        return result;
    }
    struct stat info {};
    const bool known = ::fstat(fd, &info) == 0;
    if (!known || !S_ISREG(info.st_mode)) {
        // The errno is taken before the close, which may overwrite it.
        result.systemError = !known ? errno : S_ISDIR(info.st_mode) ? EISDIR : kNotARegularFile;
        ::close(fd);
        return result;
    }
    const auto size = static_cast<std::size_t>(info.st_size);
    result.fileSize = size;
    if (whole && size > maxBytes) {
        result.tooLarge = true;
        ::close(fd);
        return result;
    }
    result.bytes.resize(size < maxBytes ? size : maxBytes);
    std::size_t filled = 0;
    // A file that grows while it is read is read as far as it was long.
    while (filled < result.bytes.size()) {
        const ssize_t got = ::read(fd, result.bytes.data() + filled, result.bytes.size() - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            result.systemError = errno;
            ::close(fd);
            result.bytes.clear();
            return result;
        }
        // The file became shorter after its size was taken; the resize below drops the unfilled
        // tail.
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    result.bytes.resize(filled);
    ::close(fd);
    result.read = true;
    return result;
}

}  // namespace

FileBytes readFileBytes(const std::string& path, std::size_t maxBytes) { return readFile(path, maxBytes, false); }

FileBytes readWholeFile(const std::string& path, std::size_t maxBytes) { return readFile(path, maxBytes, true); }

}  // namespace keelmark
