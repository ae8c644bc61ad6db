#include "persist/atomic_file.h"

#include <cerrno>
#include <cstdlib>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace keelmark {
namespace {

FileWriteResult failure(FileWriteError error, int systemError) { return {error, systemError}; }

// Every byte or nothing: a short write is a failure, not something to hide.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The replacement keeps the permissions of the file it replaces; a new file
// gets what the umask allows, as an ordinary create would.
void takeOverMode(int fd, const std::string& path) {
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0) {
        (void)::fchmod(fd, old.st_mode & 07777);
        return;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    (void)::fchmod(fd, 0666 & ~mask);
}

}  // namespace

FileWriteResult replaceFileAtomically(const std::string& path, std::string_view bytes) {
    std::string pattern = path + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        return failure(FileWriteError::CannotCreate, errno);
    const std::string temporary(name.data());

    auto abandon = [&](FileWriteError error) {
        const int saved = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        return failure(error, saved);
    };
    takeOverMode(fd, path);
    if (!writeAll(fd, bytes))
        return abandon(FileWriteError::WriteFailed);
    if (::fsync(fd) != 0)
        return abandon(FileWriteError::FlushFailed);
    if (::close(fd) != 0) {
        const int saved = errno;
        ::unlink(temporary.c_str());
        return failure(FileWriteError::FlushFailed, saved);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int saved = errno;
        ::unlink(temporary.c_str());
        return failure(FileWriteError::RenameFailed, saved);
    }
    return {};
}

}  // namespace keelmark
