// Create Waypoint refuses a leg whose numbers the route could not read, and a
// click into a field's first "0" lets the typing replace it.
#include <QUndoStack>

#include "framework/windows/modal_answers.h"
#include "window_fixture.h"

namespace keelmark {
namespace {

using Lines = std::vector<std::string>;
using test::Leg;
using test::RouteWindowTest;

// The start line as the list holds it, tabs included; a list with only this line has gained no
// leg.
const char* const kHarbourStart = "Starting at:\t\tHarbour";

// One Create dialog stays open through all the rows, so each refusal must also leave it fit for
// the next attempt.
TEST_F(RouteWindowTest, AddAndInsertRefuseANumberFieldThatIsNoNumber)
{
    planRoute({{"Harbour", "0", "0", "0"}});
    struct Case {
        const char* what;
        int button;
        Leg leg;
        // The field that must get the focus. With "x" in the distance and "y" in the speed it is
        // the distance, the first of the two.
        int firstBad;
        const char* badText;
    } cases[] = {
        {"a typo in the heading", ID_ADD, {"Buoy", "N45", "5", "6"}, ID_HEADING, "N45"},
        {"letters in the distance", ID_INSERT, {"Buoy", "45", "five", "6"}, ID_DISTANCE, "five"},
        {"an empty speed", ID_ADD, {"Buoy", "45", "5", ""}, ID_SPEED, ""},
        {"the first of two bad fields", ID_INSERT, {"Buoy", "45", "x", "y"}, ID_DISTANCE, "x"},
    };
    // Taken once, since no row may add a step.
    const int steps = window->History().count();
    TWaypointDialog* dialog = openCreateDialog();
    ASSERT_NE(dialog, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // New for each row, so that box 0 is the one this row raised.
        kmf::ScopedModalAnswers answers;
        typeLeg(*dialog, c.leg);
        QTest::mouseClick(button(*dialog, c.button), Qt::LeftButton);
        ASSERT_EQ(answers.messageBoxes().size(), 1u);
        const auto& box = answers.messageBoxes()[0];
        EXPECT_EQ(box.text, "Valid Floating Point\n Number Required");
        EXPECT_EQ(box.caption, "Input Error");
        EXPECT_EQ(box.style, unsigned(kmf::MB_ICONEXCLAMATION | kmf::MB_OK));
        EXPECT_EQ(lines(), Lines{kHarbourStart}) << "nothing is added";
        EXPECT_EQ(window->History().count(), steps) << "and no step taken";
        // Asks the dialog and not the application: a widget remembers its focused child even when
        // its window is not the active one.
        EXPECT_EQ(dialog->focusWidget(), edit(*dialog, c.firstBad));
        EXPECT_EQ(edit(*dialog, c.firstBad)->text(), QString::fromLatin1(c.badText));
        EXPECT_EQ(edit(*dialog, ID_NAME)->text(), "Buoy") << "what was typed stays";
        EXPECT_TRUE(dialog->isVisible());
    }

    // Mended, the same leg goes in.
    type(*dialog, ID_DISTANCE, "5");
    // Heading 45 and the name Buoy are still there from the last row, so only distance and speed
    // need mending. The new line shows them as 045, 5.0 mi and 6 mph.
    type(*dialog, ID_SPEED, "6");
    QTest::mouseClick(button(*dialog, ID_ADD), Qt::LeftButton);
    EXPECT_EQ(lines(), (Lines{kHarbourStart, "045\xB0M\t 5.0 mi\t 6 mph\tBuoy"}));
}

// A leg runs forward: Create and Edit refuse a negative distance or speed,
// naming the field; what was typed stays for mending.
TEST_F(RouteWindowTest, CreateAndEditRefuseANegativeDistanceOrSpeed)
{
    // The second line gives the Edit half a leg to work on, at index 1.
    planRoute({{"Harbour", "0", "0", "0"}, {"Buoy", "90", "10", "5"}});
    const struct {
        const char* what;
        const char* distance;
        const char* speed;
        int refused;  // the field with the focus; 0 for a leg that goes in
        const char* message;
    } cases[] = {
        {"a negative distance", "-5", "6", ID_DISTANCE, "The distance cannot be negative."},
        {"a negative speed", "5", "-6", ID_SPEED, "The speed cannot be negative."},
        {"a negative fraction", " -.5 ", "6", ID_DISTANCE, "The distance cannot be negative."},
        {"both: the distance first", "-5", "-6", ID_DISTANCE, "The distance cannot be negative."},
        {"a minus zero is no less than nothing", "-0", "0", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken anew for each row, because an accepted leg makes the list longer.
        const Lines before = lines();
        const int steps = window->History().count();
        // Create Waypoint's Add.
        {
            TWaypointDialog* dialog = openCreateDialog();
            ASSERT_NE(dialog, nullptr);
            kmf::ScopedModalAnswers answers;
            typeLeg(*dialog, {"Beacon", "45", c.distance, c.speed});
            QTest::mouseClick(button(*dialog, ID_ADD), Qt::LeftButton);
            if (c.refused) {
                ASSERT_EQ(answers.messageBoxes().size(), 1u);
                EXPECT_EQ(answers.messageBoxes()[0].text, c.message);
                EXPECT_EQ(answers.messageBoxes()[0].caption, "Input Error");
                EXPECT_EQ(answers.messageBoxes()[0].style, unsigned(kmf::MB_ICONEXCLAMATION | kmf::MB_OK));
                EXPECT_EQ(lines(), before) << "nothing is added";
                EXPECT_EQ(window->History().count(), steps);
                EXPECT_EQ(dialog->focusWidget(), edit(*dialog, c.refused));
                // Compared as typed, spaces included: " -.5 " must not come back trimmed or
                // rewritten.
                EXPECT_EQ(edit(*dialog, ID_DISTANCE)->text(), QString::fromLatin1(c.distance));
                EXPECT_EQ(edit(*dialog, ID_SPEED)->text(), QString::fromLatin1(c.speed));
            } else {
                EXPECT_TRUE(answers.messageBoxes().empty());
                // Minus zero compares equal to zero, so this leg goes in and adds one line.
                EXPECT_EQ(lines().size(), before.size() + 1);
            }
            // A refused Add leaves the dialog open and so does an accepted one; it is closed
            // before Edit Waypoint has its turn.
            QTest::mouseClick(button(*dialog, kmf::IDCANCEL), Qt::LeftButton);
            kmf::test::FlushDeletes();
        }
        // Edit Waypoint's Update, on the leg to Buoy.
        list().SelectIndex(1);
        const Lines beforeEdit = lines();
        // Starts as false, so a dialog that never opened fails the check too. The handler gathers
        // its findings here and they are checked once Command() has returned.
        bool refusedAndKept = false;
        const auto editing = kmf::test::WhenModal<TWaypointDialog>([&](TWaypointDialog& dialog) {
            kmf::ScopedModalAnswers answers;
            type(dialog, ID_DISTANCE, c.distance);
            type(dialog, ID_SPEED, c.speed);
            QTest::mouseClick(button(dialog, kmf::IDOK), Qt::LeftButton);
            // An accepted Update has closed the dialog, and there is nothing left to cancel.
            if (!c.refused)
                return;
            // The count comes first in the chain, so box 0 is read only if there is exactly one.
            refusedAndKept = answers.messageBoxes().size() == 1 && answers.messageBoxes()[0].text == c.message
                             && dialog.isVisible() && dialog.focusWidget() == edit(dialog, c.refused)
                             && edit(dialog, c.refused)->text()
                                    == QString::fromLatin1(c.refused == ID_DISTANCE ? c.distance : c.speed);
            // The refused dialog is still open, and Command() would not return until it is closed.
            QTest::mouseClick(button(dialog, kmf::IDCANCEL), Qt::LeftButton);
        });
        window->Command(CM_EDITWAYPOINT);
        if (c.refused) {
            EXPECT_TRUE(refusedAndKept);
            EXPECT_EQ(lines(), beforeEdit) << "the leg is as it was";
        } else {
            // Distance and speed go from 10 and 5 to zero, so the line has to read differently.
            EXPECT_NE(lines(), beforeEdit);
        }
    }
}

// Tells the "0" the program put in a field from a "0" the user typed, though both look the same.
TEST_F(RouteWindowTest, AClickIntoTheFirstZeroSelectsItSoTypingReplacesIt)
{
    TWaypointDialog* dialog = openCreateDialog();
    ASSERT_NE(dialog, nullptr);
    for (int id : {ID_HEADING, ID_DISTANCE, ID_SPEED}) {
        SCOPED_TRACE(id);
        QLineEdit* field = edit(*dialog, id);
        // The click is only of interest while the field still holds the program's "0".
        ASSERT_EQ(field->text(), "0");
        // Left of the 0, where the cursor would otherwise land before it.
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(1, field->height() / 2));
        EXPECT_EQ(QApplication::focusWidget(), field);
        QTest::keyClicks(field, "45");
        EXPECT_EQ(field->text(), "45");
    }

    // A number the user typed is the user's: a click only places the cursor.
    QLineEdit* heading = edit(*dialog, ID_HEADING);
    // Replaces the 45 from the loop by a typed "0", so that only its origin differs from the first
    // one.
    heading->setFocus();
    heading->selectAll();
    QTest::keyClicks(heading, "0");
    ASSERT_EQ(heading->text(), "0");
    // The click lands left of the 0 and must select nothing: typing 1 then gives "10", where a
    // selected 0 would have left "1".
    QTest::mouseClick(heading, Qt::LeftButton, {}, QPoint(1, heading->height() / 2));
    QTest::keyClicks(heading, "1");
    EXPECT_EQ(heading->text(), "10");

    // Add puts the program's "0" back, and a click selects it again.
    type(*dialog, ID_NAME, "Harbour");
    QTest::mouseClick(button(*dialog, ID_ADD), Qt::LeftButton);
    // The speed still held 45 from the loop, so a "0" here can only have come from Add.
    ASSERT_EQ(edit(*dialog, ID_SPEED)->text(), "0");
    QTest::mouseClick(edit(*dialog, ID_SPEED), Qt::LeftButton, {}, QPoint(1, 5));
    QTest::keyClicks(edit(*dialog, ID_SPEED), "7");
    EXPECT_EQ(edit(*dialog, ID_SPEED)->text(), "7");
}

}  // namespace
}  // namespace keelmark
