#include <gtest/gtest.h>

#include <QPageSize>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "support/model_fixtures.h"
#include "framework/printing/pdf_file_driver.h"
#include "framework/printing/printer_driver.h"
#include "support/pdf_report.h"
#include "print/plan_printout.h"
#include "support/print_fixture.h"

namespace keelmark {
namespace {

// A zone one hour east of UTC all year.
class OneHourEast : public DepartureZone {
public:
    int offsetAt(std::int64_t) const override { return 3600; }
};

// The printed plan of a long route, written by the PDF driver on each page
// size and read back with pdftotext.
class PlanPrintoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        window = std::make_unique<kmf::TWindow>(nullptr, "Keelmark - BAY.RTE");
        window->show();
        data.describeBay();
        test::addStored(data.route, 0, 0, 0, "Harbour");
        for (int i = 1; i < kLegs; ++i)
            test::addStored(data.route, 90, 10, 12, "Mark " + std::to_string(i));
        test::addStored(data.route, 0, 0, 0, "Beacon");
        test::addStored(data.route, 90, 10, 12, "Dock");
        printer = std::make_unique<TPlanPrintout>(window.get(), [this] {
            return PlanReport{data.fileName, data.description,
                              data.settings, data.today,
                              data.route,    Departure{1781417700, zone.get()},
                              zone,          "2026-06-14 07:15, local time in Europe/Paris (UTC+01:00)",
                              std::nullopt};
        });
    }

    void TearDown() override
    {
        printer.reset();
        window.reset();
        kmf::test::FlushDeletes();
    }

    static constexpr int kLegs = 150;
    QTemporaryDir dir;
    kmf::ScopedModalAnswers answers;
    test::ReportData data;
    std::shared_ptr<const DepartureZone> zone = std::make_shared<OneHourEast>();
    std::unique_ptr<kmf::TWindow> window;
    std::unique_ptr<TPlanPrintout> printer;
};

// pdftotext boxes a word in its font's whole box, which is taller than the
// line the font sets (lines of any report touch in it): the ink lies within
// its middle part, and two words touch when those parts do.
bool overlap(const test::Word& a, const test::Word& b)
{
    const auto top = [](const test::Word& w) { return w.yMin + 0.2 * (w.yMax - w.yMin); };
    const auto bottom = [](const test::Word& w) { return w.yMax - 0.2 * (w.yMax - w.yMin); };
    return a.xMin < b.xMax && b.xMin < a.xMax && top(a) < bottom(b) && top(b) < bottom(a);
}

TEST_F(PlanPrintoutTest, EveryPageHasItsTitleHeadingsAndFooterAndNothingOverlaps)
{
    auto& pdf = static_cast<kmf::PdfFileDriver&>(*kmf::LoadPrinterDriver("PDFFILE.DRV"));
    const QPageLayout saved = pdf.Layout();
    kmf::ScopedProfileString profile("windows", "device", "PDF File,PDFFILE,FILE:");
    const struct {
        const char* name;
        QPageSize::PageSizeId size;
        QPageLayout::Orientation orientation;
    } cases[] = {
        {"A4 portrait", QPageSize::A4, QPageLayout::Portrait},
        {"A4 landscape", QPageSize::A4, QPageLayout::Landscape},
        {"Letter portrait", QPageSize::Letter, QPageLayout::Portrait},
        {"Letter landscape", QPageSize::Letter, QPageLayout::Landscape},
    };
    std::vector<double> wordHeights;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QPageLayout layout = saved;
        layout.setPageSize(QPageSize(c.size));
        layout.setOrientation(c.orientation);
        pdf.SetLayout(layout);
        const QString file = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".pdf"));
        answers.queueFileDialog(file.toStdString());
        const bool printed = printer->Print();
        pdf.SetLayout(saved);
        ASSERT_TRUE(printed);
        EXPECT_TRUE(answers.messageBoxes().empty());
        const test::PageLines pages = test::pdfText(file);
        ASSERT_GE(pages.size(), 3u);
        const std::vector<test::Word> firstWords = test::pdfWords(file, 1);
        wordHeights.push_back(firstWords.at(0).yMax - firstWords.at(0).yMin);
        const QRectF printable = layout.paintRect(QPageLayout::Point);
        int marks = 0;
        for (std::size_t page = 0; page < pages.size(); ++page) {
            SCOPED_TRACE("page " + std::to_string(page + 1));
            const std::vector<std::string>& lines = pages[page];
            ASSERT_GE(lines.size(), 3u);
            EXPECT_EQ(lines.front(), "From Harbour to Dock");
            EXPECT_EQ(lines.back(), "File: C:\\ROUTES\\BAY.RTE Printed on March 7, 1993 Page "
                                        + std::to_string(page + 1) + " of " + std::to_string(pages.size()));
            const std::vector<test::Word> words = test::pdfWords(file, static_cast<int>(page + 1));
            const auto has = [&words](const char* text) {
                return std::any_of(words.begin(), words.end(), [text](const auto& w) { return w.text == text; });
            };
            EXPECT_TRUE(has("No.") && has("Waypoint") && has("ETA") && has("offset")) << "headings on every page";
            // The rows stand below the headings; the first page's plot above them names marks too.
            const auto heading =
                std::find_if(words.begin(), words.end(), [](const auto& w) { return w.text == "Waypoint"; });
            const double tableTop = heading == words.end() ? 0.0 : heading->yMax;
            for (std::size_t i = 0; i < words.size(); ++i) {
                const test::Word& w = words[i];
                marks += w.text == "Mark" && w.yMin > tableTop;
                EXPECT_GE(w.xMin, printable.left() - 0.5) << w.text;
                EXPECT_LE(w.xMax, printable.right() + 0.5) << w.text;
                EXPECT_GE(w.yMin, printable.top() - 0.5) << w.text;
                EXPECT_LE(w.yMax, printable.bottom() + 0.5) << w.text;
                for (std::size_t j = i + 1; j < words.size(); ++j)
                    EXPECT_FALSE(overlap(w, words[j])) << w.text << " on " << words[j].text;
            }
        }
        EXPECT_EQ(marks, kLegs - 1) << "every leg's row is printed once";
        const std::vector<std::string>& first = pages.front();
        EXPECT_NE(std::find(first.begin(), first.end(), "Use Chart: Chart 12"), first.end());
        EXPECT_NE(std::find(first.begin(), first.end(), "Headings: Magnetic, variation 3\u00B0 West"), first.end());
        EXPECT_NE(std::find(first.begin(), first.end(),
                            "Departure: 2026-06-14 07:15, local time in Europe/Paris (UTC+01:00)"),
                  first.end());
        EXPECT_NE(std::find(first.begin(), first.end(),
                            "Total Distance Run = 1500.0 mi. in 125h.0m. at an average speed of 12.0 mph"),
                  first.end());
        // A row as the table has it: number, name, headings, figures, ETA and offset.
        EXPECT_NE(std::find(first.begin(), first.end(),
                            "2 Mark 1 093\u00B0M 090\u00B0T 10.0 12.0 0:50 10.0 1490.0 0:50 2026-06-14 08:05 +01:00"),
                  first.end());
    }
    // Landscape has the width for every column at the font's own size; portrait takes a smaller one.
    EXPECT_GT(wordHeights[1], wordHeights[0]);
    EXPECT_GT(wordHeights[3], wordHeights[2]);
}

