/*
 * Checks that the status bar text describing the display options agrees with the options in force
 * and with how the list writes its headings. The tests change options through the Options dialog
 * or through a settings file read at start, then compare the window's own text, the fields visible
 * in the status bar and a line of the list. The steps of the first test build on one another,
 * since each starts from the options the step before it left.
 */
#include <QStatusBar>

#include "app/totals_bar.h"
#include "framework/system/ansi_text.h"
#include "framework/windows/modal_answers.h"
#include "framework/windows/eliding_label.h"
#include "window_fixture.h"

namespace keelmark {
namespace {

using test::RouteWindowTest;

class DisplaySettingsTest : public RouteWindowTest {
protected:
    // What the user reads in the status bar: every field shown in it.
    QStringList statusBarTexts() const
    {
        QStringList texts;
        // Hidden and empty fields are left out, as a user would not see them. The order is that of
        // findChildren, and the tests that compare whole lists depend on it.
        for (const kmf::ElidingLabel* field : window->statusBar()->findChildren<kmf::ElidingLabel*>())
            if (field->isVisible() && !field->Text().isEmpty())
                texts.append(field->Text());
        return texts;
    }

    kmf::ScopedModalAnswers answers;
};

TEST_F(DisplaySettingsTest, TheStatusBarNamesTheOptionsBesideTheTotalsAndFollowsOptionsOk)
{
    const QString defaults = QString::fromUtf8("Magnetic, variation 0\u00B0; distances in mi, speeds in mph");
    EXPECT_EQ(window->DisplaySettingsText(), defaults);
    EXPECT_EQ(statusBarTexts(), QStringList{defaults}) << "an empty route shows no totals";

    planRoute({{"Harbour", "0", "0", "0"}, {"Buoy", "92", "10", "5"}});
    const QString totals = window->findChild<TTotalsBar*>()->Text();
    ASSERT_FALSE(totals.isEmpty());
    // Beside the totals, what the last change did; the planned route is not saved yet.
    const QString note = QString::fromUtf8("Leg 1 added: 092\u00B0M 10.0 mi 5 mph Buoy");
    EXPECT_EQ(window->NoteText(), note);
    EXPECT_EQ(statusBarTexts(), (QStringList{totals, note, "Modified", defaults}));

    // The steps run in this order on one window. The leg was entered as 92 with variation 0, so 2
    // degrees West shows 92 + 2 = 094, 1.5 degrees East shows 92 - 1.5 = 90.5 as 091, and true
    // headings show 092 again. The cancelled step expects the texts of the step before it.
    const struct {
        const char* name;
        std::function<void(TOptionsDialog&)> choose;
        int answer;
        const char* shown;
        const char* leg;
    } steps[] = {
        {"west variation, nautical miles, knots",
         [](TOptionsDialog& d) {
             type(d, ID_VARIATION, "2");
             radio(d, ID_DISTNAUTICAL)->click();
             radio(d, ID_SPEEDKNOTS)->click();
         },
         kmf::IDOK, "Magnetic, variation 2\u00B0 W; distances in nm, speeds in kts", "094\u00B0M"},
        {"cancel changes nothing", [](TOptionsDialog& d) { radio(d, ID_TRUENORTH)->click(); }, kmf::IDCANCEL,
         "Magnetic, variation 2\u00B0 W; distances in nm, speeds in kts", "094\u00B0M"},
        {"east, kilometres, metres a second",
         [](TOptionsDialog& d) {
             type(d, ID_VARIATION, "1.5");
             radio(d, ID_EAST)->click();
             radio(d, ID_DISTKM)->click();
             radio(d, ID_SPEEDMPS)->click();
         },
         kmf::IDOK, "Magnetic, variation 1.5\u00B0 E; distances in km, speeds in mps", "091\u00B0M"},
        {"true headings", [](TOptionsDialog& d) { radio(d, ID_TRUENORTH)->click(); }, kmf::IDOK,
         "True; distances in km, speeds in mps", "092\u00B0T"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        // The callback works on the open dialog and must end it with the step's button, so the
        // checks that follow see the outcome of OK or Cancel.
        runOptions([&](TOptionsDialog& dialog) {
            step.choose(dialog);
            QTest::mouseClick(button(dialog, step.answer), Qt::LeftButton);
        });
        EXPECT_EQ(window->DisplaySettingsText(), QString::fromUtf8(step.shown));
        // The bar says what the lines show.
        EXPECT_TRUE(list().LineText(1).starts_with(kmf::toAnsi(QString::fromUtf8(step.leg)))) << list().LineText(1);
        // The totals and the note share the bar, so the text is looked for among the fields
        // instead of being compared with the whole list.
        EXPECT_TRUE(statusBarTexts().contains(QString::fromUtf8(step.shown)));
    }
}

TEST_F(DisplaySettingsTest, TheTipNamesTheSettingsFileTheOptionsComeFrom)
{
    // The field is recognised by its text, so the pointer stays null, and the test stops, if no
    // field shows the options.
    const kmf::ElidingLabel* label = nullptr;
    for (const kmf::ElidingLabel* part : window->statusBar()->findChildren<kmf::ElidingLabel*>())
        if (part->Text() == window->DisplaySettingsText())
            label = part;
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->toolTip().toStdString(), "Options kept in " + settingsFile);
}

TEST_F(DisplaySettingsTest, OptionsReadAtStartShowAtOnce)
{
    // The fixture's window started with other options. It goes before the file is written, and
    // startWindow() then makes one that reads the new contents.
    window.reset();
    // Knots, nautical miles, 3 degrees East, Magnetic headings.
    test::writeWholeFile(settingsFile, "orvane.ini  0 0 1 0 0 0 1 0 1 1 0 0 1 3");
    startWindow();
    EXPECT_EQ(window->DisplaySettingsText(),
              QString::fromUtf8("Magnetic, variation 3\u00B0 E; distances in nm, speeds in kts"));
}

}  // namespace
}  // namespace keelmark
