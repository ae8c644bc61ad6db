#pragma once

#include <optional>
#include <span>
#include <string>

#include "model/passage_plan.h"
#include "model/waypoint_array.h"

namespace keelmark {

// Appends one record of RFC 4180 text: the fields joined by commas and ended
// by CR LF; a field holding a comma, a double quote or a line break goes in
// double quotes with its quotes doubled. Other bytes pass as they are.
void appendCsvRecord(std::string& out, std::span<const std::string> fields);

// The passage plan of the route as CSV, a record for each row, its texts in
// the code page like every text of the route.
std::string passagePlanCsv(const TWaypointArray& route, std::optional<Departure> departure);

}  // namespace keelmark
