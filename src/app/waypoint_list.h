#pragma once

#include "framework/t_list_box.h"
#include "model/settings.h"
#include "model/waypoint_array.h"

namespace keelmark {

// The list that fills the main window: one line per waypoint, line index equal
// to waypoint index. Every change to the route is shown by one of the rules
// below, in the handler that made it.
class TWaypointList : public kmf::TListBox {
    Q_OBJECT

public:
    static constexpr int kExtentInCharacters = 89;
    static constexpr int kLinesShownAtStart = 20;

    TWaypointList(QWidget* parent, int controlId);

    virtual void ReplaceLine(std::string_view text, int index);
    virtual void ShowRoute(const TWaypointArray& route, const TSettings& settings);

    // The size that shows whole lines, `lines` of them, without a scroll bar
    // across: what the main window opens with.
    QSize SizeForLines(int lines) const;

    // The line rules, each after the change to the route.
    void ShowAppended(const TWaypointArray& route, int index, bool showSpeed);
    void ShowInserted(const TWaypointArray& route, int index, bool showSpeed);
    void ShowReplaced(const TWaypointArray& route, int index, bool showSpeed);
    // RemoveLine(index) comes first, before the waypoint goes; this finishes.
    void ShowRemoved(const TWaypointArray& route, int index, bool showSpeed);

protected:
    virtual void PrepareWindow();
};

}  // namespace keelmark
