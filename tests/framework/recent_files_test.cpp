/*
 * Checks the list of recently used files kept in a QSettings store, from adding, removing and
 * reading paths to the menu text for one entry. The tests write to an INI file in a temporary
 * folder, and opening that file again stands for a later run of the program.
 */
#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "framework/system/recent_files.h"

namespace kmf {
namespace {

using Paths = std::vector<std::string>;

class RecentFilesTest : public ::testing::Test {
protected:
    // QSettings can't be copied; returning it works because the object is built directly in the
    // caller's variable.
    QSettings config() const { return QSettings(folder.filePath("recent.ini"), QSettings::IniFormat); }

    QTemporaryDir folder;
};

TEST_F(RecentFilesTest, NewestFirstOnceEachAndFourAtMost)
{
    QSettings store = config();
    EXPECT_EQ(RecentFiles::Read(store), Paths{});
    for (const char* path : {"/a.RTE", "/b.RTE", "/c.RTE", "/a.RTE", "/d.RTE", "/e.RTE"})
        RecentFiles::Add(store, path);
    // Adding "/a.RTE" again moves it to the front, giving a, c, b. With d and e added the list is
    // e, d, a, c, and b falls off as the fifth.
    EXPECT_EQ(RecentFiles::Read(store), (Paths{"/e.RTE", "/d.RTE", "/a.RTE", "/c.RTE"}));
    RecentFiles::Remove(store, "/a.RTE");
    RecentFiles::Remove(store, "/never.RTE");
    EXPECT_EQ(RecentFiles::Read(store), (Paths{"/e.RTE", "/d.RTE", "/c.RTE"}));
}

// Names are the file system's bytes, whatever encoding they were made in.
TEST_F(RecentFilesTest, PathsComeBackByteForByteInAnotherRun)
{
    // The first literal is split after \xFE because the letters "bad" are hex digits and would be
    // read as part of the escape.
    const Paths paths = {"/plans/\xFF\xFE"
                         "bad utf-8.RTE",
                         "/plans/K\xC3\xBCste, \"quoted\" = @ByteArray().RTE", "/plans/back\\slash\nline.RTE"};
    {
        QSettings store = config();
        // Added from last to first, since the newest comes first when read. Closing the store at
        // the end of this block writes it out.
        for (auto it = paths.rbegin(); it != paths.rend(); ++it)
            RecentFiles::Add(store, *it);
    }
    QSettings again = config();
    EXPECT_EQ(RecentFiles::Read(again), paths);
}

TEST_F(RecentFilesTest, AHandEditedListIsReadSafely)
{
    {
        QSettings store = config();
        store.beginWriteArray(QStringLiteral("recentFiles"));
        const char* values[] = {"/a.RTE", "", "/a.RTE", "/b.RTE", "/c.RTE", "/d.RTE", "/e.RTE"};
        for (int i = 0; i < 7; ++i) {
            store.setArrayIndex(i);
            store.setValue(QStringLiteral("path"), QByteArray(values[i]));
        }
        store.endArray();
        // Replaces the size written by endArray with one far beyond the seven real entries, which
        // Read must not take at its word.
        store.setValue(QStringLiteral("recentFiles/size"), 1000000);
    }
    QSettings store = config();
    // The empty value and the second "/a.RTE" are skipped without using up a place, so "/d.RTE"
    // still fits as the fourth.
    EXPECT_EQ(RecentFiles::Read(store), (Paths{"/a.RTE", "/b.RTE", "/c.RTE", "/d.RTE"}));
}

TEST(RecentFileItemTest, ShowsTheNumberAndAShortenedPathInTheCodePage)
{
    const struct {
        const char* name;
        std::size_t position;
        std::string path;
        const char* text;
    } cases[] = {
        {"short", 1, "/plans/fowey.RTE", "&1 /plans/fowey.RTE"},
        {"folders dropped from the left", 2, "/home/skipper/plans/cornwall/2024/fowey.RTE", "&2 .../2024/fowey.RTE"},
        {"an ampersand shows", 3, "/plans/R&D.RTE", "&3 /plans/R&&D.RTE"},
        {"a tab would start the key column", 4, "/plans/a\tb.RTE", "&4 /plans/a b.RTE"},
        // clang-format off
        {"beyond the code page", 1, "/plans/\xC5\x81\xC3\xB3" "d\xC5\xBA.RTE", "&1 /plans/?\xF3" "d?.RTE"},
        // clang-format on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // With a limit of 22, ".../2024/fowey.RTE" fits at 18 characters, while keeping "cornwall"
        // as well would take 27.
        EXPECT_EQ(RecentFiles::ItemText(c.position, c.path, 22), c.text);
    }
}

}  // namespace
}  // namespace kmf
