#include <gtest/gtest.h>

#include <QAction>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QPrintDialog>
#include <QMenu>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>

#include "support/model_fixtures.h"
#include "framework/windows/modal_answers.h"
#include "framework/printing/print_preview.h"
#include "framework/printing/printer_driver.h"
#include "support/recording_printer_driver.h"
#include "framework/printing/system_profile.h"
#include "support/file_size_limit.h"
#include "support/pdf_report.h"
#include "support/print_fixture.h"
#include "window_fixture.h"

namespace keelmark {
namespace {

constexpr const char* kPdfEntry = "PDF File,PDFFILE,FILE:";

// File ▸ Print Preview on the main window, against the report the Print
// command prints.
class PrintPreviewTest : public test::RouteWindowTest, protected test::RecordingDefaultPrinter {
protected:
    void SetUp() override
    {
        RouteWindowTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        TWaypointArray route;
        test::addStored(route, 0, 0, 0, "Harbour");
        for (int i = 1; i < kLegs; ++i)
            test::addStored(route, 90, 10, 12, "Mark " + std::to_string(i));
        test::importRoute(*window, route);
    }

    // The report as Print prints it, on a recording printer with the page
    // and the font of the PDF driver that the preview lays its pages out for.
    test::PageLines printed()
    {
        auto dc = kmf::CreateDC("PDFFILE", "PDF File", "FILE:");
        if (!dc) {
            ADD_FAILURE() << "no PDF driver";
            return {};
        }
        recording->metrics = dc->GetTextMetrics();
        recording->pageWidth = dc->GetDeviceCaps(kmf::HORZRES);
        recording->pageHeight = dc->GetDeviceCaps(kmf::VERTRES);
        window->Command(CM_PRINT);
        return test::recordedText(*recording);
    }

    struct Preview {
        bool opened = false;
        int pages = -1;
        QString docName;       // the job's, as the preview's printer has it
        QString proposedFile;  // where printing from it would write the PDF
    };

    // Opens the preview from the menu, counts its pages, and prints from it
    // into pdf, as its print button does once the file is named.
    Preview preview(const QString& pdf)
    {
        Preview seen;
        kmf::ScopedProfileString profile("windows", "device", kPdfEntry);
        const auto answering = kmf::test::WhenModal<kmf::PrintPreviewDialog>([&](kmf::PrintPreviewDialog& dialog) {
            seen.opened = true;
            seen.pages = dialog.PageCount();
            seen.docName = dialog.printer()->docName();
            seen.proposedFile = dialog.printer()->outputFileName();
            dialog.printer()->setOutputFileName(pdf);
            dialog.PrintDocument();
        });
        window->MenuItemAction(CM_PRINTPREVIEW)->trigger();
        return seen;
    }

    // Whether Print and Print Preview can be chosen, as the File popup shows them.
    std::pair<bool, bool> printItems()
    {
        QMenu* file = window->MenuPositionAction(0)->menu();
        file->popup(window->mapToGlobal(QPoint(0, 0)));
        const bool reachable = window->IsMenuPositionEnabled(0);
        std::pair<bool, bool> enabled{reachable && window->IsMenuItemEnabled(CM_PRINT),
                                      reachable && window->IsMenuItemEnabled(CM_PRINTPREVIEW)};
        file->close();
        return enabled;
    }

