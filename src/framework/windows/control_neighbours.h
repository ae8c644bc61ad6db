#pragma once

#include "framework/windows/resource_types.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace kmf {

// What stands beside a control of a template, found from the template's own
// rectangles: the old dialogs said which text named a field only by drawing
// it on the field's row, before or after the field in creation order alike.
struct RowTexts {
    std::optional<std::size_t> label;  // the nearest text on its left
    std::optional<std::size_t> unit;   // the nearest text on its right
};

// A text stands on a control's row when its middle lies within the control's height.
RowTexts TextsOnRow(const std::vector<ControlTemplate>& controls, std::size_t control);

// The group box drawn around a control, the smallest one when boxes nest.
std::optional<std::size_t> EnclosingGroupBox(const std::vector<ControlTemplate>& controls, std::size_t control);

}  // namespace kmf
