// Print on the PDF file printer: the file proposed is the route's name with
// ".pdf", as the preview's is; the question before replacing a file names the
// PDF; a job that cannot write its file says which file and why.
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>

#include <filesystem>

#include "framework/windows/modal_answers.h"
#include "framework/printing/system_profile.h"
#include "window_fixture.h"

namespace keelmark {
namespace {

// Each test starts with two waypoints planned and no file saved, printing through a printer whose
// output goes to a file.
class PrintToFileTest : public test::RouteWindowTest {
protected:
    void SetUp() override
    {
        RouteWindowTest::SetUp();
        planRoute({{"Harbour", "0", "0", "0"}, {"Buoy", "90", "10", "5"}});
    }

    // Saves the route under path by answering the Save As dialog. The answers object lives for
    // this call alone, so what the save shows is not counted among the dialogs and boxes a test
    // checks later.
    void saveAs(const std::string& path)
    {
        kmf::ScopedModalAnswers answers;
        answers.queueFileDialog(path);
        window->Command(CM_FILESAVEAS);
        ASSERT_EQ(window->CurrentFileName(), path);
    }

    // rfind with position 0 can match at the very start alone, so this asks for a "%PDF" prefix; a
    // missing file gives false without being read.
    static bool isPdf(const std::string& path)
    {
        return std::filesystem::exists(path) && test::readWholeFile(path).rfind("%PDF", 0) == 0;
    }

    // A member, so the setting is in place before SetUp runs and lasts the whole test.
    kmf::ScopedProfileString printer{"windows", "device", "PDF File,PDFFILE,FILE:"};
    test::TempFolder folder;
};

TEST_F(PrintToFileTest, ProposesTheRoutesNameWithPdfAsThePreviewDoes)
{
    {
        // No answer is queued, so the dialog counts as cancelled. The block ends this recorder,
        // and the one below starts counting at zero.
        kmf::ScopedModalAnswers answers;
        window->Command(CM_PRINT);
        ASSERT_EQ(answers.fileDialogs().size(), 1u);
        EXPECT_EQ(answers.fileDialogs()[0].caption, "Print To File");
        EXPECT_EQ(answers.fileDialogs()[0].initialFile, QDir::home().filePath("route.pdf").toStdString())
            << "a route with no file yet, as the preview proposes it";
        EXPECT_TRUE(answers.fileDialogs()[0].save);
        EXPECT_EQ(answers.fileDialogs()[0].filter, "PDF files (*.pdf)");
        ASSERT_EQ(answers.messageBoxes().size(), 1u);
        EXPECT_EQ(answers.messageBoxes()[0].text, "Print job cancelled by user.") << "the question was cancelled";
    }
    const std::string route = folder.file("passage.RTE");
    saveAs(route);
    kmf::ScopedModalAnswers answers;
    answers.queueFileDialog(folder.file("home run"));
    window->Command(CM_PRINT);
    ASSERT_EQ(answers.fileDialogs().size(), 1u);
    // The extension is replaced, not added to: passage.RTE gives passage.pdf, in the route's own
    // folder.
    EXPECT_EQ(answers.fileDialogs()[0].initialFile, folder.file("passage.pdf"));
    EXPECT_TRUE(answers.messageBoxes().empty());
    EXPECT_TRUE(isPdf(folder.file("home run.pdf"))) << "a name without extension gets .pdf";
}

// The real dialog, as the user met it: a file of the route's name without an
// extension beside the PDF of that name.
TEST_F(PrintToFileTest, TheQuestionBeforeReplacingNamesThePdfFile)
{
    // The route file is itself called passage, so the name typed below would hit it if .pdf were
    // added after the question or not at all.
    const std::string route = folder.file("passage");
    saveAs(route);
    const std::string routeBytes = test::readWholeFile(route);
    test::writeWholeFile(folder.file("passage.pdf"), "an older print");
    QString question;
    // Both handlers must be armed before the command, which runs its dialogs modally; this one
    // answers the question that accepting the file dialog raises.
    const auto replacing = kmf::test::WhenModal<QMessageBox>([&](QMessageBox& box) {
        question = box.text();
        box.button(QMessageBox::Yes)->click();
    });
    const auto naming = kmf::test::WhenModal<QFileDialog>([&](QFileDialog& dialog) {
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->text(), "passage.pdf") << "the proposal";
        name->setText(QStringLiteral("passage"));
        // QFileDialog makes accept() protected while QDialog has it public; the call is virtual,
        // so the file dialog's own accept still runs.
        static_cast<QDialog&>(dialog).accept();
    });
    window->Command(CM_PRINT);
    EXPECT_TRUE(question.startsWith("passage.pdf already exists.")) << question.toStdString();
    EXPECT_TRUE(isPdf(folder.file("passage.pdf")));
    EXPECT_EQ(test::readWholeFile(route), routeBytes) << "the route file is left alone";
}

TEST_F(PrintToFileTest, AFailedJobNamesTheFileAndTheSystemsReason)
{
    kmf::ScopedModalAnswers answers;
    // The folder "gone" is never made, so the file cannot be created, and the job must not make
    // the folder either.
    const std::string unreachable = folder.file("gone/passage.pdf");
    answers.queueFileDialog(unreachable);
    window->Command(CM_PRINT);
    ASSERT_EQ(answers.messageBoxes().size(), 1u);
    EXPECT_EQ(answers.messageBoxes()[0].text,
              "Print job cancelled due error.\n" + unreachable + " (No such file or directory)");
    EXPECT_EQ(answers.messageBoxes()[0].caption, window->Caption());
    EXPECT_FALSE(std::filesystem::exists(folder.file("gone")));
    EXPECT_TRUE(window->isEnabled());
}

}  // namespace
}  // namespace keelmark
