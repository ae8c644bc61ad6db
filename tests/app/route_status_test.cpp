// The status bar's fields beside the totals: "Modified" while the route
// differs from its saved state, the leg that keeps the totals from a passage
// time, and fields that shorten by whole words with the whole text as a tip.
#include <QStatusBar>
#include <QUndoStack>

#include "app/route_status.h"
#include "app/totals_bar.h"
#include "framework/windows/eliding_label.h"
#include "framework/windows/modal_answers.h"
#include "window_fixture.h"

namespace keelmark {
namespace {

using test::RouteWindowTest;

// Reads the mark and the speed note from the window's RouteStatus(). It also keeps a folder for
// saved files and the queue of answers for the dialogs that a command opens.
class RouteStatusTest : public RouteWindowTest {
protected:
    // Visibility and text are both tested, so a hidden label that still holds the word counts as
    // no mark.
    bool modifiedShown() const
    {
        const kmf::ElidingLabel& mark = window->RouteStatus().ModifiedMark();
        return mark.isVisible() && mark.Text() == "Modified";
    }

    // A hidden note reads as an empty string whatever text its label still holds, so comparing
    // with "" means that the user sees no note.
    QString speedNote() const
    {
        const kmf::ElidingLabel& note = window->RouteStatus().SpeedNote();
        return note.isVisible() ? note.Text() : QString();
    }

    test::TempFolder folder;
    kmf::ScopedModalAnswers answers;
};

TEST_F(RouteStatusTest, ModifiedStandsWhileTheRouteDiffersFromItsSavedState)
{
    EXPECT_FALSE(modifiedShown()) << "a new route has nothing to save";
    planRoute({{"Harbour", "0", "0", "0"}, {"Buoy", "90", "10", "5"}});
    EXPECT_TRUE(modifiedShown());
    EXPECT_EQ(window->Caption(), "Keelmark - (Unnamed)") << "the caption stays as it is";

    const std::string path = folder.file("bay.RTE");
    // The answer has to be queued before the command, because the file dialog opens and is
    // answered inside Command.
    answers.queueFileDialog(path);
    window->Command(CM_FILESAVE);
    ASSERT_FALSE(window->IsRouteChanged());
    EXPECT_FALSE(modifiedShown()) << "saved";
    const std::string caption = "Keelmark - " + path;
    EXPECT_EQ(window->Caption(), caption);

    // The file holds Buoy at speed 5. The edit to 6 steps away from that state, the first undo
    // returns to it, the second undo goes one step before it, and the redo comes back. The mark
    // thus follows the distance from the save point, not the mere presence of undo steps.
    editSpeed(1, "6");
    EXPECT_TRUE(modifiedShown()) << "a change after the save";
    window->Command(CM_EDITUNDO);
    EXPECT_FALSE(modifiedShown()) << "undone back to what the file holds";
    window->Command(CM_EDITUNDO);
    EXPECT_TRUE(modifiedShown()) << "undone past the save";
    window->Command(CM_EDITREDO);
    EXPECT_FALSE(modifiedShown());
    EXPECT_EQ(window->Caption(), caption);

    editSpeed(1, "7");
    ASSERT_TRUE(modifiedShown());
    // New asks about the unsaved speed of 7. Answering No drops that change, and the empty route
    // that follows counts as unmodified.
    answers.queueMessageBox(kmf::IDNO);
    window->Command(CM_FILENEW);
    EXPECT_FALSE(modifiedShown()) << "a new route";
}

TEST_F(RouteStatusTest, ALegWithoutSpeedIsNamedWhileTheTotalsTellNoTime)
{
    // Legs are counted with the start as 0, so Beacon is leg 2, Dock leg 3 and Pier leg 4. Dock
    // and Pier cover distance at speed 0; either one is enough to withhold the passage time.
    planRoute({{"Harbour", "0", "0", "0"},
               {"Buoy", "90", "10", "5"},
               {"Beacon", "0", "0", "0"},
               {"Dock", "45", "6", "0"},
               {"Pier", "10", "1", "0"}});
    const auto totals = [this] { return qobject_cast<TTotalsBar*>(window->statusBar())->Text(); };
    // The leg of no distance takes no time; Dock's is the first that lacks a speed.
    EXPECT_EQ(speedNote(), "Leg 3 has no speed: no passage time");
    EXPECT_FALSE(totals().contains(" in ")) << totals().toStdString();

    editSpeed(3, "4");
    EXPECT_EQ(speedNote(), "Leg 4 has no speed: no passage time");
    // Beacon still has speed 0 here. The note goes all the same, because a leg of distance 0 needs
    // no speed.
    editSpeed(4, "2");
    EXPECT_EQ(speedNote(), "");
    EXPECT_TRUE(totals().contains(" in ")) << totals().toStdString();
    window->Command(CM_EDITUNDO);
    EXPECT_EQ(speedNote(), "Leg 4 has no speed: no passage time") << "undo shows it again";

    // With speeds hidden the totals tell no time for any route.
    runOptions([&](TOptionsDialog& dialog) {
        type(dialog, ID_VARIATION, "0");
        radio(dialog, ID_SHOWSPEEDNO)->click();
        QTest::mouseClick(button(dialog, kmf::IDOK), Qt::LeftButton);
    });
    // The undo left Pier without a speed, so the empty note comes from the option and not from a
    // completed route.
    EXPECT_EQ(speedNote(), "");
}

TEST_F(RouteStatusTest, FieldsShortenByWholeWordsAndTipTheirWholeText)
{
    // Dock is given no speed on purpose: without such a leg the speed note would be hidden and
    // there would be nothing to measure in that field.
    planRoute({{"Harbour", "0", "0", "0"}, {"Buoy", "90", "10", "5"}, {"Dock", "45", "6", "0"}});
    const auto* bar = qobject_cast<TTotalsBar*>(window->statusBar());
    ASSERT_NE(bar, nullptr);
    // The order matters below: index 2 is the display settings field, the one with a tip of its
    // own.
    const kmf::ElidingLabel* const fields[] = {&bar->TotalsField(), &window->RouteStatus().SpeedNote(),
                                               &window->DisplaySettingsField()};
    const QString settingsTip = QString::fromStdString("Options kept in " + settingsFile);
    for (const int width : {1600, 637, 420}) {
        SCOPED_TRACE(width);
        window->resize(width, 318);
        // A resize may take effect later, so the test waits for the width and then lets pending
        // events lay out the fields before it measures them.
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->width() == width; }));
        QCoreApplication::processEvents();
        EXPECT_LE(window->width(), width) << "no field holds the window wide";
        int elided = 0;
        for (const kmf::ElidingLabel* field : fields) {
            const QString whole = field->Text();
            const QString shown = field->ShownText();
            SCOPED_TRACE(whole.toStdString() + " shown as " + shown.toStdString());
            ASSERT_FALSE(whole.isEmpty());
            EXPECT_TRUE(field->isVisible());
            EXPECT_LE(field->fontMetrics().horizontalAdvance(shown), field->contentsRect().width());
            const QString tip = field == fields[2] ? settingsTip : QString();
            if (shown == whole) {
                EXPECT_EQ(field->toolTip(), tip);
                continue;
            }
            ++elided;
            ASSERT_TRUE(shown.endsWith(QChar(0x2026)));
            const QString kept = shown.chopped(1);
            EXPECT_TRUE(whole.startsWith(kept));
            // The first character dropped may be punctuation as well as a space: "variation 0°;
            // distances" cut after the degree sign drops the semicolon too.
            const QChar next = whole.at(kept.size());
            EXPECT_TRUE(next.isSpace() || next.isPunct()) << "the cut falls between words";
            // A shortened field puts its whole text in the tip. The settings field keeps its
            // standing tip below that, on a second line.
            EXPECT_EQ(field->toolTip(), tip.isEmpty() ? whole : whole + '\n' + tip);
        }
        // At least one field must be cut at 637 and at 420, or the checks of the cut would pass
        // without having run.
        if (width == 1600)
            EXPECT_EQ(elided, 0);
        else
            EXPECT_GT(elided, 0) << "the test's narrow widths do cut";
    }
}

