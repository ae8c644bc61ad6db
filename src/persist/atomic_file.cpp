#include "persist/atomic_file.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <limits>
#include <random>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "persist/file_bytes.h"
#include "persist/file_error.h"

namespace keelmark {
namespace {

FileWriteResult failure(FileWriteError error, int systemError) { return {error, systemError}; }

// Closes what it holds, so that no way out of a save leaks a descriptor.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        reset();
        fd_ = other.fd_;
        other.fd_ = -1;
        return *this;
    }

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now, for callers that must know whether the close succeeded.
    bool close()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    void reset()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }
    int fd_;
};

// The file being replaced, when there is one, opened for writing to show
// that it may be written at all.
struct OldFile {
    Descriptor writable;
    struct stat info {};
};

// A size limit must refuse the write, as a full disk does, rather than end
// the program with the route unsaved. A handler of someone else's stays.
void refuseWritesPastTheSizeLimit()
{
    struct sigaction current {};
    if (::sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
        std::signal(SIGXFSZ, SIG_IGN);
}

// Every byte or nothing: a short write is a failure, not something to hide.
bool writeAll(int fd, std::string_view bytes)
{
    off_t at = 0;
    while (!bytes.empty()) {
        const ssize_t written = ::pwrite(fd, bytes.data(), bytes.size(), at);
        if (written < 0 && errno == EINTR)
            continue;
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

// A route file kept behind a symbolic link is replaced where the link points,
// so the link still leads to the saved route.
std::string fileBehindLinks(const std::string& path)
{
    struct stat entry {};
    if (::lstat(path.c_str(), &entry) != 0 || !S_ISLNK(entry.st_mode))
        return path;
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved)
        return path;
    std::string target(resolved);
    std::free(resolved);
    return target;
}

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Only a plain file that may be written is replaced: a write-protected file,
// or a folder, a pipe or a device in its place, is refused as it stands.
FileWriteResult inspectOldFile(const std::string& path, OldFile& old)
{
    if (::stat(path.c_str(), &old.info) != 0)
        return errno == ENOENT ? FileWriteResult{} : failure(FileWriteError::CannotCreate, errno);
    if (!S_ISREG(old.info.st_mode))
        return failure(FileWriteError::CannotCreate, S_ISDIR(old.info.st_mode) ? EISDIR : kNotARegularFile);
    old.writable = Descriptor(::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!old.writable.valid())
        return failure(FileWriteError::CannotCreate, errno);
    return {};
}

// The replacement is the old file again as far as the system lets us: its
// mode, then its owner and group, or at least its group. A new file gets what
// the umask allows, as an ordinary create would.
void takeOverModeAndOwner(int fd, const OldFile& old)
{
    if (!old.writable.valid()) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        (void)::fchmod(fd, 0666 & ~mask);
        return;
    }
    struct stat made {};
    if (::fstat(fd, &made) == 0 && (made.st_uid != old.info.st_uid || made.st_gid != old.info.st_gid)) {
        if (::fchown(fd, old.info.st_uid, old.info.st_gid) != 0)
            (void)::fchown(fd, static_cast<uid_t>(-1), old.info.st_gid);
    }
    // After the owner, which may clear the set-id bits.
    (void)::fchmod(fd, old.info.st_mode & 07777);
}

FileWriteResult fill(int fd, std::string_view bytes, const OldFile& old)
{
    takeOverModeAndOwner(fd, old);
    if (!writeAll(fd, bytes))
        return failure(FileWriteError::WriteFailed, errno);
    if (::fsync(fd) != 0)
        return failure(FileWriteError::FlushFailed, errno);
    return {};
}

// Errors by which a folder says it takes no new file.
bool folderRefuses(int error) { return error == EACCES || error == EPERM || error == EROFS; }

// A short hidden name, so that any name that can be opened can be saved.
std::string temporaryName(const std::string& folder)
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string name = folder + "/.keelmark-";
    for (int i = 0; i < 6; ++i)
        name += kLetters[pick(generator)];
    return name;
}

struct Attempt {
    FileWriteResult result;
    bool notOffered = false;     // this kind of temporary file cannot be had here
    bool folderRefused = false;  // the folder takes no new file
};

