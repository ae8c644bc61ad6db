#include "framework/windows/dialog_builder.h"

#include "framework/system/ansi_text.h"
#include "framework/windows/auto_radio_button.h"
#include "framework/windows/control_neighbours.h"
#include "framework/windows/icon_registry.h"
#include "framework/windows/keyboard_groups.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace kmf {
namespace {

using Kind = ControlTemplate::Kind;

// Dialog units left free beside a control that grew to the dialog's edge.
constexpr int kGrownMargin = 3;

// Longest text an edit takes before a field binds it to its own size.
constexpr int kEditLimit = 32767;

// du * base / 4 (or / 8), rounded to the nearest pixel.
int scale(int du, int base, int divisor)
{
    return static_cast<int>(std::lround(static_cast<double>(du) * base / divisor));
}

Qt::Alignment alignmentFor(Kind kind)
{
    switch (kind) {
    case Kind::CenteredText: return Qt::AlignHCenter | Qt::AlignTop;
    case Kind::RightText: return Qt::AlignRight | Qt::AlignTop;
    default: return Qt::AlignLeft | Qt::AlignTop;
    }
}

bool isText(Kind kind) { return kind == Kind::LeftText || kind == Kind::CenteredText || kind == Kind::RightText; }

bool isButton(Kind kind)
{
    return kind == Kind::PushButton || kind == Kind::DefPushButton || kind == Kind::RadioButton
           || kind == Kind::CheckBox;
}

// A text's '&' with no control to lead to is only an underline in the old
// dialogs; here it is dropped.
QString withoutMnemonics(const QString& text)
{
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        plain.push_back(text[i]);
    }
    return plain;
}

}  // namespace

Qt::WindowFlags DialogWindowFlags(unsigned frameStyle)
{
    // Customized, so that Qt and the window manager add no box of their own.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
    const struct {
        unsigned style;
        Qt::WindowType hint;
    } boxes[] = {
        {WS_CAPTION, Qt::WindowTitleHint},
        {WS_SYSMENU, Qt::WindowSystemMenuHint},
        {WS_CLOSEBOX, Qt::WindowCloseButtonHint},
        {WS_MINIMIZEBOX, Qt::WindowMinimizeButtonHint},
        {WS_MAXIMIZEBOX, Qt::WindowMaximizeButtonHint},
        {DS_MODALFRAME, Qt::MSWindowsFixedSizeDialogHint},
    };
    for (const auto& box : boxes) {
        if (frameStyle & box.style)
            flags |= box.hint;
    }
    return flags;
}

void FollowUnit(const BuiltControl& control)
{
    if (control.unit && control.widget->accessibleDescription() != control.unit->text())
        control.widget->setAccessibleDescription(control.unit->text());
}

DialogUnits DialogUnits::ForFont(const QFont& font)
{
    const QFontMetricsF metrics(font);
    const qreal letters =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return {static_cast<int>(std::lround(letters / 52)), QFontMetrics(font).height()};
}

int DialogUnits::X(int du) const { return scale(du, baseX, 4); }

int DialogUnits::Y(int du) const { return scale(du, baseY, 8); }

DialogBuilder::DialogBuilder(QWidget& dialog) : dialog_(dialog), units_(DialogUnits::ForFont(dialog.font())) {}

std::vector<BuiltControl> DialogBuilder::Build(const DialogTemplate& dialogTemplate)
{
    std::vector<BuiltControl> controls;
    controls.reserve(dialogTemplate.controls.size());
    auto* keyboard = new KeyboardGroups(dialog_);
    int group = 0;
    int keyboardGroup = 0;
    for (const ControlTemplate& control : dialogTemplate.controls) {
        // A control with WS_GROUP starts the next group, whatever its kind.
        if (control.style & WS_GROUP)
            ++group;
        // Before the first group start each control is a Tab stop of its own,
        // as the templates without groups expect.
        if ((control.style & WS_GROUP) || group == 0)
            ++keyboardGroup;
        QWidget* widget = Make(control, group);
        widget->setObjectName(QString::number(control.id));
        Place(*widget, control);
        if (control.style & WS_DISABLED)
            widget->setEnabled(false);
        keyboard->Add(*widget, keyboardGroup, group > 0);
        controls.push_back({control.id, control.kind, widget});
    }
    LabelEdits(dialogTemplate.controls, controls);
    LinkMnemonics(controls);
    // While every control is still a child of the dialog itself.
    MakeRoom(dialogTemplate, controls);
    if (dialog_.layoutDirection() == Qt::RightToLeft)
        Mirror(DialogSize(dialogTemplate).width(), controls);
    FrameFields(dialogTemplate.controls, controls);
    return controls;
}

QSize DialogBuilder::DialogSize(const DialogTemplate& dialogTemplate) const
{
    return units_.Size(dialogTemplate.cx, dialogTemplate.cy) + QSize(extraWidth_, 0);
}

