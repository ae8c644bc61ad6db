/*
 * Builds dialogs from templates in dialog units and checks the widgets that come out: their places
 * and sizes in pixels, how texts, groups and the dialog grow for long texts, and which widget each
 * kind becomes. Later tests show the dialog and send it real clicks and keys, to check tab order,
 * radio groups, arrow keys and mnemonics. Exact pixel numbers hold only for the font that
 * expectKnownFont() demands. Controls are found by id in the list Build() returns, or by position
 * where the id is -1.
 */
#include "framework/windows/dialog_builder.h"

#include "framework/windows/auto_radio_button.h"
#include "framework/windows/icon_registry.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

#include <map>

namespace kmf {
namespace {

using Kind = ControlTemplate::Kind;

// Gives the first match, or null for an id that is not there. Several texts may share the id -1,
// so those are reached by their place in the list.
QWidget* find(const std::vector<BuiltControl>& controls, int id)
{
    for (const BuiltControl& c : controls)
        if (c.id == id)
            return c.widget;
    return nullptr;
}

// The test program's font, DejaVu Sans 9 pt at 96 dpi: 12 pixels, whose 52
// letters average 7.4 pixels and whose height is 14.
void expectKnownFont(const QWidget& widget)
{
    ASSERT_EQ(QFontInfo(widget.font()).family(), QStringLiteral("DejaVu Sans"));
    ASSERT_EQ(QFontInfo(widget.font()).pixelSize(), 12);
}

TEST(DialogUnits, AreAQuarterOfTheAverageLetterAndAnEighthOfTheHeight)
{
    QDialog dialog;
    expectKnownFont(dialog);
    // The average of 7.4 pixels gives a whole 7, and the height stays 14. One unit across is then
    // 7 / 4 pixels and one down 14 / 8, both 1.75.
    const DialogUnits units = DialogUnits::ForFont(dialog.font());
    EXPECT_EQ(units.baseX, 7);
    EXPECT_EQ(units.baseY, 14);
    // A fixed-pitch font's average letter is its cell.
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setPixelSize(20);
    mono.setHintingPreference(QFont::PreferFullHinting);
    // Compared with the font's own measures and not with fixed numbers, so only the rule is tested
    // here.
    EXPECT_EQ(DialogUnits::ForFont(mono).baseX, QFontMetrics(mono).horizontalAdvance('x'));
    EXPECT_EQ(DialogUnits::ForFont(mono).baseY, QFontMetrics(mono).height());
}

// clang-format off
TEST(DialogBuilder, PlacesControlsAtTheirTemplateRectanglesInPixels) {
    // After a control's kind, id and text come x, y, width and height in dialog units, then a
    // style where one is needed. The dialog itself has its place and size in the same units.
    const DialogTemplate tmpl{"SAMPLE", "Sample", 18, 22, 251, 68, {
        {Kind::Edit, 40, "", 67, 3, 174, 12, ES_AUTOHSCROLL},
        {Kind::LeftText, -1, "Next:", 10, 5, 52, 8},
        {Kind::DefPushButton, 110, "&Add", 171, 18, 54, 14},
        {Kind::Icon, 7, "sample", 15, 13, 16, 16},
    }};
    // clang-format on
    QDialog dialog;
    expectKnownFont(dialog);
    DialogBuilder builder(dialog);
    const auto controls = builder.Build(tmpl);
    ASSERT_EQ(controls.size(), 4u);
    // x: du * 7 / 4, y: du * 14 / 8, each rounded to the nearest pixel.
    EXPECT_EQ(find(controls, 40)->geometry(), QRect(117, 5, 305, 21));
    // Halves go up: x is 10 * 1.75 = 17.5 and becomes 18. The width of 52 units is exactly 91.
    EXPECT_EQ(controls[1].widget->geometry(), QRect(18, 9, 91, 14));
    EXPECT_EQ(find(controls, 110)->geometry(), QRect(299, 32, 95, 25));
    // An icon takes the icon's own size.
    EXPECT_EQ(find(controls, 7)->geometry(), QRect(26, 23, 32, 32));
    // 251 units across are 439.25 pixels and 68 down are 119.
    EXPECT_EQ(builder.Units().Size(251, 68), QSize(439, 119));
    for (const BuiltControl& c : controls)
        EXPECT_EQ(c.widget->parentWidget(), &dialog);
}

TEST(DialogBuilder, OneLineTextTooWideForItsBoxGrowsInsteadOfWrapping)
{
    // 52 by 8 units is 91 by 14 pixels in the known font; the texts need more.
    const char* const wide = "Next Waypoint: and more";
    // clang-format off
    const DialogTemplate tmpl{"FIT", "Fit", 0, 0, 300, 100, {
        {Kind::LeftText, 1, wide, 100, 5, 52, 8},
        {Kind::RightText, 2, wide, 100, 20, 52, 8},
        {Kind::CenteredText, 3, wide, 100, 35, 52, 8},
        {Kind::LeftText, 4, "Fits", 100, 50, 52, 8},
        {Kind::LeftText, 5, wide, 100, 65, 52, 24},
    }};
    // clang-format on
    QDialog dialog;
    expectKnownFont(dialog);
    DialogBuilder builder(dialog);
    const auto controls = builder.Build(tmpl);
    // The template rectangle of the first text in pixels. The others differ only in y and, for the
    // last, in height, so its left edge and width serve for all the cases.
    const QRect box(175, 9, 91, 14);
    // One pixel more than the text itself measures.
    const int needed = QFontMetrics(dialog.font()).horizontalAdvance(QString::fromLatin1(wide)) + 1;
    // Were the text to fit its box, the cases below would prove nothing.
    ASSERT_GT(needed, box.width());

    // The alignment decides which edge stays. Left-aligned text grows to the right, right-aligned
    // text keeps its right edge, and centred text takes half of the extra width on each side.
    // QRect's right() is the last pixel inside, hence the + 1 to get the edge. Only a text that
    // has grown stops wrapping.
    const struct {
        int id;
        int left, width;
        bool wraps;
    } cases[] = {
        {1, box.left(), needed, false},
        {2, box.right() + 1 - needed, needed, false},
        {3, box.left() - (needed - box.width()) / 2, needed, false},
        {4, box.left(), box.width(), true},
        {5, box.left(), box.width(), true},  // room for more lines: it wraps as drawn
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        auto* label = qobject_cast<QLabel*>(find(controls, c.id));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->geometry().left(), c.left);
        EXPECT_EQ(label->geometry().width(), c.width);
        EXPECT_EQ(label->wordWrap(), c.wraps);
    }
}

// Where a control stands in the dialog's own pixels, also inside a group box.
QRect placeIn(const QWidget& dialog, const QWidget& control)
{
    // A control's own geometry is relative to its parent, so rectangles of controls with different
    // parents can only be compared after this mapping.
    return {control.mapTo(&dialog, QPoint(0, 0)), control.size()};
}

// The long radio button lies inside the "Left" frame, although the template lists it before that
// frame. Its growth has to widen the frame, and the frame's growth has to push the "Right" group
// along, so that the two do not overlap.
TEST(DialogBuilder, AGroupWidensForWhatGrewInItAndWhatStandsRightOfItMovesAlong)
{
    const char* const wide = "A radio button with a long text";
    // clang-format off
    const DialogTemplate tmpl{"ROOM", "Room", 0, 0, 120, 60, {
        {Kind::RadioButton, 1, wide, 7, 10, 40, 12, WS_GROUP},
        {Kind::GroupBox, 2, "Left", 3, 0, 50, 30},
        {Kind::GroupBox, 3, "Right", 60, 0, 50, 30},
        {Kind::RadioButton, 4, "Yes", 64, 10, 30, 12, WS_GROUP},
        {Kind::PushButton, 5, "OK", 30, 40, 40, 14},
        {Kind::LeftText, 6, "A hint far too long for its box", 80, 40, 30, 8},
    }};
    // clang-format on
    QDialog dialog;
    expectKnownFont(dialog);
    DialogBuilder builder(dialog);
    const auto controls = builder.Build(tmpl);
    const QRect left = find(controls, 2)->geometry();
    const QRect right = find(controls, 3)->geometry();
    const QRect radio = placeIn(dialog, *find(controls, 1));
    ASSERT_GT(radio.width(), builder.Units().X(40)) << "the radio button grew for its text";
    // The contents rectangle is in the group box's own coordinates; moving it by the box's corner
    // makes it comparable with the radio button's place in the dialog.
    EXPECT_LE(radio.right(), find(controls, 2)->contentsRect().translated(left.topLeft()).right());
    // How far the frame grew beyond its 50 units; the controls to its right must move by this same
    // amount.
    const int widened = left.width() - builder.Units().X(50);
    EXPECT_GT(widened, 0);
    EXPECT_EQ(right.left(), builder.Units().X(60) + widened) << "the group to the right moved along";
    EXPECT_EQ(placeIn(dialog, *find(controls, 4)).x(), builder.Units().X(64) + widened) << "and what it holds";
    // The button may itself be wider than its 40 units, and then widens to both sides of its
    // middle. Half of that extra is taken off, so that only a move would fail the check.
    EXPECT_EQ(find(controls, 5)->x(), builder.Units().X(30) - (find(controls, 5)->width() - builder.Units().X(40)) / 2)
        << "what stands left of the group's edge stays";
    // Taken after the build, as the size depends on how far the controls grew. The hint starts at
    // 80 units and runs past the template's 120, so the dialog has to be wider than drawn, while
    // its height stays.
    const QRect dialogRect(QPoint(0, 0), builder.DialogSize(tmpl));
    for (const BuiltControl& c : controls)
        EXPECT_TRUE(dialogRect.contains(placeIn(dialog, *c.widget))) << c.id;
    EXPECT_GT(builder.DialogSize(tmpl).width(), builder.Units().X(120));
    EXPECT_EQ(builder.DialogSize(tmpl).height(), builder.Units().Y(60));
}

TEST(DialogBuilder, EachKindBecomesItsWidget)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::red);
    // Registered in mixed case and named "sampleicon" in the template, so the lookup must not
    // depend on case.
    IconRegistry::Register("SampleIcon", QIcon(pixmap));
    // clang-format off
    const DialogTemplate tmpl{"KINDS", "Kinds", 0, 0, 200, 200, {
        {Kind::Edit, 1, "", 0, 0, 10, 10},
        {Kind::LeftText, 2, "left \xB0", 0, 0, 10, 40},
        {Kind::CenteredText, 3, "centre", 0, 0, 10, 40},
        {Kind::RightText, 4, "right", 0, 0, 10, 40},
        {Kind::Icon, 5, "sampleicon", 0, 0, 10, 10},
        {Kind::PushButton, 6, "&Push", 0, 0, 10, 10},
        {Kind::DefPushButton, 7, "&Default", 0, 0, 10, 10},
        {Kind::RadioButton, 8, "Radio", 0, 0, 10, 10},
        {Kind::GroupBox, 9, "Group", 0, 0, 10, 10},
        {Kind::CheckBox, 10, "Check", 0, 0, 10, 10},
        {Kind::LeftText, 11, "not wrapped", 0, 0, 10, 10, SS_NOWORDWRAP},
        {Kind::Edit, 12, "", 0, 0, 10, 10, WS_DISABLED},
    }};
    // clang-format on
    QDialog dialog;
    DialogBuilder builder(dialog);
    const auto controls = builder.Build(tmpl);
    // The registry is shared by the whole program, so the icon is taken out again for later tests.
    // The label must go on showing it, as its pixmap is read after this.
    IconRegistry::Clear();

    ASSERT_NE(qobject_cast<QLineEdit*>(find(controls, 1)), nullptr);
    struct TextCase {
        int id;
        QString text;
        Qt::Alignment horizontal;
        bool wraps;
    };
    // The template's byte 0xB0 must come out as U+00B0, so template texts are read in the code
    // page. The last text does not wrap because of its SS_NOWORDWRAP style.
    const TextCase texts[] = {
        {2, QStringLiteral("left \u00B0"), Qt::AlignLeft, true},
        {3, QStringLiteral("centre"), Qt::AlignHCenter, true},
        {4, QStringLiteral("right"), Qt::AlignRight, true},
        {11, QStringLiteral("not wrapped"), Qt::AlignLeft, false},
    };
    for (const TextCase& t : texts) {
        SCOPED_TRACE(t.id);
        auto* label = qobject_cast<QLabel*>(find(controls, t.id));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), t.text);
        // Masked, since the alignment also carries a vertical part that is not tested here.
        EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, t.horizontal);
        EXPECT_EQ(label->wordWrap(), t.wraps);
        // Otherwise a label would guess, and could take a text with tags in it for rich text.
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
    }
    auto* icon = qobject_cast<QLabel*>(find(controls, 5));
    ASSERT_NE(icon, nullptr);
    // The middle of the 32 by 32 picture, away from its edges.
    EXPECT_EQ(icon->pixmap().toImage().pixelColor(16, 16), QColor(Qt::red));

    auto* push = qobject_cast<QPushButton*>(find(controls, 6));
    auto* def = qobject_cast<QPushButton*>(find(controls, 7));
    ASSERT_TRUE(push && def);
    EXPECT_FALSE(push->isDefault());
    EXPECT_TRUE(def->isDefault());
    EXPECT_NE(qobject_cast<QRadioButton*>(find(controls, 8)), nullptr);
    EXPECT_NE(qobject_cast<QGroupBox*>(find(controls, 9)), nullptr);
    EXPECT_NE(qobject_cast<QCheckBox*>(find(controls, 10)), nullptr);
    EXPECT_FALSE(find(controls, 12)->isEnabled());
    EXPECT_TRUE(find(controls, 1)->isEnabled());
}

