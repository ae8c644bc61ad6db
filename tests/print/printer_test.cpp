/*
 * Checks how a printer entry is split into its parts, how setup and selection report back, and how
 * a running job is cancelled from its dialog. Most tests run against a recording driver, with
 * message boxes answered and kept instead of shown. The cancel dialog tests open a job in SetUp
 * and share one check of the state after a cancel: TPrinter's static dialog pointer and cancel
 * flag, the window and the messages. A last test pins the dialog template's layout.
 */
#include <QCloseEvent>
#include <QPushButton>

#include "print/printer_entry.h"
#include "print/printing_dialog.h"
#include "support/print_fixture.h"
#include "resources/command_ids.h"
#include "resources/resources.h"

namespace keelmark {
namespace {

using test::PrintTest;

TEST(PrinterEntry, PartsOfTheEntry)
{
    struct Case {
        const char* entry;
        std::optional<PrinterEntry> parts;
    };
    // The device name ends at a comma and may contain blanks, while driver and port also end at a
    // blank, as in "TEXTDRV LPT2:". Leading and repeated separators are skipped, anything after
    // the port is ignored, and an entry with fewer than three parts gives nothing.
    const std::vector<Case> cases = {
        {"Desk Printer,DESKDRV,LPT1:", PrinterEntry{"Desk Printer", "DESKDRV", "LPT1:"}},
        {"Plain,TEXTDRV LPT2:", PrinterEntry{"Plain", "TEXTDRV", "LPT2:"}},
        {",,Desk Printer,DESKDRV,LPT1:", PrinterEntry{"Desk Printer", "DESKDRV", "LPT1:"}},
        {"Desk Printer,  DESKDRV,,LPT1:,more", PrinterEntry{"Desk Printer", "DESKDRV", "LPT1:"}},
        {"Desk Printer,DESKDRV", std::nullopt},
        {"Desk Printer,DESKDRV,  ", std::nullopt},
        {",,,", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        const std::optional<PrinterEntry> parsed = parsePrinterEntry(c.entry);
        // Has to stop on a mismatch: below, only the parsed value is tested before both are read.
        ASSERT_EQ(parsed.has_value(), c.parts.has_value());
        if (parsed) {
            EXPECT_EQ(parsed->device, c.parts->device);
            EXPECT_EQ(parsed->driver, c.parts->driver);
            EXPECT_EQ(parsed->port, c.parts->port);
        }
    }
}

// Setup hands the dialog to the driver with the main window as parent and the names from the
// profile. It needs no device context, so none may be created.
TEST_F(PrintTest, SetupShowsTheDriversOwnDialog)
{
    EXPECT_TRUE(printer->Setup());
    ASSERT_EQ(driver->setups.size(), 1u);
    EXPECT_EQ(driver->setups[0].parent, window.get());
    EXPECT_EQ(driver->setups[0].device, "Desk Printer");
    EXPECT_EQ(driver->setups[0].port, "LPT1:");
    EXPECT_TRUE(answers.messageBoxes().empty());
    EXPECT_EQ(recording->createdContexts, 0);
}

TEST_F(PrintTest, SetupWithoutADriverSaysSo)
{
    // Two drivers that are registered but still have to be refused. LONGDRIVER is the same working
    // driver the other tests use, so its ten-letter name alone makes the difference.
    kmf::ScopedPrinterDriver noSetup("NOSETUP.DRV", std::make_shared<kmf::RecordingPrinterDriver>(recording, false));
    kmf::ScopedPrinterDriver longName("LONGDRIVER.DRV", driver);
    const std::vector<std::optional<std::string>> entries = {
        // clang-format off
        std::nullopt, ",,,", "Desk Printer,DESKDRV", "Desk Printer,NODRV,LPT1:",
        "Desk Printer,NOSETUP,LPT1:", "Desk Printer,LONGDRIVER,LPT1:",
        // clang-format on
    };
    for (const auto& value : entries) {
        SCOPED_TRACE(value.value_or("(missing)"));
        // Fresh answers for each entry, so that exactly one message box can be expected every
        // time. An entry of nullopt means that the profile has no such value.
        kmf::ScopedModalAnswers seen;
        kmf::ScopedProfileString profile("windows", "device", value);
        EXPECT_FALSE(printer->Setup());
        ASSERT_EQ(seen.messageBoxes().size(), 1u);
        EXPECT_EQ(seen.messageBoxes()[0].owner, window.get());
        EXPECT_EQ(seen.messageBoxes()[0].text, "Cannot access printer device driver");
        EXPECT_EQ(seen.messageBoxes()[0].caption, "Printer Setup Error");
        EXPECT_EQ(seen.messageBoxes()[0].style, kmf::MB_OK | kmf::MB_ICONEXCLAMATION);
    }
    // The working driver was registered under the long name as well, so an empty list shows that
    // Setup gave up before calling it.
    EXPECT_TRUE(driver->setups.empty());
}

// The 50-letter device is cut to 39 characters and the 13-character port to 9, but the driver is
// opened with both in full. Passing the cut names on would ask for a different device.
TEST_F(PrintTest, DeviceAndPortAreCutForTheDialogOnly)
{
    const std::string device(50, 'D');
    kmf::ScopedProfileString profile("windows", "device", device + ",DESKDRV,PORTNUMBER12:");
    ASSERT_TRUE(printer->StartJob("BAY.RTE"));
    EXPECT_EQ(printer->DeviceName(), std::string(39, 'D'));
    EXPECT_EQ(printer->PortName(), "PORTNUMBE");
    EXPECT_EQ(driver->opened, std::vector<std::string>{device + "|PORTNUMBER12:"});
    EXPECT_TRUE(printer->EndJob());
}

// Unlike the setup error, this message has no owner window and no icon.
TEST_F(PrintTest, SelectIsNotImplemented)
{
    EXPECT_FALSE(printer->Select());
    ASSERT_EQ(answers.messageBoxes().size(), 1u);
    EXPECT_EQ(answers.messageBoxes()[0].owner, nullptr);
    EXPECT_EQ(answers.messageBoxes()[0].text, "Function not implemented");
    EXPECT_EQ(answers.messageBoxes()[0].caption, "TPrinter::Select");
    EXPECT_EQ(answers.messageBoxes()[0].style, kmf::MB_OK);
}

// A job held open, so that its cancel dialog can be looked at.
class CancelDialogTest : public PrintTest {
protected:
    void SetUp() override
    {
        PrintTest::SetUp();
        ASSERT_TRUE(printer->StartJob("C:\\ROUTES\\BAY.RTE"));
        // The job publishes its dialog through this static pointer. It is copied here because the
        // pointer is null again once the job is over.
        dialog = TPrinter::PrintingDialog;
        ASSERT_NE(dialog, nullptr);
    }
    void TearDown() override
    {
        // Some tests end the job themselves. Any job still open is ended before the base fixture
        // is torn down.
        if (printer->HasJob())
            printer->EndJob();
        PrintTest::TearDown();
    }

    // Deferred deletes are run first, or the dialog could still be found among the window's
    // children. Both NewPage and EndJob have to fail after a cancel, yet the user is told only
    // once.
    void expectCancelled()
    {
        kmf::test::FlushDeletes();
        EXPECT_EQ(TPrinter::CancelRequested, 1);
        EXPECT_EQ(TPrinter::PrintingDialog, nullptr);
        EXPECT_TRUE(window->isEnabled());
        EXPECT_TRUE(window->findChildren<TPrintingDialog*>().isEmpty());
        EXPECT_FALSE(printer->NewPage());
        EXPECT_FALSE(printer->EndJob());
        EXPECT_EQ(messages(), std::vector<std::string>{std::string(kCaption) + ": Print job cancelled by user."});
    }

    // A QPointer turns null when its dialog is deleted, so a test can ask whether the dialog is
    // still there.
    QPointer<TPrintingDialog> dialog;
};

TEST_F(CancelDialogTest, ShowsTheJobAndDisablesTheWindow)
{
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), "Printer");
    EXPECT_EQ(dialog->ControlText(ID_PRINTDOCUMENT, 80), "C:\\ROUTES\\BAY.RTE");
    EXPECT_EQ(dialog->ControlText(ID_PRINTDEVICE, 80), "Desk Printer");
    EXPECT_EQ(dialog->ControlText(ID_PRINTPORT, 80), "LPT1:");
    EXPECT_FALSE(window->isEnabled());
    EXPECT_TRUE(dialog->Control(kmf::IDCANCEL)->isEnabled());
    EXPECT_TRUE(printer->NewPage());
    EXPECT_TRUE(printer->EndJob());
    EXPECT_EQ(TPrinter::PrintingDialog, nullptr);
    EXPECT_TRUE(window->isEnabled());
    EXPECT_TRUE(answers.messageBoxes().empty());
}

// Closing the dialog must neither hide it nor count as a cancel. Deletes are flushed before
// looking, so that one merely scheduled by close() would show.
TEST_F(CancelDialogTest, HasNoCloseCommand)
{
    EXPECT_FALSE(dialog->HasCloseCommand());
    EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(dialog->close());
    kmf::test::FlushDeletes();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(TPrinter::CancelRequested, 0);
}

TEST_F(CancelDialogTest, EscapeCancels)
{
    // The key is sent to the dialog itself and not to its button, so this covers the dialog's own
    // handling of Escape.
    ASSERT_TRUE(kmf::test::ShowActive(*dialog));
    QTest::keyClick(dialog, Qt::Key_Escape);
    expectCancelled();
}

// Return has the same effect as Escape, since the box offers nothing to confirm.
TEST_F(CancelDialogTest, EnterCancels)
{
    ASSERT_TRUE(kmf::test::ShowActive(*dialog));
    QTest::keyClick(dialog, Qt::Key_Return);
    expectCancelled();
}

TEST_F(CancelDialogTest, CancelButtonCancels)
{
    QTest::mouseClick(qobject_cast<QPushButton*>(dialog->Control(kmf::IDCANCEL)), Qt::LeftButton);
    expectCancelled();
}

TEST(PrintingTemplate, IsThePrintingBox)
{
    const kmf::DialogTemplate& t = resources::printingDialog();
    EXPECT_EQ(t.name, "PRINTING");
    EXPECT_EQ(t.caption, "Printer");
    EXPECT_EQ(std::vector<int>({t.x, t.y, t.cx, t.cy}), std::vector<int>({5, 15, 161, 53}));
    std::vector<std::string> controls;
    // Each control becomes one string of id, text, position and size: "2 Cancel 63,35 35x14" is
    // control 2 at 63,35, 35 wide and 14 high. Comparing the lists fixes the order of the controls
    // as well.
    for (const kmf::ControlTemplate& c : t.controls)
        controls.push_back(std::to_string(c.id) + " " + c.text + " " + std::to_string(c.x) + "," + std::to_string(c.y)
                           + " " + std::to_string(c.cx) + "x" + std::to_string(c.cy));
    EXPECT_EQ(controls, (std::vector<std::string>{"-1 Printing: 2,3 31x8", "2 Cancel 63,35 35x14", "-1 On: 2,12 31x8",
                                                  "-1 At: 2,21 31x8", "100 Filename 36,3 123x8",
                                                  "101 Printer 36,12 123x8", "102 Port 36,21 123x8"}));
}

}  // namespace
}  // namespace keelmark
