/*
 * Asks for a departure and converts between its text and an instant in the machine's zone. The
 * constructor ties the edit field to the caller's entry, PrepareWindow adds the zone line, and
 * QueryClose keeps the dialog open until the text is blank or parseDeparture accepts it.
 */
#include "dialogs/departure_dialog.h"

#include <QLineEdit>
#include <QTimeZone>

#include "framework/system/ansi_text.h"
#include "framework/windows/modal_answers.h"
#include "framework/windows/t_window.h"
#include "resources/command_ids.h"

namespace keelmark {
namespace {

const QString kDepartureFormat = QStringLiteral("yyyy-MM-dd HH:mm");

}  // namespace

std::optional<QDateTime> parseDeparture(std::string_view text)
{
    // Trimmed before anything else, because the round trip below compares against this text: outer
    // blanks would make a good time fail.
    const QString typed = kmf::fromAnsi(text).trimmed();
    const QDateTime read = QDateTime::fromString(typed, kDepartureFormat);
    if (!read.isValid())
        return std::nullopt;
    // The zone the arrivals are told in, which reads TZ as the clock does.
    const QDateTime departure(read.date(), read.time(), QTimeZone::systemTimeZone());
    // A time in the hour the clocks skip comes back moved, or not at all.
    if (!departure.isValid() || departure.toString(kDepartureFormat) != typed)
        return std::nullopt;
    return departure;
}

// The format stops at minutes, so an instant at 09:45:30 gives 09:45.
std::string departureText(std::int64_t utcSeconds)
{
    const QDateTime local = QDateTime::fromSecsSinceEpoch(utcSeconds, QTimeZone::systemTimeZone());
    return kmf::toAnsi(local.toString(kDepartureFormat));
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
    // With no zone id to name, the abbreviation in force at this moment stands in for it.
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
    // Judges what is in the control now, not the bound entry.
    const std::string typed = ControlText(ID_DEPARTURE, decltype(DepartureEntry::Departure)::maxLength);
    if (kmf::fromAnsi(typed).trimmed().isEmpty() || parseDeparture(typed))
        return true;
    FocusControl(ID_DEPARTURE);
    kmf::MessageBox(this, "Departure: a local date and time such as\n2026-06-14 09:45, or nothing for no ETAs",
                    "Input Error", kmf::MB_ICONEXCLAMATION | kmf::MB_OK);
    return false;
}

}  // namespace keelmark
