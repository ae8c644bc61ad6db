/*
 * Sets up everything a route report needs to print onto a recording instead of a device. The
 * default printer is installed while the fixture is constructed, SetUp then makes the window and
 * the printout, and the printout draws its report from data. What was drawn lands in recording,
 * which dump() turns into readable lines, while messages() lists the message boxes shown. Tests
 * change data first, print, and then compare those lists.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "framework/windows/modal_answers.h"
#include "support/recording_printer_driver.h"
#include "framework/printing/system_profile.h"
#include "framework/windows/t_window.h"
#include "model/date.h"
#include "model/route.h"
#include "model/settings.h"
#include "model/waypoint_array.h"
#include "print/route_printout.h"

namespace keelmark::test {

// The model objects a report prints, owned by the test.
struct ReportData {
    TSettings settings;
    TRoute description;
    Date today{3, 7, 1993};
    TWaypointArray route;
    TWaypointArray returnRoute;
    std::string fileName = "C:\\ROUTES\\BAY.RTE";

    ReportData()
    {
        description.clear();
        route.setOptions(settings);
        returnRoute.setOptions(settings);
    }
    // Changes to the settings go through here, so that setOptions runs on both routes with the
    // values the report carries.
    void apply(const TSettings& s)
    {
        // describeBay passes settings itself; the assignment then changes nothing, but the routes
        // are still told.
        settings = s;
        route.setOptions(settings);
        returnRoute.setOptions(settings);
    }
    RouteReport report() const { return {fileName, description, settings, today, route, returnRoute}; }
    // From Harbour to Dock on Chart 12, the headings shown 3 degrees West: the
    // reports' own route, before its legs.
    void describeBay()
    {
        description.startLocation = "Harbour";
        description.endLocation = "Dock";
        description.chartUsed = "Chart 12";
        settings.Variation = "3";
        apply(settings);
    }
};

// A recording printer, the desktop's default while the test runs.
struct RecordingDefaultPrinter {
    // Device, driver and port, split by commas. The driver part, DESKDRV, is the one installed
    // below as DESKDRV.DRV.
    static constexpr const char* kEntry = "Desk Printer,DESKDRV,LPT1:";

    // The order of these members matters: the driver is built from the recording, and the
    // installation from the driver. They are undone in reverse.
    std::shared_ptr<kmf::Recording> recording = std::make_shared<kmf::Recording>();
    std::shared_ptr<kmf::RecordingPrinterDriver> driver = std::make_shared<kmf::RecordingPrinterDriver>(recording);
    kmf::ScopedPrinterDriver installed{"DESKDRV.DRV", driver};
    kmf::ScopedProfileString entry{"windows", "device", kEntry};
};

// A route report printed on a recording printer that the system profile
// names as its default, under a main window of its own.
class PrintTest : public ::testing::Test, protected RecordingDefaultPrinter {
protected:
    static constexpr const char* kCaption = "Keelmark - BAY.RTE";

    void SetUp() override
    {
        window = std::make_unique<kmf::TWindow>(nullptr, kCaption);
        window->resize(400, 300);
        window->show();
        // The printout gets a function, not a finished report, so each call builds one from data
        // as the test has left it by then.
        printer = std::make_unique<TRoutePrintout>(window.get(), [this] { return data.report(); });
    }

    void TearDown() override
    {
        // The printout was given the window's pointer, so it goes first.
        printer.reset();
        window.reset();
        kmf::test::FlushDeletes();
    }

    // The y of a line, in line heights; fails for a y between lines.
    int lines(int y) const
    {
        const int height = recording->metrics.height + recording->metrics.externalLeading;
        EXPECT_EQ(y % height, 0) << "y " << y << " is not on a line";
        return y / height;
    }

    // One readable line per call: what, where in line heights, how aligned.
    std::vector<std::string> dump() const
    {
        using Kind = kmf::RecordedCall::Kind;
        std::vector<std::string> out;
        for (const kmf::RecordedCall& call : recording->calls) {
            switch (call.kind) {
            case Kind::Text:
            case Kind::TabbedText: {
                const char* align = call.align == kmf::TA_CENTER  ? "centre"
                                    : call.align == kmf::TA_RIGHT ? "right"
                                                                  : "left";
                // A centred text at y 28 and x 350 reads "2 centre x350 " and then the text.
                std::string line =
                    std::to_string(lines(call.y)) + " " + align + " x" + std::to_string(call.x) + " " + call.text;
                if (call.kind == Kind::TabbedText) {
                    // The stops and their origin follow the text, as in " |tabs 70 140 from 0".
                    line += " |tabs";
                    for (int stop : call.tabStops)
                        line += " " + std::to_string(stop);
                    line += " from " + std::to_string(call.tabOrigin);
                }
                out.push_back(line);
                break;
            }
            // Rules and pictures keep their raw y, since they may lie between lines, where lines()
            // would fail the test.
            case Kind::Rule:
                out.push_back("RULE " + std::to_string(call.x) + "-" + std::to_string(call.right) + " at "
                              + std::to_string(call.y));
                break;
            case Kind::StartDoc: out.push_back("STARTDOC " + call.text + " " + std::to_string(call.result)); break;
            case Kind::NewFrame: out.push_back("NEWFRAME " + std::to_string(call.result)); break;
            case Kind::EndDoc: out.push_back("ENDDOC " + std::to_string(call.result)); break;
            // The number of painted pixels is left out here; a test that needs it reads the call's
            // result.
            case Kind::Picture:
                out.push_back("PICTURE " + std::to_string(call.x) + "," + std::to_string(call.y) + " "
                              + std::to_string(call.width) + "x" + std::to_string(call.height));
                break;
            case Kind::AbortDoc: out.push_back("ABORTDOC"); break;
            }
        }
        return out;
    }

    // One "caption: text" string per box, in the order answers holds them.
    std::vector<std::string> messages() const
    {
        std::vector<std::string> out;
        for (const kmf::ShownMessageBox& box : answers.messageBoxes())
            out.push_back(box.caption + ": " + box.text);
        return out;
    }

    kmf::ScopedModalAnswers answers;
    // Declared before printer, whose function reads it, so that it is destroyed after it.
    ReportData data;
    std::unique_ptr<kmf::TWindow> window;
    std::unique_ptr<TRoutePrintout> printer;
};

}  // namespace keelmark::test
