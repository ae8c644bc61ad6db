/*
 * Prints routes through the PDF driver and checks the finished pages by reading their text and
 * word positions back. The fixture builds an outbound and a return route; a test queues the answer
 * to the file question, prints, and then compares the PDF with a recording printer of the same
 * metrics, or measures its words in points. The answer has to be queued before Print, since the
 * job asks for its file while it runs. Tests that change the driver's layout put the old one back,
 * because the next device context made from that driver would take it over.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <map>

#include "support/model_fixtures.h"
#include "model/return_route.h"
#include "framework/printing/pdf_file_driver.h"
#include "framework/printing/printer_driver.h"
#include "support/pdf_report.h"
#include "print/printing_dialog.h"
#include "support/print_fixture.h"

namespace keelmark {
namespace {

using test::PrintTest;

// The report of a route of a few dozen legs, written by the PDF driver and
// read back with pdftotext, against the same report on a recording printer
// of the PDF's own metrics.
class PdfReportTest : public PrintTest {
protected:
    // The start, 39 marks and the dock make 41 waypoints and so 40 legs of 10 miles, which is
    // where the 400.0 in the totals comes from. The return route is built last, since it is
    // derived from the finished outbound one.
    void SetUp() override
    {
        PrintTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        data.description.startLocation = "Harbour";
        data.description.endLocation = "Dock";
        data.description.chartUsed = "Chart 12";
        data.settings.Variation = "3";
        test::addStored(data.route, 0, 0, 0, "Harbour");
        for (int i = 1; i < kLegs; ++i)
            test::addStored(data.route, 90, 10, 12, "Mark " + std::to_string(i));
        test::addStored(data.route, 90, 10, 12, "Dock");
        buildReturnRoute(data.route, data.returnRoute);
    }

    // Only names a path inside the temporary folder. Nothing exists there until a job writes it,
    // which the cancelling test relies on.
    QString pdf() const { return dir.filePath(QStringLiteral("bay.pdf")); }

    // Prints on the default printer the profile names.
    bool printOn(const char* deviceEntry)
    {
        // Lives until the function returns, so the whole of Print runs with this entry as the
        // default printer.
        kmf::ScopedProfileString profile("windows", "device", deviceEntry);
        return printer->Print();
    }

    // Gives the recorder the PDF context's character metrics and page size before printing the
    // same data on it. Line and page breaks depend on these, so without them the two outputs could
    // not be compared page by page. It returns void because ASSERT macros need that; a failure
    // here leaves this helper but not the calling test.
    void recordWithPdfMetrics()
    {
        auto dc = kmf::CreateDC("PDFFILE", "PDF File", "FILE:");
        ASSERT_NE(dc, nullptr);
        recording->metrics = dc->GetTextMetrics();
        recording->pageWidth = dc->GetDeviceCaps(kmf::HORZRES);
        recording->pageHeight = dc->GetDeviceCaps(kmf::VERTRES);
        ASSERT_TRUE(printOn(kEntry));
    }

    static constexpr int kLegs = 40;
    // Removed together with its files when the fixture object is destroyed, so each test starts
    // with an empty folder.
    QTemporaryDir dir;
};

TEST_F(PdfReportTest, PdfHoldsTheReportPageByPage)
{
    answers.queueFileDialog(pdf().toStdString());
    ASSERT_TRUE(printOn("PDF File,PDFFILE,FILE:"));
    EXPECT_TRUE(messages().empty());
    recordWithPdfMetrics();
    // Pages 0 and 1 are the outbound pass and pages 2 and 3 the return pass, hence the headings
    // looked up on 0 and 2 and the totals on 1 and 3.
    const test::PageLines expected = test::recordedText(*recording);
    // Both passes break their pages.
    ASSERT_EQ(expected.size(), 4u);
    const test::PageLines printed = test::pdfText(pdf());
    // Has to stop the test when it fails, as the loop indexes both lists with the same page
    // number.
    ASSERT_EQ(printed.size(), expected.size());
    for (std::size_t page = 0; page < expected.size(); ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        EXPECT_EQ(printed[page], expected[page]);
    }
    EXPECT_EQ(printed[0].at(0), "KEELMARK 2.0");
    EXPECT_EQ(printed[0].at(1), "Use Chart: Chart 12 Printed on March 7, 1993");
    EXPECT_EQ(printed[0].at(2), "Magnetic Variation = 3\u00B0 West File = C:\\ROUTES\\BAY.RTE");
    EXPECT_EQ(printed[0].at(3), "From Harbour to Dock");
    EXPECT_EQ(printed[0].at(4), "1. Starting at: Harbour");
    EXPECT_EQ(printed[2].at(3), "From Dock to Harbour");
    EXPECT_EQ(printed[2].at(4), "1. Starting at: Dock");
    // The 27 characters take in the blank after 400.0, so a longer number with the same beginning
    // would not match. The rest of the line is left open.
    EXPECT_EQ(printed[1].back().substr(0, 27), "Total Distance Run = 400.0 ");
    EXPECT_EQ(printed[3].back().substr(0, 27), "Total Distance Run = 400.0 ");
}

TEST_F(PdfReportTest, ColumnsStandAtTheirTabStops)
{
    answers.queueFileDialog(pdf().toStdString());
    ASSERT_TRUE(printOn("PDF File,PDFFILE,FILE:"));
    auto dc = kmf::CreateDC("PDFFILE", "PDF File", "FILE:");
    ASSERT_NE(dc, nullptr);
    // Device units divided by the resolution are inches, and 72 points make an inch. Word
    // positions read from the PDF are in points, so every expected width is converted this way.
    const double charPoints = dc->GetTextMetrics().aveCharWidth * 72.0 / kmf::PdfFileDriver::kResolution;
    const std::vector<test::Word> words = test::pdfWords(pdf(), 1);
    // The line of leg 2: "2.", heading, distance, speed, name.
    auto number = std::find_if(words.begin(), words.end(), [](const auto& w) { return w.text == "2."; });
    ASSERT_NE(number, words.end());
    std::vector<test::Word> line;
    // Words of one printed line share their top edge, so those within half a point of the "2."
    // belong to leg 2.
    for (const auto& w : words)
        if (std::abs(w.yMin - number->yMin) < 0.5)
            line.push_back(w);
    ASSERT_EQ(line.size(), 8u);  // 2. 090°M 10.0 mi 12 mph Mark 1
    // The leg number stands at the left margin, so its edge is the origin both for the tab stops
    // and for the right margin further down.
    const double left = line[0].xMin;
    // Pairs a word's index in the line with its tab stop, counted in average character widths. The
    // units "mi" and "mph" at indexes 3 and 5 follow their numbers without a stop of their own, so
    // they are left out.
    const std::vector<std::pair<std::size_t, int>> columns = {{1, 4}, {2, 10}, {4, 18}, {6, 25}};
    EXPECT_EQ(line[1].text, "090\u00B0M");
    EXPECT_EQ(line[2].text, "10.0");
    EXPECT_EQ(line[4].text, "12");
    EXPECT_EQ(line[6].text, "Mark");
    for (const auto& [index, stop] : columns) {
        SCOPED_TRACE(line[index].text);
        EXPECT_NEAR(line[index].xMin - left, stop * charPoints, 0.6);
    }

    // The banner in the middle, the date and the file name ending at the right.
    const double width = dc->GetDeviceCaps(kmf::HORZRES) * 72.0 / kmf::PdfFileDriver::kResolution;
    // A word that is not found is reported and replaced by one at position zero, so the
    // comparisons below fail without reading past the end of the list. An ASSERT could not be used
    // here, because the lambda returns a value.
    auto word = [&words](const std::string& text) {
        auto it = std::find_if(words.begin(), words.end(), [&text](const auto& w) { return w.text == text; });
        EXPECT_NE(it, words.end()) << text;
        return it == words.end() ? test::Word{0, 0, 0, text} : *it;
    };
    // The banner is two words, so its middle lies halfway between the left edge of the first and
    // the right edge of the second.
    EXPECT_NEAR((word("KEELMARK").xMin + word("2.0").xMax) / 2, left + width / 2, 1.0);
    EXPECT_NEAR(word("1993").xMax, left + width, 1.0);
    EXPECT_NEAR(word("C:\\ROUTES\\BAY.RTE").xMax, left + width, 1.0);
}

// A 16-bit y would wrap on the largest sheet at this resolution and draw the
// lower half of the page over the top.
TEST_F(PrintTest, TheLargestPageKeepsEveryLineOnIt)
{
    auto& pdf = static_cast<kmf::PdfFileDriver&>(*kmf::LoadPrinterDriver("PDFFILE.DRV"));
    const QPageLayout saved = pdf.Layout();
    pdf.SetLayout(QPageLayout(kmf::PdfFileDriver::LargestPageSize(), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                              QPageLayout::Millimeter));
    auto dc = kmf::CreateDC("PDFFILE", "PDF File", "FILE:");
    // Put back before the first ASSERT, which could otherwise leave the test with the huge sheet
    // still set. The context was created under the large layout, and its page size is what the
    // recorder gets below.
    pdf.SetLayout(saved);
    ASSERT_NE(dc, nullptr);
    recording->metrics = dc->GetTextMetrics();
    recording->pageWidth = dc->GetDeviceCaps(kmf::HORZRES);
    recording->pageHeight = dc->GetDeviceCaps(kmf::VERTRES);
    const int lineHeight = recording->metrics.height + recording->metrics.externalLeading;
    // The start and 399 marks give lines numbered 1 to 400. No return route is built; a second set
    // of legs would restart the numbers and break the sequence check.
    test::addStored(data.route, 0, 0, 0, "Start");
    for (int i = 1; i < 400; ++i)
        test::addStored(data.route, 90, 1, 2, "Mark");
    ASSERT_TRUE(printer->Print());

    int pages = 1;
    int lowest = 0;
    int lastNumber = 0;
    for (const kmf::RecordedCall& call : recording->calls) {
        if (call.kind == kmf::RecordedCall::Kind::NewFrame)
            ++pages;
        // Leg lines are the ones drawn with tab stops, so headings and totals drawn otherwise take
        // no part in the count.
        if (call.kind != kmf::RecordedCall::Kind::TabbedText)
            continue;
        EXPECT_GE(call.y, 0);
        // The whole line has to fit, not just its top edge, so its height and leading are added to
        // y.
        EXPECT_LE(call.y + lineHeight, recording->pageHeight);
        lowest = std::max(lowest, call.y);
        // stoi reads the leading digits and stops at the full stop, so "12." gives 12. Demanding
        // the next number each time shows that no leg is lost or printed twice across a page
        // break.
        const int number = std::stoi(call.text);
        EXPECT_EQ(number, lastNumber + 1);
        lastNumber = number;
    }
    EXPECT_EQ(lastNumber, 400);
    // 32767 is the largest signed 16-bit value. A line below it proves that the sheet is tall
    // enough for the test to mean something.
    EXPECT_GT(lowest, 32767);
    EXPECT_GE(pages, 3);  // the outbound pass breaks its page, the empty return pass has one
}

// Fields that fill their columns: leg numbers from 100 on, three-digit
// distances and speeds. Whatever the page and whether speeds are shown, every
// word on the page stands apart from the next by at least a blank.
TEST_F(PrintTest, FieldsThatFillTheirColumnsNeverTouch)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto& pdf = static_cast<kmf::PdfFileDriver&>(*kmf::LoadPrinterDriver("PDFFILE.DRV"));
    const QPageLayout saved = pdf.Layout();
    // Stays in force for the whole test, so every case prints to the PDF driver, as does each
    // Print call in the loop.
    kmf::ScopedProfileString profile("windows", "device", "PDF File,PDFFILE,FILE:");
    test::addStored(data.route, 0, 0, 0, "Harbour");
    // With the start as number 1, the 105 legs are numbered 2 to 106, which brings in three-digit
    // leg numbers.
    for (int i = 1; i <= 105; ++i)
        test::addStored(data.route, 50, 123.4f, 120, "Fowey");
    const struct {
        const char* name;
        QPageLayout::Orientation orientation;
        bool showSpeed;
        std::vector<std::string> fields;  // of every leg line after its number
    } cases[] = {
        {"portrait", QPageLayout::Portrait, true, {"050\u00B0M", "123.4", "mi", "120", "mph", "Fowey"}},
        {"landscape", QPageLayout::Landscape, true, {"050\u00B0M", "123.4", "mi", "120", "mph", "Fowey"}},
        {"speeds hidden", QPageLayout::Portrait, false, {"050\u00B0M", "123.4", "mi", "Fowey"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Copied from the saved layout each time, so one case's orientation does not carry over
        // into the next.
        QPageLayout layout = saved;
        layout.setOrientation(c.orientation);
        pdf.SetLayout(layout);
        // The two settings are a pair of opposites and have to be changed together.
        data.settings.ShowSpeedYes = c.showSpeed;
        data.settings.ShowSpeedNo = !c.showSpeed;
        const QString file = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".pdf"));
        answers.queueFileDialog(file.toStdString());
        // The result is kept and asserted only after the layout is restored, since a failing
        // ASSERT returns at once. The character width is also read before that, while this case's
        // layout is still set.
        const bool printed = printer->Print();
        const double charPoints = kmf::CreateDC("PDFFILE", "PDF File", "FILE:")->GetTextMetrics().aveCharWidth * 72.0
                                  / kmf::PdfFileDriver::kResolution;
        pdf.SetLayout(saved);
        ASSERT_TRUE(printed);
        int legLines = 0;
        const std::size_t pages = test::pdfText(file).size();
        for (int page = 1; page <= static_cast<int>(pages); ++page) {
            // Groups words by exactly equal top edge, which also puts the lines in order down the
            // page.
            std::map<double, std::vector<test::Word>> lines;
            for (const test::Word& word : test::pdfWords(file, page))
                lines[word.yMin].push_back(word);
            for (auto& [y, words] : lines) {
                // Sorting from left to right makes neighbours in the list neighbours on the paper,
                // as the gap check needs.
                std::sort(words.begin(), words.end(), [](const auto& a, const auto& b) { return a.xMin < b.xMin; });
                for (std::size_t i = 1; i < words.size(); ++i)
                    EXPECT_GE(words[i].xMin - words[i - 1].xMax, 0.9 * charPoints)
                        << "page " << page << ": " << words[i - 1].text << " against " << words[i].text;
                const std::string& first = words.front().text;
                // A leg line begins with a number and a full stop, but so does "1. Starting at:",
                // which has no fields and is told apart by its second word. The size is tested
                // first so that the second word exists.
                if (words.size() < 2 || first.back() != '.' || words[1].text == "Starting")
                    continue;
                ++legLines;
                std::vector<std::string> fields;
                for (std::size_t i = 1; i < words.size(); ++i)
                    fields.push_back(words[i].text);
                EXPECT_EQ(fields, c.fields) << "page " << page << ", leg " << first;
            }
        }
        // Guards against the field check passing because no line was recognised as a leg.
        EXPECT_EQ(legLines, 105);
    }
}

// Paths as deep as a home folder makes them: the file text keeps clear of
// the variation and ends at the margin, and the file's own name is printed
// whole, or, when even that is too wide, loses its middle rather than its end.
TEST_F(PdfReportTest, ALongPathNeverOverprintsTheVariation)
{
    // The folders are 74 characters long, so with a slash and this 21-character name the path has
    // 96 and cannot be printed whole within the 84 allowed below.
    const std::string name = "Falmouth to Fowey.RTE";
    const std::string folders = "/home/sailor/Documents/passage plans/west country/2024 season/spring tides";
    const std::string longName(120, 'N');
    const struct {
        const char* name;
        std::string path;
        // In the first case both texts may share one slash, as in ".../Falmouth to Fowey.RTE".
        std::string beginning, ending;  // of the printed file text
    } cases[] = {
        {"deep folders", folders + "/" + name, "File = .../", "/" + name},
        {"a name wider than the room", folders + "/" + longName + ".RTE", "File = NNN", "N.RTE"},
    };
    const double width = kmf::CreateDC("PDFFILE", "PDF File", "FILE:")->GetDeviceCaps(kmf::HORZRES) * 72.0
                         / kmf::PdfFileDriver::kResolution;
    const double charPoints = kmf::CreateDC("PDFFILE", "PDF File", "FILE:")->GetTextMetrics().aveCharWidth * 72.0
                              / kmf::PdfFileDriver::kResolution;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        data.fileName = c.path;
        answers.queueFileDialog(pdf().toStdString());
        ASSERT_TRUE(printOn("PDF File,PDFFILE,FILE:"));
        const std::string line = test::pdfText(pdf()).at(0).at(2);
        const std::string variation = "Magnetic Variation = 3\u00B0 West ";
        // Stops the test on a mismatch, because the next line cuts the string at this length and
        // would throw on a shorter one.
        ASSERT_EQ(line.substr(0, variation.size()), variation);
        const std::string file = line.substr(variation.size());
        EXPECT_EQ(file.substr(0, c.beginning.size()), c.beginning);
        EXPECT_NE(file.find("..."), std::string::npos);
        // The sizes are unsigned, so the subtraction below would wrap round if the text were
        // shorter than its ending.
        ASSERT_GE(file.size(), c.ending.size());
        EXPECT_EQ(file.substr(file.size() - c.ending.size()), c.ending);
        // The limit counts the "File = " label too. The name of 120 letters is longer than that by
        // itself, so it has to lose its middle.
        EXPECT_LE(file.size(), 84u);

        const std::vector<test::Word> words = test::pdfWords(pdf(), 1);
        auto west = std::find_if(words.begin(), words.end(), [](const auto& w) { return w.text == "West"; });
        auto left = std::find_if(words.begin(), words.end(), [](const auto& w) { return w.text == "Magnetic"; });
        auto label = std::find_if(words.begin(), words.end(), [](const auto& w) { return w.text == "File"; });
        ASSERT_NE(west, words.end());
        ASSERT_NE(label, words.end());
        ASSERT_NE(left, words.end());
        EXPECT_NEAR(label->yMin, west->yMin, 0.5);
        EXPECT_GE(label->xMin - west->xMax, 0.9 * charPoints) << "the file text runs into the variation";
        // The path contains blanks and is read back as several words, so the right end of the text
        // is the furthest edge of any word on that line.
        double right = 0;
        for (const auto& w : words)
            if (std::abs(w.yMin - west->yMin) < 0.5)
                right = std::max(right, w.xMax);
        EXPECT_NEAR(right, left->xMin + width, 1.0) << "the file text ends at the right margin";
    }
}

// An empty answer stands for the user cancelling the file dialog. The job has to fail with a
// single message, enable the window again, leave no printing dialog behind and create no file.
TEST_F(PdfReportTest, CancellingTheFileQuestionCancelsTheJob)
{
    answers.queueFileDialog(std::nullopt);
    EXPECT_FALSE(printOn("PDF File,PDFFILE,FILE:"));
    EXPECT_EQ(messages(), std::vector<std::string>{std::string(kCaption) + ": Print job cancelled by user."});
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(TPrinter::PrintingDialog, nullptr);
    EXPECT_FALSE(QFile::exists(pdf()));
}

}  // namespace
}  // namespace keelmark