// clang-format off
TEST(DialogBuilder, TheTabOrderIsTheTemplateOrder) {
    // The places disagree with the list on purpose: edit 40 stands above 50, and OK above Cancel,
    // yet each comes later. An order taken from the positions would give 40 before 50 and 1 before
    // 2.
    const DialogTemplate tmpl{"ORDER", "Order", 0, 0, 200, 100, {
        {Kind::Edit, 50, "", 60, 20, 40, 12},
        {Kind::Edit, 40, "", 60, 4, 40, 12},  // above the first, but created after it
        {Kind::LeftText, -1, "text", 5, 5, 40, 8},
        {Kind::PushButton, 2, "Cancel", 120, 40, 40, 14},
        {Kind::DefPushButton, 1, "OK", 120, 20, 40, 14},
        {Kind::CheckBox, 30, "Check", 5, 40, 50, 12},
    }};
    // clang-format on
    QDialog dialog;
    DialogBuilder builder(dialog);
    const auto controls = builder.Build(tmpl);
    // Without an active window there is no focus widget for the loop below to read.
    ASSERT_TRUE(test::ShowActive(dialog));
    find(controls, 50)->setFocus();
    std::vector<int> order;
    for (int i = 0; i < 5; ++i) {
        // The widget's object name is its id in digits. The focus is read before Tab is sent, so
        // 50 itself comes first, and the text with id -1 is missing because it takes no focus.
        order.push_back(QApplication::focusWidget()->objectName().toInt());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(order, (std::vector<int>{50, 40, 2, 1, 30}));
}

// Three groups as an options dialog has them: the third begins with an edit.
// clang-format off
DialogTemplate radioTemplate() {
    // WS_GROUP begins a group that lasts until the next control with that style. This gives 1 to
    // 3, then 4 and 5, then the edit 6 with 7 and 8, and last the OK button.
    return {"RADIO", "Radio", 0, 0, 200, 120, {
        {Kind::RadioButton, 1, "One", 5, 5, 60, 12, WS_GROUP},
        {Kind::RadioButton, 2, "Two", 5, 17, 60, 12},
        {Kind::RadioButton, 3, "Three", 5, 29, 60, 12},
        {Kind::RadioButton, 4, "Four", 5, 50, 60, 12, WS_GROUP},
        {Kind::RadioButton, 5, "Five", 5, 62, 60, 12},
        {Kind::Edit, 6, "", 100, 5, 30, 12, WS_GROUP},
        {Kind::RadioButton, 7, "West", 100, 20, 40, 12},
        {Kind::RadioButton, 8, "East", 140, 20, 40, 12},
        {Kind::DefPushButton, 9, "OK", 100, 90, 40, 14, WS_GROUP},
        // Drawn after the buttons it frames.
        {Kind::GroupBox, -1, "Framed", 2, 0, 70, 44},
    }};
    // clang-format on
}

// The dialog owns the widgets, and the list only points at them, so both are kept together for as
// long as a test runs.
struct RadioDialog {
    QDialog dialog;
    std::vector<BuiltControl> controls;
    RadioDialog()
    {
        // The builder is gone when the constructor ends, so the click and key behaviour tested
        // below cannot depend on it staying alive.
        DialogBuilder builder(dialog);
        controls = builder.Build(radioTemplate());
    }
    // Null for an id that is no radio button, such as the edit 6; checked() therefore names just
    // the seven that are.
    QRadioButton* radio(int id) const { return qobject_cast<QRadioButton*>(find(controls, id)); }
    std::map<int, bool> checked() const
    {
        std::map<int, bool> state;
        for (int id : {1, 2, 3, 4, 5, 7, 8})
            state[id] = radio(id)->isChecked();
        return state;
    }
};

TEST(DialogBuilderRadio, AClickClearsOnlyItsOwnGroup)
{
    RadioDialog d;
    ASSERT_TRUE(test::ShowActive(d.dialog));
    // Both words of a group set: both show set until the user picks one.
    for (int id : {1, 2, 4, 7, 8})
        d.radio(id)->setChecked(true);
    // Setting a button from code leaves its neighbours alone, so 1 and 2 are both on, as are 7 and
    // 8. Only a user's click clears the rest of a group.
    EXPECT_EQ(d.checked(),
              (std::map<int, bool>{{1, true}, {2, true}, {3, false}, {4, true}, {5, false}, {7, true}, {8, true}}));

    // Clicked with the mouse, inside a group box that was made after the buttons.
    // Through the window, so that whatever lies on top at that point gets the click.
    const QPoint onThree = d.radio(3)->mapTo(&d.dialog, QPoint(8, d.radio(3)->height() / 2));
    QTest::mouseClick(d.dialog.windowHandle(), Qt::LeftButton, {}, onThree);
    EXPECT_EQ(d.checked(),
              (std::map<int, bool>{{1, false}, {2, false}, {3, true}, {4, true}, {5, false}, {7, true}, {8, true}}));
    // Button 8 was on already, but the click must still clear 7.
    d.radio(8)->click();
    EXPECT_EQ(d.checked(),
              (std::map<int, bool>{{1, false}, {2, false}, {3, true}, {4, true}, {5, false}, {7, false}, {8, true}}));
    // A click on the checked button keeps it checked.
    d.radio(8)->click();
    EXPECT_TRUE(d.radio(8)->isChecked());
}

TEST(DialogBuilderRadio, ArrowsMoveRoundTheGroupAndPick)
{
    struct Case {
        int from;
        Qt::Key key;
        int to;
    };
    // Down and Right go on, Up and Left go back, and both wrap inside the group: Down from 3
    // reaches 1, Up from 1 reaches 3, and Right from 5 reaches 4, not the edit of the next group.
    const Case cases[] = {
        {1, Qt::Key_Down, 2}, {3, Qt::Key_Down, 1},  {1, Qt::Key_Up, 3},
        {2, Qt::Key_Left, 1}, {5, Qt::Key_Right, 4}, {7, Qt::Key_Right, 8},
    };
    RadioDialog d;
    ASSERT_TRUE(test::ShowActive(d.dialog));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        // The click clears what the case before left checked in this group, so the dialog can
        // serve for all of them.
        d.radio(c.from)->click();
        d.radio(c.from)->setFocus();
        QTest::keyClick(d.radio(c.from), c.key);
        EXPECT_TRUE(d.radio(c.to)->hasFocus());
        EXPECT_TRUE(d.radio(c.to)->isChecked());
        EXPECT_FALSE(d.radio(c.from)->isChecked());
    }
}

