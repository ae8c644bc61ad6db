/*
 * Describes the program's dialogs as constant tables. Each function builds its table on the first
 * call and returns a reference to that one static object, so callers share it and need not copy
 * it. A template gives a name, a title, position and size, then its controls and in some cases a
 * frame style; a control row gives kind, id, text, x, y, width, height and, where needed, a style.
 * Texts are narrow strings in which the degree sign is the single byte B0. Rows stand in creation
 * order, which need not be the order on screen.
 */
#include "resources/command_ids.h"
#include "framework/windows/dialog_result.h"
#include "resources/resources.h"

namespace keelmark::resources {
namespace {

using Kind = kmf::ControlTemplate::Kind;
// The ids in command_ids.h are all positive, so this value clashes with none of them, and a dialog
// may use it for as many controls as it likes.
constexpr int kStatic = -1;  // a control nobody addresses

}  // namespace

// The templates are laid out as the dialogs are, one control a line.
// clang-format off
const kmf::DialogTemplate& aboutDialog()
{
    // The columns balance in the width of 126: the icon begins at 15 and the texts end at 45 + 66
    // = 111, which leaves 15 on the right. The button has 42 on either side.
    static const kmf::DialogTemplate about = {
        "ABOUT", "About Keelmark", 18, 18, 126, 74,
        {
            {Kind::CenteredText, kStatic, "Keelmark", 45, 6, 66, 8},
            {Kind::CenteredText, kStatic, "Version 2.0", 45, 16, 66, 8},
            {Kind::CenteredText, kStatic, "For Linux", 45, 26, 66, 8},
            {Kind::Icon, kStatic, kIconName, 15, 13, 16, 16},
            {Kind::DefPushButton, kmf::IDOK, "OK", 42, 55, 42, 14},
        },
        kmf::kFixedDialogFrame};
    return about;
}

// The unit texts (ids 10, 20, 30) are placeholders, set when the dialog opens.
const kmf::DialogTemplate& waypointDialog()
{
    // The fields lie 16 apart, at 3, 19, 35 and 51, each label 2 lower than its field so that the
    // text lines up. Done carries IDCANCEL, so the button and a cancel reach the dialog as the
    // same id. Insert comes last in the list although it is drawn between Add and Done. Add is the
    // default button.
    static const kmf::DialogTemplate waypoint = {
        "WAYPOINT", "Create Waypoint", 18, 22, 251, 68,
        {
            {Kind::Edit, ID_NAME, "", 67, 3, 174, 12, kmf::ES_AUTOHSCROLL},
            {Kind::Edit, ID_HEADING, "", 67, 19, 40, 12},
            {Kind::Edit, ID_DISTANCE, "", 67, 35, 40, 12},
            {Kind::Edit, ID_SPEED, "", 67, 51, 40, 12},
            {Kind::LeftText, kStatic, "Next Waypoint:", 10, 5, 52, 8},
            {Kind::LeftText, kStatic, "Heading:", 10, 21, 52, 8},
            {Kind::LeftText, kStatic, "Distance:", 10, 37, 52, 8},
            {Kind::LeftText, kStatic, "Speed:", 10, 53, 52, 8},
            {Kind::LeftText, ID_HEADINGLABEL, "\xB0 Magnetic", 111, 21, 40, 8},
            {Kind::LeftText, ID_DISTANCELABEL, "miles", 111, 37, 40, 8},
            {Kind::LeftText, ID_SPEEDLABEL, "knots", 112, 53, 40, 8},
            {Kind::DefPushButton, ID_ADD, "&Add", 171, 18, 54, 14},
            {Kind::PushButton, kmf::IDCANCEL, "&Done", 171, 50, 54, 14},
            {Kind::PushButton, ID_INSERT, "&Insert", 171, 34, 54, 14},
        },
        kmf::kFixedDialogFrame};  // shown by the dialog once it is set up
    return waypoint;
}

// The name, heading, distance and speed fields and the unit texts have the same ids as in
// waypointDialog, so code that looks controls up by id can serve both templates. The buttons
// differ: Update is IDOK here, where the other has ID_ADD and ID_INSERT. Rows lie 17 apart, at 4,
// 21, 38 and 55.
const kmf::DialogTemplate& wpeditDialog()
{
    static const kmf::DialogTemplate wpedit = {
        "WPEDIT", "Edit Waypoint", 38, 22, 225, 71,
        {
            {Kind::Edit, ID_NAME, "", 44, 4, 174, 12, kmf::ES_AUTOHSCROLL},
            {Kind::Edit, ID_HEADING, "", 44, 21, 40, 12},
            {Kind::Edit, ID_DISTANCE, "", 44, 38, 40, 12},
            {Kind::Edit, ID_SPEED, "", 44, 55, 40, 12},
            {Kind::LeftText, kStatic, "Waypoint:", 5, 6, 36, 8},
            {Kind::LeftText, kStatic, "Heading:", 5, 23, 36, 8},
            {Kind::LeftText, kStatic, "Distance:", 5, 40, 36, 8},
            {Kind::LeftText, kStatic, "Speed:", 5, 57, 36, 8},
            {Kind::LeftText, ID_HEADINGLABEL, "\xB0 Magnetic", 88, 23, 40, 8},
            {Kind::LeftText, ID_DISTANCELABEL, "miles", 88, 40, 40, 8},
            {Kind::LeftText, ID_SPEEDLABEL, "knots", 88, 57, 40, 8},
            {Kind::DefPushButton, kmf::IDOK, "&Update", 150, 26, 54, 14},
            {Kind::PushButton, kmf::IDCANCEL, "&Cancel", 150, 48, 54, 14},
        },
        kmf::kFixedDialogFrame};
    return wpedit;
}

// The radio buttons are created True before Magnetic and Yes before No; the
// dialog binds them the other way round, as the settings record lies.
const kmf::DialogTemplate& optionsDialog()
{
    using kmf::WS_GROUP;
    // WS_GROUP opens a group that runs to the next row bearing it, and the arrow keys move among
    // the radio buttons of one group. A row put in or moved without regard to this joins or splits
    // groups: the flag on ID_VARIATION, for instance, also ends the three distance buttons. West
    // and East share the group of the variation field. The box title "Magnetic Deviation" and the
    // text "degrees" are what the accessibility test expects a screen reader to say of
    // ID_VARIATION, so rewording them changes more than the picture.
    static const kmf::DialogTemplate options = {
        "OPTIONS", "Options", 6, 24, 183, 116,
        {
            {Kind::RadioButton, ID_SPEEDMPH, "Miles per hour", 7, 10, 75, 12, WS_GROUP},
            {Kind::RadioButton, ID_SPEEDKPH, "Kilometres per hour", 7, 20, 75, 12},
            {Kind::RadioButton, ID_SPEEDKNOTS, "Knots", 7, 30, 75, 12},
            {Kind::RadioButton, ID_SPEEDMPS, "Metres per second", 7, 40, 75, 12},
            {Kind::RadioButton, ID_DISTSTATUTE, "Statute miles", 7, 68, 58, 12, WS_GROUP},
            {Kind::RadioButton, ID_DISTKM, "Kilometres", 7, 79, 58, 12},
            {Kind::RadioButton, ID_DISTNAUTICAL, "Nautical miles", 7, 90, 58, 12},
            {Kind::Edit, ID_VARIATION, "", 101, 17, 35, 12, WS_GROUP},
            {Kind::RadioButton, ID_WEST, "West", 102, 33, 28, 12},
            {Kind::RadioButton, ID_EAST, "East", 139, 33, 28, 12},
            {Kind::RadioButton, ID_TRUENORTH, "True", 79, 68, 41, 12, WS_GROUP},
            {Kind::RadioButton, ID_MAGNETIC, "Magnetic", 79, 79, 41, 12},
            {Kind::RadioButton, ID_SHOWSPEEDYES, "Yes", 132, 68, 29, 12, WS_GROUP},
            {Kind::RadioButton, ID_SHOWSPEEDNO, "No", 132, 79, 29, 12},
            {Kind::DefPushButton, kmf::IDOK, "&OK", 77, 98, 45, 14, WS_GROUP},
            {Kind::PushButton, kmf::IDCANCEL, "&Cancel", 130, 98, 45, 14, WS_GROUP},
            {Kind::GroupBox, kStatic, "Distance Units", 3, 57, 68, 48},
            {Kind::GroupBox, kStatic, "Speed Units", 3, 0, 84, 53},
            {Kind::GroupBox, kStatic, "Headings", 75, 57, 49, 37},
            {Kind::GroupBox, kStatic, "Show Speed", 128, 57, 50, 37},
            {Kind::GroupBox, kStatic, "Magnetic Deviation", 93, 0, 85, 53},
            {Kind::LeftText, kStatic, "degrees", 142, 19, 33, 8},
        },
        kmf::kFixedDialogFrame};
    return options;
}

// ID_CHARTUSED has the number 100, as ID_PRINTDOCUMENT has in printingDialog: control ids need to
// be unique within one dialog, not across them. ID_SUMMARY starts empty but has an id of its own,
// so that its text can be set later. No frame style is given, which leaves the template's default.
const kmf::DialogTemplate& routeDialog()
{
    static const kmf::DialogTemplate route = {
        "ROUTE", "Route Description", 18, 24, 216, 95,
        {
            {Kind::Edit, ID_STARTLOCATION, "", 63, 6, 146, 12, kmf::ES_AUTOHSCROLL},
            {Kind::Edit, ID_ENDLOCATION, "", 63, 22, 146, 12, kmf::ES_AUTOHSCROLL},
            {Kind::Edit, ID_CHARTUSED, "", 63, 38, 146, 12, kmf::ES_AUTOHSCROLL},
            {Kind::LeftText, kStatic, "Start Location:", 6, 8, 52, 8},
            {Kind::LeftText, kStatic, "End Location:", 6, 24, 52, 8},
            {Kind::LeftText, kStatic, "Chart Used:", 6, 40, 52, 8},
            {Kind::DefPushButton, kmf::IDOK, "&OK", 28, 75, 66, 14},
            {Kind::PushButton, kmf::IDCANCEL, "&Cancel", 122, 75, 66, 14},
            {Kind::CenteredText, ID_SUMMARY, "", 6, 56, 203, 8},
        }};
    return route;
}

// Texts 100 to 102 are placeholders, set when a job starts.
const kmf::DialogTemplate& printingDialog()
{
    // The captions are set flush right and end at 2 + 31 = 33, the values begin at 36.
    // SS_NOWORDWRAP keeps a long document or printer name on its one line of height 8 instead of
    // wrapping it out of sight. Cancel is the sole button and the default one.
    static const kmf::DialogTemplate printing = {
        "PRINTING", "Printer", 5, 15, 161, 53,
        {
            {Kind::RightText, kStatic, "Printing:", 2, 3, 31, 8},
            {Kind::DefPushButton, kmf::IDCANCEL, "Cancel", 63, 35, 35, 14},
            {Kind::RightText, kStatic, "On:", 2, 12, 31, 8},
            {Kind::RightText, kStatic, "At:", 2, 21, 31, 8},
            {Kind::LeftText, ID_PRINTDOCUMENT, "Filename", 36, 3, 123, 8, kmf::SS_NOWORDWRAP},
            {Kind::LeftText, ID_PRINTDEVICE, "Printer", 36, 12, 123, 8, kmf::SS_NOWORDWRAP},
            {Kind::LeftText, ID_PRINTPORT, "Port", 36, 21, 123, 8, kmf::SS_NOWORDWRAP},
        }};
    return printing;
}

// The zone text is set when the dialog opens; the examples show the forms a
// position may take.
const kmf::DialogTemplate& voyageDialog()
{
    // The example latitude is written as two adjacent literals because a hex escape takes every
    // hex digit that follows: joined, the 09 would be read as part of the escape and the value
    // would not fit a char. Each caption stands directly before its field, the order in which a
    // dialog passes a caption's Alt key on to the next control.
    static const kmf::DialogTemplate voyage = {
        "VOYAGE", "Departure and Start Position", 18, 24, 216, 104,
        {
            {Kind::LeftText, kStatic, "&Departure:", 6, 8, 52, 8},
            {Kind::Edit, ID_DEPARTURE, "", 60, 6, 72, 12, kmf::ES_AUTOHSCROLL},
            {Kind::LeftText, kStatic, "yyyy-mm-dd hh:mm", 138, 8, 72, 8},
            {Kind::LeftText, ID_DEPARTUREZONE, "", 6, 22, 204, 8, kmf::SS_NOWORDWRAP},
            {Kind::LeftText, kStatic, "Start &latitude:", 6, 38, 52, 8},
            {Kind::Edit, ID_LATITUDE, "", 60, 36, 72, 12, kmf::ES_AUTOHSCROLL},
            {Kind::LeftText, kStatic, "such as 50\xB0" "09.5'N", 138, 38, 72, 8},
            {Kind::LeftText, kStatic, "Start l&ongitude:", 6, 54, 52, 8},
            {Kind::Edit, ID_LONGITUDE, "", 60, 52, 72, 12, kmf::ES_AUTOHSCROLL},
            {Kind::LeftText, kStatic, "such as 005 04.2 W", 138, 54, 72, 8},
            {Kind::LeftText, kStatic, "Leave a field empty for none.", 6, 70, 204, 8},
            {Kind::DefPushButton, kmf::IDOK, "&OK", 40, 84, 60, 14},
            {Kind::PushButton, kmf::IDCANCEL, "&Cancel", 116, 84, 60, 14},
        }};
    return voyage;
}

// The unit text is set when the dialog opens.
const kmf::DialogTemplate& legSpeedDialog()
{
    // The caption precedes the field, so Alt+S on it leads there. The buttons stand evenly in the
    // width of 160: 14 before the first, and 86 + 60 = 146 leaves 14 after the second.
    static const kmf::DialogTemplate legSpeed = {
        "LEGSPEED", "Import GPX Route", 18, 24, 160, 58,
        {
            {Kind::LeftText, kStatic, "Planned &speed:", 6, 8, 56, 8},
            {Kind::Edit, ID_LEGSPEED, "", 64, 6, 40, 12},
            {Kind::LeftText, ID_LEGSPEEDLABEL, "knots", 108, 8, 46, 8},
            {Kind::LeftText, kStatic, "for every leg of the route", 6, 22, 148, 8},
            {Kind::DefPushButton, kmf::IDOK, "&OK", 14, 38, 60, 14},
            {Kind::PushButton, kmf::IDCANCEL, "&Cancel", 86, 38, 60, 14},
        }};
    return legSpeed;
}

// clang-format on

}  // namespace keelmark::resources
