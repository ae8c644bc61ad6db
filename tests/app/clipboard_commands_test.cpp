/*
 * Drives the route window's clipboard commands by key presses and direct commands, then compares
 * the list, the route and the clipboard. A copied waypoint lands on the clipboard twice, as a
 * binary record in the window's own format and as a line of text; pasting works from the record,
 * so plain text alone leaves the paste items gray. The helpers act on the current selection and
 * the clipboard outlives a single step, so the order of select, copy and paste matters. The last
 * tests hold the clipboard open elsewhere and place records that are cut short.
 */
#include <QClipboard>
#include <QMenu>
#include <QMimeData>

#include "framework/system/t_clipboard.h"
#include "window_fixture.h"

namespace keelmark {
namespace {

using namespace std::string_literals;
using Lines = std::vector<std::string>;

using test::kBuoyLeg;
using test::kDockLeg;
using test::kHarbourStart;
// Heading 90, 10 miles, 5 mph.
const std::string kBuoyRecord =
    "\xB0\x12\x00\x00\xB4\x42\x00\x00\x20\x41\x00\x00\xA0\x40"s + "Buoy" + std::string(62, '\0');
// A record is 80 bytes: 14 before the name, then the name filled up with zeros to 66 (7 + 59 here,
// 4 + 62 for Buoy). The s suffix keeps the zero bytes, where a plain literal would end at the
// first one.
const std::string kHarbourRecord = "\xB0\x12"s + std::string(12, '\0') + "Harbour" + std::string(59, '\0');

class ClipboardCommandsTest : public test::PlannedRouteTest {
protected:
    // Leaves index selected, so a test that pastes elsewhere has to select again after copying.
    void copy(int index)
    {
        list().SelectIndex(index);
        press(Qt::Key_Insert, Qt::ControlModifier);
    }
    void cut() { press(Qt::Key_Delete, Qt::ShiftModifier); }
    void paste() { press(Qt::Key_Insert, Qt::ShiftModifier); }
    void pasteAtEnd() { press(Qt::Key_End, Qt::ShiftModifier); }

    // The setting lasts for the rest of the test, so cases that need speeds shown have to run
    // first.
    void hideSpeeds()
    {
        runOptions([](TOptionsDialog& dialog) {
            type(dialog, ID_VARIATION, "0");
            radio(dialog, ID_SHOWSPEEDNO)->click();
            QTest::mouseClick(button(dialog, kmf::IDOK), Qt::LeftButton);
        });
    }

    static QString clipboardText() { return QGuiApplication::clipboard()->text(); }
    // "(none)" means the format is absent, while a block that is present but empty gives "". The
    // size is passed on because a record holds zero bytes.
    static std::string clipboardRecord()
    {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        if (!data || !data->hasFormat(TRouteWindow::kWaypointFormatName))
            return "(none)";
        const QByteArray bytes = data->data(TRouteWindow::kWaypointFormatName);
        return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
    }

