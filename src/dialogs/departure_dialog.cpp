#include "dialogs/departure_dialog.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include <QLineEdit>
#include <QTimeZone>

#include "framework/ansi_text.h"
#include "framework/modal_answers.h"
#include "framework/t_window.h"
#include "resources/command_ids.h"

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
    const QTime time = QTime::fromString(typed.mid(11), QStringLiteral("HH:mm"));
    const QDateTime read(date, time, QTimeZone::utc());
    // The form is read strictly: 2026-06-14 9:45 is refused, not guessed at.
    if (!date.isValid() || !time.isValid() || read.toString(kDepartureFormat) != typed)
        return reading;
    // The local time taken as UTC; every instant that shows it is that less
    // an offset the zone has near it, and keeps that offset.
    const std::int64_t asUtc = read.toSecsSinceEpoch();
    std::vector<std::int64_t> instants;
    for (const std::int64_t near : {asUtc - 86400, asUtc, asUtc + 86400}) {
        const int offset = zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(near, QTimeZone::utc()));
        const std::int64_t instant = asUtc - offset;
        if (zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(instant, QTimeZone::utc())) == offset
            && std::find(instants.begin(), instants.end(), instant) == instants.end())
            instants.push_back(instant);
    }
    std::sort(instants.begin(), instants.end());
    if (instants.empty()) {
        reading.kind = DepartureReading::Kind::Skipped;
        const QTimeZone::OffsetData change =
            zone.nextTransition(QDateTime::fromSecsSinceEpoch(asUtc - 2 * 86400, QTimeZone::utc()));
        if (change.atUtc.isValid()) {
            // The clock's readings either side of the change, told as UTC.
            const std::int64_t at = change.atUtc.toSecsSinceEpoch();
            const int before = zone.offsetFromUtc(change.atUtc.addSecs(-1));
            const auto clock = [at](int offset) {
                return QDateTime::fromSecsSinceEpoch(at + offset, QTimeZone::utc()).toString(QStringLiteral("HH:mm"));
            };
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
    if (reading.kind != DepartureReading::Kind::Time)
        return std::nullopt;
    return reading.time;
}

TDepartureDialog::TDepartureDialog(kmf::TWindow* parent, const kmf::DialogTemplate& dialogTemplate,
                                   DepartureEntry& entry)
    : kmf::TDialog(parent, dialogTemplate)
{
    BindText(ID_DEPARTURE, entry.Departure.field().data(), entry.Departure.capacity);
}

std::string TDepartureDialog::ZoneText()
{
    const QByteArray zone = QTimeZone::systemTimeZoneId();
    const QString name =
        zone.isEmpty() ? QDateTime::currentDateTime().timeZoneAbbreviation() : QString::fromLatin1(zone);
    return "Local time, zone " + kmf::toAnsi(name) + ".";
}

void TDepartureDialog::PrepareWindow()
{
    kmf::TDialog::PrepareWindow();
    SetControlText(ID_DEPARTUREZONE, ZoneText());
}

bool TDepartureDialog::QueryClose()
{
    const std::string typed = ControlText(ID_DEPARTURE, decltype(DepartureEntry::Departure)::maxLength);
    if (kmf::fromAnsi(typed).trimmed().isEmpty() || parseDeparture(typed))
        return true;
    FocusControl(ID_DEPARTURE);
    kmf::MessageBox(this, "Departure: a local date and time such as\n2026-06-14 09:45, or nothing for no ETAs",
                    "Input Error", kmf::MB_ICONEXCLAMATION | kmf::MB_OK);
    return false;
}

}  // namespace keelmark
