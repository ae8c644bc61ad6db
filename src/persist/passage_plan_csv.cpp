#include "persist/passage_plan_csv.h"

#include <algorithm>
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
    FieldBytes seen() const { return {special_ != 0, (everyBit_ & kTopBits) != 0}; }

private:
    Word special_ = 0;
    Word everyBit_ = 0;
};

// Copies the field as it is and tells on the way what it holds, with no loop
// over its bytes: most fields need nothing more. The bytes past the last
// whole word are taken in two pieces that may overlap, as a short field is;
// a byte copied and looked at twice changes nothing.
FieldBytes copyAsItIs(char* to, std::string_view field)
{
    const char* from = field.data();
    const std::size_t size = field.size();
    FieldLook look;
    std::size_t i = 0;
    for (; i + sizeof(Word) <= size; i += sizeof(Word))
        look.copy<sizeof(Word)>(to + i, from + i);
    if (i == size)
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

// The most bytes one byte of a field can become: a quote doubled, or the
// longest spelling.
std::size_t widestByte(const HighByteSpelling* spelling)
{
    std::size_t widest = 2;
    if (spelling)
        for (const std::string& bytes : *spelling)
            widest = std::max(widest, bytes.size());
    return widest;
}

char* putSpelled(char* to, std::string_view field, const HighByteSpelling* spelling)
{
    for (char c : field) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"') {
            *to++ = '"';
            *to++ = '"';
        } else if (byte >= 0x80 && spelling) {
            const std::string& bytes = (*spelling)[byte - 0x80];
            std::memcpy(to, bytes.data(), bytes.size());
            to += bytes.size();
        } else {
            *to++ = c;
        }
    }
    return to;
}

char* putField(char* to, std::string_view field, const HighByteSpelling* spelling)
{
    const FieldBytes seen = copyAsItIs(to, field);
    if (!seen.needsQuotes && !(seen.high && spelling))
        return to + field.size();
    // Written again, over the plain copy.
    if (seen.needsQuotes)
        *to++ = '"';
    to = putSpelled(to, field, spelling);
    if (seen.needsQuotes)
        *to++ = '"';
    return to;
}

// Writes records into one text; each is made in room of its own first, so
// that the text grows by a single append per record.
class CsvWriter {
public:
    CsvWriter(std::string& out, const HighByteSpelling* spelling)
        : out_(out), spelling_(spelling), widest_(widestByte(spelling))
    {
    }

    template <typename Field>
    void write(std::span<const Field> fields)
    {
        // Two quotes and a separator for each field, then CR LF.
        std::size_t most = 2;
        for (const Field& field : fields)
            most += std::string_view(field).size() * widest_ + 3;
        if (record_.size() < most)
            record_.resize(most);
        char* const begin = record_.data();
        char* to = begin;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (i > 0)
                *to++ = ',';
            to = putField(to, fields[i], spelling_);
        }
        *to++ = '\r';
        *to++ = '\n';
        out_.append(begin, static_cast<std::size_t>(to - begin));
    }

private:
    std::string& out_;
    const HighByteSpelling* spelling_;
    std::size_t widest_;
    std::string record_;  // as long as the longest record could be
};

// A generous guess: the figures of a row take some 70 bytes and a name of
// middling length as much again, so a long route is rarely copied as it grows.
constexpr std::size_t kGenerousRowBytes = 128;

}  // namespace

void appendCsvRecord(std::string& out, std::span<const std::string> fields,
                     const HighByteSpelling* spelling)
{
    CsvWriter(out, spelling).write(fields);
}

void appendCsvRecord(std::string& out, std::span<const std::string_view> fields,
                     const HighByteSpelling* spelling)
{
    CsvWriter(out, spelling).write(fields);
}

std::string passagePlanCsv(const TWaypointArray& route, std::optional<Departure> departure,
                           const HighByteSpelling* spelling)
{
    PassagePlanTable table(route, departure);
    std::string csv;
    csv.reserve(table.rowCount() * kGenerousRowBytes);
    CsvWriter writer(csv, spelling);
    PlanRow row;
    while (table.next(row)) {
        const std::array<std::string_view, kPlanColumns> cells = row.cells();
        writer.write(std::span<const std::string_view>(cells));
    }
    return csv;
}

}  // namespace keelmark
