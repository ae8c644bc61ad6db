// Keelmark with a screen reader and the keyboard alone, on the real window and
// its dialogs: what a reader is told, and how far the keys reach.
#include <QAccessible>
#include <QClipboard>
#include <QStatusTipEvent>
#include <QMenu>
#include <QStatusBar>

#include "support/accessibility_events.h"
#include "app/totals_bar.h"
#include "dialogs/route_dialog.h"
#include "framework/system/ansi_text.h"
#include "framework/system/beep.h"
#include "framework/windows/eliding_label.h"
#include "framework/windows/modal_answers.h"
#include "window_fixture.h"

namespace keelmark {
namespace {

using test::PlannedRouteTest;
using test::RouteWindowTest;

// The interface belongs to Qt's own cache and must not be deleted; it is null for an object that
// has none.
QAccessibleInterface* accessible(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

// What a reader should say of one control, in the code page's bytes; expectFieldsSaid converts
// them before comparing.
struct FieldSaid {
    int id;
    const char* name;
    const char* description;
};

// A failed ASSERT leaves this helper alone, not the test that called it: the remaining fields go
// unchecked and the test continues.
void expectFieldsSaid(kmf::TDialog& dialog, const std::vector<FieldSaid>& fields)
{
    for (const FieldSaid& field : fields) {
        SCOPED_TRACE(field.name);
        QAccessibleInterface* face = accessible(dialog.Control(field.id));
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->text(QAccessible::Name), kmf::fromAnsi(field.name));
        EXPECT_EQ(face->text(QAccessible::Description), kmf::fromAnsi(field.description));
        // Checked apart from the name, because a control can have a name set on it directly
        // without being linked to a label.
        EXPECT_FALSE(face->relations(QAccessible::Label).isEmpty()) << "a label is linked to it";
    }
}

class AccessibilityTest : public PlannedRouteTest {
protected:
    TTotalsBar& bar() const { return *window->findChild<TTotalsBar*>(); }

