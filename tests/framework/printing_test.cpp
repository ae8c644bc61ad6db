/*
 * Exercises printing from the profile entry that names the default printer, through finding a
 * driver and opening a device context, to the PDF file a finished job leaves. A job runs as
 * CreateDC, StartDoc, drawing, NewFrame between pages, then EndDoc or AbortDoc. The PDF tests work
 * on the one driver object that LoadPrinterDriver hands out, so its page layout is saved before a
 * test and put back afterwards. The answer to the file question is queued before StartDoc, which
 * asks it, and output goes to a temporary directory.
 */
#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>

#include "framework/windows/modal_answers.h"
#include "framework/printing/page_layout_dialog.h"
#include "framework/printing/pdf_file_driver.h"
#include "framework/printing/printer_device_context.h"
#include "framework/printing/printer_driver.h"
#include "support/recording_printer_driver.h"
#include "framework/printing/system_profile.h"
#include "support/pdf_report.h"
#include "support/recording_device_context.h"
#include "support/test_support.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QPainter>
#include <QPrinter>
#include <QRadioButton>
#include <QTemporaryDir>

#include <cmath>

namespace kmf {
namespace {

// Device units of a length in millimetres at the PDF driver's resolution.
int units(double millimetres) { return static_cast<int>(std::lround(millimetres / 25.4 * PdfFileDriver::kResolution)); }

// Qt keeps page sizes and margins in whole points.
constexpr int kOnePoint = PdfFileDriver::kResolution / 72 + 1;

TEST(SystemProfile, EntriesSetByTestsAndTheirDefaults)
{
    {
        ScopedProfileString entry("windows", "device", "Desk Printer,DESKDRV,LPT1:");
        // The entry was set in lower case, so this lookup also shows that section and key match in
        // any case.
        EXPECT_EQ(GetProfileString("Windows", "Device", ",,,", 80), "Desk Printer,DESKDRV,LPT1:");
        // The size counts a terminating zero as in the Windows call, so 5 leaves room for the four
        // characters "Desk".
        EXPECT_EQ(GetProfileString("windows", "device", ",,,", 5), "Desk");
        {
            // An entry set to nullopt counts as absent, so the caller's default comes back. The
            // outer value has to reappear when this inner scope ends.
            ScopedProfileString missing("windows", "device", std::nullopt);
            EXPECT_EQ(GetProfileString("windows", "device", ",,,", 80), ",,,");
        }
        EXPECT_EQ(GetProfileString("windows", "device", ",,,", 80), "Desk Printer,DESKDRV,LPT1:");
    }
    EXPECT_EQ(GetProfileString("windows", "spooler", "yes", 80), "yes");
    // With size 0 there is no room even for the default, so the result is empty rather than ",,,".
    EXPECT_EQ(GetProfileString("windows", "device", ",,,", 0), "");
}

TEST(SystemProfile, WithoutAPrintServerTheDefaultPrinterIsAPdfFile)
{
    // The test main names a print server that is not there, for the whole run.
    EXPECT_EQ(GetProfileString("windows", "device", ",,,", 80), "PDF File,PDFFILE,FILE:");
}

TEST(PrinterDrivers, FoundByFileNameAndReplaceableInTests)
{
    EXPECT_NE(LoadPrinterDriver("PDFFILE.DRV"), nullptr);
    EXPECT_EQ(LoadPrinterDriver("pdffile.drv"), LoadPrinterDriver("PDFFILE.DRV"));
    EXPECT_NE(LoadPrinterDriver("QTPRINT.DRV"), nullptr);
    // The extension is part of the name here. CreateDC differs: it is given "deskdrv" and finds
    // the driver installed as "DeskDrv.drv".
    EXPECT_EQ(LoadPrinterDriver("PDFFILE"), nullptr);
    EXPECT_EQ(LoadPrinterDriver("DESKDRV.DRV"), nullptr);
    auto recording = std::make_shared<Recording>();
    auto desk = std::make_shared<RecordingPrinterDriver>(recording);
    {
        ScopedPrinterDriver installed("DeskDrv.drv", desk);
        // Installing a null pointer hides a built-in driver until the scope ends; the last checks
        // of this test see it back again.
        ScopedPrinterDriver hidden("PDFFILE.DRV", nullptr);
        EXPECT_EQ(LoadPrinterDriver("DESKDRV.DRV"), desk);
        EXPECT_EQ(LoadPrinterDriver("PDFFILE.DRV"), nullptr);
        EXPECT_NE(CreateDC("deskdrv", "Desk Printer", "LPT1:"), nullptr);
        // The driver is passed device and port but not its own name, and the recording driver
        // joins the two with a bar.
        EXPECT_EQ(desk->opened, std::vector<std::string>{"Desk Printer|LPT1:"});
    }
    EXPECT_EQ(LoadPrinterDriver("DESKDRV.DRV"), nullptr);
    EXPECT_NE(LoadPrinterDriver("PDFFILE.DRV"), nullptr);
    EXPECT_EQ(CreateDC("NODRV", "Desk Printer", "LPT1:"), nullptr);
}

// Gives each test its own output directory and dialog answers, and keeps a changed page layout
// from reaching the next test through the shared driver.
class PdfDriverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        saved = driver().Layout();
    }
    void TearDown() override { driver().SetLayout(saved); }

