#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

class QWidget;

// The desktop clipboard as the old platform offered it: numbered formats, a
// clipboard a window opens, fills or reads, and closes again.
namespace kmf {

using ClipboardFormat = unsigned;

// NUL-terminated 8-bit Windows-1252 text; other programs get it as Unicode.
inline constexpr ClipboardFormat CF_TEXT = 1;

// Every program that registers a name gets the format offered under that
// name, so the name is the contract between programs. 0 for an empty name.
ClipboardFormat RegisterClipboardFormat(std::string_view name);

// Asks the clipboard's owner, which may be another program.
bool IsClipboardFormatAvailable(ClipboardFormat format);

struct ClipboardItem {
    ClipboardFormat format;
    std::string_view bytes;
};

// The clipboard, open for one window from construction to destruction. One
// window at a time has it open; opening fails while another does, and when
// there is no clipboard at all.
class TClipboard {
public:
    explicit TClipboard(const QWidget& owner);
    ~TClipboard();
    TClipboard(const TClipboard&) = delete;
    TClipboard& operator=(const TClipboard&) = delete;

    bool IsOpen() const { return open_; }

    // Empties the clipboard and places all the items together. Does nothing
    // unless open.
    void Place(std::span<const ClipboardItem> items);
    // The bytes held in the format; nothing unless open and available.
    std::optional<std::string> Data(ClipboardFormat format) const;

private:
    bool open_ = false;
};

}  // namespace kmf
