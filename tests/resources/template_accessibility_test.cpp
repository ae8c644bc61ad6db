// What a screen reader finds in every dialog: each field named by its label,
// the label linked to it, the unit beside it as its description, and the radio
// buttons told as radio buttons in the group of the box drawn around them;
// under a right-to-left layout every dialog is its own mirror image.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include <map>
#include <string>

#include "framework/system/ansi_text.h"
#include "framework/windows/dialog_builder.h"
#include "resources/command_ids.h"
#include "resources/resources.h"

namespace keelmark {
namespace {

using Kind = kmf::ControlTemplate::Kind;

// Holds addresses, so the functions must return references to objects that outlive the tests. The
// fit tests keep a list of their own; a new dialog has to be added to both.
const kmf::DialogTemplate* const kTemplates[] = {
    &resources::aboutDialog(), &resources::waypointDialog(), &resources::wpeditDialog(), &resources::optionsDialog(),
    &resources::routeDialog(), &resources::printingDialog(), &resources::voyageDialog(), &resources::legSpeedDialog(),
};

// Owns the dialog, while the widget pointers in controls are only borrowed and are good for as
// long as this object lives. The builder is gone after the constructor, so the size is taken from
// it there.
struct BuiltDialog {
    QDialog dialog;
    std::vector<kmf::BuiltControl> controls;
    QSize size;  // as the builder laid it out

