#include "framework/windows/control_neighbours.h"

namespace kmf {
namespace {

using Kind = ControlTemplate::Kind;

bool isSideText(Kind kind) { return kind == Kind::LeftText || kind == Kind::RightText; }

// Twice the middle, so that odd sizes need no rounding.
int middleX2(int start, int size) { return 2 * start + size; }

bool onRowOf(const ControlTemplate& text, const ControlTemplate& control)
{
    const int middle = middleX2(text.y, text.cy);
    return middle >= 2 * control.y && middle < 2 * (control.y + control.cy);
}

bool inside(const ControlTemplate& inner, const ControlTemplate& outer)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.cx <= outer.x + outer.cx
           && inner.y + inner.cy <= outer.y + outer.cy;
}

}  // namespace

RowTexts TextsOnRow(const std::vector<ControlTemplate>& controls, std::size_t control)
{
    RowTexts found;
    if (control >= controls.size())
        return found;
    const ControlTemplate& field = controls[control];
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const ControlTemplate& text = controls[i];
        if (i == control || !isSideText(text.kind) || !onRowOf(text, field))
            continue;
        const int middle = middleX2(text.x, text.cx);
        if (middle < 2 * field.x) {
            if (!found.label || text.x + text.cx > controls[*found.label].x + controls[*found.label].cx)
                found.label = i;
        } else if (middle > 2 * (field.x + field.cx)) {
            if (!found.unit || text.x < controls[*found.unit].x)
                found.unit = i;
        }
    }
    return found;
}

std::optional<std::size_t> EnclosingGroupBox(const std::vector<ControlTemplate>& controls, std::size_t control)
{
    std::optional<std::size_t> box;
    if (control >= controls.size())
        return box;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const ControlTemplate& candidate = controls[i];
        if (i == control || candidate.kind != Kind::GroupBox || !inside(controls[control], candidate))
            continue;
        if (!box || candidate.cx * candidate.cy < controls[*box].cx * controls[*box].cy)
            box = i;
    }
    return box;
}

}  // namespace kmf
