/*
 * Drives the help viewer through its static functions: help files are registered by name against
 * pages in the Qt resources, shown on request in one shared window, and closed by Quit, by Escape
 * or by closing the window. The fixture registers the sample pages before a test and quits after
 * it, because the viewer is state that outlives a single test. The window object is deleted later
 * than it is closed, so the tests flush deletes before they expect it to be gone.
 */
#include "framework/system/help_viewer.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QTextBrowser>

namespace kmf {
namespace {

std::string page() { return HelpViewer::CurrentPage().toString().toStdString(); }

class HelpViewerTest : public testing::Test {
protected:
    void SetUp() override
    {
        HelpViewer::RegisterHelpFile("SAMPLE.HLP", QStringLiteral(":/testhelp/index.html"));
        HelpViewer::RegisterHelpOnHelp(QStringLiteral(":/testhelp/using.html"));
    }
    void TearDown() override
    {
        // Quit leaves the window object to a deferred delete; without the flush it could still
        // exist when the next test starts.
        HelpViewer::Quit("SAMPLE.HLP");
        test::FlushDeletes();
    }
};

TEST_F(HelpViewerTest, EscapeClosesTheViewer)
{
    ASSERT_TRUE(HelpViewer::ShowIndex(nullptr, "SAMPLE.HLP"));
    QWidget* window = HelpViewer::Window();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(test::ShowActive(*window));
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    test::FlushDeletes();
    EXPECT_EQ(HelpViewer::Window(), nullptr);
}

TEST_F(HelpViewerTest, ShowsTheIndexOfARegisteredFileAndQuitClosesIt)
{
    QWidget owner;
    owner.show();
    // Names are compared as the old file names were: without regard to case.
    ASSERT_TRUE(HelpViewer::ShowIndex(&owner, "sample.hlp"));
    QWidget* window = HelpViewer::Window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isWindow());
    // The owner passed in does not become the parent, so the viewer is not destroyed along with
    // it.
    EXPECT_EQ(window->parentWidget(), nullptr);
    EXPECT_EQ(page(), "qrc:/testhelp/index.html");
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Help - Sample Contents"));
    auto* browser = window->findChild<QTextBrowser*>();
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("A topic")));

    // Window() forgets the viewer as soon as Quit returns, while the object lives on until the
    // deferred delete runs. The raw pointer may therefore be asked for its visibility before the
    // flush, but after it only the QPointer may be looked at.
    QPointer<QWidget> guard(window);
    HelpViewer::Quit("SAMPLE.HLP");
    EXPECT_EQ(HelpViewer::Window(), nullptr);
    EXPECT_FALSE(window->isVisible());
    test::FlushDeletes();
    EXPECT_FALSE(guard);
    EXPECT_TRUE(HelpViewer::CurrentPage().isEmpty());
}

TEST_F(HelpViewerTest, OneViewerServesEveryRequest)
{
    ASSERT_TRUE(HelpViewer::ShowIndex(nullptr, "SAMPLE.HLP"));
    QWidget* first = HelpViewer::Window();
    ASSERT_TRUE(test::ShowActive(*first));
    // Follows the page's link from the keyboard.
    auto* browser = first->findChild<QTextBrowser*>();
    browser->setFocus();
    // Tab moves to the first link on the page and Return follows it, so the first link of the
    // sample index has to lead to topic.html.
    QTest::keyClick(browser, Qt::Key_Tab);
    QTest::keyClick(browser, Qt::Key_Return);
    EXPECT_EQ(page(), "qrc:/testhelp/topic.html");

    ASSERT_TRUE(HelpViewer::ShowHelpOnHelp(nullptr));
    EXPECT_EQ(HelpViewer::Window(), first);
    EXPECT_EQ(page(), "qrc:/testhelp/using.html");
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Help - Using Help"));

    ASSERT_TRUE(HelpViewer::ShowIndex(nullptr, "SAMPLE.HLP"));
    EXPECT_EQ(HelpViewer::Window(), first);
    EXPECT_EQ(page(), "qrc:/testhelp/index.html");
}

TEST_F(HelpViewerTest, AnUnknownFileShowsNothing)
{
    // One name is registered for a page that does not exist, the other is not registered at all.
    // Both requests have to fail without leaving an empty window behind.
    HelpViewer::RegisterHelpFile("MISSING.HLP", QStringLiteral(":/testhelp/no-such-page.html"));
    EXPECT_FALSE(HelpViewer::ShowIndex(nullptr, "OTHER.HLP"));
    EXPECT_FALSE(HelpViewer::ShowIndex(nullptr, "MISSING.HLP"));
    EXPECT_EQ(HelpViewer::Window(), nullptr);
    // Quitting a file that was never shown is harmless.
    HelpViewer::Quit("OTHER.HLP");
}

TEST_F(HelpViewerTest, ClosedByTheUserItOpensAgainOnRequest)
{
    ASSERT_TRUE(HelpViewer::ShowIndex(nullptr, "SAMPLE.HLP"));
    // The QPointer turns null when the window is deleted, which shows that closing destroys the
    // viewer and does not just hide it. The next request then has to build a new one.
    QPointer<QWidget> first = HelpViewer::Window();
    first->close();
    test::FlushDeletes();
    EXPECT_FALSE(first);
    EXPECT_EQ(HelpViewer::Window(), nullptr);
    ASSERT_TRUE(HelpViewer::ShowIndex(nullptr, "SAMPLE.HLP"));
    EXPECT_NE(HelpViewer::Window(), nullptr);
}

}  // namespace
}  // namespace kmf