TEST(ElideAtWord, DropsWholeWordsAndTheirPunctuation)
{
    const QFont font;
    const QFontMetrics metrics(font);
    const QString text = QStringLiteral("Magnetic, variation 0\u00B0; distances in mi, speeds in mph");
    const struct {
        // Measuring a piece of the text instead of naming a pixel width keeps the cases valid for
        // whatever font the test runs with.
        const char* upTo;  // the room is that text and the mark
        // Null means that the text comes back unchanged. Room up to "distan" ends inside a word,
        // so the result falls back to "0°" and loses the semicolon; room up to "vari" falls back
        // to "Magnetic" and loses the comma.
        const char* shown;
    } cases[] = {
        {"Magnetic, variation 0\u00B0; distances in mi, speeds in mph", nullptr},
        {"Magnetic, variation 0\u00B0; distan", "Magnetic, variation 0\u00B0\u2026"},
        {"Magnetic, variation", "Magnetic, variation\u2026"},
        {"Magnetic, vari", "Magnetic\u2026"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.upTo);
        const int room = metrics.horizontalAdvance(QString::fromUtf8(c.upTo) + QChar(0x2026));
        const QString expected = c.shown ? QString::fromUtf8(c.shown) : text;
        EXPECT_EQ(kmf::ElideAtWord(text, metrics, room).toStdString(), expected.toStdString());
    }
    // A first word too long for the room is cut where it must, and marked.
    const QString cut = kmf::ElideAtWord(text, metrics, metrics.horizontalAdvance(QStringLiteral("Magn\u2026")));
    // Just the mark and the width are checked, since the number of letters that fit is left to the
    // font metrics.
    EXPECT_TRUE(cut.endsWith(QChar(0x2026))) << cut.toStdString();
    EXPECT_LE(metrics.horizontalAdvance(cut), metrics.horizontalAdvance(QStringLiteral("Magn\u2026")));
}

}  // namespace
}  // namespace keelmark
