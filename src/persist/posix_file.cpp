/*
 * Wraps the POSIX calls a save needs: an owner for one descriptor, a loop that carries on after
 * short writes, path splitting and a folder flush.
 */
#include "persist/posix_file.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace keelmark {

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept
{
    reset();
    fd_ = other.fd_;
    other.fd_ = -1;
    return *this;
}

bool Descriptor::close()
{
    const int fd = fd_;
    // Given up before the close, so the destructor does not close the same number again, even when
    // this close fails.
    fd_ = -1;
    return ::close(fd) == 0;
}

void Descriptor::reset()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

bool writeAll(int fd, std::string_view bytes, off_t at)
{
    while (!bytes.empty()) {
        const ssize_t written = ::pwrite(fd, bytes.data(), bytes.size(), at);
        if (written < 0 && errno == EINTR)
            continue;
        // A write of zero bytes makes no progress and would loop forever; it sets no errno, so one
        // is supplied.
        if (written <= 0) {
            if (written == 0)
                errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
        at += written;
    }
    return true;
}

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    // For "/a" the folder is the root, not an empty string.
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void syncFolder(const std::string& folder)
{
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.valid())
        (void)::fsync(fd.get());
}

}  // namespace keelmark
