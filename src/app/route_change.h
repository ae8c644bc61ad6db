#pragma once

#include <string>

namespace keelmark {

// The one notice every view of the route follows: what changed, where, and the
// line the window selects afterwards. Lines are waypoint indexes.
struct RouteChange {
    enum class Kind {
        Inserted,     // `count` waypoints now stand from `first` on
        Removed,      // `count` waypoints that stood from `first` on are gone
        Replaced,     // the waypoints from `first` on, `count` of them, changed in place
        Description,  // the start, end or chart changed; no leg did
        Reset,        // a route replaced the one shown (New, Open, the import)
        Display,      // the options changed how every line is shown; no leg changed
        Voyage,       // the departure or the start fix changed; no leg did
    };
    Kind kind = Kind::Reset;
    int first = 0;
    int count = 0;
    int selected = -1;  // the line selected once the change is shown; -1 for none

    // What the user did, for the views that say it in words: the step of the
    // history that made the change ("Add", "Delete"), and whether it was
    // undone or done again. Empty for a change that is no step (New, Open, Options).
    enum class Run { Done, Undone, Redone };
    std::string step{};
    Run run = Run::Done;
};

}  // namespace keelmark
