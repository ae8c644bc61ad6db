/*
 * Checks the list of recent files in the File menu: what enters it, in which order, how it is
 * shown, and what choosing an entry does. The tests drive a real window through its commands and
 * compare the visible menu entries with expected texts. Files are put on disk directly and then
 * opened through queued dialog answers, so an answer has to be queued before the command that
 * asks. Restarting the window in mid-test shows that the list is stored and not merely held in
 * memory.
 */
#include <QAction>
#include <QMenu>

#include <filesystem>

#include "framework/windows/modal_answers.h"
#include "window_fixture.h"

namespace keelmark {
namespace {

using namespace std::string_literals;
using Items = std::vector<std::string>;
using test::writeWholeFile;

// The s suffix keeps the zero bytes inside; as a plain C string the text would end at the first of
// them.
const std::string kEmptyRoute = "\x02\x5B\x06TRoute\x00\x00\x00\x5D\x02\x5B\x0ETWaypointArray\x00\x00\x5D"s;

class RecentFilesTest : public test::RouteWindowTest {
protected:
    // Writes the file behind the window's back, so making it adds nothing to the list.
    std::string routeFile(const std::string& name)
    {
        const std::string path = folder.file(name);
        writeWholeFile(path, kEmptyRoute);
        return path;
    }

    void open(const std::string& path)
    {
        answers.queueFileDialog(path);
        window->Command(CM_FILEOPEN);
    }

    // Positions count from 1, as the menu's digits do, so position 1 is CM_RECENTFILE1 itself; the
    // four ids follow one another.
    QAction* item(int position) const { return window->MenuItemAction(CM_RECENTFILE1 + position - 1); }

    // The recent files as the File menu shows them, with their tips.
    Items shown() const
    {
        Items items;
        for (int position = 1; position <= 4; ++position)
            if (item(position)->isVisible())
                items.push_back(item(position)->text().toStdString() + " | " + item(position)->toolTip().toStdString());
        return items;
    }

    // Builds "&1 path | path": text and tip carry the same path as long as it is short enough not
    // to be cut.
    static std::string entry(int position, const std::string& path)
    {
        return "&" + std::to_string(position) + " " + path + " | " + path;
    }

