#pragma once

#include <string>

#include "framework/windows/t_dialog.h"
#include "model/route.h"
#include "model/settings.h"
#include "model/waypoint_array.h"

namespace kmf {
class TWindow;
}

namespace keelmark {

// The summary line under the description: the total distance and, when
// speeds are shown and there is a time to show, the passage time and the
// average speed. At most 79 characters.
std::string routeSummary(const TWaypointArray& route, bool showSpeed);

// The route description, edited in place, over a summary of the route fixed
// when the dialog opens.
class TRouteDialog : public kmf::TDialog {
    Q_OBJECT

public:
    TRouteDialog(kmf::TWindow* parent, const kmf::DialogTemplate& dialogTemplate, TRoute& description,
                 const TWaypointArray& route, const TSettings& settings);

protected:
    void PrepareWindow() override;

private:
    const TWaypointArray& route_;
    const TSettings& settings_;
};

}  // namespace keelmark
