// What a save keeps besides the bytes, and what a save that is killed
// half-way leaves for the next start to offer back.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "support/interrupted_save.h"
#include "support/ordinary_user.h"
#include "persist/atomic_file.h"
#include "persist/recovery_copy.h"
#include "support/state_folder.h"
#include "support/temp_folder.h"

namespace keelmark {
namespace {

using test::killedBySigkill;
using test::OrdinaryUser;
using test::readWholeFile;
using test::saveKilledAt;
using test::StateFolder;
using test::TempFolder;
using test::writeWholeFile;

const std::string kOldRoute = "the route as it was saved before";
const std::string kNewRoute = "the route as the user has it now, longer";

std::vector<std::string> namesIn(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    std::error_code missing;
    for (const auto& entry : std::filesystem::directory_iterator(folder, missing))
        names.push_back(entry.path().filename().string());
    return names;
}

// The output of a command, or nothing when it failed.
std::optional<std::string> run(const std::string& command)
{
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return std::nullopt;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    return ::pclose(pipe) == 0 ? std::optional(output) : std::nullopt;
}

bool haveAclTools() { return run("command -v setfacl getfacl >/dev/null 2>&1").has_value(); }

std::string quoted(const std::string& path) { return "'" + path + "'"; }

struct KillCase {
    const char* name;
    SaveStage stage;
    TemporaryFile way;
    bool inPlace;            // the file has a second name, so it is written over
    bool fileHoldsNewRoute;  // after the kill
    bool saveOffered;        // interruptedSaveOf finds the whole new route
};

// Every stage of both kinds of save: the file holds the old route or the new
// one, never a part of either, unless a whole copy of the new one is kept;
// and what is offered back is whole and restores the file.
TEST(RecoveryCopy, AKillAtEveryStageLeavesAFileOrAWholeCopyToRestore)
{
    const KillCase cases[] = {
        {"new file half written, unnamed", SaveStage::NewFileHalfWritten, TemporaryFile::Unnamed, false, false, false},
        {"new file complete, unnamed", SaveStage::NewFileComplete, TemporaryFile::Unnamed, false, false, true},
        {"new file renamed, unnamed", SaveStage::NewFileInPlace, TemporaryFile::Unnamed, false, true, false},
        {"new file half written, named", SaveStage::NewFileHalfWritten, TemporaryFile::Named, false, false, false},
        {"new file complete, named", SaveStage::NewFileComplete, TemporaryFile::Named, false, false, true},
        {"new file renamed, named", SaveStage::NewFileInPlace, TemporaryFile::Named, false, true, false},
        {"recovery copy kept", SaveStage::RecoveryCopyKept, TemporaryFile::Unnamed, true, false, true},
        {"half written in place", SaveStage::HalfWrittenInPlace, TemporaryFile::Unnamed, true, false, true},
        {"written in place", SaveStage::WrittenInPlace, TemporaryFile::Unnamed, true, true, false},
    };
    for (const KillCase& c : cases) {
        SCOPED_TRACE(c.name);
        StateFolder state;
        TempFolder folder;
        const std::string path = folder.file("route.RTE");
        writeWholeFile(path, kOldRoute);
        if (c.inPlace)
            std::filesystem::create_hard_link(path, folder.file("other name.RTE"));

        ASSERT_TRUE(killedBySigkill(saveKilledAt(path, kNewRoute, c.stage, c.way))) << "the save reached the stage";
        const std::string held = readWholeFile(path);
        // Only a write over the file itself can leave a part of each, and
        // then the whole new route is kept.
        if (c.stage != SaveStage::HalfWrittenInPlace) {
            EXPECT_EQ(held, c.fileHoldsNewRoute ? kNewRoute : kOldRoute) << "never a part of either";
        }

        const std::optional<InterruptedSave> save = interruptedSaveOf(path);
        const bool offered = save && save->bytes == kNewRoute;
        EXPECT_EQ(offered, c.saveOffered);
        if (save && !offered) {
            // Only a hidden file cut off while it was written: never the whole route.
            EXPECT_EQ(save->copy, hiddenCopyOf(path));
            EXPECT_NE(save->bytes, kNewRoute);
            discardInterruptedSave(*save);
        }
        if (offered) {
            EXPECT_EQ(save->path, path);
            ASSERT_TRUE(restoreInterruptedSave(*save));
            EXPECT_EQ(readWholeFile(path), kNewRoute);
        }
        EXPECT_FALSE(interruptedSaveOf(path)) << "offered once";
        EXPECT_TRUE(interruptedSaves().empty());
        EXPECT_EQ(namesIn(state.copies()).size(), 0u);
        EXPECT_EQ(namesIn(folder.path()).size(), c.inPlace ? 2u : 1u) << "nothing hidden is left beside";
        if (c.inPlace) {
            EXPECT_EQ(readWholeFile(folder.file("other name.RTE")), readWholeFile(path));
        }
    }
}

// The start asks about every copy in the state folder, whatever file it was
// for; a copy cut off while it was made is no save to offer.
TEST(RecoveryCopy, TheStateFolderOffersOnlyWholeCopiesOfUnfinishedSaves)
{
    StateFolder state;
    TempFolder folder;
    const std::string path = folder.file("route.RTE");
    writeWholeFile(path, kOldRoute);
    std::filesystem::create_hard_link(path, folder.file("second.RTE"));
    ASSERT_TRUE(killedBySigkill(saveKilledAt(path, kNewRoute, SaveStage::RecoveryCopyKept)));
    const std::vector<std::string> copies = namesIn(state.copies());
    ASSERT_EQ(copies.size(), 1u);
    // The same copy cut short, as a kill while it was written would leave it.
    const std::string whole = readWholeFile(state.copies() + "/" + copies[0]);
    writeWholeFile(state.copies() + "/save-cutoff", whole.substr(0, whole.size() - 1));

    const std::vector<InterruptedSave> saves = interruptedSaves();
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].path, path);
    EXPECT_EQ(saves[0].bytes, kNewRoute);
    EXPECT_EQ(namesIn(state.copies()).size(), 1u) << "the cut copy is gone";
    discardInterruptedSave(saves[0]);
    EXPECT_TRUE(interruptedSaves().empty());
    EXPECT_EQ(readWholeFile(path), kOldRoute) << "declined, the file stays as it is";
}