// Mirrored, the buttons read from the right: Left goes on, Right goes back.
TEST(DialogBuilderRadio, ArrowsAcrossFollowAMirroredDialog)
{
    QDialog dialog;
    // Set before Build(), which is what gives the controls their places.
    dialog.setLayoutDirection(Qt::RightToLeft);
    DialogBuilder builder(dialog);
    const auto controls = builder.Build(radioTemplate());
    ASSERT_TRUE(test::ShowActive(dialog));
    auto* one = qobject_cast<QRadioButton*>(find(controls, 1));
    auto* two = qobject_cast<QRadioButton*>(find(controls, 2));
    // The template has this button 5 units from the left and the dialog is 200 wide, so only a
    // mirrored one begins in the right half.
    EXPECT_GT(one->mapTo(&dialog, QPoint(0, 0)).x(), dialog.width() / 2) << "drawn on the right";
    one->click();
    one->setFocus();
    QTest::keyClick(one, Qt::Key_Left);
    EXPECT_TRUE(two->hasFocus());
    EXPECT_TRUE(two->isChecked());
    QTest::keyClick(two, Qt::Key_Right);
    EXPECT_TRUE(one->hasFocus());
    EXPECT_TRUE(one->isChecked());
    QTest::keyClick(one, Qt::Key_Down);
    EXPECT_TRUE(two->hasFocus()) << "down is down either way";
}

