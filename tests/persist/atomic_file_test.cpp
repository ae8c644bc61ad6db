#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/stat.h>

#include "persist/atomic_file.h"
#include "file_size_limit.h"
#include "temp_folder.h"

namespace keelmark {
namespace {

using testing::readWholeFile;
using testing::TempFolder;
using testing::writeWholeFile;
using testing::FileSizeLimit;

std::size_t filesIn(const std::filesystem::path& folder) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                                  std::filesystem::directory_iterator()));
}

TEST(AtomicFileTest, CreatesAndReplacesWithExactBytesAndLeavesNothingBeside) {
    TempFolder folder;
    const std::string path = folder.file("route.RTE");
    const std::string first("first\0with a NUL", 16);
    ASSERT_TRUE(replaceFileAtomically(path, first));
    EXPECT_EQ(readWholeFile(path), first);

    ASSERT_TRUE(replaceFileAtomically(path, "second"));
    EXPECT_EQ(readWholeFile(path), "second");
    EXPECT_EQ(filesIn(folder.path()), 1u);
}

TEST(AtomicFileTest, ReplacementKeepsThePermissionsOfTheOldFile) {
    TempFolder folder;
    const std::string path = folder.file("shared.RTE");
    writeWholeFile(path, "old");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(replaceFileAtomically(path, "new"));
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
}

TEST(AtomicFileTest, AWriteThatDoesNotFitLeavesTheOldFileWhole) {
    TempFolder folder;
    const std::string path = folder.file("route.RTE");
    writeWholeFile(path, "the saved route");
    FileWriteResult result;
    {
        FileSizeLimit limit(64);
        result = replaceFileAtomically(path, std::string(4096, 'x'));
    }
    EXPECT_EQ(result.error, FileWriteError::WriteFailed);
    EXPECT_NE(result.systemError, 0);
    EXPECT_EQ(readWholeFile(path), "the saved route");
    EXPECT_EQ(filesIn(folder.path()), 1u);
}

TEST(AtomicFileTest, AMissingFolderIsReportedAndCreatesNothing) {
    TempFolder folder;
    const FileWriteResult result = replaceFileAtomically(folder.file("no such folder/route.RTE"), "x");
    EXPECT_EQ(result.error, FileWriteError::CannotCreate);
    EXPECT_EQ(filesIn(folder.path()), 0u);
}

TEST(AtomicFileTest, AFolderInThePlaceOfTheFileIsNotReplaced) {
    TempFolder folder;
    const std::string path = folder.file("route.RTE");
    std::filesystem::create_directory(path);
    EXPECT_EQ(replaceFileAtomically(path, "x").error, FileWriteError::RenameFailed);
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_EQ(filesIn(folder.path()), 1u);
}

}  // namespace
}  // namespace keelmark
