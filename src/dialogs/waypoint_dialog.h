#pragma once

#include <string>

#include "dialogs/validating_dialog.h"
#include "resources/command_ids.h"
#include "model/waypoint_entry.h"

namespace kmf {
class TWindow;
}

namespace keelmark {

// What the waypoint dialogs show beside the number fields.
struct WaypointUnits {
    bool magnetic = true;
    std::string distance;  // "mi", "km" or "nm"
    std::string speed;     // "mph", "kph", "kts" or "mps"
};

// Create Waypoint (modeless, leg after leg) and Edit Waypoint (modal, one
// waypoint). Both edit the owner's entry record in place; the modeless one
// hands each leg over with CM_WAYPOINTENTRY and says CM_WAYPOINTDONE when it goes.
class TWaypointDialog : public TValidatingDialog {
    Q_OBJECT

public:
    TWaypointDialog(kmf::TWindow* parent, const kmf::DialogTemplate& dialogTemplate, bool firstWaypoint,
                    TWaypointEntry& entry, WaypointUnits units);

    bool FirstWaypoint() const { return firstWaypoint_; }

protected:
    void PrepareWindow() override;
    bool QueryClose() override;
    void RemoveWindow() override;
    void ButtonPressed(int id) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The three number fields, in the order they are checked.
    static constexpr int kNumberFields[] = {ID_HEADING, ID_DISTANCE, ID_SPEED};

    bool NumbersAreValid();
    // A leg runs forward: a negative distance or speed would count against the totals.
    bool NotNegative(int id, const char* message);
    void HandleAdd();
    void HandleInsert();
    void HandOver(int button);

    kmf::TWindow* owner_;
    bool firstWaypoint_;
    WaypointUnits units_;
};

}  // namespace keelmark
