/*
 * Builds a modal or modeless dialog from a template and moves data between its controls and fields
 * the caller owns. The constructor builds the controls and connects each push button to OnButton;
 * bindings come next, then Execute or Create places the dialog and calls PrepareWindow, which by
 * default loads the bound fields. OK goes through QueryClose and TransferFromControls to Leave,
 * while Cancel, Escape and the close box reach Leave without storing. Bindings keep raw pointers,
 * so the fields must outlive the last transfer.
 */
#include "framework/windows/t_dialog.h"

#include "framework/system/ansi_text.h"
#include "framework/windows/t_window.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cstring>

namespace kmf {
namespace {

QString textOf(const QWidget* widget)
{
    if (auto* edit = qobject_cast<const QLineEdit*>(widget))
        return edit->text();
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (auto* box = qobject_cast<const QGroupBox*>(widget))
        return box->title();
    return {};
}

void setTextOf(QWidget* widget, const QString& text)
{
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(text);
    else if (auto* box = qobject_cast<QGroupBox*>(widget))
        box->setTitle(text);
}

}  // namespace

// Radio buttons and check boxes are no QPushButtons, so their clicks do not reach OnButton; their
// state is read at the transfer instead.
TDialog::TDialog(QWidget* parent, const DialogTemplate& dialogTemplate)
    : QDialog(parent, DialogWindowFlags(dialogTemplate.frameStyle)), position_(dialogTemplate.x, dialogTemplate.y),
      frameStyle_(dialogTemplate.frameStyle)
{
    setObjectName(fromAnsi(dialogTemplate.name));
    setWindowTitle(fromAnsi(dialogTemplate.caption));
    DialogBuilder builder(*this);
    units_ = builder.Units();
    controls_ = builder.Build(dialogTemplate);
    const QSize size = builder.DialogSize(dialogTemplate);
    if (frameStyle_ & DS_MODALFRAME) {
        setFixedSize(size);
    } else {
        // A sizing frame: the controls stay where the template put them.
        setMinimumSize(size);
        resize(size);
    }
    for (const BuiltControl& control : controls_) {
        if (auto* button = qobject_cast<QPushButton*>(control.widget)) {
            const int id = control.id;
            connect(button, &QPushButton::clicked, this, [this, id] { OnButton(id); });
        }
        if (auto* edit = qobject_cast<QLineEdit*>(control.widget)) {
            if (auto* validator = edit->findChild<AnsiFieldValidator*>())
                PassOnRefusals(*validator);
        }
    }
}

// The parent is looked up when the signal arrives; without a TWindow parent the refusal goes no
// further.
void TDialog::PassOnRefusals(AnsiFieldValidator& validator)
{
    connect(&validator, &AnsiFieldValidator::Refused, this, [this](const QString& characters) {
        if (TWindow* window = ParentWindow())
            window->CharactersRefused(characters);
    });
}

TDialog::~TDialog() = default;

// Resetting both flags lets one dialog object run again. A result other than IDOK, such as the 0
// left when the dialog is merely hidden, is returned as IDCANCEL.
int TDialog::Execute()
{
    modeless_ = false;
    leaving_ = false;
    setModal(true);
    PlaceOnParent();
    PrepareWindow();
    return exec() == IDOK ? IDOK : IDCANCEL;
}

void TDialog::Create()
{
    modeless_ = true;
    leaving_ = false;
    setModal(false);
    PlaceOnParent();
    PrepareWindow();
    // A template that is not initially visible leaves the showing to PrepareWindow.
    if (frameStyle_ & WS_VISIBLE)
        show();
    if (isVisible()) {
        raise();
        activateWindow();
    }
}

void TDialog::PlaceOnParent()
{
    // Template positions count from the parent's client area.
    QPoint origin;
    // With a menu bar the client area starts below it, so the central widget is the reference. A
    // client corner at (100, 80) and an offset worth (30, 20) pixels put the dialog at (130, 100);
    // without a parent the offset counts from the screen's origin.
    if (QWidget* parent = parentWidget()) {
        auto* window = qobject_cast<TWindow*>(parent);
        QWidget* client = window && window->centralWidget() ? window->centralWidget() : parent;
        origin = client->mapToGlobal(QPoint(0, 0));
    }
    move(origin + units_.Point(position_.x(), position_.y()));
}

QWidget* TDialog::Control(int id) const
{
    // Where controls share an id the first one is found, so the others cannot be reached by id.
    auto it = std::find_if(controls_.begin(), controls_.end(), [id](const BuiltControl& c) { return c.id == id; });
    return it == controls_.end() ? nullptr : it->widget;
}

void TDialog::SetControlText(int id, std::string_view ansi)
{
    setTextOf(Control(id), fromAnsi(ansi));
    // The unit beside a field may be the text just set.
    for (const BuiltControl& control : controls_)
        FollowUnit(control);
}

std::string TDialog::ControlText(int id, std::size_t maxChars) const
{
    // left() takes a negative count as the whole string, so the limit is capped before it becomes
    // signed.
    const qsizetype limit = static_cast<qsizetype>(std::min<std::size_t>(maxChars, 0x7FFFFFFF));
    return toAnsi(textOf(Control(id)).left(limit));
}

void TDialog::EnableControl(int id, bool enable)
{
    if (QWidget* control = Control(id))
        control->setEnabled(enable);
}

void TDialog::FocusControl(int id)
{
    if (QWidget* control = Control(id))
        control->setFocus(Qt::OtherFocusReason);
}

void TDialog::RemoveCloseCommand()
{
    closeRemoved_ = true;
    // Changing a window flag hides a window that is already shown.
    setWindowFlag(Qt::WindowCloseButtonHint, false);
}

void TDialog::BindText(int controlId, char* field, std::size_t capacity)
{
    if (!field || capacity == 0)
        return;
    bindings_.push_back({controlId, field, capacity, nullptr});
    if (auto* edit = qobject_cast<QLineEdit*>(Control(controlId))) {
        // One byte is kept for the NUL: a capacity of 40 allows 39 characters.
        const int limit = static_cast<int>(std::min<std::size_t>(capacity - 1, 32767));
        edit->setMaxLength(limit);
        // A validator already there has its refusals connected; reusing it keeps them from being
        // reported twice.
        if (auto* validator = edit->findChild<AnsiFieldValidator*>()) {
            validator->SetMaxChars(limit);
        } else {
            auto* own = new AnsiFieldValidator(limit, edit);
            edit->setValidator(own);
            PassOnRefusals(*own);
        }
    }
}

void TDialog::BindWord(int controlId, std::uint16_t* word)
{
    if (word)
        bindings_.push_back({controlId, nullptr, 0, word});
}

void TDialog::TransferToControls()
{
    for (const Binding& binding : bindings_) {
        QWidget* control = Control(binding.controlId);
        if (binding.text) {
            // The search stops before the last byte, so a field of 4 bytes holding ABCD without a
            // NUL shows ABC.
            const char* end = std::find(binding.text, binding.text + binding.capacity - 1, '\0');
            setTextOf(control, fromAnsi(std::string_view(binding.text, static_cast<std::size_t>(end - binding.text))));
        } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            // Checking one radio button clears the rest of its group, so of two nonzero words the
            // later binding wins.
            button->setChecked(*binding.word != 0);
        }
    }
}

