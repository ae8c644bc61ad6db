/*
 * Counts pages as a document draws and passes output to the inner device only on the chosen page.
 * Drawing calls go through Shown(), and NewFrame() moves to the next page or ends the job. Both
 * raise the count in the caller's Seen, which must outlive this object.
 */
#include "framework/printing/page_filter_device_context.h"

#include <algorithm>
#include <utility>

namespace kmf {

PageFilterDeviceContext::PageFilterDeviceContext(std::unique_ptr<DeviceContext> inner, int page, Seen& seen,
                                                 bool pumpBetweenPages)
    : inner_(std::move(inner)), page_(page), seen_(seen), pump_(pumpBetweenPages)
{
    seen_.pages = 0;
}

bool PageFilterDeviceContext::Shown()
{
    // Pages count from 0, so the first drawing on page 2 raises the count to 3; later drawings
    // there skip this.
    if (!drawnOnPage_) {
        drawnOnPage_ = true;
        seen_.pages = std::max(seen_.pages, current_ + 1);
    }
    return current_ == page_;
}

void PageFilterDeviceContext::TextOut(int x, int y, std::string_view text)
{
    if (Shown())
        inner_->TextOut(x, y, text);
}

void PageFilterDeviceContext::TabbedTextOut(int x, int y, std::string_view text, std::span<const int> tabStops,
                                            int tabOrigin)
{
    if (Shown())
        inner_->TabbedTextOut(x, y, text, tabStops, tabOrigin);
}

void PageFilterDeviceContext::DrawRule(int left, int right, int y)
{
    if (Shown())
        inner_->DrawRule(left, right, y);
}

int PageFilterDeviceContext::SetAbortProc(AbortProc proc)
{
    // Kept here and not handed to the inner device; NewFrame() calls it.
    abortProc_ = std::move(proc);
    return 1;
}

int PageFilterDeviceContext::NewFrame()
{
    // A frame with nothing on it is a page too, as a printer puts it out.
    seen_.pages = std::max(seen_.pages, current_ + 1);
    // With kNoPage (-1) this is never true, so the document runs to its end.
    if (current_ == page_)
        return SP_APPABORT;  // the page shown is done: nothing after it is needed
    ++current_;
    drawnOnPage_ = false;
    if (pump_ && abortProc_ && !abortProc_(*this, 0))
        return SP_APPABORT;
    return 1;
}

}  // namespace kmf
