/*
 * Checks how the options record travels between the settings file, the Options dialog and the
 * route window. A window reads the file when it starts and writes it when it goes, but only if OK
 * was pressed in the dialog, so tests end or restart the window to see what was stored. Inside
 * runOptions the lambda plays the user in the open dialog. Records are compared as one line of
 * text, in the form the file has.
 */
#include <QRadioButton>

#include <filesystem>
#include <map>

#include "dialogs/options_dialog.h"
#include "framework/windows/modal_answers.h"
#include "window_fixture.h"

namespace keelmark {
namespace {

using Lines = std::vector<std::string>;
using test::readWholeFile;
using test::RouteWindowTest;
using test::writeWholeFile;

// The line ends in a space because the variation comes last and is empty. Before it stand thirteen
// flags: four speeds, three distances and three pairs, with a 1 for the choice made in each group.
const std::string kDefaultLine = "orvane.ini  1 0 0 0 1 0 0 1 0 1 0 0 1 ";
// Knots, nautical miles, 3 degrees East, True headings, speeds not shown.
const std::string kKnotsLine = "orvane.ini  0 0 1 0 0 0 1 0 1 0 1 1 0 3";

// checkedButtons reports in this order, so expected lists must follow it. The settings line
// differs in its last two pairs, where Magnetic comes before True and hiding speeds before showing
// them: kKnotsLine has 0 1 and then 1 0 there.
const int kRadioIds[] = {ID_SPEEDMPH, ID_SPEEDKPH,     ID_SPEEDKNOTS, ID_SPEEDMPS, ID_DISTSTATUTE,
                         ID_DISTKM,   ID_DISTNAUTICAL, ID_WEST,       ID_EAST,     ID_TRUENORTH,
                         ID_MAGNETIC, ID_SHOWSPEEDYES, ID_SHOWSPEEDNO};

class OptionsTest : public RouteWindowTest {
protected:
    // Starts the program again, over a settings file with these bytes.
    void restartWith(const std::string& bytes)
    {
        // The window goes before the file is written, because closing it may write its own
        // settings and would then replace these bytes.
        window.reset();
        writeWholeFile(settingsFile, bytes);
        startWindow();
    }

    static std::vector<int> checkedButtons(kmf::TDialog& dialog)
    {
        std::vector<int> checked;
        for (int id : kRadioIds)
            if (radio(dialog, id)->isChecked())
                checked.push_back(id);
        return checked;
    }

    // Dialog controls carry their numeric id as object name. Some widget has to have the focus
    // when this is called.
    static int focusedId() { return QApplication::focusWidget()->objectName().toInt(); }

    // Closes the program as the user would, so that the settings are written.
    void quit()
    {
        window.reset();
        kmf::test::FlushDeletes();
    }

    // A refused OK answers its message here rather than waiting for a person.
    kmf::ScopedModalAnswers modalAnswers;

    std::size_t filesInSettingsFolder() const
    {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(settingsFolder.path()),
                                                      std::filesystem::directory_iterator()));
    }
};

TEST_F(OptionsTest, NoSettingsFileIsWrittenUnlessOptionsWasConfirmed)
{
    runOptions([](TOptionsDialog& dialog) {
        type(dialog, ID_VARIATION, "5");
        QTest::mouseClick(button(dialog, kmf::IDCANCEL), Qt::LeftButton);
    });
    EXPECT_EQ(window->Options().Variation, "");
    quit();
    EXPECT_EQ(filesInSettingsFolder(), 0u);

    // An invalid file stays as it was, too.
    restartWith("ORVANE.INI  0 1");
    // The marker is compared with its case. The file's first flag is 0, so a 1 here comes from the
    // defaults.
    EXPECT_EQ(window->Options().SpeedMph, 1) << "a file with the wrong marker gives the defaults";
    quit();
    EXPECT_EQ(readWholeFile(settingsFile), "ORVANE.INI  0 1");
}

