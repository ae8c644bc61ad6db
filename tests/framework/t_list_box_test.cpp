/*
 * Exercises a list box widget through its own calls, its Qt model, painted pixels and simulated
 * mouse and keyboard input. The list either holds its own lines or asks an outside source for each
 * line, and then the owner must tell it about insertions, changes and removals, which it passes on
 * as model signals. Changes made by the program stay silent, while user clicks that move the
 * selection reach the parent window as id and code. Several tests run a table of steps on one
 * list, so each step starts from the state the previous one left. Tests that need geometry or
 * pixels show the widget and wait for exposure first.
 */
#include "framework/lists/t_list_box.h"

#include "framework/lists/list_line_source.h"
#include "framework/lists/tabbed_text_delegate.h"
#include "support/model_changes.h"
#include "recording_window.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QPaintEvent>
#include <QSignalSpy>

#include <functional>
#include <string>
#include <vector>

namespace kmf {
namespace {

// Reads through LineCount and LineText, so the same check works whether the list holds its lines
// or gets them from a source.
std::vector<std::string> linesOf(const TListBox& list)
{
    std::vector<std::string> lines;
    for (int i = 0; i < list.LineCount(); ++i)
        lines.push_back(list.LineText(i));
    return lines;
}

// The steps build on each other: each row gives the lines and selection expected after all steps
// up to it, so inserting or reordering a row changes what the later ones must expect.
TEST(TListBoxLines, OperationsKeepInsertionOrderAndTheSelection)
{
    struct Step {
        const char* what;
        std::function<void(TListBox&)> apply;
        std::vector<std::string> lines;
        int selected;
    };
    const std::vector<Step> steps = {
        // clang-format off
        {"empty", [](TListBox&) {}, {}, -1},
        {"add", [](TListBox& l) { l.AddLine("zulu"); l.AddLine("alpha"); }, {"zulu", "alpha"}, -1},
        {"select 1", [](TListBox& l) { l.SelectIndex(1); }, {"zulu", "alpha"}, 1},
        // Lines inserted before the selected one push it down with them.
        {"insert at 0", [](TListBox& l) { l.InsertLine("mike", 0); }, {"mike", "zulu", "alpha"}, 2},
        {"insert at end", [](TListBox& l) { l.InsertLine("yankee", 3); }, {"mike", "zulu", "alpha", "yankee"}, 2},
        {"append by -1", [](TListBox& l) { l.InsertLine("bravo", -1); }, {"mike", "zulu", "alpha", "yankee", "bravo"}, 2},
        {"remove before", [](TListBox& l) { l.RemoveLine(0); }, {"zulu", "alpha", "yankee", "bravo"}, 1},
        // Removing the selected line leaves none selected.
        {"remove selected", [](TListBox& l) { l.RemoveLine(1); }, {"zulu", "yankee", "bravo"}, -1},
        {"select last", [](TListBox& l) { l.SelectIndex(2); }, {"zulu", "yankee", "bravo"}, 2},
        {"select none", [](TListBox& l) { l.SelectIndex(-1); }, {"zulu", "yankee", "bravo"}, -1},
        {"select beyond", [](TListBox& l) { l.SelectIndex(0); l.SelectIndex(3); }, {"zulu", "yankee", "bravo"}, -1},
        {"clear", [](TListBox& l) { l.SelectIndex(0); l.ClearLines(); }, {}, -1},
        {"set lines", [](TListBox& l) { l.SetLines({"one", "two"}); }, {"one", "two"}, -1},
        // clang-format on
    };
    // The 111 is the id that comes back in the notifications tested further down, as in "notify
    // 111/1".
    TListBox list(nullptr, 111);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.apply(list);
        EXPECT_EQ(linesOf(list), step.lines);
        EXPECT_EQ(list.LineCount(), static_cast<int>(step.lines.size()));
        EXPECT_EQ(list.SelectedIndex(), step.selected);
        EXPECT_EQ(list.SelectedCount(), step.selected == -1 ? 0 : 1);
    }
}

// With one line present, the insert positions 0 and 1 exist and -1 means append, which is why the
// refused negative index is -2. A refused call returns -1 and leaves the lines alone.
TEST(TListBoxLines, IndexesWithNoLineAreRefused)
{
    TListBox list(nullptr, 111);
    list.AddLine("only");
    EXPECT_EQ(list.InsertLine("far", 2), -1);
    EXPECT_EQ(list.InsertLine("neg", -2), -1);
    EXPECT_EQ(list.RemoveLine(1), -1);
    EXPECT_EQ(list.RemoveLine(-1), -1);
    EXPECT_EQ(list.LineText(5), "");
    EXPECT_EQ(linesOf(list), std::vector<std::string>{"only"});
    EXPECT_EQ(list.AddLine("next"), 1);
    EXPECT_EQ(list.InsertLine("first", 0), 0);
    // The result of a removal is the number of lines left, not an index: "first", "only", "next"
    // minus one gives 2. Adding and inserting return the new line's index instead.
    EXPECT_EQ(list.RemoveLine(0), 2);
}

TEST(TListBoxLines, AnsiLinesAreShownAsTheirCharactersAndReadBackAsBytes)
{
    TListBox list(nullptr, 111);
    // Byte 0x80 tells the code pages apart: Windows-1252 makes it the euro sign, as expected
    // below, while Latin-1 would make it a control character. The space after \xB0 also ends the
    // hex escape, which would otherwise swallow any hex digit that followed.
    const std::string line = "Name\t090\xB0 M\t12.5 km\t\x80";
    list.AddLine(line);
    EXPECT_EQ(list.LineText(0), line);
    EXPECT_EQ(list.model()->index(0, 0).data().toString(), QStringLiteral("Name\t090\u00B0 M\t12.5 km\t\u20AC"));
}

TEST(TListBoxLines, SelectingALineScrollsItIntoView)
{
    TListBox list(nullptr, 111);
    std::vector<std::string> lines;
    for (int i = 0; i < 1000; ++i)
        lines.push_back("line " + std::to_string(i));
    list.SetLines(lines);
    list.resize(300, 200);
    list.show();
    // The rectangles compared below mean something only once the view has a real size and has laid
    // out its lines.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    // Jumps far down, back up and then to the very last line, so scrolling is needed in both
    // directions and up to the end.
    for (int index : {900, 10, 999}) {
        SCOPED_TRACE(index);
        list.SelectIndex(index);
        // Lets scrolling and layout that the view has put off happen before its geometry is read.
        QCoreApplication::processEvents();
        EXPECT_TRUE(list.viewport()->rect().contains(list.visualRect(list.model()->index(index, 0))));
    }
}

TEST(TListBoxLook, UsesAFixedPitchFontAndMeasuresItsCell)
{
    TListBox list(nullptr, 111);
    // QFontInfo describes the font actually in use, whereas QFont would only repeat the one
    // requested. The test therefore needs this family to be available where it runs.
    EXPECT_EQ(QFontInfo(list.font()).family(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_TRUE(QFontInfo(list.font()).fixedPitch());
    const QFontMetrics metrics(list.font());
    EXPECT_EQ(list.CellWidth(), metrics.horizontalAdvance(QLatin1Char('0')));
    // Four characters of very different natural widths must average one cell, which holds when
    // each takes the same advance.
    EXPECT_EQ(list.CellWidth(), metrics.horizontalAdvance(QStringLiteral("W0i.")) / 4);
    EXPECT_EQ(list.TabStopPixels(), 8 * list.CellWidth());
    EXPECT_EQ(list.frameShape(), QFrame::NoFrame);
}

// The pixels of one line as painted, from the left edge of the list.
QImage paintedLine(TListBox& list, int index)
{
    // The rectangle is in viewport coordinates, so it is the viewport that is grabbed and not the
    // list. The line must be laid out and scrolled into view.
    const QRect rect = list.visualRect(list.model()->index(index, 0));
    return list.viewport()->grab(rect).toImage();
}

struct TabCase {
    const char* tabbed;
    const char* spaced;  // what the tabbed line must look like
    // Counted in character cells, and multiplied by the cell width before it is handed to the
    // list.
    int tabStop;         // 0: the default
};

// Paints each tabbed line and its counterpart written with spaces in the same list, then compares
// the pixels, so no reference images are needed.
TEST(TListBoxLook, TabsExpandAtStopsOfTheFont)
{
    TListBox list(nullptr, 111);
    list.resize(900, 200);
    list.SetHorizontalExtent(900);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    const int cell = list.CellWidth();
    ASSERT_NE(8 * cell, 80) << "the default stops would not be told from Qt's own";
    // A tab goes to the next stop after the text. With stops every 8 cells, "abc" is followed by 5
    // blanks, but "12345678" already ends on a stop and so moves on a full 8 cells to 16. With
    // stops every 4, "ab" gets 2 blanks.
    const TabCase cases[] = {
        {"\tX", "        X", 0},
        {"abc\tX", "abc     X", 0},
        {"12345678\tX", "12345678        X", 0},
        {"a\tb\tc", "a       b       c", 0},
        {"ab\tX", "ab  X", 4},  // stops every 4 cells
    };
    for (const TabCase& c : cases) {
        SCOPED_TRACE(c.tabbed);
        // Set again for each case because the list is reused, and a stop left from one case would
        // otherwise apply to the next.
        list.SetTabStopPixels(c.tabStop ? c.tabStop * cell : 8 * cell);
        list.SetLines({c.tabbed, c.spaced});
        QCoreApplication::processEvents();
        const QImage tabbed = paintedLine(list, 0);
        const QImage spaced = paintedLine(list, 1);
        // Two null images compare equal, so without this check a failed grab could pass as a
        // match.
        ASSERT_FALSE(tabbed.isNull());
        EXPECT_TRUE(tabbed == spaced);
    }
}

// The range follows the extent that was set, not the text: at extent 0 the bar has nowhere to
// scroll, whatever the length of the second line.
TEST(TListBoxLook, TheHorizontalScrollBarScrollsOverTheExtent)
{
    TListBox list(nullptr, 111);
    list.SetLines({"short", "a line that is very much longer than the list is wide, and then some more"});
    list.resize(300, 200);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    const int extent = 89 * list.CellWidth();
    // Goes from a wide extent to none and back to a wide one, so the range has to shrink as well
    // as grow.
    for (int pixels : {extent, 0, 1200}) {
        SCOPED_TRACE(pixels);
        list.SetHorizontalExtent(pixels);
        // The bar covers just the part that does not fit. A viewport 300 pixels wide with an
        // extent of 1200 gives a maximum of 900, and an extent that fits gives 0.
        const int expected = pixels > list.viewport()->width() ? pixels - list.viewport()->width() : 0;
        // The scroll bar takes its range when the view next lays itself out.
        EXPECT_TRUE(QTest::qWaitFor([&] { return list.horizontalScrollBar()->maximum() == expected; }));
        EXPECT_EQ(list.HorizontalExtent(), pixels);
        EXPECT_EQ(list.horizontalScrollBar()->maximum(), expected);
    }
}

// Counts how often the view asks for a line's size.
class CountingDelegate : public TabbedTextDelegate {
public:
    using TabbedTextDelegate::TabbedTextDelegate;
    // Mutable because sizeHint is const in the Qt interface yet has to count.
    mutable int sizeHints = 0;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        ++sizeHints;
        return TabbedTextDelegate::sizeHint(option, index);
    }
};

// Guards the cost of a long list: showing it and jumping to its end must not ask for a size per
// line, which would mean at least 65535 calls against the limit of 100.
TEST(TListBoxLook, ALongListIsLaidOutWithoutMeasuringEveryLine)
{
    TListBox list(nullptr, 111);
    CountingDelegate counting;
    list.setItemDelegate(&counting);
    std::vector<std::string> lines(65535, std::string("Line text\t090\t12.5\t6.0"));
    list.SetLines(std::move(lines));
    list.resize(400, 300);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    // Selecting the last line makes the view work out a position at the far end, where measuring
    // line by line would show up in the count.
    list.SelectIndex(65534);
    QCoreApplication::processEvents();
    EXPECT_EQ(list.LineCount(), 65535);
    EXPECT_LT(counting.sizeHints, 100);
    // The view does not own its delegate, and this one is a local destroyed before the list, so it
    // is detached while both still exist.
    list.setItemDelegate(nullptr);
}

// Lines an owner makes on request; it counts the requests.
class OwnerLines : public ListLineSource {
public:
    // Uses at(), so a request for a row the owner does not have throws instead of reading past the
    // vector.
    std::string MakeLine(int row) const override
    {
        ++made;
        return lines.at(static_cast<std::size_t>(row));
    }
    // Tests edit this vector directly. The list learns of a new or removed row only from the call
    // that goes with the edit.
    std::vector<std::string> lines;
    mutable int made = 0;
};

// Reads the text through the model, as the view does, so that it can be compared with the bytes
// linesOf gets from LineText.
std::vector<QString> shownTexts(const TListBox& list)
{
    std::vector<QString> texts;
    for (int i = 0; i < list.model()->rowCount(); ++i)
        texts.push_back(list.model()->index(i, 0).data().toString());
    return texts;
}

TEST(TListBoxSource, ShowsTheOwnersLinesAsTheyAreNowAndKeepsNoneOfItsOwn)
{
    // Declared before the list and so destroyed after it, because the list keeps asking the owner
    // for lines.
    OwnerLines owner;
    owner.lines = {"zero", "one\t\xB0", "two"};
    TListBox list(nullptr, 111);
    // Gives the list a line of its own first, to show that setting a source drops it.
    list.AddLine("own line");
    list.SetLineSource(&owner, 3);
    EXPECT_EQ(linesOf(list), owner.lines);
    EXPECT_EQ(shownTexts(list), (std::vector<QString>{"zero", QStringLiteral("one\t\u00B0"), "two"}));

    // Nothing was copied: a line the owner changes is what the list shows.
    owner.lines[1] = "changed behind its back";
    EXPECT_EQ(list.LineText(1), "changed behind its back");
    EXPECT_EQ(list.model()->index(1, 0).data().toString(), QStringLiteral("changed behind its back"));

    // Texts from outside have nowhere to go.
    EXPECT_EQ(list.AddLine("x"), -1);
    EXPECT_EQ(list.InsertLine("x", 0), -1);
    list.SetLines({"a", "b"});
    // SetLines hands back no result here, so the count is the evidence: it would be 2 had the
    // texts been taken.
    EXPECT_EQ(list.LineCount(), 3);

    // Back to lines of its own: none.
    list.SetLineSource(nullptr, 3);
    // The 3 passed along with the null source counts for nothing.
    EXPECT_EQ(list.LineCount(), 0);
    EXPECT_EQ(list.AddLine("own again"), 0);
    EXPECT_EQ(linesOf(list), std::vector<std::string>{"own again"});
}

// Checks three things after each step: the model signals it caused, that the list and the owner
// agree on the lines, and the selection. The steps share one list and one owner, so their order
// matters.
TEST(TListBoxSource, AnnouncesExactlyTheRowsTheOwnerNamesAndKeepsTheSelectionRules)
{
    struct Step {
        const char* what;
        std::function<void(TListBox&, OwnerLines&)> apply;
        // Row ranges are inclusive, so a single row reads as "0-0".
        std::vector<std::string> announced;
        int selected;
    };
    // The owner's vector grows before the list is told, so the new row can already be supplied
    // when someone reacts to the signal. Removal goes the other way round. The captures are copies
    // because the returned lambda runs long after this call has ended.
    const auto insert = [](int at, const char* line) {
        return [at, line](TListBox& l, OwnerLines& o) {
            o.lines.insert(o.lines.begin() + at, line);
            l.LinesInserted(at, 1);
        };
    };
    const std::vector<Step> steps = {
        {"select 1", [](TListBox& l, OwnerLines&) { l.SelectIndex(1); }, {}, 1},
        {"insert at 0", insert(0, "new start"), {"inserted 0-0"}, 2},
        {"insert at end", insert(4, "last"), {"inserted 4-4"}, 2},
        {"change the selected line",
         [](TListBox& l, OwnerLines& o) {
             o.lines[2] = "ONE";
             l.LinesChanged(2, 2);
         },
         {"changed 2-2"},
         2},
        {"change a range", [](TListBox& l, OwnerLines&) { l.LinesChanged(0, 1); }, {"changed 0-1"}, 2},
        {"changes beyond the lines are cut",
         [](TListBox& l, OwnerLines&) {
             // Five lines exist at this point, so 3 to 99 is cut to 3 to 4.
             l.LinesChanged(3, 99);
             // The range -5 to -1 holds no row at all, so it must add no announcement.
             l.LinesChanged(-5, -1);
         },
         {"changed 3-4"},
         2},
        {"nothing is inserted past the end",
         [](TListBox& l, OwnerLines&) {
             // Row 9 lies past the end of five lines, and the next call inserts zero lines.
             // Neither may be announced or change the count, since the owner's vector stays as it
             // was.
             l.LinesInserted(9, 1);
             l.LinesInserted(0, 0);
         },
         {},
         2},
        // The list is told first; the owner drops its line afterwards.
        {"remove the selected line",
         [](TListBox& l, OwnerLines& o) {
             l.RemoveLine(2);
             o.lines.erase(o.lines.begin() + 2);
         },
         {"removed 2-2"},
         -1},
        {"select last then remove before it",
         [](TListBox& l, OwnerLines& o) {
             l.SelectIndex(3);
             l.RemoveLine(0);
             o.lines.erase(o.lines.begin());
         },
         {"removed 0-0"},
         2},
        {"reset",
         [](TListBox& l, OwnerLines& o) {
             o.lines = {"a", "b"};
             // A reset passes the new line count and drops the selection, as the old rows no
             // longer mean anything.
             l.LinesReset(2);
         },
         {"reset"},
         -1},
        // clang-format off
        {"clear", [](TListBox& l, OwnerLines& o) { l.SelectIndex(0); l.ClearLines(); o.lines.clear(); }, {"reset"}, -1},
        // clang-format on
    };
    OwnerLines owner;
    owner.lines = {"zero", "one", "two"};
    test::RecordingWindow window;
    auto* list = new TListBox(&window, 111);
    list->SetLineSource(&owner, 3);
    // Starts listening only after the source is set, so that first switch is not counted against
    // the first step.
    test::ModelChanges changes(*list->model());
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.apply(*list, owner);
        EXPECT_EQ(changes.take(), step.announced);
        EXPECT_EQ(linesOf(*list), owner.lines);
        EXPECT_EQ(list->SelectedIndex(), step.selected);
    }
    EXPECT_EQ(window.events, std::vector<std::string>{}) << "the program's own changes are not reported";
}

// Changing one line of 65535 must repaint that line, request its text once and measure nothing,
// while an insertion must still cause a layout.
TEST(TListBoxSource, AChangedLineIsRepaintedAloneAndTheListIsNotLaidOutAgain)
{
    OwnerLines owner;
    owner.lines.assign(65535, "Line text\t090\t12.5\t6.0");
    TListBox list(nullptr, 111);
    CountingDelegate counting;
    list.setItemDelegate(&counting);
    list.SetLineSource(&owner, 65535);
    list.resize(400, 300);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    list.SelectIndex(5);
    QCoreApplication::processEvents();
    test::PaintedArea painted;
    // Installed only after the first paints and the selection have settled, so the recorded area
    // belongs to the edit alone.
    list.viewport()->installEventFilter(&painted);
    const int measured = counting.sizeHints;
    owner.made = 0;

    owner.lines[5] = "Edited";
    list.LinesChanged(5, 5);
    list.SelectIndex(5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !painted.area.isEmpty(); })) << "the changed line was never painted";
    QCoreApplication::processEvents();
    const QRect line = list.visualRect(list.model()->index(5, 0));
    EXPECT_EQ(counting.sizeHints, measured) << "a layout measures the first line again";
    EXPECT_FALSE(painted.area.isEmpty());
    // The bounding rectangle of everything painted has to fit in the line, so a repaint of any
    // other line would make this fail.
    EXPECT_TRUE(line.contains(painted.area.boundingRect())) << "painted beyond the changed line";
    EXPECT_EQ(owner.made, 1) << "only the changed line was made";

    // An insertion does move lines, and is laid out: the count can tell.
    owner.lines.insert(owner.lines.begin(), "first");
    list.LinesInserted(0, 1);
    // The layout comes later from the event loop, so the count is polled instead of read straight
    // after the insertion.
    EXPECT_TRUE(QTest::qWaitFor([&] { return counting.sizeHints > measured; }));
    EXPECT_GT(counting.sizeHints, measured);
    list.setItemDelegate(nullptr);
}

