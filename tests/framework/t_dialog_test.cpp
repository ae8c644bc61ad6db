/*
 * Exercises TDialog built from a template of controls: moving data between a record and the
 * controls, closing as a modal or modeless dialog, placement and frame. EntryDialog binds the
 * fields of a Record to control ids and writes the hooks that TDialog calls into a DialogLog. The
 * record is loaded into the controls before the dialog is shown and written back only when OK is
 * accepted. Modal dialogs live on the stack and return a result from Execute, while modeless ones
 * are made with new, shown by Create and delete themselves after RemoveWindow.
 */
#include "framework/windows/t_dialog.h"

#include "framework/windows/modal_answers.h"
#include "framework/windows/t_window.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

namespace kmf {
namespace {

using Kind = ControlTemplate::Kind;

// clang-format off
DialogTemplate entryTemplate() {
    // After the text, a row gives x, y, width and height in dialog units, then an optional style.
    // WS_GROUP starts a new group: 61 lacks it and so belongs with 60, which makes the two radio
    // buttons exclude each other, and 70 ends that group.
    return {"ENTRY", "Entry", 18, 22, 200, 90, {
        {Kind::Edit, 40, "", 50, 4, 120, 12, ES_AUTOHSCROLL},
        {Kind::Edit, 50, "", 50, 20, 40, 12},
        {Kind::LeftText, -1, "Name:", 5, 6, 40, 8},
        {Kind::RadioButton, 60, "Yes", 5, 40, 40, 12, WS_GROUP},
        {Kind::RadioButton, 61, "No", 50, 40, 40, 12},
        {Kind::CheckBox, 70, "Check", 100, 40, 50, 12, WS_GROUP},
        {Kind::DefPushButton, 1, "&OK", 20, 70, 40, 14, WS_GROUP},
        {Kind::PushButton, 2, "&Cancel", 80, 70, 40, 14, WS_GROUP},
        {Kind::PushButton, 115, "&Other", 140, 70, 40, 14, WS_GROUP},
    }};
    // clang-format on
}

// The transfer record, laid out as the controls were bound.
struct Record {
    // Eight characters and a terminator; the bound edit therefore takes at most 8. The number
    // field below works the same way with 5.
    char name[9];
    char number[6];
    // Buttons are transferred as 16-bit words, 1 for checked and 0 for not.
    std::uint16_t yes;
    std::uint16_t no;
    std::uint16_t check;
};

// Clears the field first and copies at most capacity - 1 bytes, so the result is terminated and
// padded with zeros. Twelve characters into a field of 9 would be cut to 8. The capacity must be
// at least 1, because the subtraction is unsigned.
void copyField(char* field, std::size_t capacity, const char* text)
{
    std::memset(field, 0, capacity);
    std::memcpy(field, text, std::min(std::strlen(text), capacity - 1));
}

Record makeRecord(const char* name, const char* number, std::uint16_t yes, std::uint16_t no, std::uint16_t check)
{
    Record r{};
    copyField(r.name, sizeof r.name, name);
    copyField(r.number, sizeof r.number, number);
    r.yes = yes;
    r.no = no;
    r.check = check;
    return r;
}

// Kept outside the dialog so that the counts can still be read after a modeless dialog has deleted
// itself.
struct DialogLog {
    int setups = 0;
    bool visibleAtSetup = false;
    std::deque<bool> canCloseAnswers;  // empty: yes
    int canCloseQueries = 0;
    int removals = 0;
    std::vector<int> buttons;
};

// Holds a reference to the log and addresses inside the record, so both must outlive the dialog.
// The default template can be replaced to try other buttons or frames.
class EntryDialog : public TDialog {
public:
    EntryDialog(QWidget* parent, Record& record, DialogLog& log, const DialogTemplate& tmpl = entryTemplate())
        : TDialog(parent, tmpl), log_(log)
    {
        // The size passed includes the terminator, and it also sets the edit's maximum length.
        BindText(40, record.name, sizeof record.name);
        BindText(50, record.number, sizeof record.number);
        BindWord(60, &record.yes);
        BindWord(61, &record.no);
        BindWord(70, &record.check);
    }

