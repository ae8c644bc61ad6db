/*
 * Checks where the help viewer takes its pages from: a folder of installed pages, or the set
 * compiled into the program. Each test writes small pages to a temporary folder, registers that
 * folder, runs the help commands and reads the address and title of the page on show. The
 * registration outlives a test, so the teardown puts the usual folder back.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBrowser>

#include "app/help_pages.h"
#include "framework/system/help_viewer.h"
#include "window_fixture.h"

namespace keelmark {
namespace {

using test::RouteWindowTest;

void writePage(const QDir& folder, const char* name, const char* title)
{
    QFile page(folder.filePath(QString::fromLatin1(name)));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    // The title also appears in the viewer's window title, which lets a test tell an installed
    // page from a compiled one.
    page.write(QByteArray("<html><head><title>") + title + "</title></head><body>" + title + "</body></html>");
}

class HelpPagesTest : public RouteWindowTest {
protected:
    void TearDown() override
    {
        // The viewer is closed first, so no window is left showing pages from a temporary folder
        // when the registration changes.
        kmf::HelpViewer::Quit(resources::kHelpFile);
        // Later tests expect the pages of the program.
        registerHelpPages(installedHelpFolder());
        RouteWindowTest::TearDown();
    }

    // The page the viewer shows after the command, and the viewer's title.
    std::pair<QString, QString> shownBy(int command)
    {
        window->Command(command);
        QWidget* viewer = kmf::HelpViewer::Window();
        // An empty pair fails the caller's comparison where a missing viewer would otherwise be
        // used as a null pointer.
        if (!viewer)
            return {};
        return {kmf::HelpViewer::CurrentPage().toString(), viewer->windowTitle()};
    }
};

TEST_F(HelpPagesTest, InstalledPagesAreShownInsteadOfTheCompiledIn)
{
    QTemporaryDir installed;
    ASSERT_TRUE(installed.isValid());
    const QDir folder(installed.path());
    writePage(folder, resources::kHelpIndexPage, "Installed Index");
    writePage(folder, resources::kHelpOnHelpPage, "Installed Using");

    registerHelpPages(installed.path());
    // Installed pages are addressed as local files, and compiled ones by the qrc scheme.
    const auto url = [&](const char* page) { return QUrl::fromLocalFile(folder.filePath(page)).toString(); };
    EXPECT_EQ(shownBy(CM_HELPINDEX), std::make_pair(url("index.html"), QStringLiteral("Help - Installed Index")));
    EXPECT_EQ(shownBy(CM_HELPUSING), std::make_pair(url("using_help.html"), QStringLiteral("Help - Installed Using")));
}

TEST_F(HelpPagesTest, WithoutAFullInstalledSetThePagesComeFromTheProgram)
{
    QTemporaryDir installed;
    ASSERT_TRUE(installed.isValid());
    const QDir folder(installed.path());
    // These objects hold paths only; mkpath() creates the folders before the pages are written.
    const QDir indexOnly(folder.filePath("index-only"));
    const QDir usingOnly(folder.filePath("using-only"));
    ASSERT_TRUE(folder.mkpath("index-only") && folder.mkpath("using-only"));
    writePage(indexOnly, resources::kHelpIndexPage, "Installed Index");
    writePage(usingOnly, resources::kHelpOnHelpPage, "Installed Using");

    // The installed folder counts as empty because it holds two subfolders but no page of its own.
    // The last two cases show that one page without the other is not enough: both commands then
    // fall back to the compiled set, so installed and compiled pages are not mixed.
    const struct {
        const char* name;
        QString folder;
    } cases[] = {
        {"no folder given", QString()},
        {"no such folder", folder.filePath("missing")},
        {"an empty folder", installed.path()},
        {"the index only", indexOnly.path()},
        {"the help on help only", usingOnly.path()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same place has two spellings: a resource path here and a qrc address in the viewer.
        EXPECT_EQ(helpFolder(c.folder), QStringLiteral(":/keelmark/help"));
        registerHelpPages(c.folder);
        const auto index = shownBy(CM_HELPINDEX);
        EXPECT_EQ(index.first, QStringLiteral("qrc:/keelmark/help/index.html"));
        EXPECT_NE(index.second, QStringLiteral("Help - Installed Index"));
        EXPECT_EQ(shownBy(CM_HELPUSING).first, QStringLiteral("qrc:/keelmark/help/using_help.html"));
    }
}

}  // namespace
}  // namespace keelmark