TEST(TListBoxNotifications, ADoubleClickReachesTheWindowAndOnlyUserMovesAreReported)
{
    test::RecordingWindow window;
    auto* list = new TListBox(&window, 111);
    window.SetClient(list);
    list->SetLines({"zero", "one", "two"});
    window.resize(300, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Records the list's own signal next to the window's events, so both routes of a notification
    // can be checked.
    QSignalSpy notified(list, &TListBox::Notified);

    // The program's own changes are not reported.
    list->SelectIndex(0);
    list->AddLine("three");
    list->RemoveLine(3);
    EXPECT_EQ(window.events, std::vector<std::string>{});

    const QPoint lineOne = list->visualRect(list->model()->index(1, 0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, lineOne);
    EXPECT_EQ(list->SelectedIndex(), 1);
    // Events read as id/code: 1 reports a changed selection, 2 a double-click.
    EXPECT_EQ(window.events, std::vector<std::string>{"notify 111/1"});

    window.events.clear();
    const QPoint lineTwo = list->visualRect(list->model()->index(2, 0)).center();
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, lineTwo);
    EXPECT_EQ(list->SelectedIndex(), 2);
    // A simulated double-click begins with an ordinary press, which may report the new selection
    // first. The double-click must therefore be the last event, and the count below makes sure it
    // came only once.
    EXPECT_EQ(window.events.back(), "notify 111/2");
    EXPECT_EQ(std::count(window.events.begin(), window.events.end(), "notify 111/2"), 1);
    ASSERT_GE(notified.count(), 1);
    EXPECT_EQ(notified.back(), (QList<QVariant>{111, int(LBN_DBLCLK)}));
    // Nothing was opened for editing.
    EXPECT_EQ(list->findChild<QLineEdit*>(), nullptr);
}

}  // namespace
}  // namespace kmf

