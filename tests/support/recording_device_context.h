#pragma once

#include "framework/printing/device_context.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kmf {

// What a recording device context saw, in order.
struct RecordedCall {
    enum class Kind { Text, TabbedText, Rule, StartDoc, NewFrame, EndDoc, AbortDoc, Picture };
    Kind kind;
    int x = 0;  // a rule's left end
    int y = 0;
    unsigned align = TA_LEFT;
    std::string text{};  // the line, or the document name of STARTDOC
    std::vector<int> tabStops{};
    int tabOrigin = 0;
    int result = 0;   // of an escape; of a picture, the pixels it painted
    int right = 0;    // a rule's right end
    int scale = 100;  // the font's size in percent when the text was drawn
    int width = 0;    // of a picture
    int height = 0;
};

// The shape of the recorded page and what the escapes should do. Shared by the
// test and the device context, which the printer deletes when its job ends.
struct Recording {
    TextMetrics metrics{12, 2, 7};
    int pageWidth = 700;
    int pageHeight = 1000;
    // Escapes that fail, by kind, at their n-th call (1 = the first) with the result given.
    struct Failure {
        RecordedCall::Kind escape;
        int call;
        int result;
    };
    std::vector<Failure> failures;
    // Runs inside the n-th NEWFRAME before the abort procedure, as a driver
    // busy with the page would let the user act.
    std::map<int, std::function<void()>> duringNewFrame;

    std::vector<RecordedCall> calls;
    int createdContexts = 0;

    int Count(RecordedCall::Kind kind) const;
};

class RecordingDeviceContext : public DeviceContext {
public:
    explicit RecordingDeviceContext(std::shared_ptr<Recording> recording);

    TextMetrics GetTextMetrics() const override;
    int GetDeviceCaps(DeviceCapability index) const override;
    // Every character as wide as the average one: a fixed-pitch device.
    int GetTextExtent(std::string_view text) const override;
    unsigned SetTextAlign(unsigned align) override;
    void TextOut(int x, int y, std::string_view text) override;
    void TabbedTextOut(int x, int y, std::string_view text, std::span<const int> tabStops, int tabOrigin) override;
    // Every metric scaled alike, rounded down.
    void SetFontScale(int percent) override;
    void DrawRule(int left, int right, int y) override;
    // Paints the picture onto white paper of its own size, and keeps where it
    // went and how many of its pixels it painted.
    void DrawPicture(int x, int y, int width, int height, const PictureDrawing& draw) override;
    int SetAbortProc(AbortProc proc) override;
    int StartDoc(std::string_view docName) override;
    int NewFrame() override;
    int EndDoc() override;
    int AbortDoc() override;

private:
    int Escape(RecordedCall::Kind kind, std::string_view text = {});

    std::shared_ptr<Recording> recording_;
    AbortProc abortProc_;
    unsigned align_ = TA_LEFT;
    int scale_ = 100;
};

}  // namespace kmf
