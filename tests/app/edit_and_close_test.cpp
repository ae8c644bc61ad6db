/*
 * Drives the route window through its menus, keys and modal dialogs, and checks what editing,
 * closing, help and the return route do to the list and the stored route. Handlers for modal
 * dialogs are set up before the key or command that opens the dialog, because that call does not
 * return until the dialog has closed. A flag set at the end of a handler proves that it ran to its
 * end. Message boxes are answered from a queue and recorded, so tests can check both their wording
 * and their number.
 */
#include <QLabel>
#include <QMenu>

#include "framework/system/help_viewer.h"
#include "framework/windows/modal_answers.h"
#include "window_fixture.h"

namespace keelmark {
namespace {

using Lines = std::vector<std::string>;
using test::RouteWindowTest;

class MenuStateTest : public RouteWindowTest {
protected:
    // Opens the Edit popup as a click on it would, and reads its six items.
    std::vector<bool> editItems()
    {
        // popup() shows the menu and returns, where exec() would wait for a choice. Showing it
        // also emits aboutToShow, at which a menu can bring its items up to date, so the states
        // are read while it is open.
        QMenu* edit = window->MenuPositionAction(1)->menu();
        edit->popup(window->mapToGlobal(QPoint(0, 0)));
        std::vector<bool> enabled;
        for (int id : {CM_EDITWAYPOINT, CM_DELETEWAYPOINT, CM_EDITCUT, CM_EDITCOPY, CM_EDITPASTE, CM_PASTEATEND,
                       CM_CREATEWAYPOINT})
            enabled.push_back(window->IsMenuItemEnabled(id));
        edit->close();
        return enabled;
    }
};

TEST_F(MenuStateTest, EditItemsFollowTheSelection)
{
    // Edit, Delete, Cut, Copy, Paste, Paste At End, Create.
    EXPECT_EQ(editItems(), (std::vector<bool>{false, false, false, false, false, false, true}));
    // Planning leaves the new line selected, which is why the items are enabled without a further
    // click.
    planRoute({{"Harbour", "0", "0", "0"}});
    EXPECT_EQ(list().SelectedIndex(), 0);
    EXPECT_EQ(editItems(), (std::vector<bool>{true, true, true, true, false, false, true}));
    // The line is still in the list, so the items go gray for want of a selection and not for want
    // of a route.
    list().SelectIndex(-1);
    EXPECT_EQ(editItems(), (std::vector<bool>{false, false, false, false, false, false, true}));
}

TEST_F(MenuStateTest, GrayedItemsKeysDoNothing)
{
    planRoute({{"Harbour", "0", "0", "0"}});
    list().SelectIndex(-1);
    // An edit would run its dialog inside the key press.
    const kmf::test::StrayModals stray;
    press(Qt::Key_Return);
    press(Qt::Key_Delete);
    // Lets work queued by the two keys run before the counts are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(stray.closed, 0);
    EXPECT_EQ(list().LineCount(), 1);
}

TEST_F(RouteWindowTest, EditingTheStartChangesOnlyItsName)
{
    planRoute({{"Harbour", "0", "0", "0"}, {"Buoy", "90", "10", "5"}});
    list().SelectIndex(0);
    bool checked = false;
    // The start has no leg leading to it, so its three number fields show 0 and are disabled along
    // with their labels, while the name can still be changed.
    const auto answering = kmf::test::WhenModal<TWaypointDialog>([&](TWaypointDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Edit Waypoint");
        EXPECT_TRUE(dialog.FirstWaypoint());
        EXPECT_TRUE(edit(dialog, ID_NAME)->isEnabled());
        for (int id : {ID_HEADING, ID_DISTANCE, ID_SPEED}) {
            EXPECT_FALSE(edit(dialog, id)->isEnabled());
            EXPECT_EQ(edit(dialog, id)->text(), "0");
        }
        for (int id : {ID_HEADINGLABEL, ID_DISTANCELABEL, ID_SPEEDLABEL})
            EXPECT_FALSE(dialog.Control(id)->isEnabled());
        type(dialog, ID_NAME, "Falmouth");
        QTest::mouseClick(button(dialog, kmf::IDOK), Qt::LeftButton);
        checked = true;
    });
    press(Qt::Key_Return);
    // Without this, a key press that opened no dialog would skip the expectations inside the
    // handler.
    ASSERT_TRUE(checked);
    EXPECT_EQ(lines(), (Lines{"Starting at:\t\tFalmouth", test::kBuoyLeg}));
    EXPECT_EQ(list().SelectedIndex(), 0);
}

// One pass through the dialog covers a refused Update and then an accepted one. Two fields are bad
// at the first try, yet one message appears, the focus goes to the first of them and the stored
// leg stays as it was.
TEST_F(RouteWindowTest, UpdateRefusesANumberFieldThatIsNoNumber)
{
    planRoute({{"Harbour", "0", "0", "0"}, {"Buoy", "90", "10", "5"}});
    list().SelectIndex(1);
    kmf::ScopedModalAnswers answers;
    bool checked = false;
    const auto answering = kmf::test::WhenModal<TWaypointDialog>([&](TWaypointDialog& dialog) {
        EXPECT_EQ(edit(dialog, ID_HEADING)->text(), "90.0");
        EXPECT_EQ(edit(dialog, ID_DISTANCE)->text(), "10.0");
        type(dialog, ID_HEADING, "400");  // out of the circle, but a number
        // An exponent is refused here although it is a number to the usual C conversion functions.
        type(dialog, ID_DISTANCE, "1e3");
        type(dialog, ID_SPEED, "fast");
        QTest::mouseClick(button(dialog, kmf::IDOK), Qt::LeftButton);
        ASSERT_TRUE(dialog.isVisible()) << "the dialog stays open";
        ASSERT_EQ(answers.messageBoxes().size(), 1u);
        const auto& box = answers.messageBoxes()[0];
        EXPECT_EQ(box.text, "Valid Floating Point\n Number Required");
        EXPECT_EQ(box.caption, "Input Error");
        EXPECT_EQ(box.style, unsigned(kmf::MB_ICONEXCLAMATION | kmf::MB_OK));
        EXPECT_EQ(dialog.focusWidget(), edit(dialog, ID_DISTANCE)) << "the first bad field";
        EXPECT_EQ(edit(dialog, ID_SPEED)->text(), "fast") << "the user's text is untouched";
        EXPECT_EQ(window->CurrentEntry().Heading, "90.0") << "nothing is stored";

        // Only the two bad fields are typed again; the heading of 400 is still in its field from
        // the first try.
        type(dialog, ID_DISTANCE, "7");
        // Spaces around the number are accepted.
        type(dialog, ID_SPEED, " 3.5 ");
        QTest::mouseClick(button(dialog, kmf::IDOK), Qt::LeftButton);
        checked = true;
    });
    press(Qt::Key_Return);
    ASSERT_TRUE(checked);
    // The heading 400 is brought into the circle as 400 - 360 = 40, and the speed 3.5 is shown as
    // 4. The byte B0 is the degree sign in the list's 8-bit text.
    EXPECT_EQ(lines()[1], "040\xB0M\t 7.0 mi\t 4 mph\tBuoy");
    EXPECT_EQ(list().SelectedIndex(), 1);
}

TEST_F(RouteWindowTest, DoubleClickEditsThatLineAndCancelKeepsIt)
{
    planRoute({{"Harbour", "0", "0", "0"}, {"Buoy", "90", "10", "5"}, {"Dock", "45", "6", "4"}});
    const Lines before = lines();
    bool checked = false;
    const auto answering = kmf::test::WhenModal<TWaypointDialog>([&](TWaypointDialog& dialog) {
        EXPECT_EQ(edit(dialog, ID_NAME)->text(), "Buoy");
        EXPECT_FALSE(dialog.FirstWaypoint());
        type(dialog, ID_NAME, "Changed");
        // Escape has to drop the name already typed, which the comparison with the earlier lines
        // proves.
        QTest::keyClick(edit(dialog, ID_NAME), Qt::Key_Escape);
        checked = true;
    });
    const QRect line1 = list().visualRect(list().model()->index(1, 0));
    // The click goes to the viewport because visualRect() gives viewport coordinates.
    QTest::mouseDClick(list().viewport(), Qt::LeftButton, Qt::NoModifier, line1.center());
    ASSERT_TRUE(checked);
    EXPECT_EQ(lines(), before);
}

TEST_F(RouteWindowTest, ClosingWithChangesAsksToSave)
{
    // Nothing changed: no question.
    {
        // This recorder ends with its block, before the one for the rest of the test is made, so
        // the boxes of the two parts are counted apart.
        kmf::ScopedModalAnswers answers;
        auto fresh = std::make_unique<TRouteWindow>(nullptr, TRouteWindow::kProductName, settingsFile);
        fresh->show();
        EXPECT_TRUE(fresh->CloseWindow());
        EXPECT_TRUE(answers.messageBoxes().empty());
    }

    planRoute({{"Harbour", "0", "0", "0"}});
    // Help is opened first so that the cancelled close can show what it does to the help window.
    press(Qt::Key_F1);
    ASSERT_NE(kmf::HelpViewer::Window(), nullptr);

    kmf::ScopedModalAnswers answers;
    // Cancel makes close() return false, and the window stays with its unsaved route.
    answers.queueMessageBox(kmf::IDCANCEL);
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(kmf::HelpViewer::Window(), nullptr) << "help goes even when the close is cancelled";
    ASSERT_EQ(answers.messageBoxes().size(), 1u);
    EXPECT_EQ(answers.messageBoxes()[0].text, "Do you want to save?");
    EXPECT_EQ(answers.messageBoxes()[0].caption, "ORVANE - Data has changed");
    EXPECT_EQ(answers.messageBoxes()[0].style, unsigned(kmf::MB_YESNOCANCEL | kmf::MB_ICONQUESTION));

    // Yes saves first; with the Save As dialog cancelled the window stays.
    answers.queueMessageBox(kmf::IDYES);
    // No file name is queued, so the Save As dialog counts as cancelled and the exit is given up.
    window->Command(CM_EXIT);
    EXPECT_TRUE(window->isVisible());

    answers.queueMessageBox(kmf::IDNO);
    window->Command(CM_EXIT);
    EXPECT_FALSE(window->isVisible());
    // There is one question for each of the three tries to leave; the cancelled Save As adds no
    // box.
    EXPECT_EQ(answers.messageBoxes().size(), 3u);
}

TEST_F(RouteWindowTest, HelpAndAbout)
{
    press(Qt::Key_F1);
    ASSERT_NE(kmf::HelpViewer::Window(), nullptr);
    EXPECT_TRUE(kmf::HelpViewer::CurrentPage().toString().endsWith("index.html"));
    const QIcon helpIcon = kmf::HelpViewer::Window()->windowIcon();
    ASSERT_FALSE(helpIcon.isNull()) << "the help window carries the program's icon";
    // QIcon has no comparison of its own, so both icons are drawn at the same size and their
    // images compared.
    EXPECT_EQ(helpIcon.pixmap(32, 32).toImage(), window->windowIcon().pixmap(32, 32).toImage());
    window->Command(CM_HELPUSING);
    EXPECT_TRUE(kmf::HelpViewer::CurrentPage().toString().endsWith("using_help.html"));
    kmf::HelpViewer::Quit(resources::kHelpFile);

    bool checked = false;
    const auto answering = kmf::test::WhenModal<kmf::TDialog>([&](kmf::TDialog& about) {
        EXPECT_EQ(about.windowTitle(), "About Keelmark");
        std::vector<std::string> texts;
        for (auto* label : about.findChildren<QLabel*>())
            if (!label->text().isEmpty())
                texts.push_back(label->text().toStdString());
        // The whole list is compared, so an added, missing or reordered label fails the test.
        EXPECT_EQ(texts, (std::vector<std::string>{"Keelmark", "Version 2.0", "For Linux"}));
        EXPECT_FALSE(about.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        QTest::mouseClick(button(about, kmf::IDOK), Qt::LeftButton);
        checked = true;
    });
    window->Command(CM_ABOUT);
    EXPECT_TRUE(checked);
    EXPECT_FALSE(window->IsRouteChanged());
}

// Counts the steps of the return route, which go through the window's own member.
class CountingRouteWindow : public TRouteWindow {
public:
    using TRouteWindow::TRouteWindow;
    // Notes the index and then lets the base class do the step, so the route is built as usual.
    void AddReturnLeg(int& next, int index, bool& first) override
    {
        steps.push_back(index);
        TRouteWindow::AddReturnLeg(next, index, first);
    }
    std::vector<int> steps;
};

// BuildReturnRoute() has to call the virtual AddReturnLeg(), or the override would record nothing.
TEST(RouteWindowMembers, TheReturnRouteIsBuiltThroughAddReturnLeg)
{
    CountingRouteWindow window(nullptr, TRouteWindow::kProductName);
    EXPECT_STREQ(window.WindowClassName(), "Keelmark");
    std::vector<TWaypoint> route;
    // The first element names std::pair, so the braces after it are read as pairs of the same
    // type.
    for (const auto& [distance, name] : {std::pair{0.0f, "Harbour"}, {10.0f, "Buoy"}, {0.0f, "Beacon"}, {6.0f, "Dock"}})
        route.emplace_back(45.0f, distance, 5.0f, name);
    test::importRoute(window, route);
    window.BuildReturnRoute();
    // Dock, then Buoy with the zero-distance Beacon after it, then Harbour.
    EXPECT_EQ(window.steps, (std::vector<int>{3, 2, 0}));
    // Three steps give four waypoints: the step at 2 brings both Beacon and Buoy, so index 1 has
    // no step of its own. Buoy is put ahead of Beacon, which is why Beacon stands at 2.
    ASSERT_EQ(window.Return().count(), 4u);
    EXPECT_EQ(window.Return().waypointAt(2).name, "Beacon");
}

TEST_F(RouteWindowTest, PrintBuildsTheReturnRouteFromTheRoute)
{
    planRoute(
        {{"Harbour", "0", "0", "0"}, {"Buoy", "90", "10", "5"}, {"Beacon", "0", "0", "0"}, {"Dock", "45", "6", "4"}});
    window->BuildReturnRoute();
    // If the second call appended, the count would be 8 and not 4.
    window->BuildReturnRoute();  // rebuilt, not appended to
    const TWaypointArray& back = window->Return();
    ASSERT_EQ(back.count(), 4u);
    const char* names[] = {"Dock", "Buoy", "Beacon", "Harbour"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(back.waypointAt(i).name, names[i]);
    // The way out to Dock was 45, so the way back from Dock to Buoy is 45 + 180 = 225.
    EXPECT_EQ(back.waypointAt(1).heading, 225.0f);
}

TEST_F(RouteWindowTest, ListShowsFixedColumnsAndScrollsSideways)
{
    EXPECT_TRUE(QFontInfo(list().font()).fixedPitch());
    const int cell = list().CellWidth();
    EXPECT_GT(cell, 0);
    // Tab stops and extent are multiples of one character cell, which lines the columns up only if
    // the font has a fixed pitch, as checked first.
    EXPECT_EQ(list().TabStopPixels(), 8 * cell);
    EXPECT_EQ(list().HorizontalExtent(), 89 * cell);
    planRoute({{"Harbour", "0", "0", "0"}, {"Zebra", "90", "10", "5"}, {"Alpha", "90", "10", "5"}});
    EXPECT_EQ(list().LineText(2), "090\xB0M\t10.0 mi\t 5 mph\tAlpha") << "insertion order, not sorted";
}

}  // namespace
}  // namespace keelmark
