#include "app/waypoint_list.h"

#include <QFontMetrics>
#include <QScrollBar>

#include <utility>

namespace keelmark {

TWaypointList::TWaypointList(QWidget* parent, int controlId, RouteLookup route)
    : kmf::TListBox(parent, controlId), route_(std::move(route))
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
    const TWaypointArray* route = route_ ? route_() : nullptr;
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
    const int count = static_cast<int>(route.count());
    LinesReset(count);
    if (count > 0)
        SelectIndex(0);
    emit RouteShown(route, showSpeed_);
}

void TWaypointList::ShowAppended(const TWaypointArray& route, int index, bool showSpeed)
{
    showSpeed_ = showSpeed;
    LinesInserted(index, 1);
    SelectIndex(index);
    emit RouteShown(route, showSpeed_);
}

void TWaypointList::ShowInserted(const TWaypointArray& route, int index, bool showSpeed)
{
    showSpeed_ = showSpeed;
    LinesInserted(index, 1);
    // The former start is a leg now, and a leg's line has another form.
    if (index == 0)
        ReplaceLine(1);
    SelectIndex(index + 1);
    emit RouteShown(route, showSpeed_);
}

void TWaypointList::ShowReplaced(const TWaypointArray& route, int index, bool showSpeed)
{
    showSpeed_ = showSpeed;
    ReplaceLine(index);
    SelectIndex(index);
    emit RouteShown(route, showSpeed_);
}

void TWaypointList::ShowRemoved(const TWaypointArray& route, int index, bool showSpeed)
{
    showSpeed_ = showSpeed;
    if (index == 0 && route.count() > 0)
        ReplaceLine(0);
    SelectIndex(LineCount() > index ? index : LineCount() - 1);
    emit RouteShown(route, showSpeed_);
}

void TWaypointList::ShowInsertedRun(const TWaypointArray& route, int index, int count, bool showSpeed)
{
    showSpeed_ = showSpeed;
    LinesInserted(index, count);
    if (index == 0 && LineCount() > count)
        ReplaceLine(count);
    emit RouteShown(route, showSpeed_);
}

void TWaypointList::ShowRemovedRun(const TWaypointArray& route, int index, int count, bool showSpeed)
{
    showSpeed_ = showSpeed;
    for (int i = 0; i < count; ++i)
        RemoveLine(index);
    if (index == 0 && route.count() > 0)
        ReplaceLine(0);
    emit RouteShown(route, showSpeed_);
}

void TWaypointList::ShowReplacedRun(const TWaypointArray& route, int index, int count, bool showSpeed)
{
    showSpeed_ = showSpeed;
    if (count > 0)
        LinesChanged(index, index + count - 1);
    emit RouteShown(route, showSpeed_);
}

}  // namespace keelmark
