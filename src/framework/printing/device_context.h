#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

class QPainter;
class QRectF;

// A device context: where printed text goes. The painter implementation draws
// on a real printer or a PDF file; tests use the recording one. Everything is
// in device units (pixels of the device), y counting down from the top of the
// printable area. Texts are 8-bit ANSI.
namespace kmf {

struct TextMetrics {
    int height = 0;           // ascent plus descent
    int externalLeading = 0;  // space the font asks for between lines
    int aveCharWidth = 0;
};

enum DeviceCapability : int {
    HORZRES = 8,   // printable width
    VERTRES = 10,  // printable height
};

// SetTextAlign values: the top of the text is at y; x is its left end, its
// centre or its right end.
enum TextAlign : unsigned {
    TA_LEFT = 0,
    TA_RIGHT = 2,
    TA_CENTER = 6,
};

// Escape results: greater than 0 is success.
enum EscapeResult : int {
    SP_ERROR = -1,
    SP_APPABORT = -2,   // the abort procedure stopped the job
    SP_USERABORT = -3,  // the user cancelled a question of the driver's own
};

class DeviceContext;

// Called by the device while it finishes a page; false stops the job.
using AbortProc = std::function<bool(DeviceContext& dc, int code)>;

// Paints a picture into the area of the page it is given, in device units.
using PictureDrawing = std::function<void(QPainter& painter, const QRectF& area)>;

class DeviceContext {
public:
    virtual ~DeviceContext() = default;

    virtual TextMetrics GetTextMetrics() const = 0;
    virtual int GetDeviceCaps(DeviceCapability index) const = 0;
    // How wide the text comes out, as TextOut draws it.
    virtual int GetTextExtent(std::string_view text) const = 0;

    // Returns the previous alignment.
    virtual unsigned SetTextAlign(unsigned align) = 0;
    virtual void TextOut(int x, int y, std::string_view text) = 0;
    // Tabs move to the next stop, counted from tabOrigin, in device units.
    virtual void TabbedTextOut(int x, int y, std::string_view text, std::span<const int> tabStops, int tabOrigin) = 0;
    // A picture painted into the rectangle by the caller's own drawing, kept
    // within it. A device that draws no pictures leaves the room blank.
    virtual void DrawPicture(int, int, int, int, const PictureDrawing&) {}

    // The device's font at `percent` of its own size, for the texts and the
    // metrics from here on; 100 gives the font back. For a table that needs
    // more columns than the page holds at the font's own size.
    virtual void SetFontScale(int percent) = 0;
    // A thin, light rule from left to right, y in the middle of it.
    virtual void DrawRule(int left, int right, int y) = 0;

    // The job escapes (SETABORTPROC, STARTDOC, NEWFRAME, ENDDOC, ABORTDOC).
    virtual int SetAbortProc(AbortProc proc) = 0;
    virtual int StartDoc(std::string_view docName) = 0;
    // Finishes the page; the next text starts a new one.
    virtual int NewFrame() = 0;
    virtual int EndDoc() = 0;
    // Drops the document: nothing of it comes out.
    virtual int AbortDoc() = 0;

    // A device that writes into a file the user names proposes this one, in
    // the file system's own bytes; other devices have no use for it.
    virtual void ProposeOutputFile(const std::string& path) { (void)path; }
    // What the device can say of why the job failed, such as the file it
    // could not write and the system's reason; empty when it knows nothing more.
    virtual std::string FailureReason() const { return {}; }
};

}  // namespace kmf
