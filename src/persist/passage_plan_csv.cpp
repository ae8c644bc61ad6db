#include "persist/passage_plan_csv.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace keelmark {
namespace {

// Fields are looked at a word at a time, eight bytes in one go.
using Word = std::uint64_t;
constexpr Word kEveryByte = 0x0101010101010101;
constexpr Word kTopBits = 0x8080808080808080;

// Nonzero exactly when some byte of the word is `byte`.
constexpr Word holds(Word word, char byte)
{
    const Word zeroWhereEqual = word ^ (kEveryByte * static_cast<unsigned char>(byte));
    return (zeroWhereEqual - kEveryByte) & ~zeroWhereEqual & kTopBits;
}

struct FieldBytes {
    bool needsQuotes = false;
    bool high = false;  // some byte from 0x80 up
};

class FieldLook {
public:
    // Copies `Bytes` bytes and looks at them; a zero byte, as in a word
    // filled only in part, is neither a separator nor high.
    template <std::size_t Bytes>
    void copy(char* to, const char* from)
    {
        Word word = 0;
        std::memcpy(&word, from, Bytes);
        std::memcpy(to, from, Bytes);
        special_ |= holds(word, ',') | holds(word, '"') | holds(word, '\r') | holds(word, '\n');
        everyBit_ |= word;
    }
    // Copies a whole word, but looks only at its first `bytes`.
    void copyFirst(char* to, const char* from, std::size_t bytes)
    {
        Word word;
        std::memcpy(&word, from, sizeof word);
        std::memcpy(to, &word, sizeof word);
        const Word ones = ~Word{0};
        const unsigned unused = 8 * static_cast<unsigned>(sizeof(Word) - bytes);
        if constexpr (std::endian::native == std::endian::little)
            word &= ones >> unused;
        else
            word &= ones << unused;
        special_ |= holds(word, ',') | holds(word, '"') | holds(word, '\r') | holds(word, '\n');
        everyBit_ |= word;
    }
    FieldBytes seen() const { return {special_ != 0, (everyBit_ & kTopBits) != 0}; }

private:
    Word special_ = 0;
    Word everyBit_ = 0;
};

// The whole words of a field, copied and looked at; answers how far they reach.
std::size_t copyWords(char* to, const char* from, std::size_t size, FieldLook& look)
{
    std::size_t i = 0;
    for (; i + sizeof(Word) <= size; i += sizeof(Word))
        look.copy<sizeof(Word)>(to + i, from + i);
    return i;
}

// Copies the field as it is and tells on the way what it holds, with no
// branch per byte: most fields need nothing more. The bytes past the last
// whole word are taken in two pieces that may overlap, as a short field is;
// a byte copied and looked at twice changes nothing.
FieldBytes copyAsItIs(char* to, std::string_view field)
{
    const char* from = field.data();
    const std::size_t size = field.size();
    FieldLook look;
    if (copyWords(to, from, size, look) == size)
        return look.seen();
    if (size >= sizeof(Word)) {
        look.copy<sizeof(Word)>(to + size - sizeof(Word), from + size - sizeof(Word));
    } else if (size >= 4) {
        look.copy<4>(to, from);
        look.copy<4>(to + size - 4, from + size - 4);
    } else if (size >= 2) {
        look.copy<2>(to, from);
        look.copy<2>(to + size - 2, from + size - 2);
    } else {
        look.copy<1>(to, from);
    }
    return look.seen();
}

// How every byte of a field needing more than a copy is written: a quote
// doubled, a high byte spelled, the rest as they are. Looked up a byte at a
// time in one table, each entry a single word.
class FieldSpelling {
public:
    explicit FieldSpelling(const HighByteSpelling* spelling) : high_(spelling)
    {
        for (std::size_t byte = 0; byte < table_.size(); ++byte) {
            const char c = static_cast<char>(byte);
            if (c == '"')
                set(byte, "\"\"");
            else if (byte >= 0x80 && spelling)
                set(byte, (*spelling)[byte - 0x80]);
            else
                set(byte, std::string_view(&c, 1));
        }
    }

    bool spellsHighBytes() const { return high_ != nullptr; }
    // The most bytes one byte of a field can become.
    std::size_t widest() const { return widest_; }

    // Writes up to a word past the field.
    char* put(char* to, std::string_view field) const
    {
        for (char c : field) {
            const auto byte = static_cast<unsigned char>(c);
            const Spelled& spelled = table_[byte];
            if (spelled.length <= sizeof spelled.bytes) [[likely]] {
                std::memcpy(to, &spelled, sizeof spelled);
                to += spelled.length;
            } else {
                const std::string& bytes = (*high_)[byte - 0x80];
                std::memcpy(to, bytes.data(), bytes.size());
                to += bytes.size();
            }
        }
        return to;
    }

private:
    struct Spelled {
        char bytes[sizeof(Word) - 1];
        std::uint8_t length;  // past the bytes: the spelling is in high_
    };
    static_assert(sizeof(Spelled) == sizeof(Word));

    void set(std::size_t byte, std::string_view bytes)
    {
        Spelled& spelled = table_[byte];
        widest_ = std::max(widest_, bytes.size());
        if (bytes.size() > sizeof spelled.bytes) {
            spelled.length = sizeof spelled.bytes + 1;
            return;
        }
        std::memcpy(spelled.bytes, bytes.data(), bytes.size());
        spelled.length = static_cast<std::uint8_t>(bytes.size());
    }