TEST_F(OptionsTest, OkWithUnchangedOptionsStillWritesTheFile)
{
    // Tabs and line ends separate the values as well as spaces do. The rewritten file has the
    // spacing of kKnotsLine and is one byte shorter, 39 against 40, so the old content must be cut
    // off and not just written over.
    restartWith("orvane.ini\t0 0 1 0\n0 0 1 0 1 0 1 1 0\r\n3\n");
    runOptions([](TOptionsDialog& dialog) {
        QTest::mouseClick(button(dialog, kmf::IDOK), Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_FALSE(window->IsRouteChanged()) << "the options are not part of the route";
    EXPECT_EQ(readWholeFile(settingsFile), "orvane.ini\t0 0 1 0\n0 0 1 0 1 0 1 1 0\r\n3\n") << "written only at exit";
    quit();
    const std::string bytes = readWholeFile(settingsFile);
    EXPECT_EQ(bytes.size(), kKnotsLine.size());
    EXPECT_EQ(bytes, kKnotsLine);
    EXPECT_EQ(filesInSettingsFolder(), 1u);
}

TEST_F(OptionsTest, ConfirmedOptionsSurviveARestart)
{
    runOptions([](TOptionsDialog& dialog) {
        radio(dialog, ID_SPEEDKPH)->click();
        radio(dialog, ID_DISTKM)->click();
        radio(dialog, ID_EAST)->click();
        type(dialog, ID_VARIATION, "2.5");
        QTest::mouseClick(button(dialog, kmf::IDOK), Qt::LeftButton);
    });
    quit();
    startWindow();
    EXPECT_EQ(settingsText(window->Options()), "orvane.ini  0 1 0 0 0 1 0 0 1 1 0 0 1 2.5");
    // Options just read from the file count as unchanged, so this run would not write them again
    // by itself.
    EXPECT_EQ(window->Options().Changed, 0);
    EXPECT_EQ(window->Route().distanceUnits(), std::string("km")) << "applied to the route at start";
    EXPECT_EQ(window->Route().speedUnits(), std::string("kph"));
}

TEST_F(OptionsTest, ARefusedOkThenCancelChangesNothingButTheFileIsWrittenAtExit)
{
    // Created after modalAnswers, this one records the box that the refused OK brings up.
    kmf::ScopedModalAnswers answers;
    runOptions([](TOptionsDialog& dialog) {
        // As it opens without a settings file, the variation is empty.
        EXPECT_EQ(edit(dialog, ID_VARIATION)->text(), "");
        radio(dialog, ID_SPEEDKNOTS)->click();
        QTest::mouseClick(button(dialog, kmf::IDOK), Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.focusWidget(), edit(dialog, ID_VARIATION));
        QTest::mouseClick(button(dialog, kmf::IDCANCEL), Qt::LeftButton);
    });
    ASSERT_EQ(answers.messageBoxes().size(), 1u);
    EXPECT_EQ(answers.messageBoxes()[0].text, "Valid Floating Point\n Number Required");
    EXPECT_EQ(answers.messageBoxes()[0].caption, "Input Error");
    EXPECT_EQ(answers.messageBoxes()[0].style, unsigned(kmf::MB_ICONEXCLAMATION | kmf::MB_OK));
    EXPECT_EQ(window->Options().SpeedKnots, 0);
    EXPECT_EQ(window->Options().SpeedMph, 1);
    // The refused OK leaves its mark although the options kept their values, and so the defaults
    // are written at exit.
    EXPECT_EQ(window->Options().Changed, 1);
    quit();
    EXPECT_EQ(readWholeFile(settingsFile), kDefaultLine);
}

TEST_F(OptionsTest, TheDialogShowsTheRecordAndStoresOnlyWhatIsShown)
{
    // Two speed units set: both show until the user picks one.
    restartWith("orvane.ini  1 0 1 0 0 0 1 0 1 0 1 1 0 -3");
    runOptions([](TOptionsDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Options");
        EXPECT_EQ(checkedButtons(dialog), (std::vector<int>{ID_SPEEDMPH, ID_SPEEDKNOTS, ID_DISTNAUTICAL, ID_EAST,
                                                            ID_TRUENORTH, ID_SHOWSPEEDNO}));
        EXPECT_EQ(edit(dialog, ID_VARIATION)->text(), "-3");
        type(dialog, ID_VARIATION, "12345");
        EXPECT_EQ(edit(dialog, ID_VARIATION)->text(), "1234") << "the field holds four characters";
        // Picking one speed clears both that were set, so the stored record has a single 1 in that
        // group.
        radio(dialog, ID_SPEEDMPS)->click();
        radio(dialog, ID_MAGNETIC)->click();
        EXPECT_EQ(checkedButtons(dialog),
                  (std::vector<int>{ID_SPEEDMPS, ID_DISTNAUTICAL, ID_EAST, ID_MAGNETIC, ID_SHOWSPEEDNO}));
        QTest::mouseClick(button(dialog, kmf::IDOK), Qt::LeftButton);
    });
    EXPECT_EQ(settingsText(window->Options()), "orvane.ini  0 0 0 1 0 0 1 0 1 1 0 1 0 1234");
    EXPECT_EQ(window->Options().Changed, 1);
}

TEST_F(OptionsTest, TabStopsOncePerGroupAndTheArrowsPickWithinIt)
{
    restartWith(kKnotsLine);
    runOptions([](TOptionsDialog& dialog) {
        radio(dialog, ID_SPEEDKNOTS)->setFocus();
        std::vector<int> stops;
        // Seven stops follow the speed group, so the eighth Tab comes round to the start.
        for (int i = 0; i < 8; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            stops.push_back(focusedId());
        }
        // West and East belong to the variation's group, and Tab stops at them
        // after the edit: the checked one, East.
        EXPECT_EQ(stops, (std::vector<int>{ID_DISTNAUTICAL, ID_VARIATION, ID_EAST, ID_TRUENORTH, ID_SHOWSPEEDNO,
                                           kmf::IDOK, kmf::IDCANCEL, ID_SPEEDKNOTS}));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        EXPECT_EQ(focusedId(), kmf::IDCANCEL);

        struct Step {
            int from;
            Qt::Key key;
            int to;
        };
        // The steps share one dialog, so their picks add up to the final check: speed goes from
        // knots to MPS and round to MPH. The variation edit is a neighbour of West and East, and
        // Up from West and Right from East both lead there without changing the pick.
        const Step steps[] = {
            {ID_SPEEDKNOTS, Qt::Key_Down, ID_SPEEDMPS},    {ID_SPEEDMPS, Qt::Key_Down, ID_SPEEDMPH},  // round the group
            {ID_DISTSTATUTE, Qt::Key_Up, ID_DISTNAUTICAL}, {ID_EAST, Qt::Key_Left, ID_WEST},
            {ID_WEST, Qt::Key_Up, ID_VARIATION},           {ID_EAST, Qt::Key_Right, ID_VARIATION},
            {ID_TRUENORTH, Qt::Key_Down, ID_MAGNETIC},     {ID_SHOWSPEEDYES, Qt::Key_Right, ID_SHOWSPEEDNO},
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(::testing::Message() << step.from << " -> " << step.to);
            dialog.Control(step.from)->setFocus();
            QTest::keyClick(dialog.Control(step.from), step.key);
            EXPECT_EQ(focusedId(), step.to);
            // A step that ends on the variation edit has no radio button to check.
            if (auto* picked = radio(dialog, step.to)) {
                EXPECT_TRUE(picked->isChecked());
            }
        }
        EXPECT_EQ(checkedButtons(dialog),
                  (std::vector<int>{ID_SPEEDMPH, ID_DISTNAUTICAL, ID_WEST, ID_MAGNETIC, ID_SHOWSPEEDNO}));
        QTest::mouseClick(button(dialog, kmf::IDCANCEL), Qt::LeftButton);
    });
    EXPECT_EQ(settingsText(window->Options()), kKnotsLine) << "Cancel stores nothing";
}

TEST_F(OptionsTest, OkRedrawsEveryLineInTheNewUnitsAndKeepsTheStoredRoute)
{
    planRoute({{"Harbour", "0", "0", "0"}, {"Buoy", "90", "10", "5"}, {"Dock", "358", "20", "12"}});
    const Lines before = lines();
    ASSERT_EQ(before, (Lines{test::kHarbourStart, test::kBuoyLeg, "358\xB0M\t20.0 mi\t12 mph\tDock"}));
    const TWaypoint stored = window->Route().waypointAt(2);

    struct Case {
        const char* name;
        std::vector<int> clicks;
        const char* variation;
        Lines expected;
    };
    // The cases build on each other: the second and third click no unit and keep those of the
    // first. Ten miles are 8.69 nautical miles, shown as 8.7, and 5 mph are 4.34 knots, shown as
    // 4. True leaves the variation out. West adds it, 90 + (-3) = 87, and East subtracts it, 90 -
    // (-3) = 93; 358 + 3 = 361 comes round to 001.
    const std::vector<Case> cases = {
        {"knots, nautical miles, True",
         {ID_SPEEDKNOTS, ID_DISTNAUTICAL, ID_TRUENORTH},
         "-3",
         {test::kHarbourStart, "090\xB0T\t 8.7 nm\t 4 kts\tBuoy", "358\xB0T\t17.4 nm\t10 kts\tDock"}},
        {"-3 West, Magnetic",
         {ID_MAGNETIC, ID_WEST},
         "-3",
         {test::kHarbourStart, "087\xB0M\t 8.7 nm\t 4 kts\tBuoy", "355\xB0M\t17.4 nm\t10 kts\tDock"}},
        {"-3 East, speeds hidden",
         {ID_EAST, ID_SHOWSPEEDNO},
         "-3",
         {"Starting at:\tHarbour", "093\xB0M\t 8.7 nm\tBuoy", "001\xB0M\t17.4 nm\tDock"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list().SelectIndex(2);
        runOptions([&](TOptionsDialog& dialog) {
            for (int id : c.clicks)
                QTest::mouseClick(radio(dialog, id), Qt::LeftButton, {}, QPoint(6, radio(dialog, id)->height() / 2));
            type(dialog, ID_VARIATION, c.variation);
            QTest::keyClick(edit(dialog, ID_VARIATION), Qt::Key_Return);
        });
        EXPECT_EQ(lines(), c.expected);
        EXPECT_EQ(list().SelectedIndex(), 0);
        EXPECT_TRUE(window->IsRouteChanged());
        const TWaypoint& now = window->Route().waypointAt(2);
        // Exact comparison is right here: units and variation are applied only to the shown text,
        // so repeated changes add no rounding to the stored values.
        EXPECT_EQ(now.heading, stored.heading);
        EXPECT_EQ(now.distance, stored.distance);
        EXPECT_EQ(now.speed, stored.speed);
    }
}

TEST_F(OptionsTest, CancelLeavesTheLinesAndTheSelection)
{
    planRoute({{"Harbour", "0", "0", "0"}, {"Buoy", "90", "10", "5"}});
    const Lines before = lines();
    list().SelectIndex(1);
    runOptions([](TOptionsDialog& dialog) {
        radio(dialog, ID_SPEEDKNOTS)->click();
        type(dialog, ID_VARIATION, "4");
        // Escape acts as Cancel. The checks after it cover what OK would have altered: the lines,
        // the selection and the record.
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(lines(), before);
    EXPECT_EQ(list().SelectedIndex(), 1);
    EXPECT_EQ(settingsText(window->Options()), kDefaultLine);
}

}  // namespace
}  // namespace keelmark
