/*
 * Turns a typed departure into an instant, telling apart local times that a zone shows once, twice
 * or not at all. readDeparture classifies the text without any window. parseDeparture narrows that
 * to one unambiguous time or nothing, while askDeparture puts a repeated time to the user as a
 * question and refuses a skipped or malformed one with a message. Both pass it the system's zone.
 */
#include "dialogs/departure_reading.h"

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <vector>

#include <QTimeZone>

#include "framework/system/ansi_text.h"
#include "framework/windows/modal_answers.h"

namespace keelmark {
namespace {

const QString kDepartureFormat = QStringLiteral("yyyy-MM-dd HH:mm");

}  // namespace

DepartureReading readDeparture(std::string_view text, const QTimeZone& zone)
{
    DepartureReading reading;
    const QString typed = kmf::fromAnsi(text).trimmed();
    if (typed.isEmpty())
        return reading;
    reading.kind = DepartureReading::Kind::NotATime;
    // Read as a clock's reading, in no zone: one the zone skips is still a reading.
    const QDate date = QDate::fromString(typed.left(10), QStringLiteral("yyyy-MM-dd"));
    // The character between date and time is passed over here; the comparison below catches a
    // wrong one. 2026-06-14T09:45 gives a good date and time, but is written back with a space and
    // so refused.
    const QTime time = QTime::fromString(typed.mid(11), QStringLiteral("HH:mm"));
    const QDateTime read(date, time, QTimeZone::utc());
    // The form is read strictly: 2026-06-14 9:45 is refused, not guessed at.
    if (!date.isValid() || !time.isValid() || read.toString(kDepartureFormat) != typed)
        return reading;
    // The local time taken as UTC; every instant that shows it is that less
    // an offset the zone has near it, and keeps that offset.
    const std::int64_t asUtc = read.toSecsSinceEpoch();
    std::vector<std::int64_t> instants;
    // The offsets a day either side cover a change near the reading. Say the clock goes back from
    // +1 h to 0 at 01:00 UTC and 01:30 was typed: +1 h gives 00:30 UTC and 0 gives 01:30 UTC, and
    // each still has its own offset, so both stay. If it goes forward from 0 to +1 h at 01:00 UTC,
    // the same two candidates each meet the other offset, and none stays.
    for (const std::int64_t near : {asUtc - 86400, asUtc, asUtc + 86400}) {
        const int offset = zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(near, QTimeZone::utc()));
        const std::int64_t instant = asUtc - offset;
        if (zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(instant, QTimeZone::utc())) == offset
            && std::find(instants.begin(), instants.end(), instant) == instants.end())
            instants.push_back(instant);
    }
    // Ordered so that the front is the first time the clock shows the reading and the back the
    // second.
    std::sort(instants.begin(), instants.end());
    if (instants.empty()) {
        reading.kind = DepartureReading::Kind::Skipped;
        // An offset is less than a day, so starting two days early puts the change ahead of the
        // search, not behind it.
        const QTimeZone::OffsetData change =
            zone.nextTransition(QDateTime::fromSecsSinceEpoch(asUtc - 2 * 86400, QTimeZone::utc()));
        // Without a known change the two clock texts stay empty, and askDeparture leaves them out
        // of its message.
        if (change.atUtc.isValid()) {
            // The clock's readings either side of the change, told as UTC.
            const std::int64_t at = change.atUtc.toSecsSinceEpoch();
            const int before = zone.offsetFromUtc(change.atUtc.addSecs(-1));
            const auto clock = [at](int offset) {
                return QDateTime::fromSecsSinceEpoch(at + offset, QTimeZone::utc()).toString(QStringLiteral("HH:mm"));
            };
            // For a change at 01:00 UTC from offset 0 to 3600 these come out as 01:00 and 02:00.
            reading.skipFrom = clock(before);
            reading.skipTo = clock(change.offsetFromUtc);
        }
        return reading;
    }
    reading.kind = instants.size() == 1 ? DepartureReading::Kind::Time : DepartureReading::Kind::Repeated;
    reading.time = QDateTime::fromSecsSinceEpoch(instants.front(), zone);
    if (instants.size() > 1)
        reading.later = QDateTime::fromSecsSinceEpoch(instants.back(), zone);
    return reading;
}