    // Records the message boxes of a test, whose texts and number can then be checked.
    kmf::ScopedModalAnswers answers;
};

// The units said are the ones the dialog shows, set as it opens.
TEST_F(AccessibilityTest, EveryFieldOfTheRealDialogsIsNamedAndDescribed)
{
    TWaypointDialog* create = openCreateDialog();
    ASSERT_NE(create, nullptr);
    // "Magnetic" and "mi" differ from the template's placeholders "\xB0 Magnetic" and "miles", so
    // these checks also show that the dialog has set its units.
    expectFieldsSaid(*create, {{ID_NAME, "Next Waypoint:", ""},
                               {ID_HEADING, "Heading:", "Magnetic"},
                               {ID_DISTANCE, "Distance:", "mi"},
                               {ID_SPEED, "Speed:", "mph"}});
    QTest::mouseClick(button(*create, kmf::IDCANCEL), Qt::LeftButton);
    // Runs the pending deletion, so that the closed dialog is gone before the next one opens.
    kmf::test::FlushDeletes();

    // Knots and nautical miles, True headings.
    runOptions([](TOptionsDialog& dialog) {
        expectFieldsSaid(dialog, {{ID_VARIATION, "Magnetic Deviation", "degrees"}});
        type(dialog, ID_VARIATION, "0");
        radio(dialog, ID_SPEEDKNOTS)->click();
        radio(dialog, ID_DISTNAUTICAL)->click();
        radio(dialog, ID_TRUENORTH)->click();
        QTest::mouseClick(button(dialog, kmf::IDOK), Qt::LeftButton);
    });
    list().SelectIndex(1);
    bool edited = false;
    {
        // The handler has to be in place before the command, which runs the dialog modally. The
        // flag proves that the handler ran: without it, a dialog that failed to open would pass
        // unnoticed.
        const auto answering = kmf::test::WhenModal<TWaypointDialog>([&](TWaypointDialog& dialog) {
            edited = true;
            expectFieldsSaid(dialog, {{ID_NAME, "Waypoint:", ""},
                                      {ID_HEADING, "Heading:", "True"},
                                      {ID_DISTANCE, "Distance:", "nm"},
                                      {ID_SPEED, "Speed:", "kts"}});
        });
        window->Command(CM_EDITWAYPOINT);
    }
    EXPECT_TRUE(edited);
    bool described = false;
    {
        const auto answering = kmf::test::WhenModal<TRouteDialog>([&](TRouteDialog& dialog) {
            described = true;
            expectFieldsSaid(dialog, {{ID_STARTLOCATION, "Start Location:", ""},
                                      {ID_ENDLOCATION, "End Location:", ""},
                                      {ID_CHARTUSED, "Chart Used:", ""}});
        });
        window->Command(CM_ROUTE);
    }
    EXPECT_TRUE(described);
}

// From the list, with nothing but keys: Alt+O, Tab to the variation, Tab to
// West and East, the arrow to East, Enter.
TEST_F(AccessibilityTest, TheKeyboardAloneReachesEast)
{
    std::vector<int> path;
    bool opened = false;
    {
        const auto answering = kmf::test::WhenModal<TOptionsDialog>([&](TOptionsDialog& dialog) {
            opened = true;
            // A control's object name is its id in digits. Any other name converts to 0, which is
            // no control's id.
            const auto focused = [] { return QApplication::focusWidget()->objectName().toInt(); };
            // The bound of 12 ends the search when Tab does not reach the field, and the assertion
            // below then fails instead of the loop running on.
            for (int tabs = 0; tabs < 12 && focused() != ID_VARIATION; ++tabs)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ASSERT_EQ(focused(), ID_VARIATION);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("4"));
            // A radio group is one stop for Tab, at its checked button, so this lands on West. The
            // arrow key then moves both the focus and the check to East.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            path.push_back(focused());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
            path.push_back(focused());
            EXPECT_TRUE(radio(dialog, ID_EAST)->isChecked());
            EXPECT_FALSE(radio(dialog, ID_WEST)->isChecked());
            // Return presses the default button, OK, which stores the choices read back below.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        press(Qt::Key_O, Qt::AltModifier);
    }
    ASSERT_TRUE(opened) << "Alt+O opens Options";
    EXPECT_EQ(path, (std::vector<int>{ID_WEST, ID_EAST})) << "West is checked when no settings file exists";
    // East and West are two separate numbers in the settings, so both are checked: setting one
    // without clearing the other would be an error.
    EXPECT_EQ(window->Options().East, 1);
    EXPECT_EQ(window->Options().West, 0);
    EXPECT_EQ(window->Options().Variation, "4");
}

TEST_F(AccessibilityTest, CtrlShiftNCreatesAWaypointAsInsertDoesAndIsShownBesideIt)
{
    QAction* item = window->MenuItemAction(CM_CREATEWAYPOINT);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text().toStdString(), "Cre&ate Waypoint\tInsert") << "the item's own text stays";
    EXPECT_EQ(item->toolTip(), QStringLiteral("Insert or Ctrl+Shift+N"));
    // Position 1 is the Edit menu. Qt leaves tool tips in menus off unless asked, and the second
    // key is shown nowhere else on the item.
    EXPECT_TRUE(window->MenuPositionAction(1)->menu()->toolTipsVisible());
    // What a reader says with the item.
    QAccessibleInterface* edit = accessible(window->MenuPositionAction(1)->menu());
    ASSERT_NE(edit, nullptr);
    QAccessibleInterface* created = nullptr;
    // Matched by the start of the name, so that a key text following it does no harm.
    for (int i = 0; i < edit->childCount(); ++i)
        if (edit->child(i)->text(QAccessible::Name).startsWith(QStringLiteral("Create Waypoint")))
            created = edit->child(i);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->text(QAccessible::Accelerator), QStringLiteral("Ctrl+Shift+N"));

