/*
 * Checks what readFileBytes gives back for whatever a path may name: the bytes of a regular file
 * up to a limit, or an error number and no bytes. Pipes, devices, folders, links and unreadable
 * files are set up for real, and the paths are then read as an ordinary user. The last test fixes
 * the wording that fileErrorReason gives to such numbers.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include <sys/stat.h>

#include "persist/file_bytes.h"
#include "persist/file_error.h"
#include "support/ordinary_user.h"
#include "support/temp_folder.h"

namespace keelmark {
namespace {

TEST(FileBytes, ReadsAFileUpToItsLimitAndNothingThatIsNoFile)
{
    test::TempFolder folder;
    const std::string path = folder.file("ten bytes");
    test::writeWholeFile(path, "0123456789");
    // A file longer than the limit is cut and still counts as read: limit 4 gives "0123". A result
    // as long as the limit therefore does not tell whether more followed; limit 11 shows that
    // these ten bytes are all.
    const struct {
        std::size_t limit;
        std::string bytes;
    } cases[] = {{0, ""}, {4, "0123"}, {10, "0123456789"}, {11, "0123456789"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit);
        const FileBytes file = readFileBytes(path, c.limit);
        EXPECT_TRUE(file.read);
        EXPECT_EQ(file.bytes, c.bytes);
    }
    // /dev/zero never comes to an end, and a folder can exist without having bytes to read.
    for (const std::string& notAFile : {folder.file("missing"), folder.path().string(), std::string("/dev/zero")}) {
        SCOPED_TRACE(notAFile);
        const FileBytes file = readFileBytes(notAFile, 100);
        EXPECT_FALSE(file.read);
        EXPECT_NE(file.systemError, 0);
        EXPECT_TRUE(file.bytes.empty());
    }
}

// Whatever the path names, the reader comes back at once with the bytes of a
// plain file or the reason there are none.
TEST(FileBytes, EveryKindOfFileGivesItsBytesOrItsReason)
{
    test::TempFolder folder;
    ASSERT_EQ(::chmod(folder.path().c_str(), 0777), 0);
    const std::string pipe = folder.file("pipe.RTE");
    // Nothing ever writes to this pipe, so an ordinary blocking open for reading would wait
    // forever.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0666), 0);
    const std::string linkToPipe = folder.file("link to pipe.RTE");
    std::filesystem::create_symlink(pipe, linkToPipe);
    const std::string unreadable = folder.file("unreadable.RTE");
    test::writeWholeFile(unreadable, "secret");
    // Mode 0200 allows the owner to write but not to read.
    ASSERT_EQ(::chmod(unreadable.c_str(), 0200), 0);
    test::OrdinaryUser::handOver(unreadable);
    const std::string linked = folder.file("link.RTE");
    test::writeWholeFile(folder.file("plain.RTE"), "plain");
    std::filesystem::create_symlink("plain.RTE", linked);
    const std::string empty = folder.file("empty.RTE");
    test::writeWholeFile(empty, "");
    // The two ways of missing differ: a folder that is not there gives ENOENT, while a path that
    // goes through a plain file gives ENOTDIR. An empty file is read successfully and has no
    // bytes, so emptiness alone is no sign of failure.
    const struct {
        std::string path;
        int error;  // 0: read
        std::string bytes;
    } cases[] = {
        {folder.file("missing.RTE"), ENOENT, ""},
        {folder.file("missing/route.RTE"), ENOENT, ""},
        {folder.file("empty.RTE/route.RTE"), ENOTDIR, ""},
        {folder.path().string(), EISDIR, ""},
        {pipe, kNotARegularFile, ""},
        {linkToPipe, kNotARegularFile, ""},
        {"/dev/zero", kNotARegularFile, ""},
        {"/dev/null", kNotARegularFile, ""},
        {unreadable, EACCES, ""},
        {linked, 0, "plain"},
        {empty, 0, ""},
    };
    // Comes after the files are made, because root could read the unreadable one and that case
    // would lose its meaning.
    test::OrdinaryUser user;
    ASSERT_TRUE(user.ordinary());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const FileBytes file = readFileBytes(c.path, 100);
        EXPECT_EQ(file.read, c.error == 0);
        EXPECT_EQ(file.systemError, c.error) << fileErrorReason(file.systemError);
        EXPECT_EQ(file.bytes, c.bytes);
    }
}

TEST(FileBytes, ReasonsAreWordedAsTheSystemWordsThem)
{
    EXPECT_EQ(fileErrorReason(ENOENT), "No such file or directory");
    EXPECT_EQ(fileErrorReason(EISDIR), "Is a directory");
    EXPECT_EQ(fileErrorReason(EACCES), "Permission denied");
    // This value is the reader's own addition to the system's error numbers, so its wording has to
    // be supplied along with it.
    EXPECT_EQ(fileErrorReason(kNotARegularFile), "Not a regular file");
}

}  // namespace
}  // namespace keelmark