std::optional<QDateTime> parseDeparture(std::string_view text)
{
    // The zone the arrivals are told in, which reads TZ as the clock does.
    const DepartureReading reading = readDeparture(text, QTimeZone::systemTimeZone());
    // A repeated time is turned down too, although reading.time holds its first instant: there is
    // nobody to ask here.
    if (reading.kind != DepartureReading::Kind::Time)
        return std::nullopt;
    return reading.time;
}

std::string departureText(std::int64_t utcSeconds)
{
    const QDateTime local = QDateTime::fromSecsSinceEpoch(utcSeconds, QTimeZone::systemTimeZone());
    return kmf::toAnsi(local.toString(kDepartureFormat));
}

std::string departureZoneText()
{
    const QByteArray zone = QTimeZone::systemTimeZoneId();
    const QString name =
        zone.isEmpty() ? QDateTime::currentDateTime().timeZoneAbbreviation() : kmf::fromLocaleText(zone.toStdString());
    return "Local time, zone " + kmf::toAnsi(name) + ".";
}

namespace {

// The sign is written apart from the digits, so hours and minutes are split from a positive
// number: -12600 seconds is 210 minutes and gives UTC-03:30.
std::string offsetOf(const QDateTime& time)
{
    const int minutes = std::abs(time.offsetFromUtc()) / 60;
    const QString text = QStringLiteral("UTC%1%2:%3")
                             .arg(time.offsetFromUtc() < 0 ? '-' : '+')
                             .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                             .arg(minutes % 60, 2, 10, QLatin1Char('0'));
    return kmf::toAnsi(text);
}

void refuse(QWidget* owner, const std::string& text)
{
    kmf::MessageBox(owner, text, "Input Error", kmf::MB_ICONEXCLAMATION | kmf::MB_OK);
}

}  // namespace

// Refusals show their own message before returning, so the caller need not add one; it only has to
// keep its dialog open when accepted is false.
DepartureAnswer askDeparture(QWidget* owner, std::string_view typed, std::string_view orNothing)
{
    const DepartureReading reading = readDeparture(typed, QTimeZone::systemTimeZone());
    const std::string asTyped = kmf::toAnsi(kmf::fromAnsi(typed).trimmed());
    switch (reading.kind) {
    case DepartureReading::Kind::None: return {true, std::nullopt};
    case DepartureReading::Kind::Time: return {true, reading.time};
    case DepartureReading::Kind::Repeated: {
        const std::string question = asTyped + " comes twice here: first at " + offsetOf(reading.time)
                                     + ", then an hour later at " + offsetOf(reading.later)
                                     + ", when the clock goes back.\n\nYes: the first, " + offsetOf(reading.time)
                                     + ".\nNo: the second, " + offsetOf(reading.later) + ".";
        const int answer = kmf::MessageBox(owner, question, "Departure", kmf::MB_YESNOCANCEL | kmf::MB_ICONQUESTION);
        if (answer == kmf::IDYES)
            return {true, reading.time};
        if (answer == kmf::IDNO)
            return {true, reading.later};
        // Cancel, or any answer but Yes and No, leaves the departure not accepted, without a
        // further message.
        return {};
    }
    case DepartureReading::Kind::Skipped: {
        std::string text = "Departure: the clock skips that hour";
        if (!reading.skipFrom.isEmpty())
            text += ": it goes from " + kmf::toAnsi(reading.skipFrom) + " straight to " + kmf::toAnsi(reading.skipTo);
        refuse(owner, text + ", so " + asTyped + " never comes. Choose a time before or after it.");
        return {};
    }
    case DepartureReading::Kind::NotATime: break;
    }
    refuse(owner, "Departure: a local date and time such as\n2026-06-14 09:45, " + std::string(orNothing));
    return {};
}

}  // namespace keelmark
