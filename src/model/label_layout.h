#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "model/plot_view.h"

namespace keelmark {

// A label's box on the picture, in pixels.
struct LabelBox {
    double left = 0.0, top = 0.0, width = 0.0, height = 0.0;
    double right() const { return left + width; }
    double bottom() const { return top + height; }
};

// The labels a plot shows: each is placed only where it touches no label
// placed before it, so that the first come keep their names in sight.
// A grid of cells keeps a test to the labels nearby.
class LabelLayout {
public:
    // Labels closer than gap pixels touch.
    explicit LabelLayout(double gap, double cellSize = 64.0);

    bool fits(const LabelBox& box) const;
    // Places the box when it fits; answers whether it did.
    bool place(const LabelBox& box);
    // Whether a point lies within a placed label or its gap: a label that
    // starts there cannot fit, whatever its width.
    bool covers(PixelPoint point) const;
    std::size_t placedCount() const { return boxes_.size(); }

private:
    std::int64_t cellKey(long long column, long long row) const;
    long long cellOf(double pixels) const;
    bool touches(const LabelBox& a, const LabelBox& b) const;

    double gap_;
    double cellSize_;
    std::vector<LabelBox> boxes_;
    std::unordered_map<std::int64_t, std::vector<std::uint32_t>> cells_;
};

}  // namespace keelmark
