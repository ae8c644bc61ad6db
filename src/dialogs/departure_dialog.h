#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <QDateTime>

#include "framework/windows/t_dialog.h"
#include "model/fixed_text.h"

namespace kmf {
class TWindow;
}

namespace keelmark {

// The departure as typed, "yyyy-mm-dd hh:mm" in local time; empty for none.
struct DepartureEntry {
    FixedText<17> Departure;
};

// The local time a departure text names, in this machine's zone. Empty for a
// text that is no such time, and for a time the clocks skip when they go forward.
std::optional<QDateTime> parseDeparture(std::string_view text);
// An instant as that text, in this machine's zone.
std::string departureText(std::int64_t utcSeconds);

// The one question before a passage plan is exported: when the passage starts,
// if the plan is to tell arrival times.
class TDepartureDialog : public kmf::TDialog {
    Q_OBJECT

public:
    TDepartureDialog(kmf::TWindow* parent, const kmf::DialogTemplate& dialogTemplate, DepartureEntry& entry);

    // The zone the departure is read in, as the dialog names it.
    static std::string ZoneText();

protected:
    void PrepareWindow() override;
    bool QueryClose() override;
};

}  // namespace keelmark