    // Null when the id is unknown or belongs to another kind of control, so callers must use ids
    // of edits.
    QLineEdit* edit(int id) const { return qobject_cast<QLineEdit*>(Control(id)); }
    QAbstractButton* button(int id) const { return qobject_cast<QAbstractButton*>(Control(id)); }

protected:
    void PrepareWindow() override
    {
        ++log_.setups;
        // Noted before the base class prepares the window; the tests expect the dialog to be still
        // hidden at this point.
        log_.visibleAtSetup = isVisible();
        TDialog::PrepareWindow();
    }
    // Takes the prepared answers one by one from the front and agrees once they are used up, so a
    // test lists only its refusals.
    bool QueryClose() override
    {
        ++log_.canCloseQueries;
        if (log_.canCloseAnswers.empty())
            return true;
        const bool answer = log_.canCloseAnswers.front();
        log_.canCloseAnswers.pop_front();
        return answer;
    }
    void RemoveWindow() override
    {
        // Counted before the base class does the removing, so a test can tell this path from a
        // dialog simply destroyed with its parent.
        ++log_.removals;
        TDialog::RemoveWindow();
    }
    // Receives buttons other than OK and Cancel, which TDialog handles itself.
    void ButtonPressed(int id) override { log_.buttons.push_back(id); }

private:
    DialogLog& log_;
};

// Sends the text as key strokes after emptying the edit, so it passes through the limits a user
// would meet, such as the maximum length and characters the control refuses.
void replaceText(QLineEdit& edit, const QString& text)
{
    edit.setFocus();
    edit.clear();
    test::TypeText(edit, text);
}

TEST(TDialogTransfer, LoadsTheRecordIntoTheControls)
{
    // The name holds code page bytes: \xF6 and \xB0 must appear as the matching Unicode
    // characters.
    Record record = makeRecord("Bu\xF6y \xB0", "12.5", 0, 1, 1);
    DialogLog log;
    EntryDialog dialog(nullptr, record, log);
    dialog.TransferToControls();
    EXPECT_EQ(dialog.edit(40)->text(), QStringLiteral("Bu\u00F6y \u00B0"));
    EXPECT_EQ(dialog.edit(50)->text(), QStringLiteral("12.5"));
    EXPECT_FALSE(dialog.button(60)->isChecked());
    EXPECT_TRUE(dialog.button(61)->isChecked());
    EXPECT_TRUE(dialog.button(70)->isChecked());
    EXPECT_EQ(dialog.edit(40)->maxLength(), 8);
    EXPECT_EQ(dialog.edit(50)->maxLength(), 5);

    // A field with no terminator inside it shows no more than it can hold.
    std::memset(record.name, 'x', sizeof record.name);
    // All nine bytes are now 'x'. Loading must stop after eight and not run on into the number
    // field that follows in the record.
    dialog.TransferToControls();
    EXPECT_EQ(dialog.edit(40)->text(), QStringLiteral("xxxxxxxx"));
}

TEST(TDialogTransfer, StoresTypedTextCutToTheFieldAndTerminated)
{
    struct Case {
        QString typed;
        std::string stored;
    };
    const Case cases[] = {
        {QStringLiteral("abcdefghijkl"), "abcdefgh"},
        {QStringLiteral("12\u00B0 Nord"), "12\xB0 Nord"},
        {QStringLiteral("\u0142x\u20AC"), "x\x80"},  // what the code page lacks cannot be typed
        {QString(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Record record = makeRecord("old", "1", 1, 0, 0);
        // Fills the field without a terminator, so that a byte the transfer fails to overwrite is
        // seen as a 'Z' afterwards.
        std::memset(record.name, 'Z', sizeof record.name);
        DialogLog log;
        EntryDialog dialog(nullptr, record, log);
        dialog.TransferToControls();
        dialog.show();
        replaceText(*dialog.edit(40), c.typed);
        dialog.button(61)->click();
        dialog.TransferFromControls();

        EXPECT_EQ(std::string(record.name), c.stored);
        // Terminated, and no old byte left behind it.
        for (std::size_t i = c.stored.size(); i < sizeof record.name; ++i)
            EXPECT_EQ(record.name[i], '\0') << i;
        // Radio button 60 was not clicked itself. Checking 61 cleared it, and both words have to
        // follow.
        EXPECT_EQ(record.yes, 0);
        EXPECT_EQ(record.no, 1);
        EXPECT_EQ(record.check, 0);
    }
}

TEST(TDialogTransfer, ControlTextIsCutToTheAskedLength)
{
    Record record = makeRecord("abcdefgh", "1", 0, 0, 0);
    DialogLog log;
    EntryDialog dialog(nullptr, record, log);
    dialog.TransferToControls();
    // The length counts characters without a terminator: 3 gives three of them, unlike the buffer
    // size of GetProfileString.
    EXPECT_EQ(dialog.ControlText(40, 3), "abc");
    EXPECT_EQ(dialog.ControlText(40, 19), "abcdefgh");
    dialog.SetControlText(2, "&Done");
    // The ampersand that marks the shortcut key is part of the text and is returned with it.
    EXPECT_EQ(dialog.ControlText(2, 19), "&Done");
    EXPECT_EQ(dialog.ControlText(999, 19), "");
}

struct ModalCase {
    const char* way;
    // A plain function pointer, so the lambdas in the table can't capture; they get the dialog as
    // their argument.
    void (*finish)(EntryDialog&);
    int result;
};

TEST(TDialogModal, OkStoresTheRecordAndEveryOtherWayOutLeavesItAlone)
{
    const ModalCase cases[] = {
        {"OK button", [](EntryDialog& d) { d.button(IDOK)->click(); }, IDOK},
        {"Enter in an edit", [](EntryDialog& d) { QTest::keyClick(d.edit(40), Qt::Key_Return); }, IDOK},
        {"Cancel button", [](EntryDialog& d) { d.button(IDCANCEL)->click(); }, IDCANCEL},
        {"Escape", [](EntryDialog& d) { QTest::keyClick(d.edit(40), Qt::Key_Escape); }, IDCANCEL},
        {"close box", [](EntryDialog& d) { d.close(); }, IDCANCEL},
    };
    for (const ModalCase& c : cases) {
        SCOPED_TRACE(c.way);
        Record record = makeRecord("old", "1", 1, 0, 0);
        DialogLog log;
        EntryDialog dialog(nullptr, record, log);
        // Must exist before Execute, which blocks until the dialog is closed by the last step in
        // here.
        const auto answering = test::WhenModal<TDialog>([&](TDialog&) {
            EXPECT_EQ(dialog.edit(40)->text(), QStringLiteral("old"));  // set up before shown
            replaceText(*dialog.edit(40), QStringLiteral("new"));
            dialog.button(70)->click();
            c.finish(dialog);
        });
        EXPECT_EQ(dialog.Execute(), c.result);
        EXPECT_FALSE(dialog.isVisible());
        // The edit was changed in each case, so an "old" name shows that leaving without OK
        // skipped the transfer.
        EXPECT_EQ(std::string(record.name), c.result == IDOK ? "new" : "old");
        EXPECT_EQ(record.check, c.result == IDOK ? 1 : 0);
        EXPECT_EQ(log.setups, 1);
        EXPECT_FALSE(log.visibleAtSetup);
        // Only OK asks QueryClose; cancelling by button, key or close box can't be refused.
        EXPECT_EQ(log.canCloseQueries, c.result == IDOK ? 1 : 0);
        EXPECT_EQ(log.removals, 0);  // only a modeless dialog is removed
    }
}

TEST(TDialogModal, ARefusedCloseKeepsTheDialogOpenAndStoresNothing)
{
    Record record = makeRecord("old", "1", 1, 0, 0);
    DialogLog log;
    // Refuses the button and then the Enter key. The third query finds the list empty and is
    // agreed to, which makes the total of 3 below.
    log.canCloseAnswers = {false, false};
    EntryDialog dialog(nullptr, record, log);
    const auto answering = test::WhenModal<TDialog>([&](TDialog&) {
        replaceText(*dialog.edit(40), QStringLiteral("bad"));
        dialog.button(IDOK)->click();
        QTest::keyClick(dialog.edit(40), Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible());
        // Still the old name: the query comes before the transfer, so refused input does not reach
        // the record.
        EXPECT_EQ(std::string(record.name), "old");
        EXPECT_EQ(log.canCloseQueries, 2);
        // Now it agrees.
        replaceText(*dialog.edit(40), QStringLiteral("good"));
        dialog.button(IDOK)->click();
    });
    EXPECT_EQ(dialog.Execute(), IDOK);
    EXPECT_EQ(std::string(record.name), "good");
    EXPECT_EQ(log.canCloseQueries, 3);
}

TEST(TDialogModal, OtherButtonsArriveAtButtonPressedAndCloseNothing)
{
    Record record = makeRecord("old", "1", 1, 0, 0);
    DialogLog log;
    EntryDialog dialog(nullptr, record, log);
    const auto answering = test::WhenModal<TDialog>([&](TDialog&) {
        dialog.button(115)->click();
        dialog.button(115)->click();
        EXPECT_TRUE(dialog.isVisible());
        dialog.button(IDCANCEL)->click();
    });
    EXPECT_EQ(dialog.Execute(), IDCANCEL);
    // Two clicks on 115 and no entry for the Cancel button that closed the dialog.
    EXPECT_EQ(log.buttons, (std::vector<int>{115, 115}));
}

// Positions and sizes are scaled by 7/4 across and 14/8 down, with halves rounded up: the height
// 90 gives 157.5 and so 158, and the offset (18, 22) gives (31.5, 38.5) and so (32, 39).
TEST(TDialogWindow, IsAChildWindowOfItsParentPlacedAsTheTemplateSays)
{
    TWindow window;
    // The central widget stands for the client area, from which the dialog's position is measured.
    window.setCentralWidget(new QWidget);
    window.move(100, 80);
    window.resize(600, 400);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Record record = makeRecord("", "", 0, 0, 0);
    DialogLog log;
    // Belongs to the window as its Qt child and is destroyed with it at the end of the test.
    auto* dialog = new EntryDialog(&window, record, log);
    QPointer<EntryDialog> guard(dialog);
    dialog->Create();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));

    EXPECT_EQ(dialog->parentWidget(), &window);
    EXPECT_EQ(dialog->ParentWindow(), &window);
    EXPECT_TRUE(dialog->isWindow());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Entry"));
    // 200 x 90 dialog units at 7 x 14 pixels per 4 x 8 units.
    EXPECT_EQ(dialog->size(), QSize(350, 158));
    // (18, 22) units from the parent's client area.
    EXPECT_EQ(dialog->pos(), window.centralWidget()->mapToGlobal(QPoint(0, 0)) + QPoint(32, 39));
    EXPECT_EQ(log.setups, 1);
    EXPECT_FALSE(log.visibleAtSetup);
}

struct ModelessCase {
    const char* way;
    void (*leave)(EntryDialog&);
};

TEST(TDialogModeless, EveryWayOutGoesThroughRemoveWindowAndTheDialogDeletesItself)
{
    const ModelessCase cases[] = {
        {"Escape", [](EntryDialog& d) { QTest::keyClick(d.edit(40), Qt::Key_Escape); }},
        {"close box", [](EntryDialog& d) { d.close(); }},
        {"button 2", [](EntryDialog& d) { d.button(IDCANCEL)->click(); }},
        {"asked twice",
         [](EntryDialog& d) {
             // Two requests in a row, before the deferred deletion has run, must still lead to a
             // single removal.
             static_cast<QDialog&>(d).reject();
             static_cast<QDialog&>(d).reject();
         }},
    };
    TWindow window;
    window.show();
    for (const ModelessCase& c : cases) {
        SCOPED_TRACE(c.way);
        Record record = makeRecord("old", "1", 1, 0, 0);
        DialogLog log;
        QPointer<EntryDialog> dialog = new EntryDialog(&window, record, log);
        dialog->Create();
        ASSERT_TRUE(test::ShowActive(*dialog));
        EXPECT_FALSE(dialog->isModal());
        replaceText(*dialog->edit(40), QStringLiteral("new"));
        c.leave(*dialog);
        EXPECT_EQ(log.removals, 1);
        // The dialog has to survive its own closing, since the code that closed it is still
        // running inside it. It is hidden at once and deleted later.
        ASSERT_TRUE(dialog);
        EXPECT_FALSE(dialog->isVisible());
        // Carries out the pending deletion, which the guarded pointer then shows.
        test::FlushDeletes();
        EXPECT_FALSE(dialog);
        EXPECT_EQ(std::string(record.name), "old");
    }
}

TEST(TDialogModeless, OkStoresAndRemovesAndEnterPressesTheDefaultButton)
{
    TWindow window;
    window.show();
    Record record = makeRecord("old", "1", 1, 0, 0);
    DialogLog log;

    DialogTemplate addTemplate = entryTemplate();
    // Moves the default role from OK to button 115, so that Enter now presses 115 and the dialog
    // stays open.
    for (ControlTemplate& c : addTemplate.controls) {
        if (c.id == 115)
            c.kind = Kind::DefPushButton;  // Enter presses "Other", as Add in an entry dialog
        if (c.id == IDOK)
            c.kind = Kind::PushButton;
    }
    QPointer<EntryDialog> dialog = new EntryDialog(&window, record, log, addTemplate);
    dialog->Create();
    ASSERT_TRUE(test::ShowActive(*dialog));
    dialog->edit(40)->setFocus();
    QTest::keyClick(dialog->edit(40), Qt::Key_Return);
    EXPECT_EQ(log.buttons, std::vector<int>{115});
    EXPECT_TRUE(dialog->isVisible());

    replaceText(*dialog->edit(40), QStringLiteral("new"));
    dialog->button(IDOK)->click();
    // Checked before the deletion is carried out: the record is already written when the click
    // returns.
    EXPECT_EQ(std::string(record.name), "new");
    EXPECT_EQ(log.removals, 1);
    test::FlushDeletes();
    EXPECT_FALSE(dialog);
}

TEST(TDialogModeless, GoesWithItsParentWithoutBeingRemoved)
{
    auto window = std::make_unique<TWindow>();
    window->show();
    Record record = makeRecord("old", "1", 1, 0, 0);
    DialogLog log;
    QPointer<EntryDialog> dialog = new EntryDialog(window.get(), record, log);
    dialog->Create();
    // Destroys the dialog at once as a child of the window, so no deferred deletion needs to be
    // run before the check.
    window.reset();
    EXPECT_FALSE(dialog);
    // Nothing told a window that was itself going away.
    EXPECT_EQ(log.removals, 0);
}

TEST(TDialogControls, EnableAndFocusByControlId)
{
    Record record = makeRecord("", "", 0, 0, 0);
    DialogLog log;
    EntryDialog dialog(nullptr, record, log);
    // Keyboard focus is given only in an active window, so the dialog is shown and activated
    // before focus is checked.
    ASSERT_TRUE(test::ShowActive(dialog));
    dialog.EnableControl(50, false);
    EXPECT_FALSE(dialog.Control(50)->isEnabled());
    dialog.EnableControl(50, true);
    EXPECT_TRUE(dialog.Control(50)->isEnabled());
    dialog.FocusControl(50);
    EXPECT_TRUE(dialog.Control(50)->hasFocus());
    EXPECT_EQ(dialog.Control(12345), nullptr);
}

}  // namespace
}  // namespace kmf