Attempt refusedBy(int error)
{
    Attempt attempt;
    attempt.result = failure(FileWriteError::CannotCreate, error);
    attempt.folderRefused = folderRefuses(error);
    return attempt;
}

Attempt failed(FileWriteResult result) { return {result, false, false}; }

Attempt putInPlace(const std::string& temporary, const std::string& path)
{
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int saved = errno;
        ::unlink(temporary.c_str());
        return failed(failure(FileWriteError::RenameFailed, saved));
    }
    return {};
}

// A kill at any moment before the data is whole leaves nothing behind: the
// file has no name until then.
Attempt replaceThroughUnnamed(const std::string& path, const std::string& folder, std::string_view bytes,
                              const OldFile& old)
{
    Descriptor fd(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    if (!fd.valid()) {
        if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)
            return {{}, true, false};
        return refusedBy(errno);
    }
    if (const FileWriteResult filled = fill(fd.get(), bytes, old); !filled)
        return failed(filled);
    const std::string self = "/proc/self/fd/" + std::to_string(fd.get());
    std::string temporary;
    for (int tries = 0;; ++tries) {
        temporary = temporaryName(folder);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) == 0)
            break;
        // Without /proc the file cannot be named this way; a named one still can be made.
        if (errno != EEXIST || tries == 100)
            return {{}, true, false};
    }
    if (!fd.close()) {
        const int saved = errno;
        ::unlink(temporary.c_str());
        return failed(failure(FileWriteError::FlushFailed, saved));
    }
    return putInPlace(temporary, path);
}

Attempt replaceThroughNamed(const std::string& path, const std::string& folder, std::string_view bytes,
                            const OldFile& old)
{
    std::string pattern = folder + "/.keelmark-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    Descriptor fd(::mkostemp(name.data(), O_CLOEXEC));
    if (!fd.valid())
        return refusedBy(errno);
    const std::string temporary(name.data());
    if (const FileWriteResult filled = fill(fd.get(), bytes, old); !filled) {
        ::unlink(temporary.c_str());
        return failed(filled);
    }
    if (!fd.close()) {
        const int saved = errno;
        ::unlink(temporary.c_str());
        return failed(failure(FileWriteError::FlushFailed, saved));
    }
    return putInPlace(temporary, path);
}

// The folder takes no new file, but the file may be written: write over it,
// with its old contents at hand to put back when the write fails.
FileWriteResult writeInPlace(const std::string& path, std::string_view bytes, const OldFile& old)
{
    const FileBytes before = readFileBytes(path, std::numeric_limits<std::size_t>::max());
    if (!before.read)
        return failure(FileWriteError::CannotCreate, before.systemError);
    const int fd = old.writable.get();
    FileWriteResult result;
    if (!writeAll(fd, bytes) || ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0)
        result = failure(FileWriteError::WriteFailed, errno);
    else if (::fsync(fd) != 0)
        result = failure(FileWriteError::FlushFailed, errno);
    if (!result) {
        (void)writeAll(fd, before.bytes);
        (void)::ftruncate(fd, static_cast<off_t>(before.bytes.size()));
        (void)::fsync(fd);
    }
    return result;
}

// A rename is only on the disk once its folder is; a file system that cannot
// flush a folder has nothing more to flush.
void syncFolder(const std::string& folder)
{
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.valid())
        (void)::fsync(fd.get());
}

}  // namespace

FileWriteResult replaceFileAtomically(const std::string& requestedPath, std::string_view bytes, TemporaryFile temporary)
{
    refuseWritesPastTheSizeLimit();
    const std::string path = fileBehindLinks(requestedPath);
    OldFile old;
    if (const FileWriteResult refused = inspectOldFile(path, old); !refused)
        return refused;
    const std::string folder = folderOf(path);
    Attempt attempt{{}, true, false};
    if (temporary == TemporaryFile::Unnamed)
        attempt = replaceThroughUnnamed(path, folder, bytes, old);
    if (attempt.notOffered)
        attempt = replaceThroughNamed(path, folder, bytes, old);
    if (attempt.folderRefused && old.writable.valid())
        return writeInPlace(path, bytes, old);
    if (attempt.result)
        syncFolder(folder);
    return attempt.result;
}

}  // namespace keelmark