    // The cast holds only while "PDFFILE.DRV" names the built-in driver, so don't call this while
    // a ScopedPrinterDriver hides or replaces it. The returned reference relies on the driver
    // being held elsewhere, because the pointer from the lookup is gone when this returns.
    static PdfFileDriver& driver() { return static_cast<PdfFileDriver&>(*LoadPrinterDriver("PDFFILE.DRV")); }
    std::string path(const char* name) const { return dir.filePath(name).toStdString(); }

    // Removed with its contents when the fixture is destroyed, so files of one test can't satisfy
    // the checks of another.
    QTemporaryDir dir;
    QPageLayout saved;
    ScopedModalAnswers answers;
};

TEST_F(PdfDriverTest, MeasuresAFixedPitchTenPointFontOnTheDevice)
{
    auto dc = CreateDC("PDFFILE", "PDF File", "FILE:");
    ASSERT_NE(dc, nullptr);
    const TextMetrics metrics = dc->GetTextMetrics();
    // Ten points at 1200 dpi are 167 units; a line is a little more.
    EXPECT_GE(metrics.height, 167);
    EXPECT_LE(metrics.height, 250);
    EXPECT_GE(metrics.externalLeading, 0);
    // A fixed-pitch character of ten points is about six points wide.
    EXPECT_NEAR(metrics.aveCharWidth * 72.0 / PdfFileDriver::kResolution, 6.0, 0.5);
    EXPECT_TRUE(QFontInfo(PrinterDeviceContext::DefaultFont()).fixedPitch());
    // A4 less the 10 mm margins, in device units.
    EXPECT_NEAR(dc->GetDeviceCaps(HORZRES), units(210 - 20), kOnePoint);
    // 277 mm at 1200 units to the inch is 13087 units. The tolerance is 1200 / 72 + 1 = 17 units,
    // one whole point rounded up, because page size and margins are rounded to points.
    EXPECT_NEAR(dc->GetDeviceCaps(VERTRES), units(297 - 20), kOnePoint);
}

