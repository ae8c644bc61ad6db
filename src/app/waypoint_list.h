#pragma once

#include <string>

#include "app/route_change.h"
#include "app/shown_route.h"
#include "framework/lists/list_line_source.h"
#include "framework/lists/t_list_box.h"
#include "model/settings.h"
#include "model/waypoint_array.h"

namespace keelmark {

// The list that fills the main window: one line per waypoint, line index equal
// to waypoint index. It follows the window's change notice: each change moves
// or redraws the lines it names and selects the line the notice names, which
// the window alone decides.
//
// The list keeps no text: it makes a line from the route when it shows it, so
// a change only says which lines moved or changed.
class TWaypointList : public kmf::TListBox, private kmf::ListLineSource {
    Q_OBJECT

public:
    static constexpr int kExtentInCharacters = 89;
    static constexpr int kLinesShownAtStart = 20;

    TWaypointList(QWidget* parent, int controlId, ShownRoute shown);

    // Line index shows what the route now holds there.
    virtual void ReplaceLine(int index);
    // Every line of route, with the first selected when there is one.
    virtual void ShowRoute(const TWaypointArray& route, const TSettings& settings);

    // The size that shows whole lines, `lines` of them, without a scroll bar
    // across: what the main window opens with.
    QSize SizeForLines(int lines) const;

    // After the change to the route, which is the one the lookup finds.
    void ShowChange(const RouteChange& change);

protected:
    virtual void PrepareWindow();

private:
    // The route makes the lines; a text handed in would be shown nowhere.
    using kmf::TListBox::AddLine;
    using kmf::TListBox::InsertLine;
    using kmf::TListBox::SetLines;

    std::string MakeLine(int row) const override;

    ShownRoute shown_;
    bool showSpeed_ = false;
};

}  // namespace keelmark
