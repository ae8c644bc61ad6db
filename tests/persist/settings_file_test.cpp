/*
 * Exercises the one-line text form of the options: a marker word, thirteen numbers and an optional
 * variation text. Options are stored to and loaded from a temporary folder, or parsed straight
 * from a string, and the result is mostly judged by turning it back into text and comparing lines.
 * Storing depends on the Changed flag, so tests that expect a file set it first. Loading yields
 * usable options whatever it finds, falling back to the defaults when the marker or a number is
 * not acceptable.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "persist/settings_file.h"
#include "support/temp_folder.h"

namespace keelmark {
namespace {

using test::readWholeFile;
using test::TempFolder;
using test::writeWholeFile;

// Each number is followed by a blank, and the variation comes last without one. An empty variation
// therefore leaves the line ending in a blank, and there is no line end after it.
const std::string kDefaultLine = "orvane.ini  1 0 0 0 1 0 0 1 0 1 0 0 1 ";

// Every word different, so that a field written or read in the wrong place shows.
TSettings everyFieldChanged()
{
    // Changed is left alone here, so a caller that wants the options stored has to set it.
    TSettings s;
    s.SpeedMph = 0;
    s.SpeedKph = 2;
    s.SpeedKnots = 3;
    s.SpeedMps = 4;
    s.DistStatute = 5;
    s.DistKm = 6;
    s.DistNautical = 7;
    s.Variation = "12.5";
    s.West = 8;
    s.East = 9;
    s.Magnetic = 10;
    s.TrueNorth = 65535;  // -1 as the signed word the file writes
    s.ShowSpeedNo = 32767;
    s.ShowSpeedYes = 32768;
    return s;
}
// The variation goes last, although it is assigned in the middle above. The words are written as
// signed 16-bit numbers: 65535 becomes -1 and 32768 becomes -32768, while 32767 stays as it is.
const std::string kEveryFieldLine = "orvane.ini  0 2 3 4 5 6 7 8 9 10 -1 32767 -32768 12.5";

TEST(SettingsFileTest, TheDefaultsAreWrittenAsTheMarkerAndThirteenNumbers)
{
    TempFolder folder;
    const std::string path = folder.file("orvane.ini");
    TSettings settings;
    settings.Changed = 1;
    ASSERT_TRUE(storeSettings(path, settings));
    const std::string bytes = readWholeFile(path);
    EXPECT_EQ(bytes.size(), kDefaultLine.size());
    EXPECT_EQ(bytes, kDefaultLine);
    // A successful store clears the flag, so storing again without a new change would write
    // nothing.
    EXPECT_EQ(settings.Changed, 0);
}

TEST(SettingsFileTest, EveryFieldIsWrittenInFileOrderAndReadBack)
{
    TempFolder folder;
    const std::string path = folder.file("orvane.ini");
    TSettings settings = everyFieldChanged();
    settings.Changed = 1;
    ASSERT_TRUE(storeSettings(path, settings));
    const std::string bytes = readWholeFile(path);
    EXPECT_EQ(bytes.size(), kEveryFieldLine.size());
    EXPECT_EQ(bytes, kEveryFieldLine);

    const TSettings back = loadSettings(path);
    EXPECT_EQ(settingsText(back), kEveryFieldLine);
    // The -1 and -32768 in the file must come back as the unsigned words 65535 and 32768, not as
    // negative numbers.
    EXPECT_EQ(back.TrueNorth, 65535);
    EXPECT_EQ(back.ShowSpeedYes, 32768);
    EXPECT_EQ(back.Changed, 0);
}

TEST(SettingsFileTest, NothingIsWrittenUnlessTheOptionsWereConfirmed)
{
    TempFolder folder;
    const std::string missing = folder.file("orvane.ini");
    TSettings settings = everyFieldChanged();
    // Having nothing to store counts as success, so a true result doesn't prove that a file
    // exists.
    EXPECT_TRUE(storeSettings(missing, settings));
    EXPECT_FALSE(std::filesystem::exists(missing));

    const std::string existing = folder.file("kept.ini");
    writeWholeFile(existing, "not a settings file");
    EXPECT_TRUE(storeSettings(existing, settings));
    EXPECT_EQ(readWholeFile(existing), "not a settings file");
}

TEST(SettingsFileTest, AFileThatCannotBeMadeLeavesTheOptionsAsTheyAre)
{
    TempFolder folder;
    TSettings settings = everyFieldChanged();
    settings.Changed = 1;
    // The folder "gone" is never made, so the file can't be created in it.
    const FileWriteResult result = storeSettings(folder.file("gone/orvane.ini"), settings);
    EXPECT_EQ(result.error, FileWriteError::CannotCreate);
    EXPECT_EQ(settingsText(settings), kEveryFieldLine);
}

TEST(SettingsFileTest, AMissingOrUnreadableFileGivesTheDefaults)
{
    TempFolder folder;
    EXPECT_EQ(settingsText(loadSettings(folder.file("orvane.ini"))), kDefaultLine);
    std::filesystem::create_directory(folder.file("folder.ini"));
    EXPECT_EQ(settingsText(loadSettings(folder.file("folder.ini"))), kDefaultLine);
    // Opening a pipe with nobody writing to it would wait for ever.
    ASSERT_EQ(::mkfifo(folder.file("pipe.ini").c_str(), 0600), 0);
    EXPECT_EQ(settingsText(loadSettings(folder.file("pipe.ini"))), kDefaultLine);
}

// Expected holds the rewritten line rather than field values, so one string comparison covers the
// thirteen numbers and the variation.
struct ReadCase {
    const char* name;
    std::string text;
    std::string expected;  // what the options read would be written as
};

TEST(SettingsFileTest, ReadsTheItemsWhateverWhiteSpaceSeparatesThem)
{
    // Whatever the spacing on input, the expected line has two blanks after the marker and one
    // after each number. "+0 002" comes back as 0 and 2. The item after the thirteenth number is
    // the variation, and anything beyond it is ignored, so "-3 more" keeps just -3. "-2.5" is four
    // characters, the most the variation can hold.
    const std::vector<ReadCase> cases = {
        {"as written", kEveryFieldLine, kEveryFieldLine},
        {"the defaults", kDefaultLine, kDefaultLine},
        {"tabs, line ends and runs of blanks",
         "\n orvane.ini\t0\r\n2   3\t\t4\n5 6 7 8 9 10 -1 32767 -32768\n\n12.5\r\n", kEveryFieldLine},
        {"form feed and vertical tab", "orvane.ini\f0 2 3 4 5 6 7 8 9 10 -1 32767 -32768\v12.5", kEveryFieldLine},
        {"a plus sign and leading zeros", "orvane.ini +0 002 3 4 5 6 7 8 9 10 -1 32767 -32768 12.5", kEveryFieldLine},
        {"no variation", "orvane.ini 0 1 0 0 0 0 1 0 1 0 1 1 0", "orvane.ini  0 1 0 0 0 0 1 0 1 0 1 1 0 "},
        {"items after the variation", "orvane.ini 0 1 0 0 0 0 1 0 1 0 1 1 0 -3 more",
         "orvane.ini  0 1 0 0 0 0 1 0 1 0 1 1 0 -3"},
        {"a variation that filled its field", "orvane.ini 1 0 0 0 1 0 0 1 0 1 0 0 1 -2.5", kDefaultLine + "-2.5"},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TSettings settings = readSettingsText(c.text);
        EXPECT_EQ(settingsText(settings), c.expected);
        EXPECT_EQ(settings.Changed, 0);
    }
}

TEST(SettingsFileTest, AFileNotMadeByTheProgramGivesTheDefaults)
{
    // These values differ from the defaults, starting with the first two numbers, so options kept
    // from a refused line would show in the comparison.
    const std::string good = " 0 1 0 0 0 0 1 0 1 0 1 1 0 5";
    // One bad item discards the whole line, even when the items before it were sound. The marker
    // must match exactly, case included. Numbers must be whole and lie between -32768 and 32767,
    // so 32768 is refused here although a field can hold that value, since it is written as
    // -32768. The long run of digits exceeds even a 64-bit integer, so reading it must not wrap
    // round to something acceptable.
    const std::vector<ReadCase> cases = {
        {"empty", "", kDefaultLine},
        {"white space only", " \t\r\n", kDefaultLine},
        {"marker in capitals", "ORVANE.INI" + good, kDefaultLine},
        {"marker in mixed case", "Orvane.ini" + good, kDefaultLine},
        {"marker with more after it", "orvane.ini2" + good, kDefaultLine},
        {"marker cut short", "orvane.in" + good, kDefaultLine},
        {"marker alone", "orvane.ini", kDefaultLine},
        {"a number missing", "orvane.ini 0 1 0 0 0 0 1 0 1 0 1 1", kDefaultLine},
        {"a word that is not a number", "orvane.ini 0 1 0 0 x 0 1 0 1 0 1 1 0 5", kDefaultLine},
        {"a number with letters after it", "orvane.ini 0 1 0 0 0 0 1 0 1 0 1 1x 0 5", kDefaultLine},
        {"a sign alone", "orvane.ini 0 1 0 0 0 0 - 0 1 0 1 1 0 5", kDefaultLine},
        {"a fraction", "orvane.ini 0 1.0 0 0 0 0 1 0 1 0 1 1 0 5", kDefaultLine},
        {"beyond a 16-bit word", "orvane.ini 0 1 0 0 0 0 1 0 1 0 1 32768 0 5", kDefaultLine},
        {"below a 16-bit word", "orvane.ini 0 1 0 0 0 0 1 0 1 0 1 -32769 0 5", kDefaultLine},
        {"a long run of digits", "orvane.ini 0 1 0 0 0 0 1 0 1 0 1 99999999999999999999999999999999 0 5", kDefaultLine},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TSettings settings = readSettingsText(c.text);
        EXPECT_EQ(settingsText(settings), c.expected);
        EXPECT_EQ(settings.Changed, 0);
    }
}

// Unlike a bad number, a long variation doesn't cost the other options. It is dropped rather than
// cut, since "12.50" shortened to four characters would pass for a real entry.
TEST(SettingsFileTest, AVariationTooLongForItsFieldIsDroppedAndTheRestKept)
{
    const std::string words = "orvane.ini  0 1 0 0 0 0 1 0 1 0 1 1 0 ";
    for (const std::string& variation : std::vector<std::string>{"12.50", "-12.5", std::string(10000, '9')}) {
        SCOPED_TRACE(variation.substr(0, 10));
        const TSettings settings = readSettingsText(words + variation);
        EXPECT_EQ(settingsText(settings), words);
        EXPECT_TRUE(settings.Variation.empty());
        // The field has four characters and a terminator at index 4, which must survive even an
        // input of 10000 digits.
        EXPECT_EQ(settings.Variation.field()[4], '\0');
    }
}

TEST(SettingsFileTest, AVariationWithBlanksAroundItComesBackWithout)
{
    TempFolder folder;
    const std::string path = folder.file("orvane.ini");
    TSettings settings;
    settings.Variation = " 5 ";
    settings.Changed = 1;
    ASSERT_TRUE(storeSettings(path, settings));
    // Storing writes the blanks as they are, giving three blanks in a row with the one that ends
    // the default line. Loading splits on white space, so it can't tell them from separators and
    // returns just "5".
    EXPECT_EQ(readWholeFile(path), kDefaultLine + " 5 ");
    EXPECT_EQ(loadSettings(path).Variation, "5");
}

}  // namespace
}  // namespace keelmark