TEST_F(PdfDriverTest, TheLargestPageIsMeasuredWithoutOverflow)
{
    const QPageSize largest = PdfFileDriver::LargestPageSize();
    // The layout has to be in the driver before CreateDC, as the context is measured by the
    // driver's page.
    driver().SetLayout(QPageLayout(largest, QPageLayout::Portrait, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
    auto dc = CreateDC("PDFFILE", "PDF File", "FILE:");
    ASSERT_NE(dc, nullptr);
    const QSizeF sheet = largest.size(QPageSize::Millimeter);
    EXPECT_NEAR(dc->GetDeviceCaps(VERTRES), units(sheet.height() - 20), kOnePoint);
    EXPECT_NEAR(dc->GetDeviceCaps(HORZRES), units(sheet.width() - 20), kOnePoint);
    // More than a 16-bit number holds.
    EXPECT_GT(dc->GetDeviceCaps(VERTRES), 32767);
}

TEST_F(PdfDriverTest, AsksForTheFileWhenTheDocumentStarts)
{
    // The dialog answers in the file system's bytes, whatever the name.
    for (const char* name : {"report.pdf", "\u03A9mega \u0141\u00F3d\u017A.pdf"}) {
        SCOPED_TRACE(name);
        answers.queueFileDialog(path(name));
        // The list of dialogs grows over both rounds of the loop, so the checks compare with the
        // count at the start of the round.
        const std::size_t asked = answers.fileDialogs().size();
        auto dc = CreateDC("PDFFILE", "PDF File", "FILE:");
        ASSERT_NE(dc, nullptr);
        EXPECT_EQ(answers.fileDialogs().size(), asked) << "not before the document starts";
        EXPECT_EQ(dc->StartDoc("BAY.RTE"), 1);
        ASSERT_EQ(answers.fileDialogs().size(), asked + 1);
        EXPECT_TRUE(answers.fileDialogs().back().save);
        dc->TextOut(0, 0, "Hello");
        EXPECT_EQ(dc->EndDoc(), 1);
        // The literal is read as UTF-8 here, so the file is looked up by its real name,
        // independently of the bytes the dialog answered with.
        QFile file(dir.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.read(5) == "%PDF-");
    }
    // One file for each name and nothing beside them, so a temporary file left behind by a job
    // would fail here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

// A page's picture, such as the route's plot, is painted by its own routine
// into the rectangle given, clipped to it.
TEST_F(PdfDriverTest, APictureIsPaintedIntoItsRectangleOnThePage)
{
    answers.queueFileDialog(path("picture.pdf"));
    auto dc = CreateDC("PDFFILE", "PDF File", "FILE:");
    ASSERT_NE(dc, nullptr);
    ASSERT_EQ(dc->StartDoc("BAY.RTE"), 1);
    QRectF painted;
    QRectF clipped;
    // The routine only notes what it was given. The comparison waits until the job has ended, so a
    // routine that did not run leaves both rectangles empty and fails.
    dc->DrawPicture(100, 200, 3000, 1500, [&](QPainter& painter, const QRectF& area) {
        painted = area;
        clipped = painter.clipBoundingRect();
        painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 12));
        // Twelve points are 200 units at 1200 dpi, so a baseline 200 units below the top keeps the
        // letters inside the clip.
        painter.drawText(area.topLeft() + QPointF(10, 200), QStringLiteral("Inside"));
    });
    // The picture ends at 200 + 1500 = 1700, so text at 2000 lies outside it. If the picture's
    // clip stayed in force, this line would be missing from the page.
    dc->TextOut(0, 2000, "Below");
    EXPECT_EQ(dc->EndDoc(), 1);
    EXPECT_EQ(painted, QRectF(100, 200, 3000, 1500));
    EXPECT_EQ(clipped, painted);
    // The text is taken from the written file, so this must come after EndDoc.
    const keelmark::test::PageLines pages = keelmark::test::pdfText(QString::fromStdString(path("picture.pdf")));
    ASSERT_EQ(pages.size(), 1u);
    const std::vector<std::string> expected = {"Inside", "Below"};
    EXPECT_EQ(pages[0], expected) << "the picture on the page, the text after it too";
}

TEST(RecordingDeviceContext, APictureIsRecordedWithItsPlaceAndThePixelsItPainted)
{
    auto recording = std::make_shared<Recording>();
    RecordingDeviceContext dc(recording);
    dc.DrawPicture(5, 6, 40, 30, [](QPainter& painter, const QRectF& area) {
        // Paints 10 by 3 pixels in the 40 by 30 area. Those 30 painted pixels are what the
        // recorded result must show.
        painter.fillRect(QRectF(area.topLeft(), QSizeF(10, 3)), Qt::black);
    });
    ASSERT_EQ(recording->calls.size(), 1u);
    const RecordedCall& picture = recording->calls[0];
    EXPECT_EQ(picture.kind, RecordedCall::Kind::Picture);
    EXPECT_EQ(picture.x, 5);
    EXPECT_EQ(picture.y, 6);
    EXPECT_EQ(picture.width, 40);
    EXPECT_EQ(picture.height, 30);
    EXPECT_EQ(picture.result, 30);
}

// A job whose file cannot be written whole leaves the chosen file as it was
// and says why; the signal of a size limit ends nothing.
TEST_F(PdfDriverTest, APdfThatCannotBeWrittenWholeLeavesTheOldFile)
{
    const std::string target = path("report.pdf");
    {
        QFile old(QString::fromStdString(target));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // Known content in the target shows later whether the failed job touched it.
        old.write("an older print");
    }
    answers.queueFileDialog(target);
    auto dc = CreateDC("PDFFILE", "PDF File", "FILE:");
    ASSERT_NE(dc, nullptr);
    ASSERT_EQ(dc->StartDoc("BAY.RTE"), 1);
    dc->TextOut(0, 0, "Hello");
    // A write past the size limit raises SIGXFSZ, which ends the process by default. Ignored, it
    // lets the write fail with an error that the driver can report.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit usual{};
    ::getrlimit(RLIMIT_FSIZE, &usual);
    rlimit lowered = usual;
    // Only the soft limit is lowered, to 512 bytes. The hard limit stays, so the process may raise
    // the soft one again without privileges.
    lowered.rlim_cur = 512;
    ::setrlimit(RLIMIT_FSIZE, &lowered);
    // The limit surrounds this call alone, because it applies to the whole process and would also
    // hit files written by the test program itself.
    const int ended = dc->EndDoc();
    ::setrlimit(RLIMIT_FSIZE, &usual);
    // Restored after the limit, so that there is no moment with a low limit and a deadly signal.
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(ended, SP_ERROR);
    EXPECT_EQ(dc->FailureReason(), target + " (File too large)");
    QFile file(QString::fromStdString(target));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("an older print"));
    // Just the old file remains; an unfinished copy next to it would make the count 2.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

TEST_F(PdfDriverTest, ANameTypedWithoutExtensionBecomesAPdfFile)
{
    // The ending is added only to a name that has none: "tides.v2" already has one and is kept as
    // typed.
    const struct {
        const char* typed;
        const char* written;
    } cases[] = {
        {"report", "report.pdf"},
        {"report.pdf", "report.pdf"},
        {"tides.v2", "tides.v2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The first two cases both write "report.pdf". Without this removal the second would pass
        // on the file left by the first.
        QFile::remove(dir.filePath(c.written));
        answers.queueFileDialog(path(c.typed));
        auto dc = CreateDC("PDFFILE", "PDF File", "FILE:");
        ASSERT_NE(dc, nullptr);
        ASSERT_EQ(dc->StartDoc("BAY.RTE"), 1);
        dc->TextOut(0, 0, "Hello");
        ASSERT_EQ(dc->EndDoc(), 1);
        EXPECT_TRUE(QFile::exists(dir.filePath(c.written)));
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("report")));
}

TEST_F(PdfDriverTest, CancellingTheFileQuestionCancelsTheJob)
{
    // An answer of nullopt stands for the user cancelling the dialog.
    answers.queueFileDialog(std::nullopt);
    auto dc = CreateDC("PDFFILE", "PDF File", "FILE:");
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(dc->StartDoc("BAY.RTE"), SP_USERABORT);
    // No job was opened by the cancelled StartDoc, so the calls that need one report an error.
    EXPECT_EQ(dc->NewFrame(), SP_ERROR);
    EXPECT_EQ(dc->EndDoc(), SP_ERROR);
}

TEST_F(PdfDriverTest, AbortProcedureRunsWhileAPageIsFinished)
{
    answers.queueFileDialog(path("dropped.pdf"));
    auto dc = CreateDC("PDFFILE", "PDF File", "FILE:");
    ASSERT_NE(dc, nullptr);
    int calls = 0;
    bool goOn = true;
    // Returning true lets the job go on and false asks for it to stop. The procedure captures
    // locals by reference, so the test can change its answer between pages.
    dc->SetAbortProc([&](DeviceContext& which, int) {
        EXPECT_EQ(&which, dc.get());
        ++calls;
        return goOn;
    });
    ASSERT_EQ(dc->StartDoc("BAY.RTE"), 1);
    dc->TextOut(0, 0, "Page one");
    EXPECT_EQ(dc->NewFrame(), 1);
    EXPECT_EQ(calls, 1);
    goOn = false;
    dc->TextOut(0, 0, "Page two");
    // The refusal is reported by NewFrame, but the job still has to be dropped with AbortDoc,
    // after which no file may exist.
    EXPECT_EQ(dc->NewFrame(), SP_APPABORT);
    EXPECT_EQ(dc->AbortDoc(), 1);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path("dropped.pdf"))));
}

