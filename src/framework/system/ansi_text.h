#pragma once

#include <QString>
#include <QValidator>

#include <string>
#include <string_view>

// The one place where the program's 8-bit Windows-1252 texts meet Unicode.
namespace kmf {

// Every byte maps to a character; the five bytes the code page leaves
// undefined map to the C1 controls of the same value so that no byte is lost.
QString fromAnsi(std::string_view bytes);

// Characters the code page lacks become '?', one per character.
std::string toAnsi(const QString& text);

// A path as the file system names it, for showing: decoded as the system
// encodes file names, then in the code page with '?' for what it lacks.
std::string fileNameToAnsi(std::string_view systemName);

// Text the system words in the user's language (an error's reason, a zone's
// name): decoded from the locale's own encoding, whatever it is, never as the
// code page. A byte the encoding cannot read becomes U+FFFD.
QString fromLocaleText(std::string_view bytes);

bool isAnsiRepresentable(char32_t c);
bool isAnsiRepresentable(QChar c);

// Keeps a fixed 8-bit field storable: characters the code page lacks are
// dropped, typed or pasted alike, with one beep and one Refused for each edit
// that lost any; more characters than the field holds are refused.
class AnsiFieldValidator : public QValidator {
    Q_OBJECT
public:
    explicit AnsiFieldValidator(int maxChars, QObject* parent = nullptr);

    State validate(QString& input, int& pos) const override;

    int MaxChars() const { return maxChars_; }
    void SetMaxChars(int maxChars) { maxChars_ = maxChars; }

signals:
    // The characters an edit lost, each once, in the order typed: a beep
    // alone is never heard by a screen reader's user.
    void Refused(const QString& characters);

private:
    int maxChars_;
};

}  // namespace kmf
