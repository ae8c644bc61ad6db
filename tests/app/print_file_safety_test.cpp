// Printing into a PDF file is a save: a job that cannot write the whole file
// leaves nothing, keeps the route and the old file, and says why and where.
#include <csignal>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/file_size_limit.h"
#include "support/full_file_system.h"
#include "support/temp_folder.h"
#include "framework/windows/modal_answers.h"
#include "framework/printing/system_profile.h"
#include "window_fixture.h"

namespace keelmark {
namespace {

using test::readWholeFile;
using test::writeWholeFile;

class PdfFileSafetyTest : public test::RouteWindowTest {
protected:
    void SetUp() override
    {
        RouteWindowTest::SetUp();
        planRoute({{"Harbour", "0", "0", "0"}, {"Buoy", "90", "10", "5"}});
    }

    // Print, answering the file question with `path`; the message shown, if any.
    std::string printInto(const std::string& path)
    {
        const std::size_t before = answers.messageBoxes().size();
        answers.queueFileDialog(path);
        window->Command(CM_PRINT);
        return answers.messageBoxes().size() > before ? answers.messageBoxes().back().text : std::string();
    }

    void expectRouteKept()
    {
        EXPECT_EQ(window->Route().count(), 2u);
        EXPECT_TRUE(window->IsRouteChanged());
        EXPECT_TRUE(window->isEnabled());
    }

    test::TempFolder folder;
    kmf::ScopedModalAnswers answers;
    kmf::ScopedProfileString entry{"windows", "device", "PDF File,PDFFILE,FILE:"};
};

TEST_F(PdfFileSafetyTest, AWholePdfTakesThePlaceOfTheOldFile)
{
    const std::string path = folder.file("route.pdf");
    writeWholeFile(path, "an older print");
    EXPECT_EQ(printInto(path), "");
    EXPECT_EQ(readWholeFile(path).substr(0, 5), "%PDF-");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1) << "nothing beside it";
}

TEST_F(PdfFileSafetyTest, ASizeLimitLeavesNothingAndSaysWhy)
{
    const std::string fresh = folder.file("fresh.pdf");
    const std::string older = folder.file("older.pdf");
    writeWholeFile(older, "an older print");
    for (const std::string& path : {fresh, older}) {
        SCOPED_TRACE(path);
        std::string message;
        {
            test::FileSizeLimit limit(1024);
            message = printInto(path);
        }
        EXPECT_EQ(message, "Print job cancelled due error.\n" + path + " (File too large)");
        expectRouteKept();
    }
    EXPECT_FALSE(std::filesystem::exists(fresh));
    EXPECT_EQ(readWholeFile(older), "an older print");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST_F(PdfFileSafetyTest, AFullDiskLeavesNothingAndSaysWhy)
{
    const std::string disk = folder.file("disk");
    std::filesystem::create_directory(disk);
    test::FullFileSystem full(disk);
    if (!full.mounted())
        GTEST_SKIP() << full.why();
    const std::string path = disk + "/route.pdf";
    EXPECT_EQ(printInto(path), "Print job cancelled due error.\n" + path + " (No space left on device)");
    expectRouteKept();
    EXPECT_FALSE(std::filesystem::exists(path));
}

// Before the first save or print: a size limit fails a write and never ends
// the program. Its first write here is the version on standard output, into
// a file that may not grow; a program that does not ignore the signal, such
// as echo, is ended by it.
TEST(ProgramStart, IgnoresTheFileSizeSignalFromTheStart)
{
    test::TempFolder folder;
    const std::string output = folder.file("output");
    auto runLimited = [&output](const char* program, const char* argument) {
        const pid_t child = ::fork();
        if (child == 0) {
            std::signal(SIGXFSZ, SIG_DFL);
            const rlimit none{0, RLIM_INFINITY};
            ::setrlimit(RLIMIT_FSIZE, &none);
            const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(fd, 1);
            ::execl(program, program, argument, static_cast<char*>(nullptr));
            ::_exit(127);
        }
        int status = -1;
        ::waitpid(child, &status, 0);
        return status;
    };
    const int echo = runLimited("/bin/echo", "Keelmark");
    ASSERT_TRUE(WIFSIGNALED(echo) && WTERMSIG(echo) == SIGXFSZ) << "the limit and the signal are in force";
    const int program = runLimited(KEELMARK_PROGRAM, "--version");
    EXPECT_TRUE(WIFEXITED(program)) << "ended by signal " << (WIFSIGNALED(program) ? WTERMSIG(program) : 0);
}

}  // namespace
}  // namespace keelmark