TEST(DialogBuilderKeyboardGroups, ArrowsReachTheEditThatBeginsTheGroupAndLeaveItsCaretAlone)
{
    RadioDialog d;
    ASSERT_TRUE(test::ShowActive(d.dialog));
    auto* edit = qobject_cast<QLineEdit*>(find(d.controls, 6));
    // Button 8 stays checked through the whole test, to show that moving the focus to the edit, or
    // to 7 from code, changes no choice.
    d.radio(8)->click();
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Down}) {
        d.radio(8)->setFocus();
        // Button 8 is the last of its group, so going on wraps to the edit that begins it.
        QTest::keyClick(d.radio(8), key);
        EXPECT_TRUE(edit->hasFocus());
        // Reaching an edit picks nothing.
        EXPECT_TRUE(d.radio(8)->isChecked());
    }
    d.radio(7)->setFocus();
    // Going back from 7, the first radio button after the edit, reaches the edit directly.
    QTest::keyClick(d.radio(7), Qt::Key_Up);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_TRUE(d.radio(8)->isChecked());

    edit->setText(QStringLiteral("12"));
    edit->setCursorPosition(2);
    // Inside the edit, Left belongs to the caret, which goes from 2 to 1, and Down does not leave
    // the field either.
    QTest::keyClick(edit, Qt::Key_Left);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->cursorPosition(), 1);
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_TRUE(edit->hasFocus());
}