QWidget* DialogBuilder::Make(const ControlTemplate& control, int radioGroup)
{
    const QString text = fromAnsi(control.text);
    switch (control.kind) {
    case Kind::Edit: {
        auto* edit = new QLineEdit(&dialog_);
        edit->setMaxLength(kEditLimit);
        edit->setValidator(new AnsiFieldValidator(kEditLimit, edit));
        return edit;
    }
    case Kind::LeftText:
    case Kind::CenteredText:
    case Kind::RightText: return MakeText(control);
    case Kind::Icon: return MakeIcon(control);
    case Kind::PushButton:
    case Kind::DefPushButton: {
        auto* button = new QPushButton(text, &dialog_);
        button->setDefault(control.kind == Kind::DefPushButton);
        return button;
    }
    case Kind::RadioButton: return new AutoRadioButton(text, RadioGroup(radioGroup), &dialog_);
    case Kind::CheckBox: return new QCheckBox(text, &dialog_);
    case Kind::GroupBox: {
        auto* box = new QGroupBox(text, &dialog_);
        // Only a frame: the controls inside are its siblings and must get the clicks.
        box->setAttribute(Qt::WA_TransparentForMouseEvents);
        box->setFocusPolicy(Qt::NoFocus);
        return box;
    }
    }
    return new QWidget(&dialog_);
}

QButtonGroup& DialogBuilder::RadioGroup(int group)
{
    QButtonGroup*& buttons = radioGroups_[group];
    if (!buttons)
        buttons = new QButtonGroup(&dialog_);
    return *buttons;
}

QWidget* DialogBuilder::MakeText(const ControlTemplate& control)
{
    auto* label = new QLabel(fromAnsi(control.text), &dialog_);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignmentFor(control.kind));
    label->setWordWrap(!(control.style & SS_NOWORDWRAP));
    return label;
}

QWidget* DialogBuilder::MakeIcon(const ControlTemplate& control)
{
    auto* label = new QLabel(&dialog_);
    label->setPixmap(IconRegistry::Find(control.text).pixmap(kIconPixels, kIconPixels));
    return label;
}

void DialogBuilder::Place(QWidget& widget, const ControlTemplate& control)
{
    QRect rect;
    if (control.kind == Kind::Icon) {
        rect = QRect(units_.Point(control.x, control.y), QSize(kIconPixels, kIconPixels));
    } else {
        rect = units_.Rect(control.x, control.y, control.cx, control.cy);
        if (auto* label = qobject_cast<QLabel*>(&widget); label && isText(control.kind))
            rect = FitOneLineText(*label, control.kind, rect);
        else if (isButton(control.kind))
            rect = FitButton(widget, control.kind, rect);
    }
    widget.setGeometry(rect);
    // A group box drawn later than the controls it frames must stay behind them.
    if (control.kind == Kind::GroupBox)
        widget.lower();
}

// The templates were drawn for a narrower font: a one-line text that no longer
// fits its box would wrap out of sight. It keeps to one line and grows away
// from the side it is aligned to instead.
QRect DialogBuilder::FitOneLineText(QLabel& label, ControlTemplate::Kind kind, QRect rect) const
{
    const QFontMetrics metrics(label.font());
    const int needed = metrics.horizontalAdvance(withoutMnemonics(label.text())) + 1;
    if (needed <= rect.width() || rect.height() >= 2 * metrics.height())
        return rect;
    label.setWordWrap(false);
    const int extra = needed - rect.width();
    if (kind == Kind::RightText)
        rect.setLeft(rect.left() - extra);
    else if (kind == Kind::CenteredText)
        rect.adjust(-extra / 2, 0, extra - extra / 2, 0);
    else
        rect.setRight(rect.right() + extra);
    return rect;
}

// A button's mark and margins come from the style, not the font, so no width in
// dialog units is sure to hold its text; one that is too narrow grows to what
// the style asks for. A push button keeps its centre, a radio button or check
// box its mark.
QRect DialogBuilder::FitButton(const QWidget& button, ControlTemplate::Kind kind, QRect rect)
{
    const int extra = button.sizeHint().width() - rect.width();
    if (extra <= 0)
        return rect;
    if (kind == Kind::PushButton || kind == Kind::DefPushButton)
        rect.adjust(-extra / 2, 0, extra - extra / 2, 0);
    else
        rect.setRight(rect.right() + extra);
    return rect;
}

// The widgets draw themselves mirrored; where they stand is the laid-out
// template's, seen from the other side.
void DialogBuilder::Mirror(int width, const std::vector<BuiltControl>& controls)
{
    for (const BuiltControl& control : controls) {
        QRect rect = control.widget->geometry();
        rect.moveLeft(width - rect.left() - rect.width());
        control.widget->setGeometry(rect);
    }
}

