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

TEST(TemplateFit, EveryControlIsAsWideAsItsTextNeeds)
{
    const kmf::DialogTemplate* const templates[] = {
        &resources::aboutDialog(),   &resources::waypointDialog(), &resources::wpeditDialog(),
        &resources::optionsDialog(), &resources::routeDialog(),    &resources::printingDialog(),
    };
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

}  // namespace
}  // namespace keelmark
