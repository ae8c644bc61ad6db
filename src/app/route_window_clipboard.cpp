// Cut, Copy, Paste and Paste At End: one waypoint at a time through the
// desktop clipboard, to another running copy or, as its line, to any program.
#include <optional>
#include <span>
#include <string>

#include "app/route_window.h"
#include "app/waypoint_list.h"
#include "edits/route_edits.h"
#include "persist/clipboard_record.h"

namespace keelmark {
namespace {

// The clipboard as the route sees it: opened for the main window for each
// call, the record under the program's format, the line beside it as text.
class DesktopClipboard : public WaypointClipboard {
public:
    DesktopClipboard(const QWidget& window, kmf::ClipboardFormat format) : window_(window), format_(format) {}

    bool place(const TWaypoint& waypoint, std::string_view line) override
    {
        kmf::TClipboard clipboard(window_);
        if (!clipboard.IsOpen())
            return false;
        const WaypointRecord record = writeWaypointRecord(waypoint);
        const kmf::ClipboardItem items[] = {
            {kmf::CF_TEXT, line},
            {format_, {reinterpret_cast<const char*>(record.data()), record.size()}},
        };
        clipboard.Place(items);
        return true;
    }

    std::optional<TWaypoint> waypoint() override
    {
        const kmf::TClipboard clipboard(window_);
        const std::optional<std::string> block = clipboard.Data(format_);
        if (!block)
            return std::nullopt;
        return readWaypointRecord(std::as_bytes(std::span(block->data(), block->size())));
    }

private:
    const QWidget& window_;
    kmf::ClipboardFormat format_;
};

}  // namespace

bool TRouteWindow::CopyWaypoint(int index)
{
    DesktopClipboard clipboard(*this, WaypointFormat);
    return Waypoints->copyToClipboard(clipboard, index);
}

// With no line selected nothing is copied.
void TRouteWindow::EditCopy() { CopyWaypoint(WaypointList->SelectedIndex()); }

void TRouteWindow::EditCut()
{
    // What could not be placed on the clipboard stays in the route.
    const int selected = WaypointList->SelectedIndex();
    if (CopyWaypoint(selected))
        edits::cutWaypoint(*EditHistory, *this, selected);
}

void TRouteWindow::EditPaste()
{
    DesktopClipboard clipboard(*this, WaypointFormat);
    Stored(this, edits::pasteWaypoint(*EditHistory, *this, TWaypointArray::waypointFrom(clipboard),
                                      WaypointList->SelectedIndex()));
}

void TRouteWindow::PasteAtEnd()
{
    DesktopClipboard clipboard(*this, WaypointFormat);
    Stored(this, edits::pasteAtEnd(*EditHistory, *this, TWaypointArray::waypointFrom(clipboard),
                                   WaypointList->SelectedIndex()));
}

}  // namespace keelmark