// The group that begins with the edit stops again at its radio buttons, which
// could not be reached from the keyboard otherwise.
TEST(DialogBuilderKeyboardGroups, TabStopsOncePerGroupAtItsCheckedRadioButtonOrItsFirstControl)
{
    // The buttons to check and to disable are set up first; then the key is pressed once for each
    // expected stop, beginning at the control named by start.
    struct Case {
        const char* name;
        std::vector<int> checked;
        std::vector<int> disabled;
        int start;
        Qt::Key key;
        std::vector<int> stops;
    };
    // In the forward case Tab goes from 1 to 4, the first of a group with none checked, then to
    // the edit 6, to the checked 8 after it, to OK, and round to the checked 2. A disabled control
    // is passed over: with 4 off the stop is 5, and with the checked 2 off it is 1.
    const std::vector<Case> cases = {
        {"forward", {2, 8}, {}, 1, Qt::Key_Tab, {4, 6, 8, 9, 2, 4}},
        {"backward", {2, 8}, {}, 4, Qt::Key_Backtab, {2, 9, 8, 6, 4, 2}},
        {"none checked", {}, {}, 9, Qt::Key_Tab, {1, 4, 6, 7, 9}},
        {"the radio buttons after the edit disabled", {8}, {7, 8}, 6, Qt::Key_Tab, {9}},
        // A group of radio buttons with two set: the first of them.
        {"two checked", {3, 2, 5}, {}, 9, Qt::Key_Tab, {2, 5}},
        {"disabled first control", {}, {4}, 1, Qt::Key_Tab, {5, 6}},
        {"disabled checked button", {2}, {2}, 9, Qt::Key_Tab, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RadioDialog d;
        // The "two checked" case sets 3 before 2 and still stops at 2, so the place in the
        // template decides and not which was set first.
        for (int id : c.checked)
            d.radio(id)->setChecked(true);
        for (int id : c.disabled)
            find(d.controls, id)->setEnabled(false);
        ASSERT_TRUE(test::ShowActive(d.dialog));
        // Taken once the setup is done, so a change found later can only come from the key
        // presses.
        const auto before = d.checked();
        find(d.controls, c.start)->setFocus();
        std::vector<int> stops;
        for (std::size_t i = 0; i < c.stops.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), c.key);
            stops.push_back(QApplication::focusWidget()->objectName().toInt());
        }
        EXPECT_EQ(stops, c.stops);
        EXPECT_EQ(d.checked(), before) << "Tab picks nothing";
    }
}

