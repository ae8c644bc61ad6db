#pragma once

#include <string>

namespace keelmark {

class TWaypointArray;

// The route's totals in one line, in its display units: the distance run and,
// when speeds are shown and there is a time to tell, the passage time and the
// average speed. The printed report and the main window's status bar both
// show this line, so they never disagree.
std::string totalsLine(const TWaypointArray& legs, bool showSpeed);

}  // namespace keelmark
