/*
 * Keeps labels on a plot from overlapping: place tests a box with fits, stores it in boxes_ and
 * enters its index under each grid cell it covers, so that later tests look only at boxes in
 * nearby cells.
 */
#include "model/label_layout.h"

#include <cmath>

namespace keelmark {

LabelLayout::LabelLayout(double gap, double cellSize) : gap_(gap), cellSize_(cellSize) {}

// Rounding down keeps cells the same size across zero: with 64-pixel cells, -1 falls in cell -1,
// not in cell 0.
long long LabelLayout::cellOf(double pixels) const { return static_cast<long long>(std::floor(pixels / cellSize_)); }

std::int64_t LabelLayout::cellKey(long long column, long long row) const
{
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(column) << 32)
                                     ^ (static_cast<std::uint64_t>(row) & 0xFFFFFFFFu));
}

bool LabelLayout::touches(const LabelBox& a, const LabelBox& b) const
{
    return a.left < b.right() + gap_ && b.left < a.right() + gap_ && a.top < b.bottom() + gap_
           && b.top < a.bottom() + gap_;
}

bool LabelLayout::fits(const LabelBox& box) const
{
    if (!std::isfinite(box.left) || !std::isfinite(box.top))
        return false;
    // The search is widened by the gap because place enters a box only under the cells it covers
    // itself.
    for (long long column = cellOf(box.left - gap_); column <= cellOf(box.right() + gap_); ++column)
        for (long long row = cellOf(box.top - gap_); row <= cellOf(box.bottom() + gap_); ++row) {
            const auto cell = cells_.find(cellKey(column, row));
            if (cell == cells_.end())
                continue;
            for (const std::uint32_t placed : cell->second)
                if (touches(box, boxes_[placed]))
                    return false;
        }
    return true;
}

bool LabelLayout::place(const LabelBox& box)
{
    if (!fits(box))
        return false;
    const auto index = static_cast<std::uint32_t>(boxes_.size());
    boxes_.push_back(box);
    for (long long column = cellOf(box.left); column <= cellOf(box.right()); ++column)
        for (long long row = cellOf(box.top); row <= cellOf(box.bottom()); ++row)
            cells_[cellKey(column, row)].push_back(index);
    return true;
}

// A zero-sized box at the point touches whatever lies within the gap; a point that is not finite
// also counts as covered.
bool LabelLayout::covers(PixelPoint point) const { return !fits(LabelBox{point.x, point.y, 0.0, 0.0}); }

}  // namespace keelmark