    const HighByteSpelling* high_;
    std::array<Spelled, 256> table_{};
    std::size_t widest_ = 1;
};

// The same for a plan row's cell, which may be read a word at a time past
// its end: no branch on its length either.
FieldBytes copyWholeWords(char* to, std::string_view field)
{
    static_assert(PlanRow::kCellCapacity % sizeof(Word) == 0);
    const char* from = field.data();
    const std::size_t size = field.size();
    FieldLook look;
    const std::size_t i = copyWords(to, from, size, look);
    if (i < size)
        look.copyFirst(to + i, from + i, size - i);
    return look.seen();
}

enum class FieldRoom { exact, wholeWords };

// Writes up to a word past the field.
template <FieldRoom room>
char* putField(char* to, std::string_view field, const FieldSpelling& spelling)
{
    const FieldBytes seen = room == FieldRoom::wholeWords ? copyWholeWords(to, field) : copyAsItIs(to, field);
    if (!seen.needsQuotes && !(seen.high && spelling.spellsHighBytes()))
        return to + field.size();
    // Written again, over the plain copy.
    if (seen.needsQuotes)
        *to++ = '"';
    to = spelling.put(to, field);
    if (seen.needsQuotes)
        *to++ = '"';
    return to;
}

// Well inside the cache, and a few hundred rows of a plan.
constexpr std::size_t kRoomStep = 64 * 1024;

// Writes records straight into the end of a text, in room made ahead of
// them; what is left of the room goes when the writer does.
class CsvWriter {
public:
    CsvWriter(std::string& out, const HighByteSpelling* spelling, std::size_t expectedBytes = 0)
        : out_(out), first_(out.size()), used_(out.size()), spelling_(spelling)
    {
        out_.reserve(used_ + expectedBytes);
    }
    ~CsvWriter() { out_.resize(used_); }
    CsvWriter(const CsvWriter&) = delete;
    CsvWriter& operator=(const CsvWriter&) = delete;

    template <FieldRoom room = FieldRoom::exact, typename Field>
    void write(std::span<const Field> fields)
    {
        // Two quotes and a separator for each field, then CR LF, and the
        // word a field's copy may run over.
        std::size_t most = 2 + sizeof(Word);
        for (const Field& field : fields)
            most += std::string_view(field).size() * spelling_.widest() + 3;
        // Room for as much again as this writer wrote so far, up to a step
        // that is still in the cache when it is written: a record on its
        // own makes room for itself alone.
        if (out_.size() - used_ < most)
            out_.resize(used_ + std::max(most, std::min(used_ - first_, kRoomStep)));
        char* const begin = out_.data() + used_;
        char* to = begin;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (i > 0)
                *to++ = ',';
            to = putField<room>(to, fields[i], spelling_);
        }
        *to++ = '\r';
        *to++ = '\n';
        used_ += static_cast<std::size_t>(to - begin);
    }

private:
    std::string& out_;
    std::size_t first_;  // where this writer's records start
    std::size_t used_;   // the bytes of out_ that are records; the rest is room
    const FieldSpelling spelling_;
};

// A generous guess: the figures of a row take some 70 bytes and a name of
// middling length half as much again, so a long route is rarely copied as it
// grows. Only the room written is touched.
constexpr std::size_t kGenerousRowBytes = 128;

}  // namespace

void appendCsvRecord(std::string& out, std::span<const std::string> fields, const HighByteSpelling* spelling)
{
    CsvWriter(out, spelling).write(fields);
}

void appendCsvRecord(std::string& out, std::span<const std::string_view> fields, const HighByteSpelling* spelling)
{
    CsvWriter(out, spelling).write(fields);
}

// A word that begins as a formula would, kept as text with a leading
// apostrophe, which spreadsheets take to mean just that.
void keepAsText(PlanRow& row, std::size_t cell)
{
    const std::string_view text = row.cell(cell);
    if (text.empty() || std::string_view("=+-@\t\r").find(text.front()) == std::string_view::npos)
        return;
    const std::span<char, PlanRow::kCellCapacity> room = row.room(cell);
    const std::size_t length = std::min(text.size(), room.size() - 1);
    std::memmove(room.data() + 1, room.data(), length);
    room[0] = '\'';
    row.setLength(cell, length + 1);
}

std::string passagePlanCsv(const TWaypointArray& route, std::optional<Departure> departure,
                           const HighByteSpelling* spelling, std::optional<GeoPosition> start)
{
    const PassagePlan plan(route, departure, start);
    std::string csv;
    {
        CsvWriter writer(csv, spelling, (plan.rowCount() + 1) * kGenerousRowBytes);
        PlanRow row;
        const auto write = [&writer, &row] {
            std::array<std::string_view, PlanRow::kMaxCells> cells;
            for (std::size_t i = 0; i < row.size(); ++i)
                cells[i] = row.cell(i);
            writer.write<FieldRoom::wholeWords>(std::span<const std::string_view>(cells).first(row.size()));
        };
        plan.header(row);
        write();
        for (std::size_t i = 0; i < plan.rowCount(); ++i) {
            plan.row(row, i);
            for (std::size_t cell = 0; cell < plan.columns().size(); ++cell)
                if (isTextColumn(plan.columns()[cell]))
                    keepAsText(row, cell);
            write();
        }
    }
    return csv;
}

}  // namespace keelmark
