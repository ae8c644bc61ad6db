#pragma once

#include <string>

namespace keelmark {

class TWaypointArray;

// The words before the distance and before the average speed: the report and
// the status bar say them in full, the Route dialog's summary in short.
struct TotalsWording {
    const char* distance;
    const char* speed;
};
inline constexpr TotalsWording kReportWording{"Total Distance Run = ", "at an average speed of "};
inline constexpr TotalsWording kSummaryWording{"Dist. = ", "   Avg. speed = "};

// The route's totals in one line, in its display units: the distance run and,
// when speeds are shown and there is a time to tell, the passage time and the
// average speed. The printed report, the main window's status bar and the
// Route dialog all compose it here, so they never disagree.
std::string totalsLine(const TWaypointArray& legs, bool showSpeed, const TotalsWording& wording = kReportWording);

// The first leg that runs a distance with no speed to run it at, and so
// leaves the route without a passage time or an average speed; -1 for none.
int firstLegWithoutSpeed(const TWaypointArray& legs);

}  // namespace keelmark
