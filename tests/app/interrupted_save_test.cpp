// What the window does with a save that did not finish, with the options it
// cannot write at exit, and with what a save must keep besides the route.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <QStandardPaths>
#include <QStatusBar>

#include <sys/stat.h>
#include <sys/xattr.h>

#include "support/interrupted_save.h"
#include "support/ordinary_user.h"
#include "support/temp_folder.h"
#include "framework/windows/modal_answers.h"
#include "persist/recovery_copy.h"
#include "persist/route_file.h"
#include "persist/waypoint_import.h"
#include "window_fixture.h"

namespace keelmark {
namespace {

using namespace std::string_literals;
using test::killedBySigkill;
using test::readWholeFile;
using test::saveKilledAt;
using test::writeWholeFile;

// The s suffix makes a string that knows its length. Taken as a plain C string, it would end at
// the first zero byte. The tests compare these bytes with what the window encodes for its route
// when nothing has been restored.
const std::string kEmptyRoute = "\x02\x5B\x06TRoute\x00\x00\x00\x5D\x02\x5B\x0ETWaypointArray\x00\x00\x5D"s;

// This has to match the program's wording to the letter, since questionsAbout() finds the boxes by
// it. After a change of wording the tests would count no questions.
std::string restoreQuestion(const std::string& path)
{
    return "A save of " + path + " was interrupted. Keelmark kept the complete route. Restore it?";
}

class InterruptedSaveTest : public test::RouteWindowTest {
protected:
    void command(int id, std::optional<std::string> pick)
    {
        // The answer is queued first because the file dialog is asked for while the command runs.
        answers.queueFileDialog(std::move(pick));
        window->Command(id);
    }

    // The route of two legs as a route file holds it, planned in the window.
    std::string plannedRouteBytes()
    {
        planRoute({{"Harbour", "0", "0", "0"}, {"Buoy", "90", "10", "5"}});
        return encodeRouteFile(window->RouteDescription(), window->Route());
    }

    std::vector<kmf::ShownMessageBox> questionsAbout(const std::string& path) const
    {
        // Boxes of other kinds, such as the one that reports a finished save, are left out. The
        // record covers the whole test, so a question answered earlier is still counted later.
        std::vector<kmf::ShownMessageBox> asked;
        for (const kmf::ShownMessageBox& box : answers.messageBoxes())
            if (box.text == restoreQuestion(path))
                asked.push_back(box);
        return asked;
    }

