#pragma once

#include <functional>
#include <string>

#include "framework/lists/list_line_source.h"
#include "framework/lists/t_list_box.h"
#include "model/settings.h"
#include "model/waypoint_array.h"

namespace keelmark {

// The list that fills the main window: one line per waypoint, line index equal
// to waypoint index. Every change to the route is shown by one of the rules
// below, in the handler that made it.
//
// The list keeps no text: it makes a line from the route when it shows it, so
// the rules only say which lines moved or changed.
class TWaypointList : public kmf::TListBox, private kmf::ListLineSource {
    Q_OBJECT

public:
    static constexpr int kExtentInCharacters = 89;
    static constexpr int kLinesShownAtStart = 20;

    // Where the route is when a line is shown. Asked every time, because
    // opening a file replaces the route object itself; nullptr shows nothing.
    using RouteLookup = std::function<const TWaypointArray*()>;

    TWaypointList(QWidget* parent, int controlId, RouteLookup route);

    // Line index shows what the route now holds there.
    virtual void ReplaceLine(int index);
    virtual void ShowRoute(const TWaypointArray& route, const TSettings& settings);

    // The size that shows whole lines, `lines` of them, without a scroll bar
    // across: what the main window opens with.
    QSize SizeForLines(int lines) const;

    // The line rules, each after the change to the route, which is the one
    // the lookup finds. The flag is the one every line is then shown with.
    void ShowAppended(const TWaypointArray& route, int index, bool showSpeed);
    void ShowInserted(const TWaypointArray& route, int index, bool showSpeed);
    void ShowReplaced(const TWaypointArray& route, int index, bool showSpeed);
    // RemoveLine(index) comes first, before the waypoint goes; this finishes.
    void ShowRemoved(const TWaypointArray& route, int index, bool showSpeed);

signals:
    // After each rule, once: every change to the route passes through one,
    // so whatever shows more of the route than its lines follows this.
    void RouteShown(const TWaypointArray& route, bool showSpeed);

protected:
    virtual void PrepareWindow();

private:
    // The route makes the lines; a text handed in would be shown nowhere.
    using kmf::TListBox::AddLine;
    using kmf::TListBox::InsertLine;
    using kmf::TListBox::SetLines;

    std::string MakeLine(int row) const override;

    RouteLookup route_;
    bool showSpeed_ = false;
};

}  // namespace keelmark
