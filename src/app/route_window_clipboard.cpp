// Cut, Copy, Paste and Paste At End: one waypoint at a time through the
// desktop clipboard, to another running copy or, as its line, to any program;
// and rows of text from a spreadsheet or the exported plan, leg after leg.
#include <optional>
#include <span>
#include <string>

#include "app/route_window.h"
#include "app/waypoint_list.h"
#include "edits/route_edits.h"
#include "model/leg_rows.h"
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

    // What the clipboard holds as text, when it holds no waypoint.
    std::optional<std::string> textWithoutWaypoint() const
    {
        const kmf::TClipboard clipboard(window_);
        if (clipboard.Data(format_))
            return std::nullopt;
        return clipboard.Data(kmf::CF_TEXT);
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
    if (WaypointList->SelectedIndex() < 0) {
        PasteAtEnd();
        return;
    }
    if (PasteRows(WaypointList->SelectedIndex()))
        return;
    DesktopClipboard clipboard(*this, WaypointFormat);
    Stored(this, edits::pasteWaypoint(*EditHistory, *this, TWaypointArray::waypointFrom(clipboard),
                                      WaypointList->SelectedIndex()));
}

void TRouteWindow::PasteAtEnd()
{
    if (PasteRows(static_cast<int>(Waypoints->count())))
        return;
    DesktopClipboard clipboard(*this, WaypointFormat);
    Stored(this, edits::pasteAtEnd(*EditHistory, *this, TWaypointArray::waypointFrom(clipboard),
                                   WaypointList->SelectedIndex()));
}

// The program's own waypoint comes first; only without one is the text read.
// The rows go in before the line at index, which stays selected below them;
// at the end, the last of them is selected.
bool TRouteWindow::PasteRows(int index)
{
    const DesktopClipboard clipboard(*this, WaypointFormat);
    const std::optional<std::string> text = clipboard.textWithoutWaypoint();
    if (!text)
        return false;
    const std::vector<LegRow> rows = readLegRows(*text);
    if (rows.empty())
        return false;
    std::vector<std::unique_ptr<TWaypoint>> legs;
    legs.reserve(rows.size());
    for (const LegRow& row : rows)
        legs.push_back(Waypoints->makeWaypoint(row.name, row.heading, row.distance, row.speed));
    Stored(this, edits::pasteWaypoints(*EditHistory, *this, std::move(legs), index, WaypointList->SelectedIndex()));
    return true;
}

bool TRouteWindow::CanPaste() const
{
    if (kmf::IsClipboardFormatAvailable(WaypointFormat))
        return true;
    const DesktopClipboard clipboard(*this, WaypointFormat);
    const std::optional<std::string> text = clipboard.textWithoutWaypoint();
    return text && holdsLegRows(*text);
}

}  // namespace keelmark