    test::TempFolder folder;
    kmf::ScopedModalAnswers answers;
};

// Tells where the question is expected: at OfferInterruptedSaves() after a start, at the Open
// command, or not at all.
enum class AskedAt { Nowhere, Start, Open };

// A save killed at each of its stages, then a new start and an Open of the
// file: the whole new route is offered back exactly where a kill left it.
TEST_F(InterruptedSaveTest, ASaveKilledAtAnyStageIsOfferedBackAtTheNextStartOrOpen)
{
    // Saves that go through a new file are asked about at Open, and then only if that file was
    // complete. Saves written over a hard-linked file are asked about at the start, once the
    // recovery copy is kept and until the writing is done. An answer of 0 goes with the cases
    // where no question comes.
    const struct {
        const char* name;
        SaveStage stage;
        TemporaryFile way;
        bool inPlace;  // a hard-linked file, written over
        AskedAt asked;
        int answer;
    } cases[] = {
        {"new file half written", SaveStage::NewFileHalfWritten, TemporaryFile::Named, false, AskedAt::Nowhere, 0},
        {"new file complete", SaveStage::NewFileComplete, TemporaryFile::Unnamed, false, AskedAt::Open, kmf::IDYES},
        {"new file complete, declined", SaveStage::NewFileComplete, TemporaryFile::Named, false, AskedAt::Open,
         kmf::IDNO},
        {"new file renamed", SaveStage::NewFileInPlace, TemporaryFile::Unnamed, false, AskedAt::Nowhere, 0},
        {"recovery copy kept", SaveStage::RecoveryCopyKept, TemporaryFile::Unnamed, true, AskedAt::Start, kmf::IDYES},
        {"recovery copy kept, declined", SaveStage::RecoveryCopyKept, TemporaryFile::Unnamed, true, AskedAt::Start,
         kmf::IDNO},
        {"half written in place", SaveStage::HalfWrittenInPlace, TemporaryFile::Unnamed, true, AskedAt::Start,
         kmf::IDYES},
        {"written in place", SaveStage::WrittenInPlace, TemporaryFile::Unnamed, true, AskedAt::Nowhere, 0},
    };
    // The bytes are taken once, before the loop, as startWindow() brings a new window in each
    // round.
    const std::string planned = plannedRouteBytes();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.file(std::string(c.name) + ".RTE");
        writeWholeFile(path, kEmptyRoute);
        // The second name is what forces writing in place: renaming a new file over the path would
        // leave the other name with the old contents.
        if (c.inPlace)
            std::filesystem::create_hard_link(path, path + ".second name");
        // The save has to end by the kill itself; if it finished or failed in another way, the
        // case would prove nothing.
        ASSERT_TRUE(killedBySigkill(saveKilledAt(path, planned, c.stage, c.way)));
        const bool savedWhole = c.stage == SaveStage::NewFileInPlace || c.stage == SaveStage::WrittenInPlace;
        // This is what the file must hold in the end. It is the new route if the user says Yes or
        // the save had already put it there whole, and the old empty one otherwise. So a file half
        // written in place and answered Yes gives the planned bytes, while a declined recovery
        // copy gives the empty route.
        const std::string restored = c.answer == kmf::IDYES || savedWhole ? planned : kEmptyRoute;

        // The next start of the program.
        startWindow();
        // An answer is queued only where a question is due, so that none is left over for a later
        // box.
        if (c.asked == AskedAt::Start)
            answers.queueMessageBox(c.answer);
        window->OfferInterruptedSaves();
        if (c.asked == AskedAt::Start) {
            const std::vector<kmf::ShownMessageBox> asked = questionsAbout(path);
            ASSERT_EQ(asked.size(), 1u);
            EXPECT_EQ(asked[0].caption, "Keelmark");
            EXPECT_EQ(asked[0].style, unsigned(kmf::MB_YESNO | kmf::MB_ICONQUESTION));
            EXPECT_EQ(readWholeFile(path), restored);
            // The new window starts with no route, so two waypoints can only come from the
            // restored file. After No the window stays empty.
            EXPECT_EQ(window->Route().count(), c.answer == kmf::IDYES ? 2u : 0u) << "a restored route is opened";
            if (c.answer == kmf::IDYES) {
                EXPECT_EQ(window->CurrentFileName(), path);
            }
        } else {
            EXPECT_TRUE(questionsAbout(path).empty());
        }

        // For the cases asked at the start the question is already settled, and Open must not ask
        // again. The expected count therefore stays at 1 for them and becomes 1 here for the
        // others.
        if (c.asked == AskedAt::Open)
            answers.queueMessageBox(c.answer);
        command(CM_FILEOPEN, path);
        EXPECT_EQ(questionsAbout(path).size(), c.asked == AskedAt::Nowhere ? 0u : 1u) << "asked once";
        EXPECT_EQ(readWholeFile(path), restored);
        // Encoding the route in the window gives the bytes of the file, so what was opened is what
        // was restored and not just a route of the same length.
        EXPECT_EQ(encodeRouteFile(window->RouteDescription(), window->Route()), restored);
        // Yes and No both settle the matter: neither a recorded save nor a hidden copy may be left
        // to ask about again.
        EXPECT_TRUE(interruptedSaves().empty());
        EXPECT_FALSE(std::filesystem::exists(hiddenCopyOf(path))) << "nothing is left beside the route";
    }
}

// A hidden copy beside the file when it is next saved: the user may have it
// put back in the file, and the route in the window stays unsaved.
TEST_F(InterruptedSaveTest, AKeptCopyFoundAtSaveIsOfferedBeforeTheSave)
{
    const std::string path = folder.file("route.RTE");
    // The file gets its name and an empty route first. Planning afterwards leaves the window with
    // two legs that the file does not have.
    command(CM_FILESAVEAS, path);
    const std::string planned = plannedRouteBytes();
    // The added word makes the kept copy differ from both the old file and the route in the
    // window, so the bytes tell which of the three was written.
    ASSERT_TRUE(killedBySigkill(saveKilledAt(path, kEmptyRoute + "kept", SaveStage::NewFileComplete)));

    // Yes puts the kept copy into the file and ends this save; the route in the window still
    // counts as changed.
    answers.queueMessageBox(kmf::IDYES);
    window->Command(CM_FILESAVE);
    ASSERT_EQ(questionsAbout(path).size(), 1u);
    EXPECT_EQ(readWholeFile(path), kEmptyRoute + "kept");
    EXPECT_TRUE(window->IsRouteChanged()) << "the route in the window is not saved over what was put back";

    // The copy is gone by now, so the second save asks nothing and writes the window's route.
    window->Command(CM_FILESAVE);
    EXPECT_EQ(questionsAbout(path).size(), 1u);
    EXPECT_EQ(readWholeFile(path), planned);
    EXPECT_FALSE(window->IsRouteChanged());
    EXPECT_FALSE(std::filesystem::exists(hiddenCopyOf(path)));
}

// The options at exit: the Part loses them without a word; here the user
// hears why, once, and the program ends as usual.
TEST_F(InterruptedSaveTest, OptionsThatCannotBeWrittenAtExitSaySoOnce)
{
    // The three paths fail for different reasons, and the message has to give the right one for
    // each.
    const std::string aFolder = folder.file("folder");
    std::filesystem::create_directory(aFolder);
    const std::string fifo = folder.file("fifo");
    // Opening a pipe for writing waits until something reads it, so the program has to recognise
    // one and refuse it, or the exit would hang here.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string locked = folder.file("locked.ini");
    writeWholeFile(locked, "orvane.ini  1 0 0 0 1 0 0 1 0 1 0 0 1 ");
    ASSERT_EQ(::chmod(locked.c_str(), 0444), 0);
    const struct {
        std::string path;
        std::string reason;
    } cases[] = {
        {aFolder, "Is a directory"},
        {fifo, "Not a regular file"},
        {locked, "Permission denied"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        window = std::make_unique<TRouteWindow>(nullptr, TRouteWindow::kProductName, c.path);
        ASSERT_TRUE(kmf::test::ShowActive(*window));
        // Pressing OK without altering an option is enough to have the options written when the
        // window closes.
        runOptions([](TOptionsDialog& dialog) { QTest::mouseClick(button(dialog, kmf::IDOK), Qt::LeftButton); });
        // The record runs on across the cases, so the count before the close is the base for
        // exactly one more box.
        const std::size_t before = answers.messageBoxes().size();
        window->close();
        // The window is destroyed before the count is checked, so a second message from its
        // destruction would be noticed too.
        window.reset();
        kmf::test::FlushDeletes();
        ASSERT_EQ(answers.messageBoxes().size(), before + 1);
        EXPECT_EQ(answers.messageBoxes().back().text, "Unable to save the options (" + c.reason + ")\n" + c.path);
        EXPECT_EQ(answers.messageBoxes().back().caption, "File Error");
    }
    // The failed writes must leave what they found: the directory is still one, and the locked
    // file has its old text.
    EXPECT_TRUE(std::filesystem::is_directory(aFolder));
    EXPECT_EQ(readWholeFile(locked), "orvane.ini  1 0 0 0 1 0 0 1 0 1 0 0 1 ");
}

TEST_F(InterruptedSaveTest, AConfigurationLargerThanKeelmarkWritesIsSetAside)
{
    // The window goes first, so that the oversized file is in place before the next one starts.
    window.reset();
    const std::string config =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString() + "/Keelmark";
    std::filesystem::create_directories(config);
    const std::string file = config + "/keelmark.ini";
    // 2 << 20 is two mebibytes of filler, twice the 1 << 20 that the check on size uses.
    writeWholeFile(file, "[General]\njunk=" + std::string(2 << 20, 'x') + "\n");
    startWindow();
    // A new configuration may already stand under the old name, so the file may exist but must not
    // be the large one.
    EXPECT_FALSE(std::filesystem::exists(file) && std::filesystem::file_size(file) > (1u << 20));
    EXPECT_TRUE(std::filesystem::exists(file + ".too-large"));
    // The notice comes as a temporary message of the status bar, which currentMessage() returns;
    // the permanent fields are not part of it.
    const std::string note = window->statusBar()->currentMessage().toStdString();
    EXPECT_NE(note.find("set aside as " + file + ".too-large"), std::string::npos) << note;
}

TEST_F(InterruptedSaveTest, AWaypointFileTooLargeToBeARouteIsRefusedBeforeAnythingChanges)
{
    // Called for its effect on the window, which then holds two unsaved legs; the bytes are not
    // needed.
    plannedRouteBytes();
    const std::string path = folder.file("huge.WPD");
    writeWholeFile(path, "0 0 0\n");
    // Extends the file to one byte over the limit without writing that much data. The first line
    // looks like an ordinary waypoint, so the size is what gets it refused.
    ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(kMaxWaypointFileBytes + 1)), 0);
    // The unsaved legs bring up the question about saving before the import, and No lets it go on
    // to the file.
    answers.queueMessageBox(kmf::IDNO);  // the changes may go
    command(CM_IMPORT, path);
    EXPECT_EQ(answers.messageBoxes().back().text,
              "The file is too large to be a route (" + std::to_string(kMaxWaypointFileBytes + 1) + " bytes)\n" + path);
    EXPECT_EQ(answers.messageBoxes().back().caption, "File Error");
    // The user agreed to lose the legs, yet they are still there, because the refusal comes before
    // the route is cleared.
    EXPECT_EQ(window->Route().count(), 2u);
}

