#include "persist/atomic_file.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <limits>
#include <random>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "persist/file_bytes.h"
#include "persist/file_error.h"
#include "persist/posix_file.h"
#include "persist/recovery_copy.h"
#include "persist/save_stage.h"

namespace keelmark {
namespace {

SaveStageHook stageHook = nullptr;

void reached(SaveStage stage)
{
    if (stageHook)
        stageHook(stage);
}

FileWriteResult failure(FileWriteError error, int systemError) { return {error, systemError}; }

// The file being replaced, when there is one, opened for writing to show
// that it may be written at all.
struct OldFile {
    Descriptor writable;
    struct stat info {};
};

// Only a plain file that may be written is replaced: a write-protected file,
// or a folder, a pipe or a device in its place, is refused as it stands.
// Root may open any file for writing, so the mode itself is asked too.
FileWriteResult inspectOldFile(const std::string& path, OldFile& old)
{
    if (::stat(path.c_str(), &old.info) != 0)
        return errno == ENOENT ? FileWriteResult{} : failure(FileWriteError::CannotCreate, errno);
    if (!S_ISREG(old.info.st_mode))
        return failure(FileWriteError::CannotCreate, S_ISDIR(old.info.st_mode) ? EISDIR : kNotARegularFile);
    if (::geteuid() == 0 && (old.info.st_mode & 0222) == 0)
        return failure(FileWriteError::CannotCreate, EACCES);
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

bool hasAttribute(int fd, const char* name, const std::vector<char>& value)
{
    std::vector<char> present(value.size() + 1);
    const ssize_t length = ::fgetxattr(fd, name, present.data(), present.size());
    return length >= 0 && static_cast<std::size_t>(length) == value.size()
           && std::equal(value.begin(), value.end(), present.begin());
}

// The old file's extended attributes on the new one, its ACL among them
// (system.posix_acl_access), after the mode, which would otherwise narrow
// the ACL's mask. False when one of them cannot be had or set.
bool copyExtendedAttributes(const std::string& from, int to)
{
    ssize_t size = ::listxattr(from.c_str(), nullptr, 0);
    if (size < 0)
        return errno == ENOTSUP;
    std::vector<char> names(static_cast<std::size_t>(size));
    size = size == 0 ? 0 : ::listxattr(from.c_str(), names.data(), names.size());
    if (size < 0)
        return false;
    for (std::size_t at = 0; at < static_cast<std::size_t>(size);) {
        const char* name = names.data() + at;
        const std::string_view view(name);
        at += view.size() + 1;
        const ssize_t length = ::getxattr(from.c_str(), name, nullptr, 0);
        if (length < 0)
            return false;
        std::vector<char> value(static_cast<std::size_t>(length));
        const ssize_t got = length == 0 ? 0 : ::getxattr(from.c_str(), name, value.data(), value.size());
        if (got < 0)
            return false;
        value.resize(static_cast<std::size_t>(got));
        // A label the system gives every new file alike (security.selinux) is there already.
        if (hasAttribute(to, name, value))
            continue;
        if (::fsetxattr(to, name, value.data(), value.size(), 0) != 0)
            return false;
    }
    return true;
}

// Errors by which a folder says it takes no new file.
bool folderRefuses(int error) { return error == EACCES || error == EPERM || error == EROFS; }

// A random hidden name, for when the usual one is taken.
std::string randomHiddenName(const std::string& folder)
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
    bool notOffered = false;      // this kind of temporary file cannot be had here
    bool folderRefused = false;   // the folder takes no new file
    bool attributesLost = false;  // the new file could not take the old one's attributes
};

Attempt refusedBy(int error)
{
    Attempt attempt;
    attempt.result = failure(FileWriteError::CannotCreate, error);
    attempt.folderRefused = folderRefuses(error);
    return attempt;
}

Attempt failed(FileWriteResult result) { return {result, false, false, false}; }

Attempt attributesLost()
{
    Attempt attempt;
    attempt.attributesLost = true;
    return attempt;
}

// The bytes from the start of the file, in two halves with the stage between,
// so that a save stopped there leaves a half-written file as a kill would.
FileWriteResult writeInHalves(int fd, std::string_view bytes, SaveStage between)
{
    const std::size_t half = bytes.size() / 2;
    if (!writeAll(fd, bytes.substr(0, half)))
        return failure(FileWriteError::WriteFailed, errno);
    reached(between);
    if (!writeAll(fd, bytes.substr(half), static_cast<off_t>(half)))
        return failure(FileWriteError::WriteFailed, errno);
    return {};
}

// The new contents, complete and on the disk, before the file has a name.
FileWriteResult fill(int fd, std::string_view bytes, const std::string& path, const OldFile& old)
{
    takeOverModeAndOwner(fd, old);
    if (old.writable.valid() && !copyExtendedAttributes(path, fd))
        return failure(FileWriteError::CannotCreate, ENOTSUP);
    if (const FileWriteResult written = writeInHalves(fd, bytes, SaveStage::NewFileHalfWritten); !written)
        return written;
    if (::fsync(fd) != 0)
        return failure(FileWriteError::FlushFailed, errno);
    return {};
}

Attempt putInPlace(const std::string& temporary, const std::string& path)
{
    reached(SaveStage::NewFileComplete);
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int saved = errno;
        ::unlink(temporary.c_str());
        return failed(failure(FileWriteError::RenameFailed, saved));
    }
    reached(SaveStage::NewFileInPlace);
    return {};
}

Attempt filled(int fd, std::string_view bytes, const std::string& path, const OldFile& old)
{
    const FileWriteResult result = fill(fd, bytes, path, old);
    // fill refuses to make a file only when the old one's attributes would be lost.
    if (result.error == FileWriteError::CannotCreate)
        return attributesLost();
    return failed(result);
}

// A kill at any moment before the data is whole leaves nothing behind: the
// file has no name until then.
Attempt replaceThroughUnnamed(const std::string& path, const std::string& folder, std::string_view bytes,
                              const OldFile& old)
{
    Descriptor fd(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    if (!fd.valid()) {
        if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)
            return {{}, true, false, false};
        return refusedBy(errno);
    }
    if (const Attempt written = filled(fd.get(), bytes, path, old); !written.result || written.attributesLost)
        return written;
    const std::string self = "/proc/self/fd/" + std::to_string(fd.get());
    std::string temporary = hiddenCopyOf(path);
    for (int tries = 0;; ++tries) {
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) == 0)
            break;
        // Without /proc the file cannot be named this way; a named one still can be made.
        if (errno != EEXIST || tries == 100)
            return {{}, true, false, false};
        temporary = randomHiddenName(folder);
    }
    if (!fd.close()) {
        const int saved = errno;
        ::unlink(temporary.c_str());
        return failed(failure(FileWriteError::FlushFailed, saved));
    }
    return putInPlace(temporary, path);
}