    static constexpr int kLegs = 40;
    QTemporaryDir dir;
    kmf::ScopedModalAnswers answers;
};

TEST_F(PrintPreviewTest, ShowsBothPassesAndPrintsWhatItShows)
{
    const test::PageLines expected = printed();
    // Each pass breaks its page.
    ASSERT_EQ(expected.size(), 4u);
    ASSERT_EQ(expected[0].at(0), "KEELMARK 2.0");

    const QString pdf = dir.filePath(QStringLiteral("preview.pdf"));
    const Preview seen = preview(pdf);
    ASSERT_TRUE(seen.opened);
    EXPECT_EQ(seen.pages, static_cast<int>(expected.size()));
    const test::PageLines fromPreview = test::pdfText(pdf);
    ASSERT_EQ(fromPreview.size(), expected.size());
    for (std::size_t page = 0; page < expected.size(); ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        EXPECT_EQ(fromPreview[page], expected[page]);
    }
    EXPECT_TRUE(answers.messageBoxes().empty());
    EXPECT_EQ(window->Return().count(), static_cast<std::size_t>(kLegs)) << "built for the preview too";
    EXPECT_TRUE(window->isEnabled());
}

// Opened fresh, saved under a new name or started anew: the preview shows
// the file the caption names, as Print does, with no Print before it.
TEST_F(PrintPreviewTest, ShowsTheRoutesOwnFileAndProposesItsPdfBesideIt)
{
    const QString folder = dir.filePath(QStringLiteral("K\u00FCste"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const std::string first = QFile::encodeName(folder + QStringLiteral("/bay.RTE")).toStdString();
    const std::string second = QFile::encodeName(folder + QStringLiteral("/harbour.tides.RTE")).toStdString();
    answers.queueFileDialog(first);
    window->Command(CM_FILESAVEAS);
    window->Command(CM_FILENEW);
    answers.queueFileDialog(first);
    window->Command(CM_FILEOPEN);
    ASSERT_EQ(window->CurrentFileName(), first);

    const QString pdf = dir.filePath(QStringLiteral("preview.pdf"));
    const struct {
        const char* name;
        std::function<void()> step;
        QString file;          // in the header, as the caption shows it
        QString proposedFile;  // the PDF printing from the preview writes
    } cases[] = {
        {"a fresh Open", [] {}, folder + QStringLiteral("/bay.RTE"), folder + QStringLiteral("/bay.pdf")},
        {"Save As",
         [&] {
             answers.queueFileDialog(second);
             window->Command(CM_FILESAVEAS);
         },
         folder + QStringLiteral("/harbour.tides.RTE"), folder + QStringLiteral("/harbour.tides.pdf")},
        {"File New", [&] { window->Command(CM_FILENEW); }, QString(),
         QDir::home().filePath(QStringLiteral("route.pdf"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.step();
        const Preview seen = preview(pdf);
        ASSERT_TRUE(seen.opened);
        EXPECT_EQ(seen.docName, c.file);
        EXPECT_EQ(seen.proposedFile, c.proposedFile);
        const test::PageLines pages = test::pdfText(pdf);
        ASSERT_FALSE(pages.empty());
        ASSERT_GE(pages[0].size(), 3u);
        EXPECT_EQ(QString::fromStdString(pages[0][2]),
                  test::squeezed(QStringLiteral("Magnetic Variation = \u00B0 West File = ") + c.file).c_str());
    }
}

// The print button asks through the desktop's print dialog, which proposes
// the preview's file; a name typed there without extension still makes a PDF.
TEST_F(PrintPreviewTest, PrintingFromItWritesThePdfNamedInThePrintDialog)
{
    const QString typed = dir.filePath(QStringLiteral("for the chart table"));
    QString proposed;
    bool printed = false;
    kmf::ScopedProfileString profile("windows", "device", kPdfEntry);
    const auto answering = kmf::test::WhenModal<kmf::PrintPreviewDialog>([&](kmf::PrintPreviewDialog& dialog) {
        QAction* print = nullptr;
        for (QAction* action : dialog.findChildren<QAction*>())
            if (action->text() == QStringLiteral("Print"))
                print = action;
        ASSERT_NE(print, nullptr);
        const auto printAnswer = kmf::test::WhenModal<QPrintDialog>([&](QPrintDialog& asked) {
            auto* name = asked.findChild<QLineEdit*>(QStringLiteral("filename"));
            ASSERT_NE(name, nullptr);
            proposed = name->text();
            name->setText(typed);
            asked.accept();
            printed = true;
        });
        print->trigger();
    });
    window->Command(CM_PRINTPREVIEW);
    ASSERT_TRUE(printed);
    EXPECT_EQ(proposed, QDir::home().filePath(QStringLiteral("route.pdf")));
    EXPECT_FALSE(QFile::exists(typed));
    ASSERT_TRUE(QFile::exists(typed + QStringLiteral(".pdf")));
    EXPECT_EQ(test::pdfText(typed + QStringLiteral(".pdf")).size(), 4u);
}

// Printed from the preview into a PDF file, the file is written as a save
// is: under a size limit nothing is left, the old file stays, and the
// message says why and where.
TEST_F(PrintPreviewTest, PrintingFromItIntoAFileThatCannotBeWrittenLeavesTheOldOne)
{
    const QString pdf = dir.filePath(QStringLiteral("preview.pdf"));
    {
        QFile old(pdf);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older print");
    }
    Preview seen;
    {
        test::FileSizeLimit limit(1024);
        seen = preview(pdf);
    }
    ASSERT_TRUE(seen.opened);
    ASSERT_FALSE(answers.messageBoxes().empty());
    EXPECT_EQ(answers.messageBoxes().back().text,
              "Print job cancelled due error.\n" + pdf.toStdString() + " (File too large)");
    QFile kept(pdf);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("an older print"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

// A long route takes seconds to lay out: the busy cursor shows, and the
// windows are repainted between pages, before the preview itself appears.
TEST_F(PrintPreviewTest, ABusyCursorWhileThePagesAreDrawn)
{
    bool ranMidway = false;
    bool previewShown = true;
    Qt::CursorShape shape = Qt::ArrowCursor;
    const kmf::test::Later midway(0, [&] {
        ranMidway = true;
        previewShown = qobject_cast<kmf::PrintPreviewDialog*>(QApplication::activeModalWidget()) != nullptr;
        if (const QCursor* cursor = QGuiApplication::overrideCursor())
            shape = cursor->shape();
    });
    const Preview seen = preview(dir.filePath(QStringLiteral("busy.pdf")));
    ASSERT_TRUE(seen.opened);
    ASSERT_TRUE(ranMidway);
    EXPECT_FALSE(previewShown) << "nothing ran until the pages were done";
    EXPECT_EQ(shape, Qt::WaitCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A long route's preview draws the pages in sight and no others; the page
// shown carries the report's ink.
TEST_F(PrintPreviewTest, DrawsOnlyThePagesInSight)
{
    TWaypointArray route;
    test::addStored(route, 0, 0, 0, "Harbour");
    for (int i = 0; i < 640; ++i)
        test::addStored(route, 45, 3, 6, "Mark");
    test::importRoute(*window, route);
    kmf::ScopedProfileString profile("windows", "device", kPdfEntry);
    int pages = 0;
    int drawn = 0;
    bool inked = false;
    const auto answering = kmf::test::WhenModal<kmf::PrintPreviewDialog>([&](kmf::PrintPreviewDialog& dialog) {
        pages = dialog.PageCount();
        const QImage shown = dialog.grab().toImage();
        drawn = dialog.PagesDrawn();
        for (int y = 0; y < shown.height() && !inked; y += 2)
            for (int x = 0; x < shown.width() && !inked; ++x)
                inked = qGray(shown.pixel(x, y)) < 60;
        dialog.reject();
    });
    window->Command(CM_PRINTPREVIEW);
    EXPECT_GE(pages, 40);
    EXPECT_GE(drawn, 1);
    EXPECT_LE(drawn, 3) << "of " << pages << " pages";
    EXPECT_TRUE(inked);
}

TEST_F(PrintPreviewTest, ComesRightAfterPrintAndIsGrayedExactlyWhenPrintIs)
{
    QAction* preview = window->MenuItemAction(CM_PRINTPREVIEW);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->text(), "Print Pre&view...");
    const QList<QAction*> items = window->MenuPositionAction(0)->menu()->actions();
    const qsizetype print = items.indexOf(window->MenuItemAction(CM_PRINT));
    ASSERT_GE(print, 0);
    EXPECT_EQ(items.indexOf(preview), print + 1);
    // The printed plan and the two exports come next, then Printer Setup.
    EXPECT_EQ(items.value(print + 2), window->MenuItemAction(CM_PRINTPLAN));
    EXPECT_EQ(items.value(print + 3), window->MenuItemAction(CM_EXPORTPLAN));
    EXPECT_EQ(items.value(print + 4), window->MenuItemAction(CM_EXPORTGPX));
    EXPECT_EQ(items.value(print + 5), window->MenuItemAction(CM_PRINTERSETUP));

    const struct {
        const char* name;
        std::function<void()> state;
        bool enabled;
    } states[] = {
        {"a line selected", [&] { list().SelectIndex(3); }, true},
        {"no line selected", [&] { list().SelectIndex(-1); }, true},
        {"Create Waypoint open", [&] { ASSERT_NE(openCreateDialog(), nullptr); }, false},
        // clang-format off
        {"Create Waypoint closed", [&] { createDialog()->close(); kmf::test::FlushDeletes(); }, true},
        // clang-format on
        {"an empty route", [&] { window->Command(CM_FILENEW); }, true},
    };
    for (const auto& s : states) {
        SCOPED_TRACE(s.name);
        s.state();
        EXPECT_EQ(printItems(), std::make_pair(s.enabled, s.enabled));
    }
}

TEST_F(PrintPreviewTest, WithoutAPrinterToLayThePagesOutForItSaysSoAsPrintDoes)
{
    const struct {
        const char* name;
        const char* entry;
        bool printCannotEither;
    } cases[] = {
        {"no default printer", "", true},
        {"a driver that is not installed", "Laser,NODRV,LPT1:", true},
        {"a driver without a printer of Qt's", kEntry, false},
    };
    std::size_t told = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kmf::ScopedProfileString profile("windows", "device", c.entry);
        // Nothing may open; should something, it is closed rather than left to hang the test.
        const kmf::test::StrayModals stray;
        window->Command(CM_PRINTPREVIEW);
        QCoreApplication::processEvents();
        EXPECT_EQ(stray.closed, 0);
        ASSERT_EQ(answers.messageBoxes().size(), ++told);
        const kmf::ShownMessageBox box = answers.messageBoxes().back();
        EXPECT_EQ(box.text, "Cannot print data.\nError creating device context");
        EXPECT_EQ(box.caption, window->Caption());
        EXPECT_EQ(box.owner, window.get());
        EXPECT_EQ(box.style, unsigned(kmf::MB_OK | kmf::MB_ICONEXCLAMATION));
        if (c.printCannotEither) {
            window->Command(CM_PRINT);
            ASSERT_EQ(answers.messageBoxes().size(), ++told);
            EXPECT_EQ(answers.messageBoxes().back().text, box.text);
            EXPECT_EQ(answers.messageBoxes().back().caption, box.caption);
        }
    }
}

}  // namespace
}  // namespace keelmark
