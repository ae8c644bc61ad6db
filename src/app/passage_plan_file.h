#pragma once

#include <optional>
#include <string>

#include <QDateTime>
#include <QTimeZone>

#include "model/passage_plan.h"
#include "model/waypoint_array.h"

namespace keelmark {

// This machine's zone, in which the departure was typed.
class LocalZone : public DepartureZone {
public:
    LocalZone();
    int offsetAt(std::int64_t utcSeconds) const override;

private:
    QTimeZone zone_;
    // The span of the last offset looked up, from its change to the next.
    mutable std::int64_t validFrom_ = 0;
    mutable std::int64_t validUntil_ = 0;
    mutable int offset_ = 0;
};

// The passage plan file: the plan as CSV, in UTF-8 as spreadsheets read it.
std::string passagePlanFile(const TWaypointArray& route, const std::optional<QDateTime>& departure);

// The file a plan is proposed to go to: beside the route file, under its
// name. Empty for a route that has no file.
std::string proposedPlanPath(const std::string& routePath);

}  // namespace keelmark