namespace kmf {
namespace {

TEST(TDialogWindow, TheTemplateFrameStyleDecidesTheBoxesAndTheStart)
{
    TWindow window;
    window.show();
    // Serves as a mask: it keeps just the title and box flags when the window's flags are
    // compared, leaving out the window type and the customize hint.
    constexpr Qt::WindowFlags kBoxes = Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                                       | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
    const struct {
        const char* name;
        unsigned frameStyle;
        Qt::WindowFlags boxes;
        bool fixedSize;
        // Follows from WS_VISIBLE in the frame style. A dialog without it is created but stays
        // hidden until something else shows it.
        bool shownByCreate;
    } cases[] = {
        {"unset: as before", kDefaultDialogFrame,
         Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint, true, true},
        {"fixed, not visible", kFixedDialogFrame,
         Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint, true, false},
        {"no close box", WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE,
         Qt::WindowTitleHint | Qt::WindowSystemMenuHint, true, true},
        {"caption only", WS_CAPTION | DS_MODALFRAME | WS_VISIBLE, Qt::WindowTitleHint, true, true},
        {"sizing with every box", WS_CAPTION | WS_SYSMENU | WS_CLOSEBOX | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_VISIBLE,
         kBoxes, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DialogTemplate tmpl = entryTemplate();
        tmpl.frameStyle = c.frameStyle;
        Record record = makeRecord("", "", 0, 0, 0);
        DialogLog log;
        QPointer<EntryDialog> dialog = new EntryDialog(&window, record, log, tmpl);
        EXPECT_EQ(dialog->FrameStyle(), c.frameStyle);
        EXPECT_EQ(dialog->windowFlags() & kBoxes, c.boxes);
        EXPECT_TRUE(dialog->windowFlags() & Qt::CustomizeWindowHint) << "no boxes added by Qt";
        // Equal minimum and maximum sizes are how Qt fixes a window's size; the sizing frame must
        // leave them apart.
        EXPECT_EQ(dialog->minimumSize() == dialog->maximumSize(), c.fixedSize);
        EXPECT_EQ(dialog->size(), QSize(350, 158));
        dialog->Create();
        EXPECT_EQ(dialog->isVisible(), c.shownByCreate);
        // Deleted directly, because this dialog was not closed and so will not delete itself
        // before the next case.
        delete dialog.data();
    }
}

TEST(TDialogWindow, MessageBoxesHaveAFixedFrameWithoutMinimiseOrMaximise)
{
    // Shows that the checks in the callback ran at all; without it, a box that did not appear
    // would let the test pass.
    bool checked = false;
    const auto answering = test::WhenModal<QMessageBox>([&](QMessageBox& box) {
        const Qt::WindowFlags flags = box.windowFlags();
        EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
        EXPECT_TRUE(flags & Qt::WindowTitleHint);
        EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
        EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        checked = true;
    });
    MessageBox(nullptr, "Text", "Caption", MB_OK);
    EXPECT_TRUE(checked);
}

}  // namespace
}  // namespace kmf
