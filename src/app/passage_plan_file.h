#pragma once

#include <optional>
#include <string>

#include <QDateTime>
#include <QTimeZone>

#include "model/passage_plan.h"
#include "model/waypoint_array.h"
#include "persist/code_page_text.h"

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

// The passage plan file: the plan as CSV, in UTF-8 as spreadsheets read it;
// with a start fix, each waypoint's position too.
std::string passagePlanFile(const TWaypointArray& route, const std::optional<QDateTime>& departure,
                            std::optional<GeoPosition> startFix = std::nullopt);

// The UTF-8 of the code page's upper half, as the one conversion of the
// window layer gives it.
const HighByteSpelling& utf8OfAnsi();

// The file an export is proposed to go to: beside the route file, under its
// name, with the export's extension. Empty for a route that has no file.
std::string proposedExportPath(const std::string& routePath, std::string_view extension);
std::string proposedPlanPath(const std::string& routePath);

}  // namespace keelmark
