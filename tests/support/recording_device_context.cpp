/*
 * Plays a printer by writing each drawing call and escape into a shared Recording. Alignment and
 * font scale are state of the context, copied into text calls as they are made. Measurements come
 * from the recording's page and metrics, so layouts can be computed by hand. Escapes go through
 * one function that decides their result from the planned failures, the hooks and the abort
 * procedure.
 */
#include "support/recording_device_context.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <utility>

namespace kmf {

int Recording::Count(RecordedCall::Kind kind) const
{
    return static_cast<int>(
        std::count_if(calls.begin(), calls.end(), [kind](const RecordedCall& c) { return c.kind == kind; }));
}

RecordingDeviceContext::RecordingDeviceContext(std::shared_ptr<Recording> recording) : recording_(std::move(recording))
{
    ++recording_->createdContexts;
}

TextMetrics RecordingDeviceContext::GetTextMetrics() const
{
    const TextMetrics& own = recording_->metrics;
    // Each value is rounded down by itself: at 75 percent, 12, 2 and 7 become 9, 1 and 5.
    return {own.height * scale_ / 100, own.externalLeading * scale_ / 100, own.aveCharWidth * scale_ / 100};
}

int RecordingDeviceContext::GetDeviceCaps(DeviceCapability index) const
{
    // Any index other than HORZRES gets the page height.
    return index == HORZRES ? recording_->pageWidth : recording_->pageHeight;
}

int RecordingDeviceContext::GetTextExtent(std::string_view text) const
{
    // The width is scaled and rounded before it is multiplied: five characters take 35 at full
    // size and 5 * 5 = 25 at 75 percent.
    return static_cast<int>(text.size()) * GetTextMetrics().aveCharWidth;
}

void RecordingDeviceContext::SetFontScale(int percent) { scale_ = percent; }

void RecordingDeviceContext::DrawRule(int left, int right, int y)
{
    RecordedCall rule{RecordedCall::Kind::Rule, left, y};
    rule.right = right;
    recording_->calls.push_back(std::move(rule));
}

// Returns the alignment that was in force, so a caller can put it back.
unsigned RecordingDeviceContext::SetTextAlign(unsigned align) { return std::exchange(align_, align); }

void RecordingDeviceContext::TextOut(int x, int y, std::string_view text)
{
    RecordedCall call{RecordedCall::Kind::Text, x, y, align_, std::string(text)};
    call.scale = scale_;
    recording_->calls.push_back(std::move(call));
}

void RecordingDeviceContext::TabbedTextOut(int x, int y, std::string_view text, std::span<const int> tabStops,
                                           int tabOrigin)
{
    RecordedCall call{RecordedCall::Kind::TabbedText,
                      x,
                      y,
                      align_,
                      std::string(text),
                      std::vector<int>(tabStops.begin(), tabStops.end()),
                      tabOrigin};
    call.scale = scale_;
    recording_->calls.push_back(std::move(call));
}

void RecordingDeviceContext::DrawPicture(int x, int y, int width, int height, const PictureDrawing& draw)
{
    RecordedCall call{RecordedCall::Kind::Picture, x, y, align_};
    call.width = width;
    call.height = height;
    // Without a drawing function or an area the picture is still recorded, with a result of 0.
    if (draw && width > 0 && height > 0) {
        QImage paper(width, height, QImage::Format_RGB32);
        paper.fill(Qt::white);
        {
            // The painter must be finished before the pixels are read, hence the inner scope.
            QPainter painter(&paper);
            draw(painter, QRectF(0, 0, width, height));
        }
        // Counts the pixels that differ from the white paper, so anything painted in pure white
        // adds nothing.
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column)
                call.result += paper.pixel(column, row) != qRgb(255, 255, 255);
    }
    recording_->calls.push_back(std::move(call));
}

int RecordingDeviceContext::SetAbortProc(AbortProc proc)
{
    abortProc_ = std::move(proc);
    return 1;
}

int RecordingDeviceContext::Escape(RecordedCall::Kind kind, std::string_view text)
{
    // Counts the calls recorded so far; this one is recorded only at the end, so it is one more.
    const int call = recording_->Count(kind) + 1;
    int result = 1;
    // If two failures name the same call, the later one in the list wins. With {NewFrame, 2, -1},
    // the first NEWFRAME gives 1 and the second -1.
    for (const Recording::Failure& failure : recording_->failures)
        if (failure.escape == kind && failure.call == call)
            result = failure.result;
    // A frame that is already failing runs neither the hook nor the abort procedure.
    if (kind == RecordedCall::Kind::NewFrame && result > 0) {
        if (auto hook = recording_->duringNewFrame.find(call); hook != recording_->duringNewFrame.end())
            hook->second();
        // The procedure is asked after the hook, so a cancel made inside the hook can end this
        // very frame.
        if (abortProc_ && !abortProc_(*this, 0))
            result = SP_APPABORT;
    }
    RecordedCall record{kind};
    record.text = std::string(text);
    record.result = result;
    recording_->calls.push_back(std::move(record));
    return result;
}

int RecordingDeviceContext::StartDoc(std::string_view docName) { return Escape(RecordedCall::Kind::StartDoc, docName); }

int RecordingDeviceContext::NewFrame() { return Escape(RecordedCall::Kind::NewFrame); }

int RecordingDeviceContext::EndDoc() { return Escape(RecordedCall::Kind::EndDoc); }

int RecordingDeviceContext::AbortDoc() { return Escape(RecordedCall::Kind::AbortDoc); }

}  // namespace kmf