// The usual hidden name, or a random one while another save has that one.
Descriptor createHidden(const std::string& path, const std::string& folder, std::string& temporary)
{
    temporary = hiddenCopyOf(path);
    Descriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    for (int tries = 0; !fd.valid() && errno == EEXIST && tries < 100; ++tries) {
        temporary = randomHiddenName(folder);
        fd = Descriptor(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    }
    return fd;
}

Attempt replaceThroughNamed(const std::string& path, const std::string& folder, std::string_view bytes,
                            const OldFile& old)
{
    std::string temporary;
    Descriptor fd = createHidden(path, folder, temporary);
    if (!fd.valid())
        return refusedBy(errno);
    if (const Attempt written = filled(fd.get(), bytes, path, old); !written.result || written.attributesLost) {
        ::unlink(temporary.c_str());
        return written;
    }
    if (!fd.close()) {
        const int saved = errno;
        ::unlink(temporary.c_str());
        return failed(failure(FileWriteError::FlushFailed, saved));
    }
    return putInPlace(temporary, path);
}

// Writes over the file itself. Its old contents stay at hand to be put back
// when the write fails, and the new ones are kept complete in a recovery copy
// until the file holds them, so that a kill half-way loses neither.
FileWriteResult writeInPlace(const std::string& path, std::string_view bytes, const OldFile& old)
{
    const FileBytes before = readFileBytes(path, std::numeric_limits<std::size_t>::max());
    if (!before.read)
        return failure(FileWriteError::CannotCreate, before.systemError);
    std::string copy;
    // A copy that could not be made at all is told apart from one whose
    // write failed as the file's own would have (a full disk, a size limit).
    if (const FileWriteResult kept = keepRecoveryCopy(path, bytes, copy); !kept)
        return kept.error == FileWriteError::CannotCreate ? failure(FileWriteError::NoRecoveryCopy, kept.systemError)
                                                          : kept;
    reached(SaveStage::RecoveryCopyKept);
    const int fd = old.writable.get();
    FileWriteResult result = writeInHalves(fd, bytes, SaveStage::HalfWrittenInPlace);
    if (result && ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0)
        result = failure(FileWriteError::WriteFailed, errno);
    else if (result && ::fsync(fd) != 0)
        result = failure(FileWriteError::FlushFailed, errno);
    bool fileWhole = true;
    if (result)
        reached(SaveStage::WrittenInPlace);
    else
        fileWhole = writeAll(fd, before.bytes) && ::ftruncate(fd, static_cast<off_t>(before.bytes.size())) == 0
                    && ::fsync(fd) == 0;
    // A file that could not be put back keeps its copy for the next start to offer.
    if (fileWhole)
        discardInterruptedSave({path, copy, {}});
    return result;
}

}  // namespace

