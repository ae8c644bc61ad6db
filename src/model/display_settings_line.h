#pragma once

#include <string>

namespace keelmark {

struct DisplayUnits;

// The options the lines are shown in, in the code page: the heading
// reference with the variation the headings carry ("Magnetic, variation
// 2\xB0 W" or "True"), then the distance and speed units. The same options
// read from another folder's settings file show other lines; this says why.
std::string displaySettingsLine(const DisplayUnits& display);

}  // namespace keelmark