TEST_F(PdfDriverTest, SetupKeepsThePageChosenForTheNextJob)
{
    // The answer must be in place before DeviceMode, which does not return until its dialog has
    // closed.
    const auto answering = test::WhenModal<PageLayoutDialog>([](PageLayoutDialog& dialog) {
        dialog.SizeBox()->setCurrentIndex(dialog.SizeBox()->findText(QPageSize(QPageSize::A5).name()));
        dialog.LandscapeButton()->setChecked(true);
        dialog.accept();
    });
    LoadPrinterDriver("PDFFILE.DRV")->DeviceMode(nullptr, "PDF File", "FILE:");
    auto dc = CreateDC("PDFFILE", "PDF File", "FILE:");
    ASSERT_NE(dc, nullptr);
    // Landscape swaps the sides of A5: the 210 mm side becomes the width and the short one the
    // height.
    EXPECT_NEAR(dc->GetDeviceCaps(HORZRES), units(210 - 20), kOnePoint);
    EXPECT_NEAR(dc->GetDeviceCaps(VERTRES), units(148.5 - 20), kOnePoint);

    // Cancel keeps what was there.
    const auto cancelling = test::WhenModal<PageLayoutDialog>([](PageLayoutDialog& dialog) {
        dialog.SizeBox()->setCurrentIndex(dialog.SizeBox()->findText(QPageSize(QPageSize::A3).name()));
        dialog.reject();
    });
    LoadPrinterDriver("PDFFILE.DRV")->DeviceMode(nullptr, "PDF File", "FILE:");
    EXPECT_NEAR(CreateDC("PDFFILE", "PDF File", "FILE:")->GetDeviceCaps(VERTRES), units(148.5 - 20), kOnePoint);

    // The next run of the program starts with it too.
    const PdfFileDriver nextRun;
    // This driver object is newly made and shares nothing with the one set up above, so it can
    // know the page only from stored settings.
    EXPECT_EQ(nextRun.Layout().pageSize().id(), QPageSize::A5);
    EXPECT_EQ(nextRun.Layout().orientation(), QPageLayout::Landscape);
    // Setup changed size and orientation only, and the 10 mm margins must come through unchanged.
    EXPECT_NEAR(nextRun.Layout().margins(QPageLayout::Millimeter).top(), 10.0, 0.01);
}

