/*
 * Keeps the new contents of a file as a separate copy while a save is under way, and later finds
 * the copies whose save did not finish. keepRecoveryCopy writes a copy that names its own target;
 * interruptedSaves reads these back, removes those that are broken or already applied and returns
 * the rest, and interruptedSaveOf looks beside the file as well. The caller then restores a save
 * or discards it. Nothing is held in memory between calls: the files on disk are the only shared
 * state.
 */
#include "persist/recovery_copy.h"

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "persist/file_bytes.h"
#include "persist/posix_file.h"

namespace keelmark {
namespace {

// The copy names its file, then holds its contents: the heading, the two
// lengths, the path and the bytes. A copy of any other length is not whole.
constexpr std::string_view kHeading = "Keelmark recovery copy\n";
// Both the name given to new copies and the filter when the folder is listed; the two must agree
// or copies are not found.
constexpr std::string_view kCopyPrefix = "save-";

// Far beyond any file the program writes; a longer one is not a copy of ours.
constexpr std::size_t kMaxCopyBytes = std::size_t{1} << 31;

// A copy may be read by a later run started in another folder, so a relative path is joined to the
// current one. If that folder cannot be determined, the path stays as it is.
std::string absolute(const std::string& path)
{
    if (!path.empty() && path.front() == '/')
        return path;
    std::unique_ptr<char, decltype(&std::free)> here(::getcwd(nullptr, 0), &std::free);
    return here ? std::string(here.get()) + "/" + path : path;
}

// The copies hold the user's work: their folder is the user's alone.
bool makeFolders(const std::string& folder)
{
    std::error_code error;
    // create_directories returns true only when it made something, so the permissions of a folder
    // that was already there are left alone.
    if (std::filesystem::create_directories(folder, error))
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
    if (error) {
        errno = error.value();
        return false;
    }
    return true;
}

// Reads a decimal number and removes it together with the end character: "12 345\n" with a space
// as end gives 12 and leaves "345\n". On failure the text is unchanged. A number too large for
// size_t, or one not followed by the end character, is refused.
std::optional<std::size_t> numberAt(std::string_view& text, char end)
{
    std::size_t value = 0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || stop == text.data() || stop == text.data() + text.size() || *stop != end)
        return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(stop - text.data()) + 1);
    return value;
}

// The path and contents of a whole copy; nothing for anything else.
std::optional<InterruptedSave> parseCopy(const std::string& copy, std::string_view bytes)
{
    if (bytes.substr(0, kHeading.size()) != kHeading)
        return std::nullopt;
    bytes.remove_prefix(kHeading.size());
    const auto pathLength = numberAt(bytes, ' ');
    const auto length = pathLength ? numberAt(bytes, '\n') : std::nullopt;
    // The size is checked against the path length first, so the subtraction cannot wrap. With "4
    // 3\n" before "/a/bxyz", 7 - 4 = 3 matches; if the last byte were lost, 2 would not.
    if (!length || *pathLength == 0 || bytes.size() < *pathLength || bytes.size() - *pathLength != *length)
        return std::nullopt;
    return InterruptedSave{std::string(bytes.substr(0, *pathLength)), copy, std::string(bytes.substr(*pathLength))};
}

bool fileHolds(const std::string& path, std::string_view bytes)
{
    // One byte beyond the expected length is enough to tell a longer file from an equal one. A
    // file that cannot be read counts as not holding the bytes, so its copy is kept.
    const FileBytes file = readFileBytes(path, bytes.size() + 1);
    return file.read && file.bytes == bytes;
}

// A copy that is not whole, or whose file holds it already, has done its work.
std::optional<InterruptedSave> stillNeeded(const std::string& copy)
{
    const FileBytes file = readFileBytes(copy, kMaxCopyBytes);
    // A copy that cannot be read is passed over but not removed, since nothing is known of its
    // contents.
    if (!file.read)
        return std::nullopt;
    std::optional<InterruptedSave> save = parseCopy(copy, file.bytes);
    if (!save || fileHolds(save->path, save->bytes)) {
        ::unlink(copy.c_str());
        return std::nullopt;
    }
    return save;
}