// On a recording printer: the table's figures stand right, the name and the
// totals' word left, with a rule between the rows.
TEST_F(PlanPrintoutTest, FiguresStandRightAndRulesPartTheRows)
{
    test::RecordingDefaultPrinter recorder;
    recorder.recording->pageWidth = 2000;  // room for every column at the font's own size
    ASSERT_TRUE(printer->Print());
    const kmf::Recording& seen = *recorder.recording;
    int rules = 0;
    bool rightNumbers = false;
    for (const kmf::RecordedCall& call : seen.calls) {
        rules += call.kind == kmf::RecordedCall::Kind::Rule;
        if (call.kind == kmf::RecordedCall::Kind::Text && call.text == "1490.0")
            rightNumbers = call.align == kmf::TA_RIGHT;
        EXPECT_EQ(call.scale, 100);
    }
    EXPECT_TRUE(rightNumbers);
    EXPECT_GE(rules, kLegs);
    EXPECT_EQ(seen.Count(kmf::RecordedCall::Kind::EndDoc), 1);
}

// The first page begins with the route's plot across its width, between the
// header block and the table; no later page has one.
TEST_F(PlanPrintoutTest, TheFirstPageBeginsWithThePlotFittedToTheWidth)
{
    test::RecordingDefaultPrinter recorder;
    ASSERT_TRUE(printer->Print());
    const kmf::Recording& seen = *recorder.recording;
    int page = 0;
    int pictures = 0;
    int lastTextAbove = -1;  // the header block's last line, page 1
    int firstTextBelow = -1;
    const kmf::RecordedCall* plot = nullptr;
    for (const kmf::RecordedCall& call : seen.calls) {
        if (call.kind == kmf::RecordedCall::Kind::NewFrame)
            ++page;
        if (call.kind == kmf::RecordedCall::Kind::Picture) {
            ++pictures;
            EXPECT_EQ(page, 0) << "only on the first page";
            plot = &call;
        }
        if (page == 0 && call.kind == kmf::RecordedCall::Kind::Text) {
            if (!plot)
                lastTextAbove = std::max(lastTextAbove, call.y);
            else if (firstTextBelow < 0 && call.y > plot->y)
                firstTextBelow = call.y;
        }
    }
    ASSERT_EQ(pictures, 1);
    EXPECT_EQ(plot->x, 0);
    EXPECT_EQ(plot->width, seen.pageWidth) << "fitted to the width";
    EXPECT_GT(plot->height, seen.pageWidth / 3);
    EXPECT_LE(plot->height, seen.pageHeight / 3);
    EXPECT_GT(plot->result, 100) << "legs, marks and names painted";
    EXPECT_GT(plot->y, lastTextAbove) << "below the header block";
    EXPECT_GE(firstTextBelow, plot->y + plot->height) << "the table below it";
}

}  // namespace
}  // namespace keelmark