    // KeyboardModifiers() is spelled out because both pairs need the same type to stand in one
    // list; NoModifier alone would give the enum's type.
    for (const auto& [key, modifiers] : {std::pair{Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier},
                                         std::pair{Qt::Key_Insert, Qt::KeyboardModifiers()}}) {
        SCOPED_TRACE(QKeySequence(key | modifiers).toString().toStdString());
        press(key, modifiers);
        ASSERT_NE(createDialog(), nullptr);
        // Refused while the dialog is open, as Insert is: the Edit menu is grayed.
        press(key, modifiers);
        EXPECT_EQ(window->findChildren<TWaypointDialog*>().size(), 1u) << "one dialog, opened once";
        QTest::mouseClick(button(*createDialog(), kmf::IDCANCEL), Qt::LeftButton);
        // Without this the second round would still find the first round's dialog among the
        // window's children.
        kmf::test::FlushDeletes();
        EXPECT_EQ(createDialog(), nullptr);
    }
}

TEST_F(AccessibilityTest, TheListIsRouteAndFocusLandsOnItsCurrentLineAfterADialog)
{
    QAccessibleInterface* face = accessible(&list());
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Route"));
    EXPECT_EQ(face->role(), QAccessible::List);

    list().SelectIndex(1);
    kmf::test::AccessibilityEvents events;
    {
        const auto answering = kmf::test::WhenModal<TRouteDialog>(
            [](TRouteDialog& dialog) { QTest::mouseClick(button(dialog, kmf::IDOK), Qt::LeftButton); });
        window->Command(CM_ROUTE);
    }
    // Qt gives focus within the active window, so the window is made active before the wait.
    ASSERT_TRUE(makeActive(*window));
    const auto focused = [&] { return events.Children(QAccessible::Focus, &list()); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return !focused().empty() && focused().back() == 1; }))
        << "the reader is told of line 1, the current one";
    EXPECT_TRUE(face->child(1)->state().focused);
    EXPECT_TRUE(face->child(1)->state().selected);
    EXPECT_EQ(face->child(1)->text(QAccessible::Name), kmf::fromAnsi(test::kBuoyLeg));

    // Lines added and removed are told too.
    events.Clear();
    planRoute({{"Mark", "10", "1", "2"}});
    EXPECT_EQ(events.Children(QAccessible::ObjectCreated, &list()), std::vector<int>{3});
    list().SelectIndex(0);
    press(Qt::Key_Delete);
    EXPECT_EQ(events.Children(QAccessible::ObjectDestroyed, &list()), std::vector<int>{0});
    EXPECT_EQ(events.Children(QAccessible::NameChanged, &list()), std::vector<int>{0}) << "the new start";
}