std::vector<std::string> copiesInStateFolder()
{
    // The names are gathered first, so that stillNeeded removes copies only after the folder has
    // been read through.
    std::vector<std::string> copies;
    const std::string folder = recoveryFolder();
    struct CloseFolder {
        void operator()(DIR* dir) const { ::closedir(dir); }
    };
    const std::unique_ptr<DIR, CloseFolder> dir(::opendir(folder.c_str()));
    if (!dir)
        return copies;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string_view name(entry->d_name);
        if (name.substr(0, kCopyPrefix.size()) == kCopyPrefix)
            copies.push_back(folder + "/" + std::string(name));
    }
    return copies;
}

}  // namespace

std::string recoveryFolder()
{
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state && state[0] == '/')
        return std::string(state) + "/Keelmark";
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + "/.local/state/Keelmark";
}

FileWriteResult keepRecoveryCopy(const std::string& path, std::string_view bytes, std::string& copy)
{
    const std::string folder = recoveryFolder();
    if (!makeFolders(folder))
        return {FileWriteError::CannotCreate, errno};
    // mkostemp replaces the six X in place, so afterwards this string is the real name of the
    // copy.
    std::string name = folder + "/" + std::string(kCopyPrefix) + "XXXXXX";
    Descriptor fd(::mkostemp(name.data(), O_CLOEXEC));
    if (!fd.valid())
        return {FileWriteError::CannotCreate, errno};
    const std::string target = absolute(path);
    std::string head(kHeading);
    head += std::to_string(target.size()) + " " + std::to_string(bytes.size()) + "\n" + target;
    FileWriteResult result;
    // writeAll uses pwrite, which does not move the file position, so the contents need the
    // heading's size as their offset. errno is saved in the result before the unlink below can
    // change it.
    if (!writeAll(fd.get(), head) || !writeAll(fd.get(), bytes, static_cast<off_t>(head.size())))
        result = {FileWriteError::WriteFailed, errno};
    else if (::fsync(fd.get()) != 0 || !fd.close())
        result = {FileWriteError::FlushFailed, errno};
    if (!result) {
        ::unlink(name.c_str());
        return result;
    }
    // The copy's name must be on the disk too before the caller starts to overwrite the file. The
    // output argument is set only on success.
    syncFolder(folder);
    copy = name;
    return {};
}

std::vector<InterruptedSave> interruptedSaves()
{
    std::vector<InterruptedSave> saves;
    for (const std::string& copy : copiesInStateFolder())
        if (std::optional<InterruptedSave> save = stillNeeded(copy))
            saves.push_back(std::move(*save));
    return saves;
}

std::string hiddenCopyOf(const std::string& path)
{
    const std::string file = fileBehindLinks(path);
    // FNV-1a of the name: the same file always gets the same hidden name.
    std::uint64_t hash = 14695981039346656037ull;
    // The cast matters: where char is signed, a byte above 0x7F would otherwise be extended and
    // give another hash.
    for (const char c : nameOf(file)) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string name = folderOf(file) + "/.keelmark-";
    // Writes six base-62 digits, lowest first; the array size less its closing NUL is 62. A hash
    // of 63 would give "bbaaaa": 63 % 62 is 1, then 63 / 62 is 1, then zeros.
    for (int i = 0; i < 6; ++i, hash /= sizeof kLetters - 1)
        name += kLetters[hash % (sizeof kLetters - 1)];
    return name;
}

std::optional<InterruptedSave> interruptedSaveOf(const std::string& path)
{
    const std::string file = absolute(fileBehindLinks(path));
    // This goes through the copies of all files, with the same removals, and one found here is
    // preferred to a hidden file.
    for (InterruptedSave& save : interruptedSaves())
        if (save.path == file)
            return std::move(save);
    const std::string hidden = hiddenCopyOf(path);
    FileBytes left = readFileBytes(hidden, kMaxCopyBytes);
    if (!left.read)
        return std::nullopt;
    if (fileHolds(file, left.bytes)) {
        ::unlink(hidden.c_str());
        return std::nullopt;
    }
    // The hidden file holds bare contents without a heading, so the target's path comes from the
    // caller.
    return InterruptedSave{file, hidden, std::move(left.bytes)};
}

FileWriteResult restoreInterruptedSave(const InterruptedSave& save)
{
    const FileWriteResult result = replaceFileAtomically(save.path, save.bytes);
    // The copy goes only once the file has been replaced, so a failed restore can be tried again.
    if (result)
        discardInterruptedSave(save);
    return result;
}

void discardInterruptedSave(const InterruptedSave& save) { ::unlink(save.copy.c_str()); }

}  // namespace keelmark