TEST(RecoveryCopy, TheStateFolderIsXdgStateHomeOrTheHomesOwn)
{
    const char* saved = std::getenv("XDG_STATE_HOME");
    const std::string previous = saved ? saved : "";
    ::setenv("XDG_STATE_HOME", "/somewhere/state", 1);
    EXPECT_EQ(recoveryFolder(), "/somewhere/state/Keelmark");
    ::unsetenv("XDG_STATE_HOME");
    EXPECT_EQ(recoveryFolder(), std::string(std::getenv("HOME")) + "/.local/state/Keelmark");
    if (saved)
        ::setenv("XDG_STATE_HOME", previous.c_str(), 1);
}

TEST(SaveKeeps, EveryNameOfAHardLinkedFileSeesTheSavedRoute)
{
    StateFolder state;
    TempFolder folder;
    const std::string path = folder.file("route.RTE");
    const std::string other = folder.file("passage.RTE");
    writeWholeFile(path, kOldRoute);
    std::filesystem::create_hard_link(path, other);
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);

    ASSERT_TRUE(replaceFileAtomically(path, kNewRoute));
    EXPECT_EQ(readWholeFile(other), kNewRoute);
    struct stat after {};
    ASSERT_EQ(::stat(other.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
    EXPECT_TRUE(namesIn(state.copies()).empty());
}

TEST(SaveKeeps, ExtendedAttributesAcrossAReplacement)
{
    for (const TemporaryFile way : {TemporaryFile::Unnamed, TemporaryFile::Named}) {
        SCOPED_TRACE(static_cast<int>(way));
        StateFolder state;
        TempFolder folder;
        const std::string path = folder.file("route.RTE");
        writeWholeFile(path, kOldRoute);
        const std::string tag = "passage to Fowey";
        if (::setxattr(path.c_str(), "user.keelmark.test", tag.data(), tag.size(), 0) != 0)
            GTEST_SKIP() << "this file system keeps no user attributes: " << std::strerror(errno);
        ASSERT_TRUE(replaceFileAtomically(path, kNewRoute, way));
        char value[64] = {};
        const ssize_t length = ::getxattr(path.c_str(), "user.keelmark.test", value, sizeof value);
        ASSERT_GT(length, 0);
        EXPECT_EQ(std::string(value, static_cast<std::size_t>(length)), tag);
        EXPECT_EQ(readWholeFile(path), kNewRoute);
    }
}

// An attribute only root may set cannot go onto a new file of an ordinary
// user's; the file is written over instead, and keeps it.
TEST(SaveKeeps, AnAttributeANewFileCannotTakeByWritingInPlace)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file an attribute its owner cannot set";
    StateFolder state;
    TempFolder folder;
    ASSERT_EQ(::chmod(folder.path().c_str(), 0777), 0);
    const std::string path = folder.file("route.RTE");
    writeWholeFile(path, kOldRoute);
    OrdinaryUser::handOver(path);
    const std::string label = "charted";
    if (::setxattr(path.c_str(), "security.keelmark", label.data(), label.size(), 0) != 0)
        GTEST_SKIP() << "this file system keeps no security attributes: " << std::strerror(errno);
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    {
        OrdinaryUser user;
        ASSERT_TRUE(user.ordinary());
        ASSERT_TRUE(replaceFileAtomically(path, kNewRoute));
    }
    EXPECT_EQ(readWholeFile(path), kNewRoute);
    char value[32] = {};
    const ssize_t length = ::getxattr(path.c_str(), "security.keelmark", value, sizeof value);
    ASSERT_GT(length, 0);
    EXPECT_EQ(std::string(value, static_cast<std::size_t>(length)), label);
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "written over, not replaced";
    EXPECT_EQ(namesIn(folder.path()).size(), 1u);
    EXPECT_TRUE(namesIn(state.copies()).empty());
}