// As the kernel counts them before it gives up with ELOOP.
constexpr int kMaxLinksFollowed = 40;

std::string fileBehindLinks(std::string path)
{
    for (int followed = 0; followed < kMaxLinksFollowed; ++followed) {
        struct stat entry {};
        if (::lstat(path.c_str(), &entry) != 0 || !S_ISLNK(entry.st_mode))
            return path;
        std::vector<char> target(static_cast<std::size_t>(entry.st_size > 0 ? entry.st_size : 255) + 1);
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= target.size())
            return path;
        std::string next(target.data(), static_cast<std::size_t>(length));
        path = next.front() == '/' ? next : folderOf(path) + "/" + next;
    }
    return path;
}

void setSaveStageHook(SaveStageHook hook) { stageHook = hook; }

void ignoreFileSizeSignal()
{
    struct sigaction current {};
    if (::sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
        std::signal(SIGXFSZ, SIG_IGN);
}

FileWriteResult replaceFileAtomically(const std::string& requestedPath, std::string_view bytes, TemporaryFile temporary)
{
    ignoreFileSizeSignal();
    const std::string path = fileBehindLinks(requestedPath);
    OldFile old;
    if (const FileWriteResult refused = inspectOldFile(path, old); !refused)
        return refused;
    // Another name of the same file would keep the old contents.
    if (old.writable.valid() && old.info.st_nlink > 1)
        return writeInPlace(path, bytes, old);
    const std::string folder = folderOf(path);
    Attempt attempt{{}, true, false, false};
    if (temporary == TemporaryFile::Unnamed)
        attempt = replaceThroughUnnamed(path, folder, bytes, old);
    if (attempt.notOffered)
        attempt = replaceThroughNamed(path, folder, bytes, old);
    if ((attempt.folderRefused || attempt.attributesLost) && old.writable.valid())
        return writeInPlace(path, bytes, old);
    if (attempt.result)
        syncFolder(folder);
    return attempt.result;
}

}  // namespace keelmark