// clang-format off
TEST(DialogBuilder, ATextsMnemonicLeadsToTheNextControl) {
    // The plain text between "&Name:" and the edits takes no focus, so the mnemonic has to look
    // past it to edit 40.
    const DialogTemplate tmpl{"MNEMONIC", "Mnemonic", 0, 0, 200, 100, {
        {Kind::LeftText, -1, "&Name:", 5, 5, 40, 8},
        {Kind::LeftText, -1, "plain", 5, 15, 40, 8},
        {Kind::Edit, 40, "", 50, 5, 60, 12},
        {Kind::Edit, 50, "", 50, 25, 60, 12},
        {Kind::LeftText, -1, "Las&t", 5, 40, 40, 8},
    }};
    // clang-format on
    QDialog dialog;
    DialogBuilder builder(dialog);
    const auto controls = builder.Build(tmpl);
    ASSERT_TRUE(test::ShowActive(dialog));
    // Taken by position, since the texts all have the id -1.
    auto* name = qobject_cast<QLabel*>(controls[0].widget);
    EXPECT_EQ(name->buddy(), find(controls, 40));
    // Nothing follows it that takes the focus: the underline alone is lost.
    EXPECT_EQ(qobject_cast<QLabel*>(controls[4].widget)->text(), QStringLiteral("Last"));

    // The focus starts in the other edit, so finding it in 40 shows that the mnemonic moved it.
    find(controls, 50)->setFocus();
    QTest::keyClick(&dialog, Qt::Key_N, Qt::AltModifier);
    EXPECT_TRUE(find(controls, 40)->hasFocus());
}

}  // namespace
}  // namespace kmf