// A user given write access by an ACL keeps it after anyone's save, and can
// save too, where the folder takes no file of theirs.
TEST(SaveKeeps, TheAccessControlListAndWhomItLetsWrite)
{
    if (!haveAclTools())
        GTEST_SKIP() << "setfacl and getfacl (Debian package acl) are not installed";
    StateFolder state;
    TempFolder folder;
    const std::string path = folder.file("shared.RTE");
    writeWholeFile(path, kOldRoute);
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    const std::string grant = "u:" + std::to_string(test::kOrdinaryUser) + ":rw";
    if (!run("setfacl -m " + grant + " " + quoted(path) + " 2>/dev/null"))
        GTEST_SKIP() << "this file system keeps no ACL";
    const std::optional<std::string> acl = run("getfacl -cn " + quoted(path) + " 2>/dev/null");
    ASSERT_TRUE(acl);
    ASSERT_NE(acl->find("user:" + std::to_string(test::kOrdinaryUser) + ":rw-"), std::string::npos) << *acl;

    ASSERT_TRUE(replaceFileAtomically(path, kNewRoute));
    EXPECT_EQ(run("getfacl -cn " + quoted(path) + " 2>/dev/null"), acl) << "the owner's save keeps the ACL";

    if (::geteuid() != 0)
        return;
    // Someone the ACL lets write, in a folder that is not theirs.
    ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);
    {
        OrdinaryUser user;
        ASSERT_TRUE(user.ordinary());
        const FileWriteResult result = replaceFileAtomically(path, kOldRoute);
        EXPECT_TRUE(result) << static_cast<int>(result.error) << " " << std::strerror(result.systemError);
    }
    EXPECT_EQ(readWholeFile(path), kOldRoute);
    EXPECT_EQ(run("getfacl -cn " + quoted(path) + " 2>/dev/null"), acl);
    EXPECT_EQ(namesIn(folder.path()).size(), 1u);
}

// Save and Save As both write where the links lead and keep them, whether
// the file there exists yet or not.
TEST(SaveKeeps, SymbolicLinksLiveAndDangling)
{
    const struct {
        const char* name;
        bool targetExists;
        bool chain;  // a link to a link
    } cases[] = {
        {"live link", true, false},
        {"dangling link", false, false},
        {"chain of links, dangling at its end", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StateFolder state;
        TempFolder folder;
        std::filesystem::create_directory(folder.path() / "charts");
        const std::string target = folder.file("charts/route.RTE");
        if (c.targetExists)
            writeWholeFile(target, kOldRoute);
        const std::string link = folder.file("route.RTE");
        if (c.chain) {
            std::filesystem::create_symlink("charts/route.RTE", folder.file("middle.RTE"));
            std::filesystem::create_symlink(folder.file("middle.RTE"), link);
        } else {
            std::filesystem::create_symlink("charts/route.RTE", link);
        }

        ASSERT_TRUE(replaceFileAtomically(link, kNewRoute));
        EXPECT_TRUE(std::filesystem::is_symlink(link));
        EXPECT_EQ(readWholeFile(target), kNewRoute);
        EXPECT_EQ(fileBehindLinks(link), target);
        EXPECT_EQ(namesIn(folder.path() / "charts").size(), 1u);
    }
}

TEST(SaveKeeps, AWriteProtectedFileAlsoFromRoot)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the ordinary user's refusal is checked in the atomic file tests";
    TempFolder folder;
    const std::string path = folder.file("protected.RTE");
    writeWholeFile(path, kOldRoute);
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    const FileWriteResult result = replaceFileAtomically(path, kNewRoute);
    EXPECT_EQ(result.error, FileWriteError::CannotCreate);
    EXPECT_EQ(result.systemError, EACCES);
    EXPECT_EQ(readWholeFile(path), kOldRoute);
}

TEST(SaveKeeps, NothingWhenNoRecoveryCopyCanBeKept)
{
    TempFolder folder;
    const std::string path = folder.file("route.RTE");
    writeWholeFile(path, kOldRoute);
    std::filesystem::create_hard_link(path, folder.file("other.RTE"));
    // A file where the state folder would have to be.
    writeWholeFile(folder.file("state"), "");
    const char* saved = std::getenv("XDG_STATE_HOME");
    const std::string previous = saved ? saved : "";
    ::setenv("XDG_STATE_HOME", folder.file("state").c_str(), 1);
    const FileWriteResult result = replaceFileAtomically(path, kNewRoute);
    if (saved)
        ::setenv("XDG_STATE_HOME", previous.c_str(), 1);
    else
        ::unsetenv("XDG_STATE_HOME");
    EXPECT_EQ(result.error, FileWriteError::NoRecoveryCopy);
    EXPECT_NE(result.systemError, 0);
    EXPECT_EQ(readWholeFile(path), kOldRoute);
}

}  // namespace
}  // namespace keelmark
