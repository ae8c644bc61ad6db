#pragma once

#include <QObject>

class QStatusBar;

namespace kmf {
class ElidingLabel;
}

namespace keelmark {

class TWaypointArray;

// The status bar's fields about the route as a whole, each a field of its
// own beside the totals: "Modified" while the route differs from its saved
// state, and which leg keeps the totals from a passage time.
class TRouteStatus : public QObject {
    Q_OBJECT

public:
    explicit TRouteStatus(QStatusBar& bar);

    void ShowSaved(bool saved);
    void ShowRoute(const TWaypointArray& route, bool showSpeed);

    const kmf::ElidingLabel& ModifiedMark() const { return *modified_; }
    const kmf::ElidingLabel& SpeedNote() const { return *speedNote_; }

private:
    kmf::ElidingLabel* speedNote_;
    kmf::ElidingLabel* modified_;
};

}  // namespace keelmark
