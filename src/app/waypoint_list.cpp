#include "app/waypoint_list.h"

#include <QFontMetrics>
#include <QScrollBar>

#include <string>
#include <vector>

namespace keelmark {
namespace {

std::string lineOf(const TWaypointArray& route, int index, bool showSpeed)
{
    LineBuffer line;
    route.getLine(line, index, showSpeed);
    return line;
}

}  // namespace

TWaypointList::TWaypointList(QWidget* parent, int controlId) : kmf::TListBox(parent, controlId)
{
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

void TWaypointList::ReplaceLine(std::string_view text, int index)
{
    RemoveLine(index);
    InsertLine(text, index);
}

void TWaypointList::ShowRoute(const TWaypointArray& route, const TSettings& settings)
{
    const int count = static_cast<int>(route.count());
    std::vector<std::string> lines;
    lines.reserve(route.count());
    for (int i = 0; i < count; ++i)
        lines.push_back(lineOf(route, i, settings.ShowSpeedYes));
    SetLines(std::move(lines));
    if (count > 0)
        SelectIndex(0);
}

void TWaypointList::ShowAppended(const TWaypointArray& route, int index, bool showSpeed)
{
    AddLine(lineOf(route, index, showSpeed));
    SelectIndex(index);
}

void TWaypointList::ShowInserted(const TWaypointArray& route, int index, bool showSpeed)
{
    InsertLine(lineOf(route, index, showSpeed), index);
    // The former start is a leg now, and a leg's line has another form.
    if (index == 0)
        ReplaceLine(lineOf(route, 1, showSpeed), 1);
    SelectIndex(index + 1);
}

void TWaypointList::ShowReplaced(const TWaypointArray& route, int index, bool showSpeed)
{
    ReplaceLine(lineOf(route, index, showSpeed), index);
    SelectIndex(index);
}

void TWaypointList::ShowRemoved(const TWaypointArray& route, int index, bool showSpeed)
{
    if (index == 0 && route.count() > 0)
        ReplaceLine(lineOf(route, 0, showSpeed), 0);
    SelectIndex(LineCount() > index ? index : LineCount() - 1);
}

}  // namespace keelmark