// Qt knows A4 under several ids ("A4 Small" is the same sheet); the setup
// shows and keeps the sheet's own, and the sizes most used come first.
TEST_F(PdfDriverTest, SetupShowsAndKeepsEachSheetUnderItsOwnName)
{
    const std::vector<QPageSize> offered = PdfFileDriver::OfferedPageSizes();
    ASSERT_GE(offered.size(), 5u);
    const std::vector<QPageSize::PageSizeId> common = {QPageSize::A4, QPageSize::Letter, QPageSize::Legal,
                                                       QPageSize::A3, QPageSize::A5};
    for (std::size_t i = 0; i < common.size(); ++i)
        EXPECT_EQ(offered[i].id(), common[i]) << offered[i].name().toStdString();
    // Compares each pair once. Two equivalent sizes would put the same sheet into the list under
    // two names.
    for (std::size_t i = 0; i < offered.size(); ++i)
        for (std::size_t j = i + 1; j < offered.size(); ++j)
            EXPECT_FALSE(offered[i].isEquivalentTo(offered[j]))
                << offered[i].name().toStdString() << " and " << offered[j].name().toStdString();

    // The A4Small row is the one where the two ids differ: the driver is given that id, yet
    // dialog, driver and stored setting must all say A4.
    const struct {
        QPageSize::PageSizeId kept, shown;
    } cases[] = {
        {QPageSize::A4, QPageSize::A4},
        {QPageSize::Letter, QPageSize::Letter},
        {QPageSize::A4Small, QPageSize::A4},
        {QPageSize::A5, QPageSize::A5},
    };
    for (const auto& c : cases) {
        const QPageSize kept(c.kept);
        SCOPED_TRACE(kept.name().toStdString());
        driver().SetLayout(
            QPageLayout(kept, QPageLayout::Portrait, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
        QString shown;
        const auto answering = test::WhenModal<PageLayoutDialog>([&shown](PageLayoutDialog& dialog) {
            // Read before accepting and without touching the box, so it is the entry the dialog
            // selected by itself from the driver's layout.
            shown = dialog.SizeBox()->currentText();
            dialog.accept();
        });
        LoadPrinterDriver("PDFFILE.DRV")->DeviceMode(nullptr, "PDF File", "FILE:");
        EXPECT_EQ(shown, QPageSize(c.shown).name());
        EXPECT_EQ(driver().Layout().pageSize().id(), c.shown);
        EXPECT_EQ(PdfFileDriver().Layout().pageSize().id(), c.shown) << "as the next run finds it";
    }
}

}  // namespace
}  // namespace kmf
