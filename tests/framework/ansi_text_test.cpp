/*
 * Checks the conversion between Qt text and the one-byte code page in both directions, and what
 * becomes of characters the code page lacks. They turn into question marks in converted text and
 * file names, while the field validator drops them and tells of it with a beep and a signal. The
 * beep counter runs on through the program, so tests compare it before and after. Text in the
 * locale's encoding is read by a separate path, whose test changes the process-wide locale and
 * puts it back.
 */
#include "framework/system/ansi_text.h"
#include "framework/system/beep.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QSignalSpy>

#include <clocale>
#include <set>
#include <string>

namespace kmf {
namespace {

constexpr unsigned char kUndefined[] = {0x81, 0x8D, 0x8F, 0x90, 0x9D};

bool isUndefined(unsigned byte)
{
    for (unsigned char u : kUndefined)
        if (u == byte)
            return true;
    return false;
}

TEST(AnsiText, KnownBytesMapToTheirCharacters)
{
    struct Case {
        unsigned char byte;
        char16_t unicode;
    };
    const Case cases[] = {
        {0x41, u'A'},      {0x0A, u'\n'},     {0x80, u'\u20AC'}, {0x82, u'\u201A'}, {0x8A, u'\u0160'},
        {0x8C, u'\u0152'}, {0x92, u'\u2019'}, {0x96, u'\u2013'}, {0x99, u'\u2122'}, {0x9F, u'\u0178'},
        {0xA0, u'\u00A0'}, {0xB0, u'\u00B0'}, {0xE9, u'\u00E9'}, {0xFF, u'\u00FF'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << int(c.byte));
        // The count-and-character constructor makes a string of exactly one byte, whatever its
        // value.
        const std::string bytes(1, static_cast<char>(c.byte));
        EXPECT_EQ(fromAnsi(bytes), QString(QChar(c.unicode)));
        EXPECT_EQ(toAnsi(QString(QChar(c.unicode))), bytes);
    }
}

// Walks through all 256 byte values except the five undefined ones. Coming back as the same byte
// shows that none is lost, and the set shows that no two share a character.
TEST(AnsiText, TheDefinedBytesRoundTripThroughDistinctCharacters)
{
    std::set<char16_t> seen;
    for (unsigned byte = 0; byte < 256; ++byte) {
        if (isUndefined(byte))
            continue;
        const std::string bytes(1, static_cast<char>(byte));
        const QString text = fromAnsi(bytes);
        // Must hold before text[0] is read below.
        ASSERT_EQ(text.size(), 1);
        EXPECT_TRUE(isAnsiRepresentable(text[0])) << byte;
        EXPECT_EQ(toAnsi(text), bytes) << byte;
        // The printable high half never lands on a C1 control.
        if (byte >= 0x80 && byte <= 0x9F) {
            EXPECT_GT(text[0].unicode(), 0x9F) << byte;
        }
        seen.insert(text[0].unicode());
    }
    // 256 less the 5 skipped. Two bytes with one character between them would make the set
    // smaller.
    EXPECT_EQ(seen.size(), 251u);
}

TEST(AnsiText, UndefinedBytesAreKeptAsTheirOwnCodePoints)
{
    // A byte the code page leaves undefined still survives a round trip, so a
    // text read from a file is stored back unchanged.
    for (unsigned char byte : kUndefined) {
        const std::string bytes(1, static_cast<char>(byte));
        // Byte 0x81 becomes U+0081, for example, and goes back to 0x81.
        EXPECT_EQ(fromAnsi(bytes), QString(QChar(byte)));
        EXPECT_EQ(toAnsi(fromAnsi(bytes)), bytes);
    }
}

TEST(AnsiText, WholeTextsRoundTrip)
{
    const std::string bytes = "12\xB0 Magnetic\tBu\xF6je \x80 5\x85\0end";
    const std::string withNul(bytes.data(), bytes.size());
    EXPECT_EQ(toAnsi(fromAnsi(withNul)), withNul);
    EXPECT_EQ(fromAnsi("12\xB0"), QStringLiteral("12\u00B0"));
}

TEST(AnsiText, RepresentableCharacters)
{
    struct Case {
        char32_t c;
        bool representable;
    };
    // U+0080 and U+0091 have the numbers of defined bytes, but those bytes stand for other
    // characters, so the code points themselves have no byte. The last one lies above U+FFFF,
    // which is why the cases hold char32_t.
    const Case cases[] = {
        {U'A', true},       {U'\u20AC', true},  {U'\u00B0', true},  {U'\u0178', true},
        {U'\u0142', false},  // l with stroke: another code page's
        {U'\u0080', false},  // the code page puts the euro sign there
        {U'\u0091', false}, {U'\u03A9', false}, {U'\u4E2D', false}, {U'\U0001F600', false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "U+" << std::hex << unsigned(c.c));
        EXPECT_EQ(isAnsiRepresentable(c.c), c.representable);
    }
}

TEST(AnsiText, UnrepresentableCharactersBecomeOneQuestionMarkEach)
{
    EXPECT_EQ(toAnsi(QStringLiteral("a\u0142b")), "a?b");
    EXPECT_EQ(toAnsi(QString::fromUcs4(U"x\U0001F600y")), "x?y");
}

TEST(AnsiText, FileNamesAreShownInTheCodePage)
{
    struct Case {
        const char* name;
        std::string systemName;  // UTF-8, as this system names files
        std::string shown;
    };
    // One literal is split after \xF3 because a hex escape takes in all hex digits that follow,
    // and the next letter is a d. A lone 0xFC is not valid UTF-8 in a file name, and gives one
    // question mark even though the code page has a letter for that byte.
    const Case cases[] = {
        {"ASCII", "/home/ewa/BAY.RTE", "/home/ewa/BAY.RTE"},
        {"letters of the code page", "/home/ewa/K\u00FCste/\u20AC.RTE", "/home/ewa/K\xFCste/\x80.RTE"},
        {"letters beyond it", "/home/ewa/\u0141\u00F3d\u017A/\u017Beglarstwo/x.RTE",
         "/home/ewa/?\xF3"
         "d?/?eglarstwo/x.RTE"},
        {"outside the basic plane", "/tmp/\U0001F600.RTE", "/tmp/?.RTE"},
        {"a byte that is not UTF-8", "/tmp/K\xFCste.RTE", "/tmp/K?ste.RTE"},
        {"nothing", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fileNameToAnsi(c.systemName), c.shown);
    }
}

TEST(AnsiFieldValidator, DropsWhatTheCodePageLacksAndRefusesTooMuch)
{
    // The validator may rewrite both the text and the caret, so a case gives them as they go in
    // and as they must come out.
    struct Case {
        QString text;
        int pos;
        int maxChars;
        QValidator::State expected;
        QString kept;
        int keptPos;
        int beeps;
        QString refused;  // each dropped character once, told with the beep
    };
    // Dropping comes before counting: with room for 5, "abcde" and a foreign letter is accepted
    // once that letter is gone, while "abcdef" is refused and left as it was. The caret moves back
    // by what was dropped before it: from 6 to 4 when two letters go, and from 4 to 2 when one
    // character of two UTF-16 units goes.
    const Case cases[] = {
        {QStringLiteral("K\u00FCste 12\u00B0"), 3, 20, QValidator::Acceptable, QStringLiteral("K\u00FCste 12\u00B0"), 3,
         0, QString()},
        {QStringLiteral("\u20ACuro"), 4, 20, QValidator::Acceptable, QStringLiteral("\u20ACuro"), 4, 0, QString()},
        {QStringLiteral("\u0141\u00F3d\u017A x"), 6, 20, QValidator::Acceptable, QStringLiteral("\u00F3d x"), 4, 1,
         QStringLiteral("\u0141\u017A")},
        {QStringLiteral("a\u0142b\u0142"), 2, 20, QValidator::Acceptable, QStringLiteral("ab"), 1, 1,
         QStringLiteral("\u0142")},
        {QStringLiteral("abcde"), 5, 5, QValidator::Acceptable, QStringLiteral("abcde"), 5, 0, QString()},
        {QStringLiteral("abcdef"), 6, 5, QValidator::Invalid, QStringLiteral("abcdef"), 6, 0, QString()},
        {QStringLiteral("abcde\u0142"), 6, 5, QValidator::Acceptable, QStringLiteral("abcde"), 5, 1,
         QStringLiteral("\u0142")},
        {QString::fromUcs4(U"x\U0001F600y"), 4, 20, QValidator::Acceptable, QStringLiteral("xy"), 2, 1,
         QString::fromUcs4(U"\U0001F600")},
        {QString(), 0, 0, QValidator::Acceptable, QString(), 0, 0, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        AnsiFieldValidator validator(c.maxChars);
        QString text = c.text;
        int pos = c.pos;
        const int beepsBefore = BeepCount();
        QSignalSpy refusals(&validator, &AnsiFieldValidator::Refused);
        EXPECT_EQ(validator.validate(text, pos), c.expected);
        EXPECT_EQ(text, c.kept);
        EXPECT_EQ(pos, c.keptPos);
        EXPECT_EQ(BeepCount() - beepsBefore, c.beeps);
        // One signal for each beep, never one per character; this also makes sure that there is a
        // signal to read below.
        ASSERT_EQ(refusals.count(), c.beeps);
        if (c.beeps > 0) {
            // The first argument of the first signal.
            EXPECT_EQ(refusals.front().front().toString(), c.refused);
        }
    }
}

TEST(AnsiFieldValidator, TypingAndPastingDropTheSameCharactersWithOneBeepEach)
{
    QLineEdit edit;
    // The line edit does not take ownership of a validator, so the edit is passed as its parent as
    // well.
    edit.setValidator(new AnsiFieldValidator(12, &edit));
    edit.show();
    int beeps = BeepCount();
    test::TypeText(edit, QStringLiteral("a\u0142\u20AC\u00B0b"));
    EXPECT_EQ(edit.text(), QStringLiteral("a\u20AC\u00B0b"));
    EXPECT_EQ(BeepCount() - beeps, 1);

    // A paste goes through the same check as one block.
    beeps = BeepCount();
    edit.clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("\u0141\u00F3d\u017A x"));
    edit.paste();
    EXPECT_EQ(edit.text(), QStringLiteral("\u00F3d x"));
    // Two letters were dropped, but the paste is one block and so beeps once.
    EXPECT_EQ(BeepCount() - beeps, 1);
    edit.insert(QStringLiteral("\u017A\u0142y"));
    EXPECT_EQ(edit.text(), QStringLiteral("\u00F3d xy"));
    // Counted from before the paste: one beep for that, one for this insert.
    EXPECT_EQ(BeepCount() - beeps, 2);

    // More than the field holds is still refused whole, as a paste was before.
    edit.insert(QStringLiteral("0123456789"));
    // The 5 characters here and 10 more would make 15, over the limit of 12, and the edit keeps
    // its old text when the validator calls the new one invalid.
    EXPECT_EQ(edit.text(), QStringLiteral("\u00F3d xy"));
}

// The C library reads the locale's encoding; C.UTF-8 is built into it.
TEST(LocaleText, IsReadInTheLocalesEncodingNeverAsTheCodePage)
{
    // Called with null, setlocale only asks. The answer is copied at once, as a later call may
    // overwrite the text it points to.
    const std::string saved = std::setlocale(LC_CTYPE, nullptr);
    const struct {
        const char* locale;
        std::string bytes;
        QString text;
    } cases[] = {
        {"C.UTF-8",
         "Permission non accord\xC3\xA9"
         "e",
         QStringLiteral("Permission non accord\u00E9e")},
        {"C.UTF-8", "\xD0\x9E\xD1\x82\xD0\xBA\xD0\xB0\xD0\xB7", QStringLiteral("\u041E\u0442\u043A\u0430\u0437")},
        // A sequence cut short, and a byte that begins none: each one replaced, the rest read.
        {"C.UTF-8", "ab\xC3", QStringLiteral("ab\uFFFD")},
        {"C.UTF-8",
         "a\xFF"
         "b",
         QStringLiteral("a\uFFFD"
                        "b")},
        {"C", "plain", QStringLiteral("plain")},
        {"C.UTF-8", "", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale + std::string(" ") + c.bytes);
        // Null means that the system does not have this locale, and the reading below would then
        // test another one.
        ASSERT_NE(std::setlocale(LC_CTYPE, c.locale), nullptr);
        EXPECT_EQ(fromLocaleText(c.bytes), c.text);
    }
    // The locale belongs to the whole process, so later tests would otherwise run in the last one
    // set here.
    std::setlocale(LC_CTYPE, saved.c_str());
}

}  // namespace
}  // namespace kmf
