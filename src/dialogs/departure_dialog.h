#pragma once

#include <optional>
#include <string_view>

#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include "framework/t_dialog.h"
#include "model/fixed_text.h"

namespace kmf {
class TWindow;
}

namespace keelmark {

// The departure as typed, "yyyy-mm-dd hh:mm" in local time; empty for none.
struct DepartureEntry {
    FixedText<17> Departure;
};

// What a departure text names in a zone: a local time may be no time at all
// (the hour the clock skips in spring) or two (the hour it repeats in autumn).
struct DepartureReading {
    enum class Kind {
        None,      // nothing typed: no ETAs
        NotATime,  // not "yyyy-mm-dd hh:mm", or no such day or hour
        Skipped,   // the clock skips it
        Repeated,  // the clock shows it twice
        Time,
    };
    Kind kind = Kind::None;
    QDateTime time;   // Time: the departure; Repeated: the first of the two
    QDateTime later;  // Repeated: the second, an offset later
    // Skipped: the local times the clock jumps between ("01:00", "02:00").
    QString skipFrom, skipTo;
};
DepartureReading readDeparture(std::string_view text, const QTimeZone& zone);

// The local time a departure text names, in this machine's zone. Empty for a
// text that is no such time, for a time the clocks skip when they go forward
// and for one they repeat when they go back, which only a person can settle.
std::optional<QDateTime> parseDeparture(std::string_view text);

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
