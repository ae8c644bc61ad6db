#include "app/waypoint_list.h"

#include <QFontMetrics>
#include <QScrollBar>

#include <utility>

namespace keelmark {

TWaypointList::TWaypointList(QWidget* parent, int controlId, ShownRoute shown)
    : kmf::TListBox(parent, controlId), shown_(std::move(shown))
{
    SetLineSource(this, 0);
    // What a screen reader calls the list, before it reads the current line.
    setAccessibleName(QStringLiteral("Route"));
    PrepareWindow();
}

// The list box already uses the fixed-pitch font with a stop every 8 cells;
// what this list adds is room to scroll its longest lines into view.
void TWaypointList::PrepareWindow() { SetHorizontalExtent(kExtentInCharacters * CellWidth()); }

QSize TWaypointList::SizeForLines(int lines) const
{
    // Room for the scroll bar down the side too, so that it never takes
    // width from the lines.
    const int frame = 2 * frameWidth();
    const int width = HorizontalExtent() + verticalScrollBar()->sizeHint().width() + frame;
    const int height = lines * QFontMetrics(font()).height() + frame;
    return {width, height};
}

std::string TWaypointList::MakeLine(int row) const
{
    const TWaypointArray* route = shown_.waypoints ? shown_.waypoints() : nullptr;
    // The route can be shorter than the list for a moment: a delete tells
    // the list first, and a replaced route is shown right after it arrives.
    if (!route || row < 0 || static_cast<std::size_t>(row) >= route->count())
        return {};
    LineBuffer line;
    route->getLine(line, row, showSpeed_);
    return line;
}

void TWaypointList::ReplaceLine(int index) { LinesChanged(index, index); }

void TWaypointList::ShowRoute(const TWaypointArray& route, const TSettings& settings)
{
    showSpeed_ = settings.ShowSpeedYes != 0;
    LinesReset(static_cast<int>(route.count()));
    if (LineCount() > 0)
        SelectIndex(0);
}

void TWaypointList::ShowChange(const RouteChange& change)
{
    if (shown_.showSpeed)
        showSpeed_ = shown_.showSpeed();
    switch (change.kind) {
    case RouteChange::Kind::Inserted:
        LinesInserted(change.first, change.count);
        // The former start is a leg now, and a leg's line has another form.
        if (change.first == 0 && LineCount() > change.count)
            ReplaceLine(change.count);
        break;
    case RouteChange::Kind::Removed:
        for (int i = 0; i < change.count; ++i)
            RemoveLine(change.first);
        // And the new start has the start's form.
        if (change.first == 0 && LineCount() > 0)
            ReplaceLine(0);
        break;
    case RouteChange::Kind::Replaced: LinesChanged(change.first, change.first + change.count - 1); break;
    case RouteChange::Kind::Description:
    case RouteChange::Kind::Voyage: break;
    case RouteChange::Kind::Reset:
    case RouteChange::Kind::Display: {
        const TWaypointArray* route = shown_.waypoints ? shown_.waypoints() : nullptr;
        LinesReset(route ? static_cast<int>(route->count()) : 0);
        break;
    }
    }
    SelectIndex(change.selected);
}

}  // namespace keelmark
