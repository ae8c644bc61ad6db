#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <QDateTime>
#include <QString>
#include <QTimeZone>

class QWidget;

namespace keelmark {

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
// An instant as that text, in this machine's zone.
std::string departureText(std::int64_t utcSeconds);

// The zone departures are read in, as the fields name it beside them.
std::string departureZoneText();

// A departure typed by the user, read in this machine's zone: a time the
// clock shows twice asks which of the two is meant, with both offsets; one it
// skips, or no time at all, is refused with a message saying why (ending in
// `orNothing`, what an empty field means). Not accepted when refused or
// cancelled; accepted with no time for an empty text.
struct DepartureAnswer {
    bool accepted = false;
    std::optional<QDateTime> time;
};
DepartureAnswer askDeparture(QWidget* owner, std::string_view typed, std::string_view orNothing);

}  // namespace keelmark
