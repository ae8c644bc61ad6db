/*
 * Holds a list box's texts in a vector whose position is the row, so inserting or removing a line
 * renumbers the ones after it.
 */
#pragma once

#include "framework/lists/list_line_source.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kmf {

// The lines of a list box that keeps its own texts.
class StoredLines : public ListLineSource {
public:
    std::string MakeLine(int row) const override { return lines_[static_cast<std::size_t>(row)]; }

    // row may equal Count(), which appends; the caller keeps it within 0 to Count().
    void Insert(int row, std::string_view line) { lines_.emplace(lines_.begin() + row, line); }
    void Remove(int row) { lines_.erase(lines_.begin() + row); }
    void Replace(std::vector<std::string> lines) { lines_ = std::move(lines); }
    int Count() const { return static_cast<int>(lines_.size()); }

private:
    std::vector<std::string> lines_;
};

}  // namespace kmf
