#pragma once

#include "framework/windows/dialog_result.h"

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

// Questions that need a person: message boxes and file-dialog picks. Tests
// install a ScopedModalAnswers to answer them and to read back what was asked.
namespace kmf {

enum MessageBoxStyle : unsigned {
    MB_OK = 0x0000,
    MB_OKCANCEL = 0x0001,
    MB_YESNOCANCEL = 0x0003,
    MB_YESNO = 0x0004,
    MB_BUTTONMASK = 0x000F,
    MB_ICONSTOP = 0x0010,
    MB_ICONQUESTION = 0x0020,
    MB_ICONEXCLAMATION = 0x0030,
    MB_ICONINFORMATION = 0x0040,
    MB_ICONMASK = 0x00F0,
};

// Texts are 8-bit ANSI; '\n' breaks the line. Returns the button pressed.
int MessageBox(QWidget* owner, std::string_view text, std::string_view caption, unsigned style);

// Returns the chosen path in the file system's own bytes, whatever its
// characters, or nullopt when cancelled. Caption and initialFile are ANSI;
// initialFile is a filter such as "*.TXT", an extension such as ".TXT", or a file name.
std::optional<std::string> FileDialog(QWidget* owner, std::string_view caption, std::string_view initialFile,
                                      bool save);

// A save dialog for files of one kind: filter names them, as in "CSV files
// (*.csv)", and a name typed without an extension gets suffix. The proposed
// path, in the file system's own bytes, may be empty.
std::optional<std::string> SaveFileDialog(QWidget* owner, std::string_view caption, const std::string& proposedPath,
                                          std::string_view filter, std::string_view suffix);

// The button a box answers when nobody picks one: its first button.
int DefaultAnswer(unsigned style);

struct ShownMessageBox {
    const QWidget* owner;  // for comparison only; it may be gone by the time it is read
    std::string text;
    std::string caption;
    unsigned style;
    int answer;
};

struct ShownFileDialog {
    const QWidget* owner;
    std::string caption;
    std::string initialFile;
    bool save;
    std::optional<std::string> answer;
    std::string filter{};  // only a save dialog for one kind of file has one
};

class ModalAnswers {
public:
    ModalAnswers(const ModalAnswers&) = delete;
    ModalAnswers& operator=(const ModalAnswers&) = delete;

    void queueMessageBox(int answer);
    // A path as the file system names it, as the real dialog returns it.
    void queueFileDialog(std::optional<std::string> path);

    const std::vector<ShownMessageBox>& messageBoxes() const { return messageBoxes_; }
    const std::vector<ShownFileDialog>& fileDialogs() const { return fileDialogs_; }
    std::size_t unusedAnswers() const { return boxAnswers_.size() + fileAnswers_.size(); }

    // Called in place of the real dialogs while installed. An empty queue
    // answers the first button, or Cancel for a file dialog.
    int answerMessageBox(QWidget* owner, std::string_view text, std::string_view caption, unsigned style);
    std::optional<std::string> answerFileDialog(QWidget* owner, std::string_view caption, std::string_view initialFile,
                                                bool save, std::string_view filter = {});

    static ModalAnswers* installed();

protected:
    ModalAnswers() = default;
    ~ModalAnswers() = default;
    static void install(ModalAnswers* answers);

private:
    std::deque<int> boxAnswers_;
    std::deque<std::optional<std::string>> fileAnswers_;
    std::vector<ShownMessageBox> messageBoxes_;
    std::vector<ShownFileDialog> fileDialogs_;
};

// Installs itself for its lifetime; scopes nest.
class ScopedModalAnswers : public ModalAnswers {
public:
    ScopedModalAnswers();
    ~ScopedModalAnswers();

private:
    ModalAnswers* previous_;
};

}  // namespace kmf
