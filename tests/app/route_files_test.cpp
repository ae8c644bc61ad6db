/*
 * Checks how routes are saved, opened, imported and guarded against loss, using real files in a
 * temporary folder. A test queues answers for the file dialogs and message boxes, sends the window
 * a command, then compares the file's bytes, the recorded boxes, the caption, the name and the
 * changed mark. The answers are used up in the order queued and the records add up over a test, so
 * many checks compare with a count taken earlier. Failures are brought about for real, with
 * permissions, pipes, a size limit and a locale made on the spot. Through all of them the route in
 * the window and the file on disk must stay as they were.
 */
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "support/file_size_limit.h"
#include "support/ordinary_user.h"
#include "support/temp_folder.h"
#include "framework/windows/modal_answers.h"
#include "window_fixture.h"

namespace keelmark {
namespace {

using namespace std::string_literals;
using Lines = std::vector<std::string>;
using test::readWholeFile;
using test::writeWholeFile;

// Both the bytes an empty route must be saved as and a ready-made valid file. The s suffix keeps
// the zero bytes, at the first of which a C string would end.
const std::string kEmptyRoute = "\x02\x5B\x06TRoute\x00\x00\x00\x5D\x02\x5B\x0ETWaypointArray\x00\x00\x5D"s;

class RouteFilesTest : public test::RouteWindowTest {
protected:
    // A route with changes, as the user leaves it after planning.
    void planTwoLegs() { planRoute({{"Harbour", "0", "0", "0"}, {"Buoy", "90", "10", "5"}}); }

    // Queues the answer for the command's file dialog, then runs it; nullopt stands for a
    // cancelled dialog. Answers queued by the caller beforehand are for questions that come before
    // that dialog.
    void command(int id, std::optional<std::string> pick)
    {
        answers.queueFileDialog(std::move(pick));
        window->Command(id);
    }

    // The title takes 99 characters at most. "Keelmark - " uses 11 of them, so a path shows its
    // first 88.
    std::string caption(const std::string& path) const { return (std::string("Keelmark - ") + path).substr(0, 99); }

    // Needs at least one box to have been shown, since back() of an empty list is undefined. It
    // gives the latest box, so a question asked earlier in the same command is not what it
    // returns.
    const kmf::ShownMessageBox& lastBox() const { return answers.messageBoxes().back(); }

