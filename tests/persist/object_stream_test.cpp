/*
 * Drives the object stream's writer and reader against literal bytes. A small node class refers to
 * another node, so storing or loading one calls back into the stream and nests one record in
 * another; the registry turns a class name into a new object. An object is written in full the
 * first time and afterwards as a back-reference to its number. Objects made by a reader belong to
 * it until taken, and the count of live nodes shows whether they are freed. The first fault stops
 * either side for good.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "persist/object_stream.h"

namespace keelmark {
namespace {

using namespace std::string_literals;

// A persistent class of the tests' own: a byte of data and a reference to
// another node, so that numbering and nesting can be seen. Counts its live
// objects, so that a refused stream can be seen to free them.
class TNode : public TStreamedObject {
public:
    // Goes up in both constructors and down in the destructor. The tests compare it with exact
    // numbers, so a node left over from one would upset the next.
    static inline int live = 0;
    TNode() { ++live; }
    explicit TNode(std::uint8_t v, const TNode* n = nullptr) : value(v), next(n) { ++live; }
    ~TNode() override { --live; }

    const char* streamName() const override { return "TNode"; }
    void storeFields(TObjectWriter& writer) const override
    {
        writer.putByte(value);
        // The cast is unchecked; it holds because the tests store nodes through an
        // ObjectStreamWriter only. The call writes the next node's whole record inside this one,
        // unless that node is null or already written.
        static_cast<ObjectStreamWriter&>(writer).putReference(next);
    }
    bool loadFields(TObjectReader& reader) override
    {
        // Fields are read in the order in which storeFields wrote them, the byte first; nothing in
        // the stream names them.
        value = reader.getByte();
        next = static_cast<const TNode*>(static_cast<ObjectStreamReader&>(reader).getReference());
        // A null next may be a true null reference or a failed read, so only the reader's state
        // tells the two apart.
        return !reader.failed();
    }

    std::uint8_t value = 0;
    const TNode* next = nullptr;  // owned by whoever owns the stream's objects
};

// A class that is written but never registered.
class TStranger : public TStreamedObject {
public:
    // This name is missing from nodeClasses, and that is what makes the writer refuse the object.
    const char* streamName() const override { return "TStranger"; }
    void storeFields(TObjectWriter& writer) const override { writer.putByte(1); }
    bool loadFields(TObjectReader&) override { return true; }
};

const StreamRegistry& nodeClasses()
{
    // Made on first use and kept to the end of the program, so it outlives each writer and reader
    // that is given it.
    static const StreamRegistry registry{
        {"TNode", [] { return std::unique_ptr<TStreamedObject>(std::make_unique<TNode>()); }}};
    return registry;
}

// Builds the expected bytes of one node: kind 2, opening bracket, name length and name, value, the
// bytes of next, closing bracket. With a null next that is 11 bytes, with the value at offset 8,
// next at 9 and the closing bracket at 10; the offsets in the damage cases below rest on this.
std::string nodeRecord(std::uint8_t value, const std::string& next = "\x00"s)
{
    return "\x02\x5B\x05TNode"s + char(value) + next + "\x5D";
}

TEST(ObjectStream, PrimitivesAreLittleEndianFieldByField)
{
    const struct {
        const char* name;
        void (*write)(ObjectStreamWriter&);
        std::string bytes;
    } cases[] = {
        {"byte", [](ObjectStreamWriter& w) { w.putByte(0xA5); }, "\xA5"s},
        {"word", [](ObjectStreamWriter& w) { w.putWord(0x1234); }, "\x34\x12"s},
        {"float 90", [](ObjectStreamWriter& w) { w.putFloat(90.0f); }, "\x00\x00\xB4\x42"s},
        {"float -0", [](ObjectStreamWriter& w) { w.putFloat(-0.0f); }, "\x00\x00\x00\x80"s},
        {"empty text", [](ObjectStreamWriter& w) { w.putText(""); }, "\x00"s},
        {"null text", [](ObjectStreamWriter& w) { w.putText(nullptr); }, "\x00"s},
        {"abc", [](ObjectStreamWriter& w) { w.putText("abc"); },
         "\x03"
         "abc"s},
        {"null reference", [](ObjectStreamWriter& w) { w.putReference(nullptr); }, "\x00"s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ObjectStreamWriter writer(nodeClasses());
        c.write(writer);
        EXPECT_FALSE(writer.failed());
        EXPECT_EQ(writer.bytes(), c.bytes);
    }

    // The literal is split after \x03 because a, b and c are hex digits, and the escape would
    // swallow them.
    const std::string bytes = "\xA5\x34\x12\x00\x00\xB4\x42\x03"
                              "abc\x00"s;
    ObjectStreamReader reader(bytesOf(bytes), nodeClasses());
    EXPECT_EQ(reader.getByte(), 0xA5);
    EXPECT_EQ(reader.getWord(), 0x1234);
    EXPECT_EQ(reader.getFloat(), 90.0f);
    // Room for three letters and the terminator, the smallest field that takes "abc".
    char field[4];
    reader.getText(field);
    EXPECT_STREQ(field, "abc");
    EXPECT_EQ(reader.getReference(), nullptr);
    EXPECT_FALSE(reader.failed());
    // 1 + 2 + 4 + 4 + 1 = 12 bytes: each read moved on by exactly the size of its value.
    EXPECT_EQ(reader.offset(), bytes.size());
}

TEST(ObjectStream, FloatsPassBitForBit)
{
    // Quiet and signalling NaNs, both infinities, the smallest subnormal and negative zero.
    // Arithmetic on the way could turn a signalling NaN into a quiet one, and only a comparison of
    // bits would show it.
    const std::uint32_t patterns[] = {0x7FC00000u, 0xFFC00001u, 0x7FA00005u, 0x7F800000u,
                                      0xFF800000u, 0x00000001u, 0x80000000u};
    for (const std::uint32_t bits : patterns) {
        SCOPED_TRACE(bits);
        ObjectStreamWriter writer(nodeClasses());
        writer.putFloat(std::bit_cast<float>(bits));
        ASSERT_EQ(writer.bytes().size(), 4u);
        ObjectStreamReader reader(bytesOf(writer.bytes()), nodeClasses());
        EXPECT_EQ(std::bit_cast<std::uint32_t>(reader.getFloat()), bits);
    }
}

TEST(ObjectStream, TextsFillTheirFieldAndNeverPassIt)
{
    // A field of 8 between guards: 7 characters fit, 8 damage the stream.
    struct Guarded {
        char before[4];
        char field[8];
        char after[4];
    };
    // The terminator needs one of the 8 places, so 7 is the longest text that fits. 255 is the
    // most that the length byte can announce.
    const struct {
        std::size_t length;
        bool fits;
    } cases[] = {{0, true}, {7, true}, {8, false}, {255, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string bytes = char(c.length) + std::string(c.length, 'x');
        Guarded g;
        // Filling the field as well means that the empty string after a refusal was put there by
        // getText and was not there before.
        std::memset(&g, '#', sizeof g);
        ObjectStreamReader reader(bytesOf(bytes), nodeClasses());
        reader.getText(g.field);
        EXPECT_EQ(reader.failed(), !c.fits);
        EXPECT_EQ(std::string(g.field), c.fits ? std::string(c.length, 'x') : "");
        EXPECT_EQ(std::string(g.before, 4), "####");
        EXPECT_EQ(std::string(g.after, 4), "####");
        if (!c.fits) {
            EXPECT_EQ(reader.error().fault, StreamFault::TextTooLong);
            // The fault is placed at the length byte, where the text begins, and not where the
            // reading stopped.
            EXPECT_EQ(reader.error().offset, 0u);
        }
    }
}

TEST(ObjectStream, TheWriterRefusesWhatNoReaderCouldRead)
{
    ObjectStreamWriter tooLong(nodeClasses());
    // The length is a single byte, so 256 cannot be written; 255, the largest that can, is tried
    // below.
    tooLong.putText(std::string(256, 'x').c_str());
    EXPECT_TRUE(tooLong.failed());
    // A failed writer ignores further calls, so a half-written stream cannot grow into something
    // that looks whole.
    tooLong.putByte(1);
    EXPECT_EQ(tooLong.bytes(), "") << "nothing more is written";

    ObjectStreamWriter longest(nodeClasses());
    longest.putText(std::string(255, 'x').c_str());
    EXPECT_FALSE(longest.failed());
    EXPECT_EQ(longest.bytes(), "\xFF" + std::string(255, 'x'));

    const TStranger stranger;
    ObjectStreamWriter unregistered(nodeClasses());
    unregistered.putReference(&stranger);
    EXPECT_TRUE(unregistered.failed());
}

TEST(ObjectStream, SecondReferenceToAnObjectIsABackReference)
{
    const TNode shared(7);
    ObjectStreamWriter writer(nodeClasses());
    writer.putReference(&shared);
    writer.putReference(&shared);
    // The second reference is kind 1 and the object's number as a little-endian word: 01, then 01
    // 00.
    EXPECT_EQ(writer.bytes(), nodeRecord(7) + "\x01\x01\x00"s);

    {
        ObjectStreamReader reader(bytesOf(writer.bytes()), nodeClasses());
        TStreamedObject* first = reader.getReference();
        TStreamedObject* second = reader.getReference();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first, second) << "one object for both references";
        EXPECT_EQ(static_cast<TNode*>(first)->value, 7);
        // Ownership passes to the caller here. The reader must let go of the object, or it would
        // be deleted twice at the end of the block.
        auto taken = reader.take(first);
        EXPECT_EQ(taken.get(), first);
        EXPECT_EQ(reader.take(second), nullptr) << "taken once only";
        // The node that was written and the one that was read. After the block only the first is
        // left.
        EXPECT_EQ(TNode::live, 2);
    }
    EXPECT_EQ(TNode::live, 1);
}

TEST(ObjectStream, ObjectsAreNumberedAsTheirRecordsBegin)
{
    // 1 holds 2; 3 refers back to 2, then 1 itself once more.
    const TNode inner(2);
    // The outer record begins first and takes number 1 although the inner one, number 2, is
    // finished before it. Numbering at the end of a record would swap the two and break the
    // back-references.
    const TNode outer(1, &inner);
    const TNode last(3, &inner);
    ObjectStreamWriter writer(nodeClasses());
    writer.putReference(&outer);
    writer.putReference(&last);
    writer.putReference(&outer);
    EXPECT_EQ(writer.bytes(), nodeRecord(1, nodeRecord(2)) + nodeRecord(3, "\x01\x02\x00"s) + "\x01\x01\x00"s);

    const std::string withTrailingBytes = writer.bytes() + "trailing bytes";
    ObjectStreamReader reader(bytesOf(withTrailingBytes), nodeClasses());
    const auto* a = static_cast<TNode*>(reader.getReference());
    const auto* b = static_cast<TNode*>(reader.getReference());
    const auto* c = static_cast<TNode*>(reader.getReference());
    ASSERT_FALSE(reader.failed()) << describe(reader.error().fault) << " at " << reader.error().offset;
    ASSERT_TRUE(a && b && c && a->next);
    EXPECT_EQ(a->next->value, 2);
    // Pointers are compared, not values: both nodes must share one inner object, as they did when
    // written.
    EXPECT_EQ(b->next, a->next);
    EXPECT_EQ(c, a);
    EXPECT_EQ(reader.offset(), writer.bytes().size()) << "the trailing bytes stay unread";
}

TEST(ObjectStream, DamagedStreamsAreRefusedAndFreed)
{
    // The offset is that of the item at fault: 1 for the opening bracket, 2 for the class name's
    // length byte, 9 for a reference inside the node, 11 for one that follows a whole record. When
    // the data runs out it is the end: the cut at 15 falls six bytes into the nested record,
    // inside its class name.
    const struct {
        const char* name;
        std::string bytes;
        StreamFault fault;
        std::size_t offset;
    } cases[] = {
        {"empty", "", StreamFault::EndOfData, 0},
        {"unknown reference kind", "\x03"s, StreamFault::BadReferenceTag, 0},
        {"no opening bracket", "\x02\x5C\x05TNode\x01\x00\x5D"s, StreamFault::MissingOpenBracket, 1},
        {"no closing bracket", "\x02\x5B\x05TNode\x01\x00\x5C"s, StreamFault::MissingCloseBracket, 10},
        {"unknown class", "\x02\x5B\x05TNote\x01\x00\x5D"s, StreamFault::UnknownClass, 2},
        {"class name in other case", "\x02\x5B\x05tnode\x01\x00\x5D"s, StreamFault::UnknownClass, 2},
        {"class name too long", "\x02\x5B\x80" + std::string(128, 'N'), StreamFault::TextTooLong, 2},
        {"back-reference to nothing", "\x01\x01\x00"s, StreamFault::UnknownObjectNumber, 0},
        {"back-reference to 0", nodeRecord(1) + "\x01\x00\x00"s, StreamFault::UnknownObjectNumber, 11},
        {"back-reference to a later number", nodeRecord(1, "\x01\x02\x00"s), StreamFault::UnknownObjectNumber, 9},
        {"ends inside a nested record", nodeRecord(1, nodeRecord(2)).substr(0, 15), StreamFault::EndOfData, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            ObjectStreamReader reader(bytesOf(c.bytes), nodeClasses());
            TStreamedObject* object = reader.getReference();
            // Only "back-reference to 0" comes this far: its first record is whole, and the second
            // reference fails at offset 11.
            if (!reader.failed())  // a stream that is good so far is read on
                object = reader.getReference();
            EXPECT_EQ(object, nullptr);
            EXPECT_EQ(reader.error().fault, c.fault);
            EXPECT_EQ(reader.error().offset, c.offset);
            // Stopped for good: nothing more is read.
            EXPECT_EQ(reader.getByte(), 0);
            EXPECT_EQ(reader.error().offset, c.offset);
        }
        // The reader is gone by now and must have freed what it had made, including nodes whose
        // records were never finished.
        EXPECT_EQ(TNode::live, 0);
    }
}

}  // namespace
}  // namespace keelmark
