#pragma once

#include "framework/windows/dialog_builder.h"
#include "framework/windows/dialog_result.h"
#include "framework/windows/resource_types.h"

#include <QDialog>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kmf {

class AnsiFieldValidator;
class TWindow;

// A dialog built from a template, with a transfer record: fields bound to
// controls in creation order, loaded into the controls when the dialog is set
// up and stored back only when OK is accepted.
//
// Buttons: id 1 (IDOK) asks QueryClose, stores the record and ends with 1;
// id 2 (IDCANCEL), Escape and the close box end a modal run with 2, storing
// nothing; a modeless dialog leaves by the same ways through RemoveWindow and
// then deletes itself. Every other push button arrives at ButtonPressed.
class TDialog : public QDialog {
    Q_OBJECT

public:
    // The dialog is a child window of parent.
    TDialog(QWidget* parent, const DialogTemplate& dialogTemplate);
    ~TDialog() override;

    // Modal run; returns IDOK or IDCANCEL.
    int Execute();
    // Modeless: shows the dialog (when its template is initially visible;
    // otherwise PrepareWindow shows it) and returns at once.
    void Create();
    unsigned FrameStyle() const { return frameStyle_; }
    bool IsModeless() const { return modeless_; }

    QWidget* Control(int id) const;
    void SetControlText(int id, std::string_view ansi);
    // At most maxChars characters of the control's text.
    std::string ControlText(int id, std::size_t maxChars) const;
    void EnableControl(int id, bool enable);
    void FocusControl(int id);
    // Takes Close off the system menu: the close box and the window manager's
    // close no longer end the dialog. Call before the dialog is shown.
    void RemoveCloseCommand();
    bool HasCloseCommand() const { return !closeRemoved_; }

    // An edit bound to a field takes at most capacity - 1 characters, all of
    // them from the code page; the field is always NUL-terminated.
    void BindText(int controlId, char* field, std::size_t capacity);
    // A radio button or check box: 1 checked, 0 not.
    void BindWord(int controlId, std::uint16_t* word);
    void TransferToControls();
    void TransferFromControls();

    // The parent when it is a framework window (the usual case).
    TWindow* ParentWindow() const;
    const DialogUnits& Units() const { return units_; }

protected:
    // Once per run, before the dialog is shown. The default loads the
    // transfer record into the controls.
    virtual void PrepareWindow();
    // Asked before OK closes the dialog.
    virtual bool QueryClose();
    // A modeless dialog is going away; overrides tell their parent, then call
    // this one, which hides the dialog and deletes it.
    virtual void RemoveWindow();
    virtual void ButtonPressed(int id);
    // The answers to buttons 1 and 2 (and Enter, Escape, the close box);
    // overrides add to them and call these.
    virtual void OkPressed();
    virtual void CancelPressed();

    void accept() override;
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Binding {
        int controlId;
        char* text;
        std::size_t capacity;
        std::uint16_t* word;
    };

    void OnButton(int id);
    // Tells the parent window of characters a field could not keep.
    void PassOnRefusals(AnsiFieldValidator& validator);
    void Leave(int result);
    void PlaceOnParent();

    DialogUnits units_;
    QPoint position_;  // dialog units, from the template
    unsigned frameStyle_;
    std::vector<BuiltControl> controls_;
    std::vector<Binding> bindings_;
    bool modeless_ = false;
    bool leaving_ = false;
    bool closeRemoved_ = false;
};

}  // namespace kmf
