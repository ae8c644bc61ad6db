#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/passage_plan.h"
#include "model/waypoint_array.h"
#include "persist/code_page_text.h"

namespace keelmark {

// Appends one record of RFC 4180 text: the fields joined by commas and ended
// by CR LF; a field holding a comma, a double quote or a line break goes in
// double quotes with its quotes doubled. Without a spelling every byte passes
// as it is.
void appendCsvRecord(std::string& out, std::span<const std::string> fields, const HighByteSpelling* spelling = nullptr);
void appendCsvRecord(std::string& out, std::span<const std::string_view> fields,
                     const HighByteSpelling* spelling = nullptr);

// The passage plan of the route as CSV, a record for each row; its texts are
// in the code page like every text of the route, or spelled as given. With a
// start fix each row ends with the waypoint's latitude and longitude. A name
// that begins with =, +, -, @, a tab or a carriage return starts with an
// apostrophe, so that no spreadsheet runs it as a formula.
// The guard itself, on one cell of a row.
void keepAsText(PlanRow& row, std::size_t cell);

std::string passagePlanCsv(const TWaypointArray& route, std::optional<Departure> departure,
                           const HighByteSpelling* spelling = nullptr, std::optional<GeoPosition> start = std::nullopt);

}  // namespace keelmark
