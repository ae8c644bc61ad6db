#pragma once

#include <string>

#include "dialogs/validating_dialog.h"
#include "model/waypoint_entry.h"

namespace kmf {
class TWindow;
}

namespace keelmark {

// The one question of the GPX import: the planned speed of every leg, in the
// current speed unit, typed into the entry's Speed field as a waypoint's is.
class TLegSpeedDialog : public TValidatingDialog {
    Q_OBJECT

public:
    TLegSpeedDialog(kmf::TWindow* parent, const kmf::DialogTemplate& dialogTemplate, TWaypointEntry& entry,
                    std::string speedUnit);

protected:
    void PrepareWindow() override;
    bool QueryClose() override;

private:
    std::string speedUnit_;
};

}  // namespace keelmark
