/*
 * Exercises what the model's objects share: identity, printing, and storing to and loading from a
 * stream of bytes. A small writer and reader defined here take the stream's place, so a test can
 * compare the exact bytes and cut them short to imitate damage. storeFields fills the writer's
 * vector, the reader gets a copy of it, and loadFields returns whether the data was whole.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "model/date.h"
#include "model/route.h"
#include "support/model_fixtures.h"

namespace keelmark {
namespace {

std::string printed(const Object& object)
{
    std::ostringstream out;
    out << object;
    return out.str();
}

TEST(Objects, ClassIdentities)
{
    TWaypoint waypoint;
    TWaypointArray array;
    TRoute route;
    // References to the base class make each answer come through Object and not from the type
    // declared above.
    const struct {
        const Object& object;
        int id;
        const char* name;
    } cases[] = {{waypoint, 256, "TWaypoint"}, {array, 257, "TWaypointArray"}, {route, 258, "TRoute"}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.object.classId(), c.id);
        EXPECT_STREQ(c.object.className(), c.name);
        EXPECT_EQ(c.object.hashValue(), 0u);
    }
    EXPECT_STREQ(array.streamName(), "TWaypointArray");
    EXPECT_STREQ(route.streamName(), "TRoute");
}

TEST(Objects, DefaultWaypointAndClearedRouteAreEmpty)
{
    const TWaypoint waypoint;
    EXPECT_EQ(waypoint.heading, 0.0f);
    EXPECT_EQ(waypoint.distance, 0.0f);
    EXPECT_EQ(waypoint.speed, 0.0f);
    EXPECT_TRUE(waypoint.name.empty());

    TRoute route;
    route.startLocation = "Falmouth";
    route.endLocation = std::string(60, 'E');
    route.chartUsed = "BA 32";
    EXPECT_EQ(route.endLocation.length(), 40u) << "cut to the field";
    route.clear();
    EXPECT_TRUE(route.startLocation.empty() && route.endLocation.empty() && route.chartUsed.empty());
}

TEST(Objects, PrintedForms)
{
    using namespace std::string_literals;
    // The printed text ends with a zero byte of its own, hence the s literals, which keep their
    // full length where a plain C string would end there. Each number is padded to five
    // characters; 1234.5 has six and widens the line. 359.96 rounds to 360.0 and is not wrapped to
    // zero.
    EXPECT_EQ(printed(TWaypoint(90, 12.5f, 6, "Buoy")), " 90.0  12.5   6.0 Buoy\0"s);
    EXPECT_EQ(printed(TWaypoint(359.96f, 1234.5f, 0.04f, "")), "360.0 1234.5   0.0 \0"s);
    TRoute route;
    route.startLocation = "Falmouth";
    route.endLocation = "Fowey";
    route.chartUsed = "BA 32";
    EXPECT_EQ(printed(route), "Falmouth Fowey BA 32\0"s);
    route.clear();
    // The two separating spaces stay when all three fields are empty.
    EXPECT_EQ(printed(route), "  \0"s);
}

TEST(Objects, DatePrintsMonthDayAndYear)
{
    EXPECT_EQ(Date(12, 22, 2026).printed(), "December 22, 2026");
    EXPECT_EQ(Date(1, 1, 1993).printed(), "January 1, 1993");
    const Date today = Date::today();
    EXPECT_GE(today.year(), 2024);
    EXPECT_GE(today.month(), 1);
    EXPECT_LE(today.month(), 12);
}

// Stands in for the object stream: a byte list, read back with the same rules.
class ByteWriter : public TObjectWriter {
public:
    void putByte(std::uint8_t v) override { bytes.push_back(v); }
    void putWord(std::uint16_t v) override
    {
        putByte(v & 0xFF);
        putByte(v >> 8);
    }
    void putFloat(float v) override
    {
        std::uint32_t bits;
        // Copies the bit pattern instead of converting the value; the shifts then give low byte
        // first on any machine. 90.0 is 0x42B40000 and is stored as 00 00 B4 42.
        std::memcpy(&bits, &v, 4);
        for (int i = 0; i < 4; ++i)
            putByte((bits >> (8 * i)) & 0xFF);
    }
    void putText(const char* text) override
    {
        // A null pointer is stored as an empty text, a single length byte of 0. No terminator is
        // written.
        const std::string_view s = text ? text : "";
        putByte(static_cast<std::uint8_t>(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
    }
    std::vector<std::uint8_t> bytes;
};

class ByteReader : public TObjectReader {
public:
    explicit ByteReader(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
    std::uint8_t getByte() override
    {
        // Failure sticks: after the data runs out each later read gives 0, so a caller can read a
        // whole record and ask failed() once.
        if (failed_ || at_ >= bytes_.size()) {
            failed_ = true;
            return 0;
        }
        return bytes_[at_++];
    }
    std::uint16_t getWord() override { return static_cast<std::uint16_t>(getByte() | getByte() << 8); }
    float getFloat() override
    {
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i)
            bits |= static_cast<std::uint32_t>(getByte()) << (8 * i);
        float v;
        std::memcpy(&v, &bits, 4);
        return v;
    }
    void getText(std::span<char> field) override
    {
        const std::size_t n = getByte();
        // A length equal to the field's size is already too long, because the terminator needs a
        // place.
        if (n >= field.size())
            failed_ = true;
        std::size_t i = 0;
        for (; i < n && !failed_; ++i)
            field[i] = static_cast<char>(getByte());
        // A text that fails part way is emptied, so no half-read name stays in the field.
        field[failed_ ? 0 : i] = '\0';
    }
    bool failed() const override { return failed_; }

private:
    std::vector<std::uint8_t> bytes_;
    std::size_t at_ = 0;
    bool failed_ = false;
};

TEST(Objects, FieldsStoreAndLoadInOrder)
{
    TWaypointArray route;
    test::addStored(route, 90, 12.5f, 6, "Buoy");
    test::addStored(route, 1, 2, 3, std::string(65, 'n'));
    ByteWriter writer;
    route.storeFields(writer);
    // Heading 90, distance 12.5 and speed 6 take four bytes each, then come the length 4 and the
    // letters: 17 bytes. They start at offset 2, behind the count.
    const std::vector<std::uint8_t> buoy = {0x00, 0x00, 0xB4, 0x42, 0x00, 0x00, 0x48, 0x41, 0x00,
                                            0x00, 0xC0, 0x40, 0x04, 'B',  'u',  'o',  'y'};
    ASSERT_EQ(writer.bytes.size(), 2u + 17u + 13u + 65u);
    EXPECT_EQ(writer.bytes[0], 2);
    EXPECT_EQ(writer.bytes[1], 0);
    EXPECT_TRUE(std::equal(buoy.begin(), buoy.end(), writer.bytes.begin() + 2));

    TWaypointArray loaded;
    ByteReader reader(writer.bytes);
    ASSERT_TRUE(loaded.loadFields(reader));
    ASSERT_EQ(loaded.count(), 2u);
    EXPECT_EQ(loaded.waypointAt(1).name.length(), 65u);
    EXPECT_EQ(loaded.waypointAt(0).speed, 6.0f);

    // Damage: the data ends inside the second waypoint.
    writer.bytes.resize(writer.bytes.size() - 10);
    TWaypointArray damaged;
    ByteReader shortReader(writer.bytes);
    // The second name still announces 65 letters, but 55 bytes are left. Loading fails, yet the
    // first waypoint, read whole, stays in the array.
    EXPECT_FALSE(damaged.loadFields(shortReader));
    EXPECT_EQ(damaged.count(), 1u);

    TRoute description;
    description.startLocation = "A";
    // endLocation stays empty, so a text of no length between two others has to keep its place.
    description.chartUsed = std::string(20, 'c');
    ByteWriter routeWriter;
    description.storeFields(routeWriter);
    TRoute back;
    ByteReader routeReader(routeWriter.bytes);
    ASSERT_TRUE(back.loadFields(routeReader));
    EXPECT_EQ(back.startLocation, "A");
    EXPECT_EQ(back.chartUsed.length(), 20u);
}

}  // namespace
}  // namespace keelmark
