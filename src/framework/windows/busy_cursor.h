#pragma once

namespace kmf {

// Shows the busy cursor over the whole program for its lifetime; scopes nest.
// Wait is for work that takes the program for itself (a file read, a preview
// drawn); Busy for work the user may still stop, as a print job with its
// Cancel button.
class BusyCursor {
public:
    enum class Kind { Wait, Busy };

    explicit BusyCursor(Kind kind = Kind::Wait);
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace kmf