void TDialog::TransferFromControls()
{
    for (const Binding& binding : bindings_) {
        QWidget* control = Control(binding.controlId);
        if (binding.text) {
            const std::string text = ControlText(binding.controlId, binding.capacity - 1);
            // Zero the rest too, so that a stored field never carries old bytes.
            std::memset(binding.text, 0, binding.capacity);
            // With capacity 6 and the text abc, three bytes are copied and three stay zero.
            std::memcpy(binding.text, text.data(), text.size());
        } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            *binding.word = button->isChecked() ? 1 : 0;
        }
    }
}

TWindow* TDialog::ParentWindow() const { return qobject_cast<TWindow*>(parentWidget()); }

void TDialog::PrepareWindow() { TransferToControls(); }

bool TDialog::QueryClose() { return true; }

// Deletion is deferred because the call can come from a signal of one of the dialog's own buttons,
// which must survive until its handler returns.
void TDialog::RemoveWindow()
{
    hide();
    deleteLater();
}

void TDialog::ButtonPressed(int) {}

void TDialog::OkPressed()
{
    // A refusal leaves the dialog open and the fields untouched. The record is stored before
    // Leave, so a RemoveWindow override or the caller of Execute finds the new values.
    if (!QueryClose())
        return;
    TransferFromControls();
    Leave(IDOK);
}

void TDialog::CancelPressed() { Leave(IDCANCEL); }

void TDialog::accept() { OkPressed(); }

// Escape and the close box arrive here.
void TDialog::reject() { CancelPressed(); }

void TDialog::closeEvent(QCloseEvent* event)
{
    // Escape goes to reject() without a close event, so it still ends the dialog.
    if (closeRemoved_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TDialog::OnButton(int id)
{
    switch (id) {
    case IDOK: OkPressed(); break;
    case IDCANCEL: CancelPressed(); break;
    default: ButtonPressed(id); break;
    }
}

void TDialog::Leave(int result)
{
    if (!modeless_) {
        done(result);
        return;
    }
    // Escape pressed twice before the deferred delete must not notify twice.
    if (leaving_)
        return;
    // Set before RemoveWindow, so an override that leads back here returns at once.
    leaving_ = true;
    RemoveWindow();
}

}  // namespace kmf
