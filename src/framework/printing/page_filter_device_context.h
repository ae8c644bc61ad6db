#pragma once

#include "framework/printing/device_context.h"

#include <memory>

namespace kmf {

// Runs a whole document but lets one page of it through to the device
// behind: what the other pages draw goes nowhere, and the job stops once that
// page is done, so a preview draws the page it shows and no other. With no
// page to let through it only counts the pages.
class PageFilterDeviceContext : public DeviceContext {
public:
    static constexpr int kNoPage = -1;

    // How far the document went: the pages it finished or began.
    struct Seen {
        int pages = 0;
    };

    // pumpBetweenPages: call the job's abort procedure after each page that
    // goes nowhere, as a driver would; never while a page is being shown.
    PageFilterDeviceContext(std::unique_ptr<DeviceContext> inner, int page, Seen& seen, bool pumpBetweenPages);

    TextMetrics GetTextMetrics() const override { return inner_->GetTextMetrics(); }
    int GetDeviceCaps(DeviceCapability index) const override { return inner_->GetDeviceCaps(index); }
    int GetTextExtent(std::string_view text) const override { return inner_->GetTextExtent(text); }
    unsigned SetTextAlign(unsigned align) override { return inner_->SetTextAlign(align); }
    void TextOut(int x, int y, std::string_view text) override;
    void TabbedTextOut(int x, int y, std::string_view text, std::span<const int> tabStops, int tabOrigin) override;
    void SetFontScale(int percent) override { inner_->SetFontScale(percent); }
    void DrawRule(int left, int right, int y) override;
    int SetAbortProc(AbortProc proc) override;
    int StartDoc(std::string_view docName) override { return inner_->StartDoc(docName); }
    int NewFrame() override;
    int EndDoc() override { return inner_->EndDoc(); }
    int AbortDoc() override { return inner_->AbortDoc(); }

private:
    bool Shown();

    std::unique_ptr<DeviceContext> inner_;
    int page_;
    Seen& seen_;
    bool pump_;
    AbortProc abortProc_;
    int current_ = 0;           // the page being drawn
    bool drawnOnPage_ = false;  // something of the current page came, shown or not
};

}  // namespace kmf
