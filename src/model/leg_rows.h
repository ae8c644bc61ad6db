#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace keelmark {

// A leg as a row of text gives it: the waypoint's name and its numbers in the
// units the route is shown in.
struct LegRow {
    std::string name;
    float heading = 0.0f;
    float distance = 0.0f;
    float speed = 0.0f;
};

// The lines of the text that read as legs, in their order: cells split by
// tabs where the line has one and by commas otherwise (a cell in double
// quotes may hold commas and doubled quotes), then the waypoint, the heading,
// the distance and the speed, as the passage plan's columns stand; a row of
// the plan itself starts with its leg number, which is passed over. A number
// cell reads as the number it starts with ("090\xB0M" is 90); a row whose three
// number cells are empty is a name alone, as the plan writes the starting
// point. The plan's rows of eleven cells and more are read by its columns:
// the heading as the list shows it (with Magnetic headings the true heading
// stands beside it, and the row has an even count of cells), the leg's
// distance and speed; a row with no number is a second name at the place
// before it. Headings, totals and any other line are left out.
std::vector<LegRow> readLegRows(std::string_view text);

// Whether the text holds at least one such line, without reading them all.
bool holdsLegRows(std::string_view text);

}  // namespace keelmark
