// Prints through a CUPS server of the test's own, on a cups-pdf queue, and
// reads back the PDF that cups-pdf writes into the server's folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPageSetupDialog>
#include <QProcess>
#include <QRadioButton>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

#include <memory>
#include <optional>

#include "support/model_fixtures.h"
#include "model/return_route.h"
#include "framework/printing/printer_driver.h"
#include "framework/printing/system_profile.h"
#include "support/pdf_report.h"
#include "print/printing_dialog.h"
#include "support/print_fixture.h"

namespace keelmark {
namespace {

using test::PrintTest;

constexpr const char* kPpd = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";
// cups-pdf reads its settings from this path alone; the server's own copy is
// put in its place for the server's processes only.
constexpr const char* kCupsPdfConf = "/etc/cups/cups-pdf.conf";

bool writeFile(const QString& path, const QString& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) == text.toUtf8().size();
}

// Runs a CUPS client command against the server of this test program.
bool run(const QString& program, const QStringList& arguments, QString* output = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed: " << process.readAllStandardError().toStdString();
        return false;
    }
    if (output)
        *output = QString::fromLocal8Bit(process.readAllStandardOutput());
    return true;
}

// One CUPS server for the whole program, with a cups-pdf queue as the
// default: the printing library keeps the first server address it meets for
// the whole process, so every test must find the same one. cups-pdf writes
// into the server's folder rather than into anybody's home.
class CupsServer : public ::testing::Environment {
public:
    static CupsServer* instance;

    void SetUp() override
    {
        missing = whatIsMissing();
        if (!missing.isEmpty())
            return;
        // The same folder, so the same address, should the run set the server up again.
        if (!folder)
            folder = std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/keelmark-cups-XXXXXX"));
        ASSERT_TRUE(folder->isValid());
        const QString root = folder->path();
        for (const char* sub : {"spool", "cache", "state", "log", "tmp", "out", "anon", "pdf-spool"})
            ASSERT_TRUE(QDir(root).mkpath(QString::fromLatin1(sub)));
        QFile::setPermissions(root + "/tmp", QFileDevice::Permissions(0x7777));
        socket = root + "/cups.sock";
        outbox = root + "/out";
        ASSERT_TRUE(writeFile(root + "/cupsd.conf",
                              "Listen " + socket
                                  + "\nLogLevel warn\nWebInterface No\nBrowsing No\n"
                                    "<Location />\nOrder allow,deny\nAllow all\n</Location>\n"
                                    "<Policy default>\n<Limit All>\nOrder deny,allow\n</Limit>\n</Policy>\n"));
        ASSERT_TRUE(writeFile(root + "/cups-files.conf",
                              "ServerRoot " + root + "\nRequestRoot " + root + "/spool\nCacheDir " + root
                                  + "/cache\nStateDir " + root + "/state\nTempDir " + root + "/tmp\nErrorLog " + root
                                  + "/log/error_log\nAccessLog " + root + "/log/access_log\nPageLog " + root
                                  + "/log/page_log\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n"));
        ASSERT_TRUE(writeFile(root + "/cups-pdf.conf", "Out " + outbox + "\nAnonDirName " + root + "/anon\nSpool "
                                                           + root + "/pdf-spool\nGSTmp " + root + "/tmp\nLog " + root
                                                           + "/log\nGrp root\n"
                                                             "DecodeHexStrings 1\n"));
        // A mount namespace of the server's own, so that the machine's
        // cups-pdf.conf stays as it is for everybody else.
        server = std::make_unique<QProcess>();
        server->start(unshare,
                      {"--mount", "--propagation", "private", "sh", "-c",
                       "mount --bind \"$1\" \"$2\" && exec \"$3\" -f -c \"$4\" -s \"$5\"", "cupsd",
                       root + "/cups-pdf.conf", kCupsPdfConf, cupsd, root + "/cupsd.conf", root + "/cups-files.conf"});
        ASSERT_TRUE(server->waitForStarted(5000));
        if (!QTest::qWaitFor([this] { return QFile::exists(socket) || server->state() == QProcess::NotRunning; }, 10000)
            || !QFile::exists(socket)) {
            missing = "cupsd did not start in a mount namespace of its own: "
                      + QString::fromLocal8Bit(server->readAllStandardError());
            return;
        }
        // Before anything in this process asks a print server; given back at the end.
        if (qEnvironmentVariableIsSet("CUPS_SERVER"))
            savedServer = qgetenv("CUPS_SERVER");
        qputenv("CUPS_SERVER", QFile::encodeName(socket));
        // Without the two options the text of the PDF comes out unreadable.
        ASSERT_TRUE(run(lpadmin, {"-p", "PDF", "-E", "-v", "cups-pdf:/", "-m", "lsb/usr/cups-pdf/CUPS-PDF_opt.ppd",
                                  "-o", "TitlePref=1", "-o", "pdftops-renderer-default=pdftocairo"}));
        ASSERT_TRUE(run(lpadmin, {"-d", "PDF"}));
        ready = true;
    }

