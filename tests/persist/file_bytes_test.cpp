#include <gtest/gtest.h>

#include <string>

#include "persist/file_bytes.h"
#include "temp_folder.h"

namespace keelmark {
namespace {

TEST(FileBytes, ReadsAFileUpToItsLimitAndNothingThatIsNoFile)
{
    testing::TempFolder folder;
    const std::string path = folder.file("ten bytes");
    testing::writeWholeFile(path, "0123456789");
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
    for (const std::string& notAFile : {folder.file("missing"), folder.path().string(), std::string("/dev/zero")}) {
        SCOPED_TRACE(notAFile);
        const FileBytes file = readFileBytes(notAFile, 100);
        EXPECT_FALSE(file.read);
        EXPECT_NE(file.systemError, 0);
        EXPECT_TRUE(file.bytes.empty());
    }
}

}  // namespace
}  // namespace keelmark