    test::TempFolder folder;
    // Lives as long as the test, through any change of window, so dialogs() and boxes counted here
    // include those of earlier steps.
    kmf::ScopedModalAnswers answers;
};

TEST_F(RouteFilesTest, SaveOfANewRouteAsksForANameAndWritesTheFormat)
{
    const std::string path = folder.file("empty.RTE");
    // The route is still empty and unchanged, yet Save writes it, and asks for a name because it
    // has none.
    command(CM_FILESAVE, path);
    ASSERT_EQ(answers.fileDialogs().size(), 1u);
    EXPECT_EQ(answers.fileDialogs()[0].owner, window.get());
    EXPECT_EQ(answers.fileDialogs()[0].caption, "File Save As");
    EXPECT_EQ(answers.fileDialogs()[0].initialFile, ".RTE");
    EXPECT_TRUE(answers.fileDialogs()[0].save);
    EXPECT_EQ(readWholeFile(path), kEmptyRoute);
    ASSERT_EQ(answers.messageBoxes().size(), 1u);
    EXPECT_EQ(lastBox().text, "Data has been saved");
    EXPECT_EQ(lastBox().caption, path);
    EXPECT_EQ(lastBox().style, unsigned(kmf::MB_OK));
    EXPECT_EQ(window->Caption(), caption(path));
    EXPECT_EQ(window->CurrentFileName(), path);
    EXPECT_FALSE(window->IsUnnamed());

    // Named now: Save writes at once and leaves the caption alone.
    planTwoLegs();
    ASSERT_TRUE(window->IsRouteChanged());
    window->Command(CM_FILESAVE);
    // Still the one dialog from the first save, while the boxes went from one to two.
    EXPECT_EQ(answers.fileDialogs().size(), 1u);
    EXPECT_EQ(answers.messageBoxes().size(), 2u);
    EXPECT_EQ(lastBox().caption, path);
    EXPECT_FALSE(window->IsRouteChanged());
    EXPECT_EQ(window->Caption(), caption(path));
    // The two legs must really be in the file: a save that wrote the empty route again would leave
    // the size as it was.
    EXPECT_GT(readWholeFile(path).size(), kEmptyRoute.size());
}

TEST_F(RouteFilesTest, NewAndOpenBringTheSavedRouteBackUnderItsWholePath)
{
    // Longer than 79 characters, in mixed case, and without an extension.
    const std::string dir = folder.file("Passage Plans For The Western Approaches");
    std::filesystem::create_directory(dir);
    // Folder and file name alone come to 93 characters, more than the 88 a caption has room for,
    // so the cut is tested wherever the temporary folder lies.
    const std::string path = dir + "/Falmouth To Fowey By The Inshore Route, Spring Tides";
    planTwoLegs();
    const Lines planned = lines();
    command(CM_FILESAVEAS, path);
    // The name is used as given: no extension is added to it.
    ASSERT_TRUE(std::filesystem::exists(path));

    window->Command(CM_FILENEW);
    EXPECT_EQ(list().LineCount(), 0);
    EXPECT_EQ(window->Route().count(), 0u);
    EXPECT_EQ(window->Caption(), "Keelmark - (Unnamed)");
    EXPECT_TRUE(window->IsUnnamed());
    EXPECT_FALSE(window->IsRouteChanged());

    command(CM_FILEOPEN, path);
    EXPECT_EQ(answers.fileDialogs().back().caption, "File Open");
    EXPECT_EQ(answers.fileDialogs().back().initialFile, "*.RTE");
    EXPECT_FALSE(answers.fileDialogs().back().save);
    // The lines noted before the save are the measure: opening must rebuild the list exactly,
    // after New had emptied it.
    EXPECT_EQ(lines(), planned);
    EXPECT_EQ(list().SelectedIndex(), 0);
    EXPECT_EQ(window->CurrentFileName(), path) << "never cut or lower-cased";
    EXPECT_EQ(window->Caption(), caption(path)) << "the caption cuts it where its buffer does";
    EXPECT_FALSE(window->IsUnnamed());
    EXPECT_FALSE(window->IsRouteChanged());
    EXPECT_EQ(answers.messageBoxes().size(), 1u) << "only the save spoke";

    // Cancelling the dialogs changes nothing: Save still writes where it did.
    command(CM_FILEOPEN, std::nullopt);
    command(CM_FILESAVEAS, std::nullopt);
    // Had a cancelled dialog touched the name, this save would ask for one or write elsewhere.
    window->Command(CM_FILESAVE);
    EXPECT_EQ(window->CurrentFileName(), path);
    EXPECT_EQ(lastBox().caption, path);
}

TEST_F(RouteFilesTest, TheChangedDataPromptGuardsNewOpenAndImport)
{
    const int commands[] = {CM_FILENEW, CM_FILEOPEN, CM_IMPORT};
    for (const int id : commands) {
        SCOPED_TRACE(id);
        // Each command gets a fresh, unnamed window, so that answering Yes has to go through Save
        // As.
        window = std::make_unique<TRouteWindow>(nullptr, TRouteWindow::kProductName, settingsFile);
        window->SetAccelerators(resources::accelerators());
        ASSERT_TRUE(kmf::test::ShowActive(*window));
        planTwoLegs();
        const Lines planned = lines();
        // The recorder outlives the windows, so the dialogs of earlier rounds are in this count.
        const std::size_t dialogs = answers.fileDialogs().size();

        // Cancel, and Yes whose Save As is cancelled: the command is abandoned.
        answers.queueMessageBox(kmf::IDCANCEL);
        window->Command(id);
        answers.queueMessageBox(kmf::IDYES);
        answers.queueFileDialog(std::nullopt);
        window->Command(id);
        EXPECT_EQ(lastBox().caption, "ORVANE - Data has changed");
        // Two commands ran and one dialog came up: Cancel stopped the first at the question, and
        // the cancelled Save As stopped the second before it could ask for its own file.
        EXPECT_EQ(answers.fileDialogs().size(), dialogs + 1) << "only the Save As";
        EXPECT_EQ(lines(), planned);
        EXPECT_TRUE(window->IsRouteChanged());

        // Yes saves first, then the command goes on (its own dialog cancelled).
        const bool asksForAFile = id != CM_FILENEW;
        // The id keeps the files of the three rounds apart, so exists() below cannot be satisfied
        // by an earlier round.
        const std::string path = folder.file("saved-" + std::to_string(id) + ".RTE");
        answers.queueMessageBox(kmf::IDYES);
        // The order matters: the Save As comes first and takes the path, the command's own dialog
        // takes the nullopt queued after it.
        answers.queueFileDialog(path);
        if (asksForAFile)
            answers.queueFileDialog(std::nullopt);
        window->Command(id);
        EXPECT_TRUE(std::filesystem::exists(path));
        EXPECT_EQ(lastBox().text, "Data has been saved");
        // One Save As from before and one now make two; Open and Import add their own dialog and
        // make three.
        EXPECT_EQ(answers.fileDialogs().size(), dialogs + (asksForAFile ? 3 : 2));
        // New clears the list. Open and Import had their dialog cancelled, so the two saved lines
        // are still there.
        EXPECT_EQ(list().LineCount(), asksForAFile ? 2 : 0);

        // No throws the changes away.
        planTwoLegs();
        answers.queueMessageBox(kmf::IDNO);
        if (asksForAFile)
            answers.queueFileDialog(std::nullopt);
        window->Command(id);
        EXPECT_EQ(lastBox().caption, "ORVANE - Data has changed");
        // Planning adds to what is there, so Open and Import start from 2 + 2 = 4 lines. After No
        // the changes go when a file is really read; with the dialog cancelled all four lines
        // remain.
        EXPECT_EQ(list().LineCount(), asksForAFile ? 4 : 0);
        // An answer left over would mean that a question or dialog did not come up, and would be
        // taken by the next round.
        EXPECT_EQ(answers.unusedAnswers(), 0u);
    }
}

TEST_F(RouteFilesTest, ClosingAfterYesWaitsForTheSave)
{
    planTwoLegs();
    answers.queueMessageBox(kmf::IDYES);
    // Yes to the question, then no file name: closing must be called off, or the route would be
    // lost.
    command(CM_EXIT, std::nullopt);
    EXPECT_TRUE(window->isVisible()) << "Save As cancelled: the route stays";

    const std::string path = folder.file("kept.RTE");
    answers.queueMessageBox(kmf::IDYES);
    command(CM_EXIT, path);
    // The window closes once the save has been done, and the file shows that it was.
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(RouteFilesTest, AnyFolderNameHoldsTheFileAndTheCaptionShowsWhatTheCodePageCan)
{
    // A character the code page lacks is shown as a question mark: the first name, of four
    // letters, becomes "?\xF3d?". Its literal is split after \xF3 because the d that follows is a
    // hex digit and would be read as part of the escape.
    const struct {
        const char* name;
        std::u8string folder;  // spelled independently of the path handed over
        std::string picked;    // the dialog's answer: the file system's bytes
        std::string shown;     // the same path in the code page
    } cases[] = {
        {"letters beyond the code page", u8"\u0141\u00F3d\u017A/\u017Beglarstwo", "\u0141\u00F3d\u017A/\u017Beglarstwo",
         "?\xF3"
         "d?/?eglarstwo"},
        {"a Greek name", u8"\u03A9mega", "\u03A9mega", "?mega"},
        {"a letter of the code page", u8"K\u00FCste", "K\u00FCste", "K\xFCste"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Built from the u8 spelling, which the library converts by itself, so the folder does not
        // depend on the bytes the dialog hands over being right.
        const std::filesystem::path folderOnDisk = folder.path() / std::filesystem::path(c.folder);
        ASSERT_TRUE(std::filesystem::create_directories(folderOnDisk));
        const std::string path = folder.file(c.picked + "/Passage.RTE");
        const std::string shown = folder.file(c.shown + "/Passage.RTE");
        // The round before ended with a file just opened and unchanged, so New asks nothing here.
        window->Command(CM_FILENEW);
        planTwoLegs();
        const Lines planned = lines();
        const std::size_t boxes = answers.messageBoxes().size();

        command(CM_FILESAVEAS, path);
        std::vector<std::filesystem::path> written;
        // The whole folder is listed, so a file under a wrongly converted name or a leftover of
        // the save would show up, not just a missing one.
        for (const auto& entry : std::filesystem::directory_iterator(folderOnDisk))
            written.push_back(entry.path());
        EXPECT_EQ(written, std::vector<std::filesystem::path>{folderOnDisk / "Passage.RTE"});
        ASSERT_EQ(answers.messageBoxes().size(), boxes + 1) << "only the word that it was saved";
        EXPECT_EQ(lastBox().text, "Data has been saved");
        EXPECT_EQ(lastBox().caption, shown);
        EXPECT_EQ(window->Caption(), caption(shown));
        // The name keeps the file system's bytes while box and caption show the converted ones.
        // Opening by the shown name would look for a file with question marks in it.
        EXPECT_EQ(window->CurrentFileName(), path);

        window->Command(CM_FILENEW);
        command(CM_FILEOPEN, path);
        EXPECT_EQ(lines(), planned);
        EXPECT_EQ(window->Caption(), caption(shown));
        EXPECT_EQ(window->CurrentFileName(), path);
        EXPECT_FALSE(window->IsUnnamed());

        // Save goes back to the same file.
        planRoute({{"Beacon", "45", "6", "4"}});
        const Lines changed = lines();
        window->Command(CM_FILESAVE);
        EXPECT_EQ(lastBox().caption, shown);
        window->Command(CM_FILENEW);
        command(CM_FILEOPEN, path);
        EXPECT_EQ(lines(), changed);
        // Two saves give two boxes; New and Open went through without a word.
        EXPECT_EQ(answers.messageBoxes().size(), boxes + 2);
    }
}

TEST_F(RouteFilesTest, AFileThatCannotBeReadChangesNothing)
{
    const std::string saved = folder.file("saved.RTE");
    planTwoLegs();
    command(CM_FILESAVEAS, saved);
    // The extra leg comes after the save, so the route in the window differs from its file and
    // every failed open below has something to lose.
    planRoute({{"Beacon", "45", "6", "4"}});
    const Lines before = lines();
    const std::string savedBytes = readWholeFile(saved);

    const std::string damaged = folder.file("damaged.RTE");
    // One byte short: the reader notices at the end of the data, which is why the message gives
    // size - 1 as the position.
    writeWholeFile(damaged, savedBytes.substr(0, savedBytes.size() - 1));
    const std::string foreign = folder.file("foreign.RTE");
    // The class name differs from TRoute in the case of one letter, and that is enough to make it
    // unknown.
    writeWholeFile(foreign, "\x02\x5B\x06Troute\x00\x00\x00\x5D"s);
    const std::string pipe = folder.file("pipe.RTE");
    // Opening a pipe that nobody writes to would normally block, so the program must find out what
    // it is first, or the test would hang here.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0666), 0);
    const std::string unreadable = folder.file("unreadable.RTE");
    writeWholeFile(unreadable, savedBytes);
    // Root reads a file whatever its mode, hence the switch to an ordinary user for this case.
    ASSERT_EQ(::chmod(unreadable.c_str(), 0), 0);
    // Lets the ordinary user into the folder, so that the refusal comes from the file itself.
    ASSERT_EQ(::chmod(folder.path().c_str(), 0777), 0);
    const struct {
        std::string path;
        std::string message;
        bool asOrdinaryUser;  // whom the file's permissions keep out
    } cases[] = {
        {folder.file("missing.RTE"), "Unable to open file (No such file or directory)\n" + folder.file("missing.RTE"),
         false},
        {folder.path().string(), "Unable to open file (Is a directory)\n" + folder.path().string(), false},
        {pipe, "Unable to open file (Not a regular file)\n" + pipe, false},
        {unreadable, "Unable to open file (Permission denied)\n" + unreadable, true},
        {damaged,
         "Not a valid route file (the data ends inside a record at byte " + std::to_string(savedBytes.size() - 1)
             + ")\n" + damaged,
         false},
        {foreign, "Not a valid route file (an object of an unknown class at byte 2)\n" + foreign, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // The route has changes, so each open asks first; No lets it go on to the file that fails.
        answers.queueMessageBox(kmf::IDNO);
        if (c.asOrdinaryUser) {
            // The switch ends with this block, before the checks run.
            test::OrdinaryUser user;
            ASSERT_TRUE(user.ordinary());
            command(CM_FILEOPEN, c.path);
        } else {
            command(CM_FILEOPEN, c.path);
        }
        EXPECT_EQ(lastBox().text, c.message);
        EXPECT_EQ(lastBox().caption, "File Error");
        EXPECT_EQ(lastBox().style, unsigned(kmf::MB_OK | kmf::MB_ICONEXCLAMATION));
        // No was answered and still nothing is thrown away: the old route goes when the new one
        // has been read whole, not before.
        EXPECT_EQ(lines(), before);
        EXPECT_EQ(window->Route().count(), before.size());
        EXPECT_EQ(window->CurrentFileName(), saved);
        EXPECT_EQ(window->Caption(), caption(saved));
        EXPECT_TRUE(window->IsRouteChanged());
        EXPECT_FALSE(window->IsUnnamed());
    }

    // Save goes to the route's own file, never to the one that failed.
    window->Command(CM_FILESAVE);
    EXPECT_EQ(lastBox().caption, saved);
    // Save must not have gone to the damaged file, tried after the route was named, nor have
    // created the missing one.
    EXPECT_EQ(readWholeFile(damaged), savedBytes.substr(0, savedBytes.size() - 1));
    EXPECT_FALSE(std::filesystem::exists(folder.file("missing.RTE")));
}

// The program running in a locale of the user's, made here from the system's
// locale sources into a folder of the test's own, and put back afterwards.
class ScopedLocale {
public:
    // Sets the locale in steps that must keep their order: make it, point LOCPATH at it, drop
    // LANGUAGE, then switch. The current locale's name is copied at once, as a later setlocale may
    // overwrite the text it returned.
    ScopedLocale(const std::string& name, const std::string& source, const std::string& charmap)
        : saved_(std::setlocale(LC_ALL, nullptr))
    {
        const std::string made = folder_.file(name);
        const std::string command = "localedef -i " + source + " -f " + charmap + " '" + made + "' >/dev/null 2>&1";
        // If the locale cannot be made, nothing has been changed yet and active() stays false,
        // which the test checks.
        if (std::system(command.c_str()) != 0 || !std::filesystem::exists(made))
            return;
        // Noted before it is removed below; without a value there is nothing to put back.
        if (const char* language = std::getenv("LANGUAGE"))
            language_ = language;
        ::setenv("LOCPATH", folder_.path().c_str(), 1);
        // Else it would pick the messages' language over the locale's.
        ::unsetenv("LANGUAGE");
        // Comes last because the C library looks at LOCPATH when it loads the locale.
        active_ = std::setlocale(LC_ALL, name.c_str()) != nullptr;
    }
    // Switches the locale back while its files still exist: folder_ is destroyed after this body
    // has run.
    ~ScopedLocale()
    {
        std::setlocale(LC_ALL, saved_.c_str());
        ::unsetenv("LOCPATH");
        if (language_)
            ::setenv("LANGUAGE", language_->c_str(), 1);
    }
    // The locale and the environment belong to the whole process, so a copy would put them back a
    // second time.
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

    bool active() const { return active_; }

private:
    test::TempFolder folder_;
    std::string saved_;
    // Empty means that LANGUAGE was not set, which is different from being set to an empty text.
    std::optional<std::string> language_;
    bool active_ = false;
};

// Under fr_FR.UTF-8 the system says why in French and in UTF-8; the message
// is in the code page, where the same letters stand as single bytes.
TEST_F(RouteFilesTest, TheSystemsReasonIsReadInTheLocalesEncoding)
{
    const std::string unreadable = folder.file("unreadable.RTE");
    writeWholeFile(unreadable, kEmptyRoute);
    ASSERT_EQ(::chmod(unreadable.c_str(), 0), 0);
    ASSERT_EQ(::chmod(folder.path().c_str(), 0777), 0);
    {
        // Declared before the user, so it is undone after the switch of user has ended; the
        // locale's files are thus made and removed with the test's own rights.
        const ScopedLocale french("fr_FR.UTF-8", "fr_FR", "UTF-8");
        ASSERT_TRUE(french.active()) << "the locales package makes fr_FR.UTF-8";
        test::OrdinaryUser user;
        ASSERT_TRUE(user.ordinary());
        command(CM_FILEOPEN, unreadable);
    }
    // lastBox() must not be called on an empty list, so this stops the test first.
    ASSERT_FALSE(answers.messageBoxes().empty());
    // The accented letter is the single byte E9 here, where UTF-8 has two bytes. The literal is
    // split because the e after it would be read as a hex digit.
    EXPECT_EQ(lastBox().text, "Unable to open file (Permission non accord\xE9"
                              "e)\n"
                                  + unreadable);
}

TEST_F(RouteFilesTest, AFailedSaveKeepsTheOldFileAndTheChanges)
{
    const std::string path = folder.file("route.RTE");
    command(CM_FILESAVEAS, path);
    planTwoLegs();
    {
        // Four bytes more than the empty route: too little for two legs, so the write begins and
        // then fails. The block ends the limit before anything else is written.
        test::FileSizeLimit limit(kEmptyRoute.size() + 4);
        window->Command(CM_FILESAVE);
    }
    EXPECT_EQ(lastBox().caption, "File Error");
    EXPECT_EQ(lastBox().text,
              "Unable to write file (File too large)\n" + path + "\nThe file on disk has not been changed.");
    // The old file is whole, though the write had already begun when it failed.
    EXPECT_EQ(readWholeFile(path), kEmptyRoute);
    EXPECT_TRUE(window->IsRouteChanged());

    // A folder that is not there: nothing is created and the name stays.
    command(CM_FILESAVEAS, folder.file("no such folder/route.RTE"));
    EXPECT_EQ(lastBox().text,
              "Unable to open file (No such file or directory)\n" + folder.file("no such folder/route.RTE"));
    EXPECT_EQ(lastBox().caption, "File Error");
    // A Save As that fails must not take over the new name, or the next Save would go to the wrong
    // place.
    EXPECT_EQ(window->CurrentFileName(), path);
    EXPECT_EQ(window->Caption(), caption(path));
    EXPECT_TRUE(window->IsRouteChanged());
    // One for the first save and one for each of the two failures.
    EXPECT_EQ(answers.messageBoxes().size(), 3u) << "no word of a save that did not happen";
}

TEST_F(RouteFilesTest, ASaveThatCannotBeginSaysWhy)
{
    const std::string readOnly = folder.file("read-only");
    std::filesystem::create_directory(readOnly);
    // The folder can be read and entered but nothing can be created in it. Root would not be held
    // back by that, so the saves run as an ordinary user.
    ASSERT_EQ(::chmod(readOnly.c_str(), 0555), 0);
    ASSERT_EQ(::chmod(folder.path().c_str(), 0777), 0);
    const std::string pipe = folder.file("pipe.RTE");
    // A save that simply opened the pipe for writing would wait for a reader that never comes.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0666), 0);
    const std::string aFolder = folder.file("folder.RTE");
    std::filesystem::create_directory(aFolder);
    const struct {
        std::string path;
        std::string reason;
    } cases[] = {
        {readOnly + "/route.RTE", "Permission denied"},
        {pipe, "Not a regular file"},
        {aFolder, "Is a directory"},
    };
    // Planned once for all cases: each save fails and has to leave the route changed and unnamed,
    // which is just what the next one starts from.
    planTwoLegs();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        {
            test::OrdinaryUser user;
            ASSERT_TRUE(user.ordinary());
            command(CM_FILESAVEAS, c.path);
        }
        EXPECT_EQ(lastBox().text, "Unable to open file (" + c.reason + ")\n" + c.path);
        EXPECT_EQ(lastBox().caption, "File Error");
        EXPECT_TRUE(window->IsUnnamed());
        EXPECT_TRUE(window->IsRouteChanged());
    }
    // A save that was refused leaves no half-made or temporary file behind.
    EXPECT_TRUE(std::filesystem::is_empty(readOnly));
}

TEST_F(RouteFilesTest, CtrlShiftOImportsAWaypointFileAsAnUnnamedRoute)
{
    const std::string named = folder.file("named.RTE");
    // The window is given a name first, so that the import can be seen to take it away.
    command(CM_FILESAVEAS, named);
    const std::string path = folder.file("passage.WPD");
    // After the first line come the chart, the start and the end, each behind three numbers; the
    // waypoints follow with course, distance, speed and name. The line ends are CR LF, and the
    // texts below must come out without the CR.
    writeWholeFile(path, "0 0 0\r\n0 0 0  BA 32\r\n0 0 0  Falmouth\r\n0 0 0  Fowey\r\n"
                         "0 0 0  Harbour\r\n90 10 5  Buoy\r\n");
    answers.queueFileDialog(path);
    // Sent as keys and not as a command, so the accelerator is tested along with the import.
    press(Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(answers.fileDialogs().back().caption, "File Open");
    EXPECT_EQ(answers.fileDialogs().back().initialFile, "*.WPD");
    EXPECT_EQ(lines(), (Lines{test::kHarbourStart, test::kBuoyLeg}));
    EXPECT_EQ(window->RouteDescription().chartUsed, "BA 32");
    EXPECT_EQ(window->RouteDescription().startLocation, "Falmouth");
    EXPECT_EQ(window->RouteDescription().endLocation, "Fowey");
    EXPECT_EQ(window->Caption(), "Keelmark - (Unnamed)");
    EXPECT_TRUE(window->IsUnnamed());
    // An import counts as unchanged although no route file holds it yet.
    EXPECT_FALSE(window->IsRouteChanged());

    // Unnamed: Save asks for a name.
    command(CM_FILESAVE, named);
    EXPECT_EQ(answers.fileDialogs().back().caption, "File Save As");
    EXPECT_EQ(window->Caption(), caption(named));

    // A file that will not open leaves route and caption as they were.
    command(CM_IMPORT, folder.file("missing.WPD"));
    EXPECT_EQ(lastBox().text, "Unable to open file (No such file or directory)\n" + folder.file("missing.WPD"));
    EXPECT_EQ(lastBox().caption, "File Error");
    EXPECT_EQ(window->Caption(), caption(named));
    // The two imported lines are still there, and so is the name given by the save.
    EXPECT_EQ(list().LineCount(), 2);
    EXPECT_FALSE(window->IsUnnamed());
}

TEST_F(RouteFilesTest, SaveAsksBeforeReplacingAFileWrittenByAnotherProgram)
{
    const std::string path = folder.file("shared.RTE");
    planTwoLegs();
    command(CM_FILESAVEAS, path);
    const std::string ours = readWholeFile(path);
    // A valid route file, but with other bytes than ours, which is what the question depends on.
    const std::string theirs = kEmptyRoute;  // another copy saved an empty route there
    const std::string question = "The file has been changed by another program since it was opened or saved\n" + path
                                 + "\nDo you want to replace it?";

    // Our own save, and a file rewritten with what it held, ask nothing.
    planRoute({{"Beacon", "45", "6", "4"}});
    window->Command(CM_FILESAVE);
    EXPECT_EQ(lastBox().text, "Data has been saved");
    // The file is written anew with the same bytes, so the question has to go by the contents and
    // not by the file's time.
    writeWholeFile(path, readWholeFile(path));
    planRoute({{"Point", "10", "1", "4"}});
    window->Command(CM_FILESAVE);
    EXPECT_EQ(lastBox().text, "Data has been saved");
    const std::string saved = readWholeFile(path);
    // From here on boxes are counted from this point: the question adds one, and a finished save
    // adds another.
    const std::size_t boxes = answers.messageBoxes().size();

    // No keeps their file, and our route unsaved; Yes replaces it.
    writeWholeFile(path, theirs);
    planRoute({{"Rock", "20", "2", "4"}});
    answers.queueMessageBox(kmf::IDNO);
    window->Command(CM_FILESAVE);
    // Just the question: after No there is no word of a save.
    ASSERT_EQ(answers.messageBoxes().size(), boxes + 1);
    EXPECT_EQ(lastBox().text, question);
    EXPECT_EQ(lastBox().caption, "Keelmark");
    EXPECT_EQ(lastBox().style, unsigned(kmf::MB_YESNO | kmf::MB_ICONQUESTION));
    EXPECT_EQ(readWholeFile(path), theirs);
    EXPECT_TRUE(window->IsRouteChanged());

    answers.queueMessageBox(kmf::IDYES);
    window->Command(CM_FILESAVE);
    // The question answered No, the question answered Yes, and the word that it was saved.
    ASSERT_EQ(answers.messageBoxes().size(), boxes + 3);
    EXPECT_EQ(answers.messageBoxes()[boxes + 1].text, question);
    EXPECT_EQ(lastBox().text, "Data has been saved");
    // Larger than the last save, so the leg planned in between went into the file that replaced
    // theirs.
    EXPECT_GT(readWholeFile(path).size(), saved.size());
    EXPECT_FALSE(window->IsRouteChanged());

    // Save As to another name asks nothing, whatever became of the old file.
    writeWholeFile(path, theirs);
    command(CM_FILESAVEAS, folder.file("other.RTE"));
    // One more box, the word that it was saved. The old file is compared when it is the one to be
    // replaced, not when the route goes elsewhere.
    EXPECT_EQ(answers.messageBoxes().size(), boxes + 4);
    EXPECT_EQ(lastBox().text, "Data has been saved");
    EXPECT_EQ(readWholeFile(path), theirs);

    // A file opened is watched from the moment it was read.
    command(CM_FILEOPEN, path);
    writeWholeFile(path, ours);
    answers.queueMessageBox(kmf::IDNO);
    window->Command(CM_FILESAVE);
    EXPECT_EQ(lastBox().text, question);
    EXPECT_EQ(readWholeFile(path), ours);
}

TEST_F(RouteFilesTest, AWriteProtectedFileIsNotReplaced)
{
    // The folder is open for writing on purpose. Putting a new file in place of an old one needs
    // rights to the folder, not to the file, so the file's own protection has to be respected by
    // the program itself.
    ASSERT_EQ(::chmod(folder.path().c_str(), 0777), 0);
    const std::string path = folder.file("protected.RTE");
    command(CM_FILESAVEAS, path);
    test::OrdinaryUser::handOver(path);
    // Nobody may write the file now; root still could, so the save runs as an ordinary user.
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    planTwoLegs();
    {
        test::OrdinaryUser user;
        ASSERT_TRUE(user.ordinary());
        window->Command(CM_FILESAVE);
    }
    EXPECT_EQ(lastBox().text, "Unable to open file (Permission denied)\n" + path);
    EXPECT_EQ(lastBox().caption, "File Error");
    EXPECT_EQ(readWholeFile(path), kEmptyRoute);
    EXPECT_TRUE(window->IsRouteChanged());
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    // The mask drops the file type and keeps the permission bits, which must still be those set
    // above.
    EXPECT_EQ(after.st_mode & 07777, 0444u);
}

TEST_F(RouteFilesTest, AnImportSaysWhatItFound)
{
    planTwoLegs();
    command(CM_FILESAVEAS, folder.file("named.RTE"));
    const Lines before = lines();
    const std::string header = "0 0 0\n0 0 0  BA 32\n0 0 0  Falmouth\n0 0 0  Fowey\n";

    // A file that gives nothing of a route changes nothing, and says so.
    const struct {
        const char* name;
        std::string bytes;
    } nothing[] = {
        {"an empty file", ""},
        {"a text", "Dear crew,\nwe sail at dawn.\n"},
        {"a route file", readWholeFile(folder.file("named.RTE"))},
    };
    for (const auto& c : nothing) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.file("nothing.WPD");
        // The same file is written over for each case, so the message's path is the same while the
        // contents differ.
        writeWholeFile(path, c.bytes);
        command(CM_IMPORT, path);
        EXPECT_EQ(lastBox().text, "No waypoints were found in the file\n" + path);
        EXPECT_EQ(lastBox().caption, "File Error");
        // Route and name stay: an import that finds nothing must not clear the window first.
        EXPECT_EQ(lines(), before);
        EXPECT_EQ(window->Caption(), caption(folder.file("named.RTE")));
        EXPECT_FALSE(window->IsUnnamed());
    }

    // One that stops early keeps what it read, and the status bar says where it stopped.
    const std::size_t boxes = answers.messageBoxes().size();
    const std::string path = folder.file("short.WPD");
    writeWholeFile(path, header + "0 0 0  Harbour\n90 10 5  Buoy\n90 x 5  Smudged\n45 1 1  Never\n");
    command(CM_IMPORT, path);
    // Stopping early is no error: waypoints were found, so the note replaces a box.
    EXPECT_EQ(answers.messageBoxes().size(), boxes);
    EXPECT_EQ(lines(), (Lines{test::kHarbourStart, test::kBuoyLeg}));
    EXPECT_EQ(window->NoteText().toStdString(), "Read 2 waypoints; reading stopped at line 7.");

    // Until the route next changes; a file read to its end says nothing.
    window->Command(CM_FILENEW);
    // New changes the route, which clears the note; otherwise it would speak of a route that is
    // gone.
    EXPECT_EQ(window->NoteText().toStdString(), "");
    writeWholeFile(path, header + "0 0 0  Harbour\n");
    command(CM_IMPORT, path);
    EXPECT_EQ(lines(), (Lines{test::kHarbourStart}));
    // Reading reached the end of the file, so there is nothing to report even with a single
    // waypoint.
    EXPECT_EQ(window->NoteText().toStdString(), "");
    EXPECT_EQ(answers.messageBoxes().size(), boxes);
}

}  // namespace
}  // namespace keelmark