    void TearDown() override
    {
        if (server && server->state() != QProcess::NotRunning) {
            server->terminate();  // by the PID QProcess holds
            if (!server->waitForFinished(5000)) {
                server->kill();
                server->waitForFinished(5000);
            }
        }
        server.reset();
        if (savedServer)
            qputenv("CUPS_SERVER", *savedServer);
        else
            qunsetenv("CUPS_SERVER");
        ready = false;
    }

    QString whatIsMissing()
    {
        if (geteuid() != 0)
            return "a CUPS server of the test's own runs its cups-pdf backend as root; not root here";
        cupsd = QStandardPaths::findExecutable("cupsd", {"/usr/sbin", "/usr/local/sbin", "/sbin"});
        lpadmin = QStandardPaths::findExecutable("lpadmin", {"/usr/sbin", "/usr/bin"});
        lpstat = QStandardPaths::findExecutable("lpstat");
        unshare = QStandardPaths::findExecutable("unshare");
        if (cupsd.isEmpty() || lpadmin.isEmpty() || lpstat.isEmpty() || !QFile::exists(kPpd)
            || !QFile::exists(kCupsPdfConf))
            return "cups, cups-client or printer-driver-cups-pdf is not installed";
        if (unshare.isEmpty())
            return "unshare is not installed";
        return {};
    }

    bool ready = false;
    QString missing;
    // Short: the server's socket path must fit its address.
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<QProcess> server;
    QString cupsd, lpadmin, lpstat, unshare, socket, outbox;
    std::optional<QByteArray> savedServer;
};

CupsServer* CupsServer::instance = static_cast<CupsServer*>(::testing::AddGlobalTestEnvironment(new CupsServer));

class CupsPrintTest : public PrintTest {
protected:
    void SetUp() override
    {
        if (!cups.ready)
            GTEST_SKIP() << cups.missing.toStdString();
        PrintTest::SetUp();
        // cups-pdf names the file after the job's title.
        title = QStringLiteral("KMTEST");
        data.fileName = title.toStdString() + ".RTE";
        data.description.startLocation = "Harbour";
        data.description.endLocation = "Dock";
        data.description.chartUsed = "Chart 12";
        test::addStored(data.route, 0, 0, 0, "Harbour");
        for (int i = 1; i <= 30; ++i)
            test::addStored(data.route, 90, 10, 12, "Mark " + std::to_string(i));
        buildReturnRoute(data.route, data.returnRoute);
        ASSERT_TRUE(outputs().isEmpty()) << "a report of another test was left in the server's folder";
    }

    void TearDown() override
    {
        // Whatever this test sent has ended before the next one looks.
        if (cups.ready) {
            EXPECT_TRUE(waitForQueue());
        }
        for (const QString& name : outputs())
            QFile::remove(cups.outbox + '/' + name);
        PrintTest::TearDown();
    }

    QStringList outputs() const { return QDir(cups.outbox).entryList({title + "*.pdf"}, QDir::Files); }

    // No job left in the queue: each has been printed or thrown away.
    bool waitForQueue()
    {
        return QTest::qWaitFor(
            [this] {
                QString jobs;
                return run(cups.lpstat, {"-o"}, &jobs) && jobs.trimmed().isEmpty();
            },
            20000);
    }

    CupsServer& cups = *CupsServer::instance;
    QString title;
};

