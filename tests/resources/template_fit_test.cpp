// Every control of every dialog shows its whole text, whatever the style and
// however large the font: the templates were drawn for a narrower one.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QStyle>
#include <QStyleFactory>

#include <memory>
#include <string>

#include "framework/system/ansi_text.h"
#include "framework/windows/dialog_builder.h"
#include "resources/resources.h"

namespace keelmark {
namespace {

using Kind = kmf::ControlTemplate::Kind;

// The application's style and font for one scope, put back after it.
class ScopedLook {
public:
    ScopedLook(const QString& style, int points) : style_(QApplication::style()->name()), font_(QApplication::font())
    {
        QApplication::setStyle(style);
        QFont font = font_;
        font.setPointSize(points);
        QApplication::setFont(font);
    }
    ~ScopedLook()
    {
        QApplication::setFont(font_);
        QApplication::setStyle(style_);
    }

private:
    QString style_;
    QFont font_;
};

bool showsText(Kind kind) { return kind != Kind::Edit && kind != Kind::Icon; }

QString textOf(const QWidget& control)
{
    if (const auto* label = qobject_cast<const QLabel*>(&control))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control))
        return button->text();
    if (const auto* box = qobject_cast<const QGroupBox*>(&control))
        return box->title();
    return {};
}

const kmf::DialogTemplate* const kTemplates[] = {
    &resources::aboutDialog(), &resources::waypointDialog(), &resources::wpeditDialog(), &resources::optionsDialog(),
    &resources::routeDialog(), &resources::printingDialog(), &resources::voyageDialog(), &resources::legSpeedDialog(),
};

// Whether the template puts the control inside the group box's rectangle.
bool drawnInside(const kmf::ControlTemplate& control, const kmf::ControlTemplate& group)
{
    return control.x >= group.x && control.y >= group.y && control.x + control.cx <= group.x + group.cx
           && control.y + control.cy <= group.y + group.cy;
}

std::string placeText(const QRect& r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x"
           + std::to_string(r.height());
}

TEST(TemplateFit, EveryControlIsAsWideAsItsTextNeeds)
{
    const auto& templates = kTemplates;
    // The test font smaller than its own size, at it, and at twice it.
    for (const QString& style : QStyleFactory::keys()) {
        for (int points : {7, 9, 18}) {
            ScopedLook look(style, points);
            for (const kmf::DialogTemplate* dialogTemplate : templates) {
                QDialog dialog;
                kmf::DialogBuilder builder(dialog);
                for (const kmf::BuiltControl& control : builder.Build(*dialogTemplate)) {
                    if (!showsText(control.kind))
                        continue;
                    const auto* label = qobject_cast<const QLabel*>(control.widget);
                    // A text drawn over more than one line wraps as it was drawn to.
                    if (label && label->wordWrap())
                        continue;
                    SCOPED_TRACE(style.toStdString() + " " + std::to_string(points) + " pt, " + dialogTemplate->name
                                 + " control " + std::to_string(control.id) + " \""
                                 + kmf::toAnsi(textOf(*control.widget)) + "\"");
                    EXPECT_GE(control.widget->width(), control.widget->sizeHint().width());
                }
            }
        }
    }
}

// A control that grew for its text stays clear of its group's frame and
// title, and of the dialog's edges: the group and the dialog make room.
// Where a control stands in the dialog's own pixels, also inside a group box.
QRect placeIn(const QWidget& dialog, const QWidget& control)
{
    return {control.mapTo(&dialog, QPoint(0, 0)), control.size()};
}

TEST(TemplateFit, EveryControlStaysInsideItsGroupAndItsDialog)
{
    for (const QString& style : QStyleFactory::keys()) {
        for (int points : {7, 9, 18}) {
            ScopedLook look(style, points);
            for (const kmf::DialogTemplate* dialogTemplate : kTemplates) {
                QDialog dialog;
                kmf::DialogBuilder builder(dialog);
                const std::vector<kmf::BuiltControl> built = builder.Build(*dialogTemplate);
                const QRect inside(QPoint(0, 0), builder.DialogSize(*dialogTemplate));
                for (std::size_t i = 0; i < built.size(); ++i) {
                    const kmf::ControlTemplate& control = dialogTemplate->controls[i];
                    const QWidget* widget = built[i].widget;
                    SCOPED_TRACE(style.toStdString() + " " + std::to_string(points) + " pt, " + dialogTemplate->name
                                 + " \"" + control.text + "\" at " + placeText(placeIn(dialog, *widget)));
                    EXPECT_TRUE(inside.contains(placeIn(dialog, *widget))) << "in the dialog " << placeText(inside);
                    if (control.kind == Kind::GroupBox)
                        continue;
                    for (std::size_t g = 0; g < built.size(); ++g) {
                        const kmf::ControlTemplate& group = dialogTemplate->controls[g];
                        if (group.kind != Kind::GroupBox || !drawnInside(control, group))
                            continue;
                        // Across, clear of the frame; down, its line between the title and the foot:
                        // a button's box is taller than its line, as the templates draw it.
                        const QRect contents = built[g].widget->contentsRect().translated(built[g].widget->pos());
                        const QRect box = placeIn(dialog, *widget);
                        EXPECT_TRUE(box.left() >= contents.left() && box.right() <= contents.right()
                                    && contents.top() <= box.center().y() && box.center().y() <= contents.bottom())
                            << "in the group \"" << group.text << "\" " << placeText(contents);
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace keelmark