    test::TempFolder folder;
    // One recorder serves the whole test, so its boxes add up over the steps and restarts.
    kmf::ScopedModalAnswers answers;
};

TEST_F(RecentFilesTest, TheFilesOpenedOrSavedAreListedAboveExitFromOneRunToTheNext)
{
    EXPECT_EQ(shown(), Items{}) << "a first run lists nothing";
    const QList<QAction*> file = window->MenuPositionAction(0)->menu()->actions();
    const qsizetype exit = file.indexOf(window->MenuItemAction(CM_EXIT));
    // The four entries stay in the menu even while hidden, so the place of the last one can be
    // checked with an empty list.
    EXPECT_EQ(file.indexOf(item(4)), exit - 2) << "then a line, then Exit";
    EXPECT_TRUE(file.value(exit - 1)->isSeparator());

    const std::string a = routeFile("a.RTE"), c = routeFile("c.RTE");
    const std::string b = folder.file("b.RTE");
    open(a);
    answers.queueFileDialog(b);
    window->Command(CM_FILESAVEAS);
    open(c);
    open(folder.file("missing.RTE"));
    writeWholeFile(folder.file("damaged.RTE"), "not a route");
    open(folder.file("damaged.RTE"));
    // Newest first: a was opened, b saved, c opened. The missing and the damaged file were tried
    // last and would stand on top if a failed open counted.
    EXPECT_EQ(shown(), (Items{entry(1, c), entry(2, b), entry(3, a)})) << "only what was read or written";

    restart();
    EXPECT_EQ(shown(), (Items{entry(1, c), entry(2, b), entry(3, a)}));
    EXPECT_TRUE(window->MenuPositionAction(0)->menu()->toolTipsVisible());

    // Chosen, a file opens as File Open opens it and comes first.
    item(3)->trigger();
    EXPECT_EQ(window->CurrentFileName(), a);
    EXPECT_EQ(window->Caption(), "Keelmark - " + a);
    // The chosen entry moves from third to first without a second copy; c and b each slip down
    // one.
    EXPECT_EQ(shown(), (Items{entry(1, a), entry(2, c), entry(3, b)}));

    // Four at most; the oldest goes.
    open(routeFile("d.RTE"));
    open(routeFile("e.RTE"));
    // Before d and e the order was a, c, b. Two new files push b off the end and leave a and c in
    // places 3 and 4.
    EXPECT_EQ(shown(),
              (Items{entry(1, folder.file("e.RTE")), entry(2, folder.file("d.RTE")), entry(3, a), entry(4, c)}));
}

TEST_F(RecentFilesTest, AFileThatHasGoneSaysSoThenLeavesTheList)
{
    const std::string a = routeFile("a.RTE"), b = routeFile("b.RTE");
    open(a);
    open(b);
    restart();
    // Removed after the restart, so the entry is still listed and choosing it is what finds the
    // file gone.
    std::filesystem::remove(a);
    const std::size_t boxes = answers.messageBoxes().size();
    item(2)->trigger();
    ASSERT_EQ(answers.messageBoxes().size(), boxes + 1);
    EXPECT_TRUE(answers.messageBoxes().back().text.starts_with("Unable to open file"))
        << answers.messageBoxes().back().text;
    EXPECT_EQ(answers.messageBoxes().back().caption, "File Error");
    EXPECT_EQ(window->Caption(), "Keelmark - (Unnamed)") << "the route stays as it was";
    EXPECT_EQ(shown(), (Items{entry(1, b)}));
    // The entry must be gone from the stored list too, not just from the menu.
    restart();
    EXPECT_EQ(shown(), (Items{entry(1, b)}));

    // A file that is there but cannot be read stays listed: it may be mended.
    writeWholeFile(b, "damaged");
    item(1)->trigger();
    EXPECT_TRUE(answers.messageBoxes().back().text.starts_with("Not a valid route file"));
    EXPECT_EQ(shown(), (Items{entry(1, b)}));
}

TEST_F(RecentFilesTest, UnsavedChangesAreAskedAboutFirst)
{
    const std::string a = routeFile("a.RTE");
    open(a);
    // New drops the file name but not the entry, so the leg planned next belongs to an unnamed
    // route with changes.
    window->Command(CM_FILENEW);
    planRoute({{"Harbour", "0", "0", "0"}});

    answers.queueMessageBox(kmf::IDCANCEL);
    item(1)->trigger();
    ASSERT_EQ(answers.messageBoxes().size(), 1u);
    EXPECT_EQ(answers.messageBoxes()[0].text, "Do you want to save?");
    EXPECT_EQ(list().LineCount(), 1) << "Cancel keeps the route";

    answers.queueMessageBox(kmf::IDNO);
    item(1)->trigger();
    // No goes on to open the file, whose route is empty: the one line planned is gone.
    EXPECT_EQ(list().LineCount(), 0);
    EXPECT_EQ(window->CurrentFileName(), a);
    EXPECT_FALSE(window->IsRouteChanged());
}

TEST_F(RecentFilesTest, LongPathsAreShortenedAndAnyNameOfTheFileSystemOpens)
{
    const std::filesystem::path deep = folder.path() / "passages" / "west country" / "2024 season";
    std::filesystem::create_directories(deep);
    const std::string longPath = (deep / "falmouth to fowey.RTE").string();
    writeWholeFile(longPath, kEmptyRoute);
    // Bytes that are no UTF-8: the name a file of another system's making may have.
    const std::string oddPath = folder.file("\xFF\xFE-route.RTE");
    writeWholeFile(oddPath, kEmptyRoute);
    // The long path is opened first so that it ends up at position 2, below the odd one.
    open(longPath);
    open(oddPath);

    // Bytes that are not UTF-8 do not survive the way through QString, so the text is checked
    // before and after them and not as a whole.
    const std::string odd = item(1)->text().toStdString();
    EXPECT_TRUE(odd.starts_with("&1 " + folder.path().string() + "/")) << odd;
    EXPECT_TRUE(odd.ends_with("-route.RTE")) << odd;
    const std::string shortened = item(2)->text().toStdString();
    EXPECT_EQ(shortened, "&2 .../2024 season/falmouth to fowey.RTE");
    EXPECT_EQ(item(2)->toolTip().toStdString(), longPath) << "the tip has it whole";

    restart();
    item(1)->trigger();
    // Opened from the stored list after a restart, so the bytes must have been kept there
    // unconverted, whatever the menu text shows.
    EXPECT_EQ(window->CurrentFileName(), oddPath) << "the very bytes of the name";
    EXPECT_EQ(answers.messageBoxes().size(), 0u);
}

}  // namespace
}  // namespace keelmark