    // Paste and Paste At End as the Edit popup shows them.
    std::vector<bool> pasteItems()
    {
        QMenu* edit = window->MenuPositionAction(1)->menu();
        // popup() returns at once, unlike exec(), so the items can be read while the menu is open.
        edit->popup(window->mapToGlobal(QPoint(0, 0)));
        std::vector<bool> enabled{window->IsMenuItemEnabled(CM_EDITPASTE), window->IsMenuItemEnabled(CM_PASTEATEND)};
        edit->close();
        return enabled;
    }
};

TEST_F(ClipboardCommandsTest, CopyPlacesTheRecordAndTheLineWithSpeeds)
{
    const struct {
        const char* name;
        bool hidden;
        int index;
        const char* text;
        std::string record;
    } cases[] = {
        {"starting point", false, 0, kHarbourStart, kHarbourRecord},
        {"leg", false, 1, "090\u00B0M\t10.0 mi\t 5 mph\tBuoy", kBuoyRecord},
        {"starting point, speeds hidden", true, 0, kHarbourStart, kHarbourRecord},
        {"leg, speeds hidden", true, 1, "090\u00B0M\t10.0 mi\t 5 mph\tBuoy", kBuoyRecord},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.hidden)
            hideSpeeds();
        const Lines before = lines();
        copy(c.index);
        EXPECT_EQ(clipboardText(), QString::fromUtf8(c.text));
        EXPECT_EQ(clipboardRecord(), c.record);
        EXPECT_EQ(lines(), before);
        EXPECT_EQ(list().SelectedIndex(), c.index);
    }
    EXPECT_EQ(lines()[1], "090\xB0M\t10.0 mi\tBuoy") << "the list itself still hides speeds";
}

TEST_F(ClipboardCommandsTest, CutOfTheStartingPointMakesTheNextOneStart)
{
    list().SelectIndex(0);
    cut();
    EXPECT_EQ(lines(), (Lines{"Starting at:\t\tBuoy", kDockLeg}));
    EXPECT_EQ(list().SelectedIndex(), 0);
    EXPECT_EQ(window->Route().count(), 2u);
    EXPECT_EQ(clipboardRecord(), kHarbourRecord);
    EXPECT_EQ(clipboardText(), kHarbourStart);
}

TEST_F(ClipboardCommandsTest, PasteKeepsTheLinesInStep)
{
    const struct {
        const char* name;
        int selected;
        Lines expected;
        int selectedAfter;
    } cases[] = {
        // The pasted waypoint starts the route; the old start is a leg now, still selected.
        {"at the start", 0, {"Starting at:\t\tDock", "\t\t\tHarbour", kBuoyLeg, kDockLeg}, 1},
        {"in the middle", 1, {kHarbourStart, kDockLeg, kBuoyLeg, kDockLeg}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs the three-line route again, as the paste before it left four.
        TearDown();
        SetUp();
        copy(2);
        list().SelectIndex(c.selected);
        paste();
        EXPECT_EQ(lines(), c.expected);
        EXPECT_EQ(list().SelectedIndex(), c.selectedAfter);
        EXPECT_EQ(window->Route().count(), 4u);
    }
}

TEST_F(ClipboardCommandsTest, PasteWithNothingSelectedAppends)
{
    copy(1);
    list().SelectIndex(-1);
    // The key is grayed with nothing selected...
    paste();
    EXPECT_EQ(list().LineCount(), 3);
    // ...but the command itself appends.
    window->Command(CM_EDITPASTE);
    EXPECT_EQ(lines(), (Lines{kHarbourStart, kBuoyLeg, kDockLeg, kBuoyLeg}));
    EXPECT_EQ(list().SelectedIndex(), 3);
}

TEST_F(ClipboardCommandsTest, PasteAtEndOfAnEmptyRouteMakesTheStartingPoint)
{
    copy(1);
    for (int i = 0; i < 3; ++i) {
        list().SelectIndex(0);
        press(Qt::Key_Delete);
    }
    ASSERT_EQ(list().LineCount(), 0);
    pasteAtEnd();
    EXPECT_EQ(lines(), Lines{"Starting at:\t\tBuoy"});
    EXPECT_EQ(list().SelectedIndex(), 0);
    // The stored values came along, though the start shows none of them.
    const TWaypoint& start = window->Route().waypointAt(0);
    EXPECT_EQ(start.heading, 90.0f);
    EXPECT_EQ(start.distance, 10.0f);
    EXPECT_EQ(start.speed, 5.0f);
}

TEST_F(ClipboardCommandsTest, TheSameWaypointPastesAgainAndAgain)
{
    copy(2);
    pasteAtEnd();
    pasteAtEnd();
    EXPECT_EQ(lines(), (Lines{kHarbourStart, kBuoyLeg, kDockLeg, kDockLeg, kDockLeg}));
    EXPECT_EQ(list().SelectedIndex(), 4);
    EXPECT_EQ(clipboardRecord(),
              "\xB0\x12\x00\x00\x34\x42\x00\x00\xC0\x40\x00\x00\x80\x40"s + "Dock" + std::string(62, '\0'));
    EXPECT_EQ(clipboardText(), QString::fromUtf8("045\u00B0M\t 6.0 mi\t 4 mph\tDock"));
}

TEST_F(ClipboardCommandsTest, PasteItemsFollowTheClipboard)
{
    // A record left on the clipboard before this point would enable both items and fail the first
    // check.
    list().SelectIndex(1);
    EXPECT_EQ(pasteItems(), (std::vector<bool>{false, false})) << "an empty clipboard";
    copy(1);
    EXPECT_EQ(pasteItems(), (std::vector<bool>{true, true}));
    list().SelectIndex(-1);
    EXPECT_EQ(pasteItems(), (std::vector<bool>{false, true}));
    // Another program's text is no waypoint.
    QGuiApplication::clipboard()->setText("Buoy");
    list().SelectIndex(1);
    EXPECT_EQ(pasteItems(), (std::vector<bool>{false, false}));
    pasteAtEnd();
    EXPECT_EQ(list().LineCount(), 3) << "a grayed key does nothing";
}

TEST_F(ClipboardCommandsTest, AClipboardOpenElsewhereTakesNothingAndGivesNothing)
{
    QGuiApplication::clipboard()->setText("before");
    QWidget otherProgram;
    {
        // The clipboard stays open for otherProgram until busy leaves its scope, so the copy after
        // this block succeeds again.
        const kmf::TClipboard busy(otherProgram);
        ASSERT_TRUE(busy.IsOpen());
        copy(1);
        EXPECT_EQ(clipboardText(), "before");
        EXPECT_EQ(clipboardRecord(), "(none)");
        cut();
        EXPECT_EQ(lines(), (Lines{kHarbourStart, kBuoyLeg, kDockLeg})) << "Cut deletes nothing";
    }
    // A paste that finds no waypoint after all brings an empty one.
    copy(1);
    {
        const kmf::TClipboard busy(otherProgram);
        window->Command(CM_PASTEATEND);
    }
    EXPECT_EQ(lines().back(), "\t\t\t");
    EXPECT_EQ(list().SelectedIndex(), 3);
}

TEST_F(ClipboardCommandsTest, ADamagedBlockPastesWhatCanBeRead)
{
    // The first block is full length, 14 + 66 bytes, with no zero after the name. The name is cut
    // to 65 characters; the columns before it take 21, so the line has room for 63 of them (21 +
    // 63 = 84). The second block's six bytes reach past the heading, yet it pastes as an empty
    // waypoint.
    const struct {
        const char* name;
        std::string block;
        std::string line;
        std::string waypointName;
    } cases[] = {
        // The 65-character name makes the line longer than the list's 84 characters.
        {"name without its terminator", kBuoyRecord.substr(0, 14) + std::string(66, 'x'),
         "090\xB0M\t10.0 mi\t 5 mph\t" + std::string(63, 'x'), std::string(65, 'x')},
        {"a few bytes", "\xB0\x12\x00\x00\xB4\x42"s, "\t\t\t", ""},
        {"empty", "", "\t\t\t", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // As another program might place it.
        auto* data = new QMimeData;
        data->setData(TRouteWindow::kWaypointFormatName, QByteArray(c.block.data(), qsizetype(c.block.size())));
        // The clipboard takes ownership of data, so it is not deleted here.
        QGuiApplication::clipboard()->setMimeData(data);
        pasteAtEnd();
        // The route is not reset between cases, so each one looks at the line it has just added.
        EXPECT_EQ(lines().back(), c.line);
        const auto last = static_cast<int>(window->Route().count()) - 1;
        EXPECT_EQ(window->Route().waypointAt(last).name.view(), c.waypointName);
    }
}

}  // namespace
}  // namespace keelmark