// Save and Save As over a file with a second name, an attribute and an ACL
// keep all three, whether root saves or the user the file belongs to.
TEST_F(InterruptedSaveTest, SaveAndSaveAsKeepHardLinksAttributesAndTheAcl)
{
    // Without both tools the ACL part is left out and the rest of the test still runs.
    const bool aclTools = std::system("command -v setfacl getfacl >/dev/null 2>&1") == 0;
    plannedRouteBytes();
    // The ordinary user must be able to create files beside the route, as a save may need to.
    ASSERT_EQ(::chmod(folder.path().c_str(), 0777), 0);
    // A state folder the ordinary user may keep recovery copies in; the test
    // main gives the environment back afterwards.
    const std::string state = folder.file("state");
    std::filesystem::create_directories(state + "/Keelmark");
    test::OrdinaryUser::handOver(state);
    test::OrdinaryUser::handOver(state + "/Keelmark");
    ::setenv("XDG_STATE_HOME", state.c_str(), 1);
    // Four rounds: root and the ordinary user, each with Save and with Save As, and each on a file
    // of its own.
    for (const bool ordinary : {false, true}) {
        for (const int id : {CM_FILESAVE, CM_FILESAVEAS}) {
            SCOPED_TRACE(std::string(ordinary ? "an ordinary user's " : "root's ")
                         + (id == CM_FILESAVE ? "Save" : "Save As"));
            const std::string path = folder.file(std::string(ordinary ? "user" : "root") + std::to_string(id) + ".RTE");
            const std::string other = path + ".other name";
            writeWholeFile(path, kEmptyRoute);
            // The file belongs to the ordinary user in root's rounds too, so root saves over a
            // file that is not its own.
            test::OrdinaryUser::handOver(path);
            std::filesystem::create_hard_link(path, other);
            const std::string tag = "passage";
            // The skip leaves the whole test, not just this round, since without attributes there
            // is nothing to compare.
            if (::setxattr(path.c_str(), "user.keelmark.test", tag.data(), tag.size(), 0) != 0)
                GTEST_SKIP() << "this file system keeps no user attributes";
            // The user number is arbitrary and needs no account. If the file system refuses the
            // ACL, the later check is skipped for this round.
            const bool acl = aclTools && std::system(("setfacl -m u:1234:r '" + path + "' 2>/dev/null").c_str()) == 0;
            // Save needs a window that already carries the file's name and has something new to
            // write. Save As takes its name from the queued answer.
            if (id == CM_FILESAVE) {
                command(CM_FILESAVEAS, path);  // names the route, written as Save As writes
                planRoute({{"Dock", "45", "6", "4"}});
            }
            {
                // The ordinary user is in force for this block only; the object goes at its end,
                // so the checks below run as the test began.
                std::optional<test::OrdinaryUser> user;
                if (ordinary)
                    user.emplace();
                if (id == CM_FILESAVE)
                    window->Command(CM_FILESAVE);
                else
                    command(CM_FILESAVEAS, path);
            }
            EXPECT_EQ(answers.messageBoxes().back().text, "Data has been saved");
            // Both names show the same bytes only if the save wrote into the existing file.
            // Replacing the file would cut the link and leave the old route under the other name.
            EXPECT_EQ(readWholeFile(other), readWholeFile(path)) << "the other name sees the saved route";
            char value[16] = {};
            const ssize_t length = ::getxattr(path.c_str(), "user.keelmark.test", value, sizeof value);
            // A failed read gives -1, which is raised to 0 so that the string is empty and the
            // comparison fails cleanly, instead of asking for a huge length.
            EXPECT_EQ(std::string(value, static_cast<std::size_t>(std::max<ssize_t>(length, 0))), tag);
            if (acl) {
                // The status of the pipe is that of grep, which is 0 when the entry is found.
                // Numeric output is asked for because user 1234 may have no name.
                EXPECT_EQ(std::system(("getfacl -cn '" + path + "' 2>/dev/null | grep -q '^user:1234:r--'").c_str()),
                          0);
            }
            EXPECT_FALSE(std::filesystem::exists(hiddenCopyOf(path)));
        }
    }
    EXPECT_TRUE(interruptedSaves().empty());
}