TEST_F(CupsPrintTest, ReportComesOutOfTheDefaultQueue)
{
    const std::string desktop = kmf::DesktopPrinterEntry();
    EXPECT_EQ(desktop, "PDF,QTPRINT,CUPS:");
    {
        kmf::ScopedProfileString profile("windows", "device", desktop);
        ASSERT_TRUE(printer->Print());
        EXPECT_TRUE(messages().empty());
        EXPECT_EQ(printer->DeviceName(), "PDF");
        // The same report on a recording printer measured like the queue.
        auto dc = kmf::CreateDC("QTPRINT", "PDF", "CUPS:");
        ASSERT_NE(dc, nullptr);
        recording->metrics = dc->GetTextMetrics();
        recording->pageWidth = dc->GetDeviceCaps(kmf::HORZRES);
        recording->pageHeight = dc->GetDeviceCaps(kmf::VERTRES);
    }
    ASSERT_TRUE(printer->Print());
    ASSERT_TRUE(waitForQueue()) << "the job did not leave the queue";
    ASSERT_TRUE(QTest::qWaitFor([this] { return !outputs().isEmpty(); }, 10000)) << "cups-pdf wrote nothing";
    const QStringList files = outputs();
    ASSERT_EQ(files.size(), 1);
    const test::PageLines printed = test::pdfText(cups.outbox + '/' + files[0]);
    const test::PageLines expected = test::recordedText(*recording);
    ASSERT_GE(expected.size(), 2u);
    ASSERT_EQ(printed.size(), expected.size());
    for (std::size_t page = 0; page < expected.size(); ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        EXPECT_EQ(printed[page], expected[page]);
    }
    EXPECT_EQ(printed[0].at(2), "Magnetic Variation = \u00B0 West File = " + data.fileName);
}

TEST_F(CupsPrintTest, PrinterSetupIsTheQueuesPageSetup)
{
    kmf::ScopedProfileString profile("windows", "device", kmf::DesktopPrinterEntry());
    auto before = kmf::CreateDC("QTPRINT", "PDF", "CUPS:");
    ASSERT_NE(before, nullptr);
    ASSERT_LT(before->GetDeviceCaps(kmf::HORZRES), before->GetDeviceCaps(kmf::VERTRES));
    const QWidget* owner = nullptr;
    const auto answering = kmf::test::WhenModal<QPageSetupDialog>([&owner](QPageSetupDialog& dialog) {
        owner = dialog.parentWidget();
        auto* landscape = dialog.findChild<QRadioButton*>(QStringLiteral("landscape"));
        ASSERT_NE(landscape, nullptr);
        landscape->click();
        dialog.accept();
    });
    EXPECT_TRUE(printer->Setup());
    EXPECT_EQ(owner, window.get());
    EXPECT_TRUE(messages().empty());
    auto after = kmf::CreateDC("QTPRINT", "PDF", "CUPS:");
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->GetDeviceCaps(kmf::HORZRES) > after->GetDeviceCaps(kmf::VERTRES), true);
}

TEST_F(CupsPrintTest, CancelledJobPrintsNothing)
{
    kmf::ScopedProfileString profile("windows", "device", kmf::DesktopPrinterEntry());
    // The timer fires in the first event processing of the job: the abort
    // procedure's, as the first page is finished.
    bool cancelled = false;
    const kmf::test::Later cancel(0, [&cancelled] {
        if (TPrintingDialog* dialog = TPrinter::PrintingDialog) {
            cancelled = true;
            qobject_cast<QPushButton*>(dialog->Control(kmf::IDCANCEL))->click();
        }
    });
    const bool printed = printer->Print();
    ASSERT_TRUE(cancelled) << "no cancel dialog when the job first looked at its messages";
    EXPECT_FALSE(printed);
    EXPECT_EQ(messages(), std::vector<std::string>{std::string(kCaption) + ": Print job cancelled by user."});
    // Print() hands any job over before it returns, and cups-pdf has
    // written a job's file before the job ends: once the queue is empty,
    // whatever would have come out is there.
    ASSERT_TRUE(waitForQueue());
    EXPECT_TRUE(outputs().isEmpty()) << "a cancelled job came out of the queue";
}

}  // namespace
}  // namespace keelmark