TEST_F(AccessibilityTest, TheStatusBarSaysWhatEachCommandDidBesideTheTotals)
{
    // Text left on the clipboard must not be what the paste steps find.
    QGuiApplication::clipboard()->clear();
    // The steps run in order on one route, and each note depends on what the steps before have
    // left. Putting in, removing or moving a step shifts the line numbers expected after it.
    const struct {
        const char* name;
        std::function<void()> act;
        const char* note;
    } steps[] = {
        {"add",
         [&] {
             planRoute({{"Outer Buoy", "95", "2.5", "5"}});
         },
         "Leg 3 added: 095\xB0M 2.5 mi 5 mph Outer Buoy"},
        {"insert",
         [&] {
             // Create Waypoint is not modal: the list can be used while it is open, and Insert
             // puts the leg at the line selected there. An ASSERT in here leaves just this step,
             // after which the note's check fails.
             TWaypointDialog* dialog = openCreateDialog();
             ASSERT_NE(dialog, nullptr);
             list().SelectIndex(1);
             typeLeg(*dialog, {"Mark", "10", "1", "2"});
             QTest::mouseClick(button(*dialog, ID_INSERT), Qt::LeftButton);
             QTest::mouseClick(button(*dialog, kmf::IDCANCEL), Qt::LeftButton);
             kmf::test::FlushDeletes();
         },
         "Leg 1 inserted: 010\xB0M 1.0 mi 2 mph Mark"},
        {"delete",
         [&] {
             list().SelectIndex(2);
             press(Qt::Key_Delete);
         },
         "Leg 2 deleted"},
        {"undo", [&] { press(Qt::Key_Z, Qt::ControlModifier); },
         "Undo Delete: Leg 2 restored: 090\xB0M 10.0 mi 5 mph Buoy"},
        {"redo", [&] { press(Qt::Key_Y, Qt::ControlModifier); }, "Redo Delete: Leg 2 deleted"},
        {"cut",
         [&] {
             list().SelectIndex(0);
             press(Qt::Key_Delete, Qt::ShiftModifier);
         },
         "Start cut"},
        {"paste at end", [&] { press(Qt::Key_End, Qt::ShiftModifier); }, "Leg 3 pasted: Harbour"},
        {"paste",
         [&] {
             list().SelectIndex(0);
             press(Qt::Key_Insert, Qt::ShiftModifier);
         },
         "Start pasted: Harbour"},
        {"edit",
         [&] {
             list().SelectIndex(1);
             const auto answering = kmf::test::WhenModal<TWaypointDialog>([](TWaypointDialog& dialog) {
                 type(dialog, ID_SPEED, "3");
                 QTest::mouseClick(button(dialog, kmf::IDOK), Qt::LeftButton);
             });
             window->Command(CM_EDITWAYPOINT);
         },
         "Leg 1 changed: 010\xB0M 1.0 mi 3 mph Mark"},
        {"undo the edit", [&] { press(Qt::Key_Z, Qt::ControlModifier); },
         "Undo Edit: Leg 1 changed: 010\xB0M 1.0 mi 2 mph Mark"},
        {"paste rows at the end",
         [&] {
             // Two rows of name, heading, distance and speed, split by tabs. The route has five
             // lines by now, 0 to 4, so they become 5 and 6.
             QGuiApplication::clipboard()->setText(QStringLiteral("Red\t10\t1\t2\nGreen\t20\t1\t2\n"));
             press(Qt::Key_End, Qt::ShiftModifier);
         },
         "Legs 5 to 6 pasted"},
        {"undo them", [&] { press(Qt::Key_Z, Qt::ControlModifier); }, "Undo Paste At End: Legs 5 to 6 removed"},
        {"reverse", [&] { window->Command(CM_REVERSEROUTE); }, "Route reversed"},
        {"undo the reverse", [&] { press(Qt::Key_Z, Qt::ControlModifier); },
         "Undo Reverse Route: the route runs as before"},
        // What is no step of the history says nothing, and clears the note.
        {"options",
         [&] {
             runOptions([](TOptionsDialog& d) {
                 type(d, ID_VARIATION, "0");
                 QTest::mouseClick(button(d, kmf::IDOK), Qt::LeftButton);
             });
         },
         ""},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        // Compared in the code page, where the degree sign in the expected notes is the one byte
        // B0.
        EXPECT_EQ(kmf::toAnsi(window->NoteText()), step.note);
        // Side by side: the totals are there with the note, never under it.
        const auto* totals = bar().findChild<kmf::ElidingLabel*>(QStringLiteral("totals"));
        const auto* note = bar().findChild<kmf::ElidingLabel*>(QStringLiteral("note"));
        ASSERT_NE(totals, nullptr);
        ASSERT_NE(note, nullptr);
        EXPECT_TRUE(totals->isVisible());
        EXPECT_FALSE(totals->Text().isEmpty());
        EXPECT_EQ(totals->Text(), bar().Text());
        EXPECT_TRUE(note->isVisible());
        // QRect's right() is the last column inside the label, so labels that touch pass as well.
        EXPECT_GE(note->geometry().left(), totals->geometry().right());
        // What a reader says of the field is the note itself.
        EXPECT_EQ(accessible(const_cast<kmf::ElidingLabel*>(note))->text(QAccessible::Name), note->Text());
    }
}

// A menu item's status tip, which the window would show as a passing message
// over the bar's fields, hides neither the totals nor the note.
TEST_F(AccessibilityTest, TheTotalsAndTheNoteNeverHide)
{
    // Sent to the window itself, as Qt does when an item is highlighted; QMainWindow would by
    // default show the text in its status bar.
    QStatusTipEvent tip(QStringLiteral("a tip"));
    QCoreApplication::sendEvent(window.get(), &tip);
    EXPECT_EQ(bar().currentMessage(), QString());
    EXPECT_TRUE(bar().findChild<kmf::ElidingLabel*>(QStringLiteral("totals"))->isVisible());
    EXPECT_TRUE(bar().findChild<kmf::ElidingLabel*>(QStringLiteral("note"))->isVisible());
    // This is the note of the last leg the fixture planned, still there after the tip.
    EXPECT_EQ(kmf::toAnsi(window->NoteText()), "Leg 2 added: 045\xB0M 6.0 mi 4 mph Dock") << "until the next change";
}