// Save As onto a link, live or dangling, writes the file it leads to and
// keeps the link; the window carries the name the user picked.
TEST_F(InterruptedSaveTest, SaveAsOntoASymbolicLinkWritesItsTarget)
{
    // The same route is saved in both rounds, so the target must hold the same bytes whether it
    // existed before or not.
    const std::string planned = plannedRouteBytes();
    for (const bool live : {true, false}) {
        SCOPED_TRACE(live ? "live" : "dangling");
        const std::string target = folder.file(live ? "live target.RTE" : "dangling target.RTE");
        // In the dangling round the target is not created here, so the save itself has to make it.
        if (live)
            writeWholeFile(target, kEmptyRoute);
        const std::string link = folder.file(live ? "live.RTE" : "dangling.RTE");
        std::filesystem::create_symlink(target, link);
        command(CM_FILESAVEAS, link);
        // Renaming a new file onto the picked path would have replaced the link by a regular file.
        EXPECT_TRUE(std::filesystem::is_symlink(link));
        EXPECT_EQ(readWholeFile(target), planned);
        // The window keeps the path of the link and not the resolved target, so a later Save goes
        // through the link again.
        EXPECT_EQ(window->CurrentFileName(), link);
        EXPECT_EQ(answers.messageBoxes().back().text, "Data has been saved");
    }
}

}  // namespace
}  // namespace keelmark
