#pragma once

#include <string>

namespace kmf {

// Makes the lines a list box shows, each at the moment it is shown, so that
// the list keeps no copy of a text its owner already holds.
class ListLineSource {
public:
    virtual ~ListLineSource() = default;

    // The 8-bit text of line row, 0 <= row < the count the list was last given.
    virtual std::string MakeLine(int row) const = 0;

protected:
    ListLineSource() = default;
    ListLineSource(const ListLineSource&) = default;
    ListLineSource& operator=(const ListLineSource&) = default;
};

}  // namespace kmf