TEST_F(AccessibilityTest, ALetterARouteFileCannotStoreIsRefusedWithANoteNamingIt)
{
    TWaypointDialog* dialog = openCreateDialog();
    ASSERT_NE(dialog, nullptr);
    QLineEdit* name = edit(*dialog, ID_NAME);
    name->setFocus();
    // The counter is not reset for a test, so the difference is what counts.
    const int beeps = kmf::BeepCount();
    kmf::test::TypeText(*name, QStringLiteral("\u00D3s\u0142o"));
    EXPECT_EQ(name->text(), QStringLiteral("\u00D3so")) << "\u00D3 is in the code page, \u0142 is not";
    EXPECT_EQ(kmf::BeepCount() - beeps, 1);
    EXPECT_EQ(window->NoteText(), QStringLiteral("Cannot store \"\u0142\" in a route file: left out."));
    // A paste names each letter it lost, once.
    QGuiApplication::clipboard()->setText(QStringLiteral("\u015Bwi\u0119\u015B"));
    // Pasted at the cursor, behind the three letters typed. Of the five letters two remain, "wi";
    // the first and the last are the same letter, and the note lists it once.
    name->paste();
    EXPECT_EQ(name->text(), QStringLiteral("\u00D3sowi"));
    EXPECT_EQ(window->NoteText(), QStringLiteral("Cannot store \"\u015B\u0119\" in a route file: left out."));
    // The clipboard is shared by the whole program, so the text is not left for a later test.
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(button(*dialog, kmf::IDCANCEL), Qt::LeftButton);
    kmf::test::FlushDeletes();
}

TEST_F(AccessibilityTest, ADecimalCommaGetsTheMessageAndANoteToUseAPoint)
{
    list().SelectIndex(1);
    {
        const auto answering = kmf::test::WhenModal<TWaypointDialog>([](TWaypointDialog& dialog) {
            type(dialog, ID_SPEED, "2,5");
            QTest::mouseClick(button(dialog, kmf::IDOK), Qt::LeftButton);
            // Still open after OK: the value was not accepted and the user can correct it.
            EXPECT_TRUE(dialog.isVisible()) << "refused";
        });
        window->Command(CM_EDITWAYPOINT);
    }
    ASSERT_EQ(answers.messageBoxes().size(), 1u);
    EXPECT_EQ(answers.messageBoxes()[0].text, "Valid Floating Point\n Number Required");
    EXPECT_EQ(window->NoteText(), QStringLiteral("Use a point for decimals: 2.5"));

    // Letters are no comma: the message alone.
    runOptions([](TOptionsDialog& dialog) {
        type(dialog, ID_VARIATION, "1,5");
        QTest::mouseClick(button(dialog, kmf::IDOK), Qt::LeftButton);
        EXPECT_EQ(dialog.focusWidget(), edit(dialog, ID_VARIATION));
    });
    EXPECT_EQ(window->NoteText(), QStringLiteral("Use a point for decimals: 1.5"));
    // Empties the note by hand, since the one about 1.5 would otherwise still stand and hide
    // whether "x" brings a note of its own. Naming the class calls that class's ShowNote directly,
    // without virtual dispatch.
    window->TRouteWindow::ShowNote(QString());
    runOptions([](TOptionsDialog& dialog) {
        type(dialog, ID_VARIATION, "x");
        QTest::mouseClick(button(dialog, kmf::IDOK), Qt::LeftButton);
    });
    // One box each for "2,5", "1,5" and "x": the record runs through the whole test.
    EXPECT_EQ(answers.messageBoxes().size(), 3u);
    EXPECT_EQ(window->NoteText(), QString()) << "no point would help";
}

}  // namespace
}  // namespace keelmark
