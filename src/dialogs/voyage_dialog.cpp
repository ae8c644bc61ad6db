/*
 * Edits a voyage's departure and start position as text. voyageEntryOf fills the entry, the dialog
 * checks it and records the chosen instant, and voyageOf turns it back into a voyage with the help
 * of the one before. Text holds less than the stored values, so what the user left alone is taken
 * from the earlier voyage and not read again.
 */
#include "dialogs/voyage_dialog.h"

#include "dialogs/departure_reading.h"
#include "framework/system/ansi_text.h"
#include "framework/windows/modal_answers.h"
#include "framework/windows/t_window.h"
#include "model/position_text.h"
#include "resources/command_ids.h"

namespace keelmark {
namespace {

bool isBlank(std::string_view text) { return text.find_first_not_of(" \t") == std::string_view::npos; }

std::string coordinateHelp(Axis axis)
{
    // The literals are split after the degree sign because a hex escape takes in every hex digit
    // that follows: unsplit, the 09 would become part of it.
    return axis == Axis::Latitude ? "Write it as 50\xB0"
                                    "09.5'N, 50 09.5 N or 50.1583, or leave it empty."
                                  : "Write it as 005\xB0"
                                    "04.2'W, 005 04.2 W or -5.07, or leave it empty.";
}

}  // namespace

VoyageEntry voyageEntryOf(const Voyage& voyage)
{
    VoyageEntry entry;
    if (voyage.departureUtcSeconds)
        entry.Departure = departureText(*voyage.departureUtcSeconds);
    if (voyage.start) {
        entry.Latitude = coordinateText(voyage.start->latitude, Axis::Latitude);
        entry.Longitude = coordinateText(voyage.start->longitude, Axis::Longitude);
    }
    return entry;
}

// The departure is settled in order: the instant chosen in the dialog, then the earlier one if its
// text is unchanged, then the text itself. A stored 09:45:30 is shown as 09:45 and so keeps its 30
// seconds. A text that none of these settles leaves no departure.
Voyage voyageOf(const VoyageEntry& entry, const Voyage& before)
{
    Voyage voyage;
    if (entry.ChosenDeparture)
        voyage.departureUtcSeconds = entry.ChosenDeparture;
    else if (before.departureUtcSeconds && entry.Departure.view() == departureText(*before.departureUtcSeconds))
        voyage.departureUtcSeconds = before.departureUtcSeconds;
    else if (const auto departure = parseDeparture(entry.Departure.view()))
        voyage.departureUtcSeconds = departure->toSecsSinceEpoch();
    // A fix shown and left as it was keeps every decimal it had.
    if (before.start && entry.Latitude.view() == coordinateText(before.start->latitude, Axis::Latitude)
        && entry.Longitude.view() == coordinateText(before.start->longitude, Axis::Longitude)) {
        voyage.start = before.start;
        return voyage;
    }
    const CoordinateRead latitude = readCoordinate(entry.Latitude.view(), Axis::Latitude);
    const CoordinateRead longitude = readCoordinate(entry.Longitude.view(), Axis::Longitude);
    // Half a position is none: if either coordinate cannot be read, the voyage has no start.
    if (latitude.degrees && longitude.degrees)
        voyage.start = GeoPosition{*latitude.degrees, *longitude.degrees};
    return voyage;
}

// ShownDeparture is taken from the entry here, so the entry must be filled before the dialog is
// made.
TVoyageDialog::TVoyageDialog(kmf::TWindow* parent, const kmf::DialogTemplate& dialogTemplate, VoyageEntry& entry)
    : kmf::TDialog(parent, dialogTemplate), Entry(entry), ShownDeparture(entry.Departure.view())
{
    BindText(ID_DEPARTURE, entry.Departure.field().data(), entry.Departure.capacity);
    BindText(ID_LATITUDE, entry.Latitude.field().data(), entry.Latitude.capacity);
    BindText(ID_LONGITUDE, entry.Longitude.field().data(), entry.Longitude.capacity);
}

void TVoyageDialog::PrepareWindow()
{
    kmf::TDialog::PrepareWindow();
    SetControlText(ID_DEPARTUREZONE, departureZoneText());
}

bool TVoyageDialog::Refuse(int controlId, const std::string& message)
{
    FocusControl(controlId);
    kmf::MessageBox(this, message, "Input Error", kmf::MB_ICONEXCLAMATION | kmf::MB_OK);
    return false;
}

bool TVoyageDialog::QueryClose()
{
    const std::string departure = ControlText(ID_DEPARTURE, decltype(VoyageEntry::Departure)::maxLength);
    // Cleared at each attempt to close. Otherwise a departure accepted in an attempt that then
    // failed on the latitude would outlast the user's putting the shown text back.
    Entry.ChosenDeparture.reset();
    // A departure left as it was shown keeps its instant, whichever of two it was.
    if (departure != ShownDeparture) {
        const DepartureAnswer answer = askDeparture(this, departure, "or nothing for none");
        if (!answer.accepted) {
            FocusControl(ID_DEPARTURE);
            return false;
        }
        // An emptied field is accepted with no time, and the choice stays unset.
        if (answer.time)
            Entry.ChosenDeparture = answer.time->toSecsSinceEpoch();
    }

    const struct {
        int id;
        Axis axis;
        const char* name;
    } fields[] = {{ID_LATITUDE, Axis::Latitude, "Start latitude"}, {ID_LONGITUDE, Axis::Longitude, "Start longitude"}};
    // Counts the coordinates filled in. Each is checked by itself first, so a malformed one is
    // reported before a missing partner.
    int given = 0;
    for (const auto& field : fields) {
        const std::string typed = ControlText(field.id, decltype(VoyageEntry::Latitude)::maxLength);
        if (isBlank(typed))
            continue;
        ++given;
        const CoordinateRead read = readCoordinate(typed, field.axis);
        if (!read.degrees)
            return Refuse(field.id, std::string(field.name) + ": " + std::string(read.problem) + ".\n"
                                        + coordinateHelp(field.axis));
    }
    if (given == 1) {
        // The focus goes to the field still empty, the one the user has to fill or match by
        // clearing the other.
        const bool latitudeGiven = !isBlank(ControlText(ID_LATITUDE, decltype(VoyageEntry::Latitude)::maxLength));
        return Refuse(latitudeGiven ? ID_LONGITUDE : ID_LATITUDE,
                      "A start position needs both its latitude and its longitude, or neither.");
    }
    return true;
}

}  // namespace keelmark
