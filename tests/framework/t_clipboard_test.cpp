/*
 * Checks the clipboard wrapper against Qt's own clipboard, which plays the part of other programs.
 * Data goes in as one batch of items and comes out by format number; text is converted between the
 * code page and Unicode, while registered formats carry raw bytes. Only one TClipboard can have
 * the clipboard open at a time, so the helpers open one for a single operation and close it on
 * return.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QWidget>

#include <string>
#include <vector>

#include "framework/system/t_clipboard.h"

namespace kmf {
namespace {

using namespace std::string_literals;

class ClipboardTest : public ::testing::Test {
protected:
    // The clipboard outlives a test, so it is emptied before and after to keep old formats out of
    // the checks.
    void SetUp() override { QGuiApplication::clipboard()->clear(); }
    void TearDown() override { QGuiApplication::clipboard()->clear(); }

    static void place(const QWidget& owner, std::vector<ClipboardItem> items)
    {
        TClipboard clipboard(owner);
        // A failure here returns from this helper only; the test itself goes on.
        ASSERT_TRUE(clipboard.IsOpen());
        clipboard.Place(items);
    }

    static std::optional<std::string> read(const QWidget& owner, ClipboardFormat format)
    {
        // Closed again on return, which lets the next place or read open it.
        const TClipboard clipboard(owner);
        return clipboard.Data(format);
    }

    QWidget window;
};

TEST_F(ClipboardTest, OneNameIsOneFormat)
{
    const ClipboardFormat first = RegisterClipboardFormat("KEELMARK_TEST_A");
    EXPECT_EQ(RegisterClipboardFormat("KEELMARK_TEST_A"), first);
    const ClipboardFormat second = RegisterClipboardFormat("KEELMARK_TEST_B");
    EXPECT_NE(second, first);
    EXPECT_NE(first, CF_TEXT);
    EXPECT_NE(second, CF_TEXT);
    // Zero stands for no format, and an empty name does not get a number.
    EXPECT_EQ(RegisterClipboardFormat(""), 0u);
}

TEST_F(ClipboardTest, PlacesEveryFormatTogether)
{
    const ClipboardFormat format = RegisterClipboardFormat("KEELMARK_TEST_RECORD");
    // The s suffix keeps the zeros inside, giving a record of five bytes. A plain literal would
    // end at the first zero.
    const std::string record = "\xB0\x12\0\0\xFF"s;
    const std::string line = "090\xB0M\t10.0 mi\t 5 mph\tCaf\xE9 \x80";
    EXPECT_FALSE(IsClipboardFormatAvailable(format));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));

    place(window, {{CF_TEXT, line}, {format, record}});
    EXPECT_TRUE(IsClipboardFormatAvailable(format));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ(read(window, format), record);
    EXPECT_EQ(read(window, CF_TEXT), line);

    // What another program sees: Unicode text, tabs kept, and the bytes under the name.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    // Bytes \xB0, \xE9 and \x80 of the code page arrive as the degree sign, an accented e and the
    // euro sign.
    EXPECT_EQ(data->text(), QString::fromUtf8("090\u00B0M\t10.0 mi\t 5 mph\tCaf\u00E9 \u20AC"));
    EXPECT_EQ(data->data("KEELMARK_TEST_RECORD"), QByteArray(record.data(), qsizetype(record.size())));

    // A new placing replaces everything that was there.
    place(window, {{CF_TEXT, "Dock"}});
    EXPECT_FALSE(IsClipboardFormatAvailable(format));
    EXPECT_EQ(read(window, format), std::nullopt);
    EXPECT_EQ(read(window, CF_TEXT), "Dock");
}

TEST_F(ClipboardTest, TextEndsAtItsTerminator)
{
    // Text stops at its first zero byte, unlike a registered format, whose zeros are data.
    place(window, {{CF_TEXT, "Buoy\0\0junk"s}});
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Buoy");
}

TEST_F(ClipboardTest, ReadsWhatAnotherProgramPlaced)
{
    const ClipboardFormat format = RegisterClipboardFormat("KEELMARK_TEST_OTHER");
    auto* data = new QMimeData;
    data->setData("KEELMARK_TEST_OTHER", QByteArray("\x01\x00\x02", 3));
    data->setText(QString::fromUtf8("\u20AC\u0141"));
    // Qt's clipboard takes ownership of the data, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(data);

    EXPECT_TRUE(IsClipboardFormatAvailable(format));
    EXPECT_EQ(read(window, format), "\x01\x00\x02"s);
    // The euro sign has a place in the code page, at \x80; the second character has none.
    EXPECT_EQ(read(window, CF_TEXT), "\x80?") << "a character the code page lacks becomes '?'";
}

TEST_F(ClipboardTest, OneWindowAtATimeHasItOpen)
{
    const ClipboardFormat format = RegisterClipboardFormat("KEELMARK_TEST_BUSY");
    place(window, {{format, "before"}});
    QWidget other;
    {
        const TClipboard holder(other);
        ASSERT_TRUE(holder.IsOpen());
        TClipboard refused(window);
        EXPECT_FALSE(refused.IsOpen());
        // Placing through a refused clipboard must change nothing. The read after this block, once
        // the holder has closed, still finds "before".
        refused.Place(std::vector<ClipboardItem>{{format, "after"}});
        EXPECT_EQ(refused.Data(format), std::nullopt);
        EXPECT_TRUE(IsClipboardFormatAvailable(format)) << "asking needs no open clipboard";
    }
    EXPECT_EQ(read(window, format), "before");
    place(window, {{format, "after"}});
    EXPECT_EQ(read(window, format), "after");
}

TEST_F(ClipboardTest, UnknownFormatsAreNeverThere)
{
    const ClipboardFormat unknown = 0xFFFF;
    // The item with the unregistered number is dropped alone; the text in the same batch is still
    // placed.
    place(window, {{unknown, "lost"}, {CF_TEXT, "kept"}});
    EXPECT_FALSE(IsClipboardFormatAvailable(unknown));
    EXPECT_FALSE(IsClipboardFormatAvailable(0));
    EXPECT_EQ(read(window, unknown), std::nullopt);
    EXPECT_EQ(read(window, CF_TEXT), "kept");
}

}  // namespace
}  // namespace kmf