    explicit BuiltDialog(const kmf::DialogTemplate& dialogTemplate, Qt::LayoutDirection direction = Qt::LeftToRight)
    {
        // Set before Build, so that the controls are created and placed under this direction.
        dialog.setLayoutDirection(direction);
        kmf::DialogBuilder builder(dialog);
        controls = builder.Build(dialogTemplate);
        size = builder.DialogSize(dialogTemplate);
    }
    QWidget* control(int id) const
    {
        // Returns the first control with the id, or null if there is none, which callers check
        // before use. It is no way to find a control numbered -1, since that id does not tell
        // controls apart.
        for (const kmf::BuiltControl& c : controls)
            if (c.id == id)
                return c.widget;
        return nullptr;
    }
};

// Qt keeps the interface in its own cache and owns it, so callers must not delete it.
QAccessibleInterface* accessible(QWidget* widget) { return QAccessible::queryAccessibleInterface(widget); }

// The labels a tool is told label the control.
std::vector<QObject*> labelsOf(QWidget* control)
{
    // Follows the relation from the field to its labels. The control must have an interface, which
    // the caller asserts beforehand, as it is used here without a check.
    std::vector<QObject*> labels;
    for (const auto& [face, relation] : accessible(control)->relations(QAccessible::Label))
        labels.push_back(face->object());
    return labels;
}

TEST(TemplateAccessibility, EveryEditIsNamedByItsLabelAndDescribedByItsUnit)
{
    struct Field {
        int id;
        const char* name;
        const char* description;  // the placeholder texts of the templates
    };
    // Keyed by template name; a dialog not listed is expected to have no edit at all. Texts are in
    // the code page and pass through fromAnsi before the comparison. The latitude example is split
    // after \xB0 because the digits 09 would otherwise be read as part of the hex escape.
    const std::map<std::string, std::vector<Field>> fields = {
        {"WAYPOINT",
         {{ID_NAME, "Next Waypoint:", ""},
          {ID_HEADING, "Heading:", "\xB0 Magnetic"},
          {ID_DISTANCE, "Distance:", "miles"},
          {ID_SPEED, "Speed:", "knots"}}},
        {"WPEDIT",
         {{ID_NAME, "Waypoint:", ""},
          {ID_HEADING, "Heading:", "\xB0 Magnetic"},
          {ID_DISTANCE, "Distance:", "miles"},
          {ID_SPEED, "Speed:", "knots"}}},
        // No text of its own: it is named after its box.
        {"OPTIONS", {{ID_VARIATION, "Magnetic Deviation", "degrees"}}},
        {"ROUTE",
         {{ID_STARTLOCATION, "Start Location:", ""},
          {ID_ENDLOCATION, "End Location:", ""},
          {ID_CHARTUSED, "Chart Used:", ""}}},
        {"VOYAGE",
         {{ID_DEPARTURE, "Departure:", "yyyy-mm-dd hh:mm"},
          {ID_LATITUDE, "Start latitude:",
           "such as 50\xB0"
           "09.5'N"},
          {ID_LONGITUDE, "Start longitude:", "such as 005 04.2 W"}}},
        {"LEGSPEED", {{ID_LEGSPEED, "Planned speed:", "knots"}}},
    };
    for (const kmf::DialogTemplate* dialogTemplate : kTemplates) {
        SCOPED_TRACE(dialogTemplate->name);
        BuiltDialog built(*dialogTemplate);
        const auto listed = fields.find(dialogTemplate->name);
        const std::vector<Field> expected = listed == fields.end() ? std::vector<Field>{} : listed->second;
        // Counting the edits catches one that was added to a template without a row in the table,
        // which the loop over the rows would never visit.
        std::size_t edits = 0;
        for (const kmf::BuiltControl& c : built.controls)
            edits += c.kind == Kind::Edit ? 1 : 0;
        EXPECT_EQ(edits, expected.size()) << "every edit is in the table";
        for (const Field& field : expected) {
            SCOPED_TRACE(field.name);
            QWidget* edit = built.control(field.id);
            ASSERT_NE(edit, nullptr);
            QAccessibleInterface* face = accessible(edit);
            ASSERT_NE(face, nullptr);
            EXPECT_EQ(face->role(), QAccessible::EditableText);
            EXPECT_EQ(face->text(QAccessible::Name), kmf::fromAnsi(field.name));
            EXPECT_EQ(face->text(QAccessible::Description), kmf::fromAnsi(field.description));
            const std::vector<QObject*> labels = labelsOf(edit);
            auto* label = labels.empty() ? nullptr : qobject_cast<QLabel*>(labels.front());
            // This field is labelled by a group box, so the cast to QLabel gave null and the buddy
            // checks below cannot apply to it.
            if (field.id == ID_VARIATION) {
                ASSERT_FALSE(labels.empty());
                EXPECT_NE(qobject_cast<QGroupBox*>(labels.front()), nullptr) << "labelled by its box";
                continue;
            }
            ASSERT_NE(label, nullptr) << "the label is linked to the field";
            // The buddy is the link on the widget side; the relations before and after it are what
            // a tool sees from either end.
            EXPECT_EQ(label->buddy(), edit);
            // And the other way round: the label says what it labels.
            bool labels_edit = false;
            for (const auto& [target, relation] : accessible(label)->relations(QAccessible::Labelled))
                labels_edit = labels_edit || target->object() == edit;
            EXPECT_TRUE(labels_edit);
        }
    }
}

TEST(TemplateAccessibility, OptionsRadioButtonsAreRadioButtonsInTheGroupOfTheirBox)
{
    // Each radio button's id with the title of the box that must be its accessible parent.
    const std::map<int, const char*> groups = {
        {ID_SPEEDMPH, "Speed Units"},        {ID_SPEEDKPH, "Speed Units"},       {ID_SPEEDKNOTS, "Speed Units"},
        {ID_SPEEDMPS, "Speed Units"},        {ID_DISTSTATUTE, "Distance Units"}, {ID_DISTKM, "Distance Units"},
        {ID_DISTNAUTICAL, "Distance Units"}, {ID_WEST, "Magnetic Deviation"},    {ID_EAST, "Magnetic Deviation"},
        {ID_TRUENORTH, "Headings"},          {ID_MAGNETIC, "Headings"},          {ID_SHOWSPEEDYES, "Show Speed"},
        {ID_SHOWSPEEDNO, "Show Speed"},
    };
    BuiltDialog built(resources::optionsDialog());
    // isVisible() is true only when the ancestors are shown too, so the dialog has to be on screen
    // for the check below.
    built.dialog.show();
    for (const auto& [id, group] : groups) {
        SCOPED_TRACE(group + std::string(" ") + std::to_string(id));
        // Null both for a missing control and for one of another class, so the assertion after it
        // covers the two cases.
        auto* radio = qobject_cast<QRadioButton*>(built.control(id));
        ASSERT_NE(radio, nullptr);
        QAccessibleInterface* face = accessible(radio);
        EXPECT_EQ(face->role(), QAccessible::RadioButton);
        EXPECT_TRUE(face->state().checkable);
        EXPECT_EQ(face->text(QAccessible::Name), radio->text());
        ASSERT_NE(face->parent(), nullptr);
        EXPECT_EQ(face->parent()->role(), QAccessible::Grouping);
        EXPECT_EQ(face->parent()->text(QAccessible::Name), QString::fromLatin1(group));
        // The link must hold both ways: the parent has to list the button among its children, and
        // -1 would mean that it does not.
        EXPECT_GE(face->parent()->indexOfChild(face), 0);
        // Still inside its frame as drawn, and shown.
        EXPECT_TRUE(radio->isVisible());
        // geometry() is in the parent's coordinates and rect() starts at 0,0, so the two can be
        // compared directly.
        EXPECT_TRUE(radio->parentWidget()->rect().contains(radio->geometry()));
    }
}

// Where each control stands, in the dialog's own pixels.
std::map<int, QRect> placesOf(const BuiltDialog& built)
{
    // Controls numbered -1 are left out, because they would overwrite one another under the same
    // key. Positions go through mapTo since a control inside a group box is placed relative to
    // that box.
    std::map<int, QRect> places;
    for (const kmf::BuiltControl& c : built.controls)
        if (c.id != -1)
            places[c.id] = QRect(c.widget->mapTo(&built.dialog, QPoint(0, 0)), c.widget->size());
    return places;
}

// Builds each dialog once in each direction and compares the controls by id. The distance from the
// left edge must become the distance from the right: in a dialog 200 wide, a control at 10 with
// width 50 belongs at 200 - 10 - 50 = 140, which leaves 10 on its right. Top, width and height
// stay as they are.
TEST(TemplateAccessibility, ARightToLeftLayoutMirrorsEveryDialog)
{
    for (const kmf::DialogTemplate* dialogTemplate : kTemplates) {
        SCOPED_TRACE(dialogTemplate->name);
        BuiltDialog leftToRight(*dialogTemplate);
        BuiltDialog rightToLeft(*dialogTemplate, Qt::RightToLeft);
        const int width = leftToRight.size.width();
        // The mirroring is worked out from a single width, so both builds must have the same size.
        EXPECT_EQ(rightToLeft.size, leftToRight.size);
        const std::map<int, QRect> mirrored = placesOf(rightToLeft);
        // Rules out a dialog without any numbered control in the mirrored build, where there would
        // be nothing to compare.
        ASSERT_FALSE(mirrored.empty());
        for (const auto& [id, place] : placesOf(leftToRight)) {
            SCOPED_TRACE(id);
            const QRect expected(width - place.left() - place.width(), place.top(), place.width(), place.height());
            EXPECT_EQ(mirrored.at(id), expected);
        }
        // Goes through the whole list, so the controls numbered -1, which have no place in the
        // maps, are checked here too.
        for (const kmf::BuiltControl& c : rightToLeft.controls)
            EXPECT_EQ(c.widget->layoutDirection(), Qt::RightToLeft);
    }
}

}  // namespace
}  // namespace keelmark
