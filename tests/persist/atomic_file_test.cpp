/*
 * Checks that saving a file either puts the new bytes in place whole or leaves the old file as it
 * was, with no stray file beside it. The tests call replaceFileAtomically on real folders, many of
 * them once for each kind of temporary file, and then look at the contents, the error and the
 * number of entries in the folder. Failures are brought about for real: by file-size limits,
 * permission bits, missing folders and a process that dies in the middle of a save. Where a
 * limit's signal is itself being tested, the save runs in a forked child so that the test program
 * survives.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "persist/atomic_file.h"
#include "support/file_size_limit.h"
#include "support/ordinary_user.h"
#include "support/state_folder.h"
#include "support/temp_folder.h"

namespace keelmark {
namespace {

using test::FileSizeLimit;
using test::OrdinaryUser;
using test::readWholeFile;
using test::StateFolder;
using test::TempFolder;
using test::writeWholeFile;

// Counts the entries directly inside the folder, subfolders included, so a temporary file left
// behind raises the number.
std::size_t filesIn(const std::filesystem::path& folder)
{
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()));
}

// The two kinds of temporary file a save can be asked to use; tests that loop over them expect the
// same outcome from both.
constexpr TemporaryFile kBothWays[] = {TemporaryFile::Unnamed, TemporaryFile::Named};

TEST(AtomicFileTest, CreatesAndReplacesWithExactBytesAndLeavesNothingBeside)
{
    for (const TemporaryFile way : kBothWays) {
        SCOPED_TRACE(static_cast<int>(way));
        TempFolder folder;
        const std::string path = folder.file("route.RTE");
        // The length is given because the literal holds a NUL: 5 letters, the NUL and 10 more
        // characters make 16. Without it the string would end after "first".
        const std::string first("first\0with a NUL", 16);
        ASSERT_TRUE(replaceFileAtomically(path, first, way));
        EXPECT_EQ(readWholeFile(path), first);

        ASSERT_TRUE(replaceFileAtomically(path, "second", way));
        EXPECT_EQ(readWholeFile(path), "second");
        EXPECT_EQ(filesIn(folder.path()), 1u);
    }
}

TEST(AtomicFileTest, AnyNameThatCanBeOpenedCanBeSaved)
{
    for (const TemporaryFile way : kBothWays) {
        SCOPED_TRACE(static_cast<int>(way));
        TempFolder folder;
        // Four characters go to ".RTE", so the names are exactly 249 and 255 long. 255 is the
        // usual longest name on Linux, which leaves no room for a temporary name made by adding to
        // it.
        for (const std::size_t length : {std::size_t{249}, std::size_t{255}}) {
            const std::string path = folder.file(std::string(length - 4, 'n') + ".RTE");
            writeWholeFile(path, "old");
            ASSERT_EQ(readWholeFile(path), "old") << "the name is one the system takes";
            EXPECT_TRUE(replaceFileAtomically(path, "new", way));
            EXPECT_EQ(readWholeFile(path), "new");
        }
        EXPECT_EQ(filesIn(folder.path()), 2u);
    }
}

// What the program does when the system stops a write at the file-size
// limit, in a process of its own, since without care the signal ends it.
TEST(AtomicFileTest, ASizeLimitFailsTheWriteAndEndsNothing)
{
    for (const TemporaryFile way : kBothWays) {
        SCOPED_TRACE(static_cast<int>(way));
        TempFolder folder;
        const std::string path = folder.file("route.RTE");
        writeWholeFile(path, "the saved route");
        // The limit and the signal setting belong to the whole process, so they are changed in a
        // child and the tests that follow keep their own.
        const pid_t child = ::fork();
        ASSERT_NE(child, -1);
        // The child leaves by _exit, which runs no destructors or exit handlers, so it does not
        // clean up what belongs to the parent.
        if (child == 0) {
            // An ignored signal would be inherited through fork and hide the problem; the default
            // action for this one ends the process.
            std::signal(SIGXFSZ, SIG_DFL);
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            // The soft limit alone is lowered, and 100 bytes is well short of the 4096 to be
            // written.
            limit.rlim_cur = 100;
            ::setrlimit(RLIMIT_FSIZE, &limit);
            const FileWriteResult result = replaceFileAtomically(path, std::string(4096, 'x'), way);
            ::_exit(result.error == FileWriteError::WriteFailed && result.systemError == EFBIG ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The signal number has meaning only when a signal ended the child, so it is read under
        // that condition.
        EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0) << "the write is refused as too large";
        EXPECT_EQ(readWholeFile(path), "the saved route");
        EXPECT_EQ(filesIn(folder.path()), 1u) << "nothing is left beside it";
    }
}

// A save that dies half-way, here at a size limit whose signal ends the
// process as a kill would, leaves the old file and nothing beside it: the
// new file has no name until it is whole.
TEST(AtomicFileTest, ASaveThatDiesHalfWayLeavesNoFileBehind)
{
    TempFolder folder;
    {
        // Opens a nameless file just to learn whether the file system supports it. A named
        // temporary file would outlive a killed process, so the promise tested here cannot be kept
        // without that support.
        const int probe = ::open(folder.path().c_str(), O_TMPFILE | O_WRONLY, 0600);
        if (probe < 0)
            GTEST_SKIP() << "this file system offers no file without a name";
        ::close(probe);
    }
    const std::string path = folder.file("route.RTE");
    writeWholeFile(path, "the saved route");
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // Ends the child inside the save. Status 3 tells this apart from 0, which would mean that
        // the save had returned.
        std::signal(SIGXFSZ, [](int) { ::_exit(3); });
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        // Much smaller than the 1 MiB being saved, so the limit is met with most of the data still
        // unwritten.
        limit.rlim_cur = 4096;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        (void)replaceFileAtomically(path, std::string(1 << 20, 'x'));
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 3) << "the save was cut off in the middle";
    EXPECT_EQ(readWholeFile(path), "the saved route");
    EXPECT_EQ(filesIn(folder.path()), 1u);
}

TEST(AtomicFileTest, AFileThatMayNotBeWrittenIsNotReplaced)
{
    TempFolder folder;
    // Anyone may add files to this folder, so a refusal below comes from the file's own
    // permissions and not from the folder's.
    ASSERT_EQ(::chmod(folder.path().c_str(), 0777), 0);
    const std::string protectedFile = folder.file("protected.RTE");
    writeWholeFile(protectedFile, "protected");
    OrdinaryUser::handOver(protectedFile);
    // Mode 0444 denies writing even to the owner. Replacing by rename needs rights on the folder
    // alone, so the save has to look at the file itself to refuse.
    ASSERT_EQ(::chmod(protectedFile.c_str(), 0444), 0);
    std::vector<std::string> paths{protectedFile};
    // Only root can make a file of another user's; the test then runs as that other user.
    if (::geteuid() == 0) {
        paths.push_back(folder.file("root's.RTE"));
        writeWholeFile(paths.back(), "root's");
        ASSERT_EQ(::chmod(paths.back().c_str(), 0644), 0);
    }

    // Root is not held back by permission bits, so the checks run as an ordinary user. All
    // preparation that needs root has to be done before this point.
    OrdinaryUser user;
    ASSERT_TRUE(user.ordinary());
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const std::string before = readWholeFile(path);
        const FileWriteResult result = replaceFileAtomically(path, "new");
        EXPECT_EQ(result.error, FileWriteError::CannotCreate);
        EXPECT_EQ(result.systemError, EACCES);
        EXPECT_EQ(readWholeFile(path), before);
    }
    // One file, or two when started as root, and no temporary file besides.
    EXPECT_EQ(filesIn(folder.path()), paths.size());
}

TEST(AtomicFileTest, AReplacedFileKeepsItsOwnerAndGroup)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can make a file of another user's";
    for (const TemporaryFile way : kBothWays) {
        SCOPED_TRACE(static_cast<int>(way));
        TempFolder folder;
        const std::string path = folder.file("shared.RTE");
        writeWholeFile(path, "old");
        // A newly made file would belong to the process that made it, so owner and group survive
        // only if the save carries them over.
        ASSERT_EQ(::chown(path.c_str(), 1234, 5678), 0);
        ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
        ASSERT_TRUE(replaceFileAtomically(path, "new", way));
        struct stat after {};
        ASSERT_EQ(::stat(path.c_str(), &after), 0);
        EXPECT_EQ(after.st_uid, 1234u);
        EXPECT_EQ(after.st_gid, 5678u);
        // The mask drops the file type, which st_mode also holds, and keeps the permission bits.
        EXPECT_EQ(after.st_mode & 07777, 0640u);
        EXPECT_EQ(readWholeFile(path), "new");
    }
}

// A shared folder, say: no new file may be made in it, but the file may be written.
TEST(AtomicFileTest, WhereTheFolderTakesNoNewFileTheFileIsWrittenInPlace)
{
    for (const TemporaryFile way : kBothWays) {
        SCOPED_TRACE(static_cast<int>(way));
        StateFolder state;
        TempFolder folder;
        const std::string path = folder.file("route.RTE");
        // Longer than the text that replaces it, so a tail left over from the old contents would
        // show.
        writeWholeFile(path, "the old and longer route");
        OrdinaryUser::handOver(path);
        // Without write permission on the folder no entry can be made or renamed in it. This has
        // to follow the creation of the file.
        ASSERT_EQ(::chmod(folder.path().c_str(), 0555), 0);
        {
            OrdinaryUser user;
            ASSERT_TRUE(user.ordinary());
            EXPECT_TRUE(replaceFileAtomically(path, "new route", way));
            EXPECT_EQ(readWholeFile(path), "new route") << "written over, and cut to its new length";

            FileWriteResult result;
            {
                // The limit lies between the two sizes: 4096 bytes exceed it, while the 9 bytes of
                // "new route" fit and can be written back. The inner block lifts it before the
                // results are checked.
                FileSizeLimit limit(64);
                result = replaceFileAtomically(path, std::string(4096, 'x'), way);
            }
            EXPECT_EQ(result.error, FileWriteError::WriteFailed);
            EXPECT_EQ(result.systemError, EFBIG);
            EXPECT_EQ(readWholeFile(path), "new route") << "the old contents are put back";
            // Writing in place needs a file that exists already, so a new name in this folder has
            // to fail.
            EXPECT_EQ(replaceFileAtomically(folder.file("new.RTE"), "x", way).error, FileWriteError::CannotCreate);
        }
        // Gives back the write permission, without which an ordinary owner could not remove the
        // folder's contents.
        ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);
        EXPECT_EQ(filesIn(folder.path()), 1u);
        EXPECT_EQ(filesIn(state.copies()), 0u) << "no recovery copy outlives its save";
    }
}

TEST(AtomicFileTest, ReplacementKeepsThePermissionsOfTheOldFile)
{
    TempFolder folder;
    const std::string path = folder.file("shared.RTE");
    writeWholeFile(path, "old");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(replaceFileAtomically(path, "new"));
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    // A replacement is a new file with a mode of its own, so the old 0640 must be copied onto it.
    EXPECT_EQ(after.st_mode & 07777, 0640u);
}

TEST(AtomicFileTest, ALinkedFileIsReplacedWhereTheLinkPoints)
{
    TempFolder folder;
    std::filesystem::create_directory(folder.path() / "charts");
    const std::string target = folder.file("charts/route.RTE");
    const std::string link = folder.file("route.RTE");
    writeWholeFile(target, "old");
    // The link's target is relative and is resolved from the folder that holds the link, not from
    // the working directory.
    std::filesystem::create_symlink("charts/route.RTE", link);

    ASSERT_TRUE(replaceFileAtomically(link, "new"));
    // Renaming onto the link's own path would put a plain file in its place and leave the target
    // old.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(readWholeFile(target), "new");
    EXPECT_EQ(filesIn(folder.path() / "charts"), 1u);
}

TEST(AtomicFileTest, AWriteThatDoesNotFitLeavesTheOldFileWhole)
{
    TempFolder folder;
    const std::string path = folder.file("route.RTE");
    writeWholeFile(path, "the saved route");
    FileWriteResult result;
    {
        // The limit ends with this block, before the old contents are read back.
        FileSizeLimit limit(64);
        result = replaceFileAtomically(path, std::string(4096, 'x'));
    }
    EXPECT_EQ(result.error, FileWriteError::WriteFailed);
    EXPECT_NE(result.systemError, 0);
    EXPECT_EQ(readWholeFile(path), "the saved route");
    EXPECT_EQ(filesIn(folder.path()), 1u);
}

TEST(AtomicFileTest, AMissingFolderIsReportedAndCreatesNothing)
{
    TempFolder folder;
    const FileWriteResult result = replaceFileAtomically(folder.file("no such folder/route.RTE"), "x");
    EXPECT_EQ(result.error, FileWriteError::CannotCreate);
    // The missing parent folder is not made on the way either.
    EXPECT_EQ(filesIn(folder.path()), 0u);
}

TEST(AtomicFileTest, AFolderInThePlaceOfTheFileIsNotReplaced)
{
    TempFolder folder;
    const std::string path = folder.file("route.RTE");
    std::filesystem::create_directory(path);
    const FileWriteResult result = replaceFileAtomically(path, "x");
    EXPECT_EQ(result.error, FileWriteError::CannotCreate);
    // The reason names the folder as the obstacle, and the folder is still there afterwards.
    EXPECT_EQ(result.systemError, EISDIR);
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_EQ(filesIn(folder.path()), 1u);
}

}  // namespace
}  // namespace keelmark
