/*
 * Shows message boxes and file dialogs, or answers them from a queue with nothing on screen. The
 * public functions first look for an installed ModalAnswers: if there is one, it records the
 * request and gives the answer; if not, a Qt dialog is built and run until the user closes it.
 * Which way is taken hangs on one global pointer, which ScopedModalAnswers sets for its own
 * lifetime.
 */
#include "framework/windows/modal_answers.h"

#include "framework/system/ansi_text.h"
#include "framework/windows/dialog_builder.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include <utility>

namespace kmf {
namespace {

// Not owned; null means that real dialogs are shown.
ModalAnswers* g_installed = nullptr;

QMessageBox::Icon iconFor(unsigned style)
{
    switch (style & MB_ICONMASK) {
    case MB_ICONSTOP: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

struct ButtonChoice {
    QMessageBox::StandardButton button;
    int result;
};

// Order matters: the first entry becomes the default button. The list is never empty, since other
// styles fall back to a lone OK.
std::vector<ButtonChoice> buttonsFor(unsigned style)
{
    switch (style & MB_BUTTONMASK) {
    case MB_OKCANCEL: return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNOCANCEL: return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNO: return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    default: return {{QMessageBox::Ok, IDOK}};
    }
}

int showMessageBox(QWidget* owner, std::string_view text, std::string_view caption, unsigned style)
{
    QMessageBox box(owner);
    box.setWindowFlags(DialogWindowFlags(kFixedDialogFrame));
    box.setWindowTitle(fromAnsi(caption));
    // Without this Qt would guess the format, and text that looks like markup would lose its tags.
    box.setTextFormat(Qt::PlainText);
    box.setText(fromAnsi(text));
    box.setIcon(iconFor(style));
    const std::vector<ButtonChoice> choices = buttonsFor(style);
    for (const ButtonChoice& choice : choices)
        box.addButton(choice.button);
    box.setDefaultButton(choices.front().button);
    // Escape answers Cancel where there is one, and OK on a lone OK button.
    if (QAbstractButton* cancel = box.button(QMessageBox::Cancel))
        box.setEscapeButton(cancel);
    else if (choices.size() == 1)
        box.setEscapeButton(box.button(QMessageBox::Ok));
    box.exec();
    const QAbstractButton* clicked = box.clickedButton();
    for (const ButtonChoice& choice : choices) {
        if (clicked == box.button(choice.button))
            return choice.result;
    }
    // No listed button was clicked. A lone OK still counts as OK; the other sets give IDCANCEL,
    // even MB_YESNO, which has no Cancel button.
    return choices.size() == 1 ? IDOK : IDCANCEL;
}

// The patterns are parted by a space, as Qt name filters expect: "*.TXT" becomes "*.TXT *.txt",
// while "*.txt" stays as it is.
QString patternsFor(const QString& pattern)
{
    // Files on this system are case-sensitive; offer both spellings of the old
    // upper-case patterns.
    const QString lower = pattern.toLower();
    return lower == pattern ? pattern : pattern + ' ' + lower;
}

// The initial text is a pattern, a bare extension or a file name: "*.TXT" sets the filter, ".TXT"
// does the same after a star is put before it, and "A.TXT" is preselected. Empty text leaves the
// dialog as it is.
void applyInitialFile(QFileDialog& dialog, const QString& initial)
{
    if (initial.contains('*') || initial.contains('?')) {
        dialog.setNameFilter(patternsFor(initial));
    } else if (initial.startsWith('.')) {
        dialog.setNameFilter(patternsFor('*' + initial));
    } else if (!initial.isEmpty()) {
        dialog.selectFile(initial);
    }
}

std::optional<std::string> showFileDialog(QWidget* owner, std::string_view caption, std::string_view initialFile,
                                          bool save)
{
    QFileDialog dialog(owner, fromAnsi(caption));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    applyInitialFile(dialog, fromAnsi(initialFile));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        return QFile::encodeName(QDir::toNativeSeparators(dialog.selectedFiles().constFirst())).toStdString();
    return std::nullopt;
}

// The proposed path is in the file system's encoding, like the path returned, so an earlier result
// can be proposed again; caption, filter and suffix are ANSI text.
std::optional<std::string> showSaveFileDialog(QWidget* owner, std::string_view caption, const std::string& proposedPath,
                                              std::string_view filter, std::string_view suffix)
{
    QFileDialog dialog(owner, fromAnsi(caption));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(fromAnsi(filter));
    // Set before the name, so that the dialog asks before it replaces the file the suffix names.
    dialog.setDefaultSuffix(fromAnsi(suffix));
    if (!proposedPath.empty())
        dialog.selectFile(QFile::decodeName(QByteArray::fromStdString(proposedPath)));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        return QFile::encodeName(QDir::toNativeSeparators(dialog.selectedFiles().constFirst())).toStdString();
    return std::nullopt;
}

}  // namespace

// The answer given when none is queued. It always agrees: MB_OKCANCEL gives IDOK and
// MB_YESNOCANCEL gives IDYES, so a refusal has to be queued.
int DefaultAnswer(unsigned style)
{
    switch (style & MB_BUTTONMASK) {
    case MB_YESNO:
    case MB_YESNOCANCEL: return IDYES;
    default: return IDOK;
    }
}

std::optional<std::string> SaveFileDialog(QWidget* owner, std::string_view caption, const std::string& proposedPath,
                                          std::string_view filter, std::string_view suffix)
{
    // The suffix is not passed on here: a queued path comes back exactly as it was queued.
    if (ModalAnswers* answers = ModalAnswers::installed())
        return answers->answerFileDialog(owner, caption, proposedPath, true, filter);
    return showSaveFileDialog(owner, caption, proposedPath, filter, suffix);
}

int MessageBox(QWidget* owner, std::string_view text, std::string_view caption, unsigned style)
{
    if (ModalAnswers* answers = ModalAnswers::installed())
        return answers->answerMessageBox(owner, text, caption, style);
    return showMessageBox(owner, text, caption, style);
}

std::optional<std::string> FileDialog(QWidget* owner, std::string_view caption, std::string_view initialFile, bool save)
{
    if (ModalAnswers* answers = ModalAnswers::installed())
        return answers->answerFileDialog(owner, caption, initialFile, save);
    return showFileDialog(owner, caption, initialFile, save);
}

void ModalAnswers::queueMessageBox(int answer) { boxAnswers_.push_back(answer); }

// Queue nullopt to stand for a cancelled dialog.
void ModalAnswers::queueFileDialog(std::optional<std::string> path) { fileAnswers_.push_back(std::move(path)); }

// Queued answers are used up in the order they were queued, one per box. They are not checked
// against the style, so a queued IDNO is returned even from an MB_OK box. Boxes answered by
// default are recorded too.
int ModalAnswers::answerMessageBox(QWidget* owner, std::string_view text, std::string_view caption, unsigned style)
{
    int answer = DefaultAnswer(style);
    if (!boxAnswers_.empty()) {
        answer = boxAnswers_.front();
        boxAnswers_.pop_front();
    }
    messageBoxes_.push_back({owner, std::string(text), std::string(caption), style, answer});
    return answer;
}

// With nothing queued the dialog counts as cancelled, unlike a message box, which falls back to
// agreeing.
std::optional<std::string> ModalAnswers::answerFileDialog(QWidget* owner, std::string_view caption,
                                                          std::string_view initialFile, bool save,
                                                          std::string_view filter)
{
    std::optional<std::string> answer;
    if (!fileAnswers_.empty()) {
        answer = std::move(fileAnswers_.front());
        fileAnswers_.pop_front();
    }
    fileDialogs_.push_back({owner, std::string(caption), std::string(initialFile), save, answer, std::string(filter)});
    return answer;
}

ModalAnswers* ModalAnswers::installed() { return g_installed; }

void ModalAnswers::install(ModalAnswers* answers) { g_installed = answers; }

// The earlier pointer is saved before this object takes its place, so scopes can nest. They must
// end in reverse order: if an outer one ended first, the inner one would put back a pointer to a
// destroyed object.
ScopedModalAnswers::ScopedModalAnswers() : previous_(installed()) { install(this); }

ScopedModalAnswers::~ScopedModalAnswers() { install(previous_); }

}  // namespace kmf
