/*
 * Triggers the menu's plan printing on a planned route and reads the resulting PDF back as lines
 * of text. The preview is modal, so the printing happens in a handler registered before the menu
 * action is triggered. That handler leaves what it saw in local variables and the PDF in a
 * temporary folder, and the test compares both once the trigger has returned.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QPrinter>
#include <QTemporaryDir>

#include <algorithm>
#include <string>

#include "support/pdf_report.h"
#include "framework/windows/modal_answers.h"
#include "framework/printing/print_preview.h"
#include "framework/printing/system_profile.h"
#include "plan_pane_driver.h"
#include "scoped_time_zone.h"
#include "window_fixture.h"

namespace keelmark {
namespace {

// File > Print Passage Plan on the main window: its preview, and the PDF
// printed from it.
class PlanPrintTest : public test::PlannedRouteTest {
protected:
    QTemporaryDir dir;
    kmf::ScopedModalAnswers answers;
};

TEST_F(PlanPrintTest, OpensThePlansPreviewAndPrintsWhatItShows)
{
    // Pins the zone because the printed times carry its offset: London in June is UTC+01:00.
    const test::ScopedTimeZone london("Europe/London");
    test::enterDeparture(*window, "2026-06-14 09:45");
    QAction* item = window->MenuItemAction(CM_PRINTPLAN);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "Print Passage P&lan...");
    kmf::ScopedProfileString profile("windows", "device", "PDF File,PDFFILE,FILE:");
    const QString pdf = dir.filePath(QStringLiteral("plan.pdf"));
    int pages = 0;
    QString proposed;
    const auto answering = kmf::test::WhenModal<kmf::PrintPreviewDialog>([&](kmf::PrintPreviewDialog& dialog) {
        pages = dialog.PageCount();
        // Read before the next line replaces it; without that replacement the print would go to
        // the home folder.
        proposed = dialog.printer()->outputFileName();
        dialog.printer()->setOutputFileName(pdf);
        dialog.PrintDocument();
        dialog.accept();
    });
    item->trigger();
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(proposed, QDir::home().filePath(QStringLiteral("passage plan.pdf")));
    const test::PageLines printed = test::pdfText(pdf);
    ASSERT_EQ(printed.size(), 1u);
    const std::vector<std::string>& lines = printed[0];
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(lines.front(), "From to");
    const auto holds = [&lines](const std::string& text) {
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    };
    EXPECT_TRUE(holds("Departure: 2026-06-14 09:45, local time in Europe/London (UTC+01:00)"));
    // 10.0 at 5.0 takes 2:00, so leaving at 09:45 gives 11:45.
    EXPECT_TRUE(holds("2 Buoy 090\u00B0M 090\u00B0T 10.0 5.0 2:00 10.0 6.0 2:00 2026-06-14 11:45 +01:00"));
    EXPECT_TRUE(holds("Total 16.0 4.6 3:30"));
    const std::string footer = lines.back();
    // The print time in between differs from run to run, so only the footer's start and end are
    // compared.
    EXPECT_EQ(footer.substr(0, std::string("File: (Unnamed) Printed on ").size()), "File: (Unnamed) Printed on ");
    EXPECT_EQ(footer.substr(footer.size() - std::string(" Page 1 of 1").size()), " Page 1 of 1");
    EXPECT_TRUE(answers.messageBoxes().empty());
    EXPECT_TRUE(window->isEnabled());
}

}  // namespace
}  // namespace keelmark