namespace kmf {
namespace {

// Plain, Ctrl and Shift clicks must each end with exactly one line selected as long as the list
// has lines. Clicks below the lines count as clicks on the last one.
TEST(TListBoxNotifications, ClicksNeverLeaveALineListWithoutASelection)
{
    test::RecordingWindow window;
    auto* list = new TListBox(&window, 111);
    window.SetClient(list);
    window.resize(300, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // An empty list has nothing to select.
    const QPoint low(20, list->viewport()->height() - 5);
    // The same point near the bottom edge is used again below with three lines, where it has to
    // lie beneath the last one; the window height of 200 leaves room for that.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, low);
    EXPECT_EQ(list->SelectedIndex(), -1);

    list->SetLines({"zero", "one", "two"});
    // Works out the rectangle at each call, so it is of use only once the lines are set.
    const auto centre = [list](int row) { return list->visualRect(list->model()->index(row, 0)).center(); };
    const QPoint besideOne(list->viewport()->width() - 5, centre(1).y());
    const struct {
        const char* name;
        int selectedBefore;
        Qt::KeyboardModifiers modifiers;
        QPoint where;
        int selectedAfter;
    } cases[] = {
        {"below the last line", 0, {}, low, 2},
        {"below the last line, nothing selected", -1, {}, low, 2},
        {"ctrl on the selected line", 1, Qt::ControlModifier, centre(1), 1},
        {"ctrl on another line", 1, Qt::ControlModifier, centre(0), 0},
        {"shift on another line", 0, Qt::ShiftModifier, centre(2), 2},
        {"ctrl below the last line", 0, Qt::ControlModifier, low, 2},
        {"beside a line", 0, {}, besideOne, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Restores the starting selection for each case. The events are cleared next, so that only
        // what the click reports is compared.
        list->SelectIndex(c.selectedBefore);
        window.events.clear();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, c.modifiers, c.where);
        EXPECT_EQ(list->SelectedIndex(), c.selectedAfter);
        EXPECT_EQ(list->SelectedCount(), 1);
        if (c.selectedBefore != c.selectedAfter) {
            EXPECT_EQ(window.events, std::vector<std::string>{"notify 111/1"});
        }
    }

    // Ctrl+Space would toggle the line away; the arrow keys then go on from it.
    list->setFocus();
    list->SelectIndex(1);
    QTest::keyClick(list, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(list->SelectedIndex(), 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, low);
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(list->SelectedIndex(), 1) << "the clicked line is also the current one";

    // Dragging from a line to below the lines ends on the last line.
    list->SelectIndex(0);
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, centre(0));
    QTest::mouseMove(list->viewport(), low);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, low);
    EXPECT_EQ(list->SelectedCount(), 1);

    // A double-click below the lines selects the last line and reports the double-click.
    list->SelectIndex(0);
    window.events.clear();
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, low);
    EXPECT_EQ(list->SelectedIndex(), 2);
    EXPECT_EQ(window.events.back(), "notify 111/2");
}

}  // namespace
}  // namespace kmf