void DialogBuilder::LabelEdits(const std::vector<ControlTemplate>& templates, std::vector<BuiltControl>& controls)
{
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i].kind != Kind::Edit)
            continue;
        QWidget& edit = *controls[i].widget;
        const RowTexts row = TextsOnRow(templates, i);
        if (row.label) {
            auto* label = qobject_cast<QLabel*>(controls[*row.label].widget);
            label->setBuddy(&edit);
            edit.setAccessibleName(withoutMnemonics(label->text()));
        } else if (const auto box = EnclosingGroupBox(templates, i)) {
            // A field with no text of its own, such as a variation in its box.
            edit.setAccessibleName(qobject_cast<QGroupBox*>(controls[*box].widget)->title());
        }
        if (row.unit) {
            controls[i].unit = qobject_cast<QLabel*>(controls[*row.unit].widget);
            FollowUnit(controls[i]);
        }
    }
}

void DialogBuilder::FrameFields(const std::vector<ControlTemplate>& templates,
                                const std::vector<BuiltControl>& controls)
{
    std::vector<std::pair<QWidget*, QWidget*>> framed;  // field, frame
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const Kind kind = controls[i].kind;
        if (kind != Kind::RadioButton && kind != Kind::CheckBox && kind != Kind::Edit)
            continue;
        if (const auto box = EnclosingGroupBox(templates, i)) {
            QWidget* frame = controls[*box].widget;
            // What still reaches past its frame (a mirrored button grows to the
            // left) widens the frame, which would cut it off otherwise.
            frame->setGeometry(frame->geometry().united(controls[i].widget->geometry()));
            framed.emplace_back(controls[i].widget, frame);
        }
    }
    for (const auto& [button, frame] : framed) {
        const QRect place = button->geometry().translated(-frame->pos());
        button->setParent(frame);
        button->setGeometry(place);
        // Its fields are inside it now and must get the clicks through it.
        frame->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    }
}

// Whether the template draws the control inside the group box's rectangle.
static bool drawnInside(const ControlTemplate& control, const ControlTemplate& group)
{
    return &control != &group && control.x >= group.x && control.y >= group.y
           && control.x + control.cx <= group.x + group.cx && control.y + control.cy <= group.y + group.cy;
}

// The templates were drawn for a narrower font, so a text or button that grew
// can reach past its group's frame or the dialog's edge. A group then widens
// and whatever stands to its right moves along; the dialog widens to hold
// what reaches past it, and what grew past its left edge moves right.
void DialogBuilder::MakeRoom(const DialogTemplate& dialogTemplate, const std::vector<BuiltControl>& controls)
{
    const auto shiftRightOf = [&controls](int edge, int by) {
        for (const BuiltControl& control : controls)
            if (control.widget->x() > edge)
                control.widget->move(control.widget->pos() + QPoint(by, 0));
    };
    int left = 0;
    for (const BuiltControl& control : controls)
        left = std::min(left, control.widget->x());
    if (left < 0) {
        shiftRightOf(std::numeric_limits<int>::min(), -left);
        extraWidth_ += -left;
    }
    std::vector<std::size_t> groups;
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (controls[i].kind == Kind::GroupBox)
            groups.push_back(i);
    std::sort(groups.begin(), groups.end(),
              [&controls](std::size_t a, std::size_t b) { return controls[a].widget->x() < controls[b].widget->x(); });
    for (const std::size_t g : groups) {
        QWidget& box = *controls[g].widget;
        const QRect contents = box.contentsRect().translated(box.pos());
        int short_ = 0;
        for (std::size_t i = 0; i < controls.size(); ++i)
            if (drawnInside(dialogTemplate.controls[i], dialogTemplate.controls[g]))
                short_ = std::max(short_, controls[i].widget->geometry().right() - contents.right());
        if (short_ <= 0)
            continue;
        shiftRightOf(box.geometry().right(), short_);
        box.resize(box.width() + short_, box.height());
    }
    int right = 0;
    for (const BuiltControl& control : controls)
        right = std::max(right, control.widget->geometry().right() + 1);
    const int width = units_.X(dialogTemplate.cx) + extraWidth_;
    // A margin as the templates leave one at their right.
    if (right > width)
        extraWidth_ += right - width + units_.X(kGrownMargin);
}

void DialogBuilder::LinkMnemonics(const std::vector<BuiltControl>& controls)
{
    for (std::size_t i = 0; i < controls.size(); ++i) {
        auto* label = qobject_cast<QLabel*>(controls[i].widget);
        if (!label || !isText(controls[i].kind) || !label->text().contains('&') || label->buddy())
            continue;
        // The mnemonic of a text leads to the next control that takes the focus.
        QWidget* buddy = nullptr;
        for (std::size_t j = i + 1; j < controls.size() && !buddy; ++j) {
            if (controls[j].widget->focusPolicy() & Qt::TabFocus)
                buddy = controls[j].widget;
        }
        if (buddy)
            label->setBuddy(buddy);
        else
            label->setText(withoutMnemonics(label->text()));
    }
}

}  // namespace kmf
