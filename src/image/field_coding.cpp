/*
 * Reads and writes a form control's value in the image bytes that a CodedField describes.
 * readField and writeField send Freq, Text and Id24 to text helpers and pass every other coding to
 * readFieldNumber and writeFieldNumber. Those touch only the field's bits, through bits and
 * withBits. A number write runs in two passes: first the codings that handle any value, negatives
 * included, then a shared refusal of a negative position, then the remaining codings.
 */
#include "image/field_coding.h"

#include <algorithm>

#include "image/byte_view.h"
#include "image/encodings.h"
#include "image/list_settings_records.h"

namespace cw {

namespace {

using F = FieldCoding;

constexpr std::uint8_t kOnA5 = 0xA5;
constexpr unsigned kOnNibble = 0xA;
constexpr int kMaxZoneNumber = 250;

// The position a Mapped field's stored value shows.
int mappedPosition(const CodedField& f, unsigned stored) {
    // The last entry is never compared, so it catches every stored value above the others. With
    // values {0, 5, 9}, stored 6 shows position 2 and stored 3 shows position 1.
    const int last = static_cast<int>(f.values.size()) - 1;
    for (int k = 0; k < last; ++k)
        if (f.values[static_cast<std::size_t>(k)] >= stored) return k;
    return last;
}

}  // namespace

std::int64_t ReadDecimalSaturated(std::string_view text) {
    // Keeping value at or below 2^40 means value * 10 + 9 cannot overflow int64. So each digit
    // step can clamp after multiplying.
    constexpr std::int64_t kCeiling = std::int64_t{1} << 40;  // far above any ID
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min(kCeiling, value * 10 + (text[i] - '0'));
    return negative ? -value : value;
}

int readFieldNumber(const std::uint8_t* base, const CodedField& f) {
    const std::uint8_t* at = base + f.offset;
    // Bit codings use v. FlagA5, ByteBool, Letter, Word and Id24 read whole bytes from at instead.
    const unsigned v = bits(*at, f.shift, f.width);
    switch (f.coding) {
        case F::FlagA5:
            return *at == kOnA5;
        case F::ByteBool:
            return *at == 1;
        case F::NibbleA:
            return v == kOnNibble;
        case F::ZoneNumber:
            // Stored 1 shows position 0. Stored 0 gives -1, which is no selection.
            return static_cast<int>(v) - 1;
        case F::OrdinalOr:
            // Stored 0 and stored 1 both show the first entry.
            return v == 0 ? 0 : static_cast<int>(v) - 1;
        case F::Capped:
            return static_cast<int>(v) <= f.limit ? static_cast<int>(v) : f.fallback;
        case F::Mapped:
            return mappedPosition(f, v);
        case F::Letter:
            // Only an exact byte match with values[0] shows position 0. Any other byte shows
            // position 1.
            return *at == f.values[0] ? 0 : 1;
        case F::Scaled:
            // With bias 2 and unit 5, stored 3 shows (3 + 2) * 5 = 25.
            return (static_cast<int>(v) + f.bias) * f.unit;
        case F::Word:
            return u16le(at);
        case F::Id24:
            return static_cast<int>(u24le(at));
        case F::Freq:
        case F::Text:
            // Text codings have no number. readField supplies their text instead.
            return -1;
        default:
            return static_cast<int>(v);
    }
}

FieldValue readField(const std::uint8_t* base, const CodedField& f) {
    switch (f.coding) {
        case F::Freq:
            return {-1, FormatFreqBcd(base + f.offset)};
        case F::Text:
            return {-1, GetFixedText(f.size, base + f.offset)};
        case F::Id24: {
            const int id = readFieldNumber(base, f);
            // Id24 carries both the number and its decimal text, because holdsText routes its
            // control through the text.
            return {id, std::to_string(id)};
        }
        default:
            return {readFieldNumber(base, f), {}};
    }
}

bool writeFieldNumber(std::uint8_t* base, const CodedField& f, int value) {
    std::uint8_t& byte = base[f.offset];
    // withBits keeps the byte's other bits. Returning true lets each case end with store().
    const auto store = [&](unsigned v) {
        byte = withBits(byte, f.shift, f.width, v);
        return true;
    };
    switch (f.coding) {
        case F::Flag:
            return store(value != 0 ? 1 : 0);
        case F::FlagA5:
            return store(value ? kOnA5 : 0);
        case F::ByteBool:
            return store(value ? 1 : 0);
        case F::NibbleA:
            return store(value ? kOnNibble : 0);
        case F::PositionOr:  // the one coding that names what no selection stores
            return store(
                static_cast<unsigned>(value >= 0 && value <= f.limit ? value : f.fallback));
        case F::OrdinalOr:
            return store(
                static_cast<unsigned>(value >= 0 && value < f.limit ? value + 1 : f.fallback));
        case F::Scaled: {
            // Integer division truncates, so shown 27 with unit 5 and bias 2 stores 27 / 5 - 2 =
            // 3. The clamp limits the result to what the width holds, 0..7 for three bits, and a
            // negative result stores 0.
            const int stored = value / f.unit - f.bias;
            return store(
                static_cast<unsigned>(std::clamp(stored, 0, static_cast<int>(lowMask(f.width)))));
        }
        case F::Freq:
        case F::Text:
            return false;
        default:
            break;
    }
    if (value < 0) return false;  // a drop-down without a selection stores nothing
    switch (f.coding) {
        case F::SetAboveZero:
            return store(value > 0 ? 1 : 0);
        case F::SetForOne:
            return store(value == 1 ? 1 : 0);
        case F::ZoneNumber:
            // Position 249 stores zone 250. Position 250 or above stores zone 1.
            return store(static_cast<unsigned>(value < kMaxZoneNumber ? value + 1 : 1));
        case F::KeyFunction:
            return store(static_cast<unsigned>(value < kKeyFunctionCount ? value : 0));
        case F::ZeroAbove:
            return store(static_cast<unsigned>(value > f.limit ? 0 : value));
        case F::Capped:
            return store(static_cast<unsigned>(value > f.limit ? f.fallback : value));
        case F::Mapped:
            // A position past the list stores the last value.
            return store(f.values[std::min(static_cast<std::size_t>(value), f.values.size() - 1)]);
        case F::Letter:
            return store(f.values[value == 0 ? 0 : 1]);
        case F::Id24:
            if (value < 1 || value > f.limit) return false;
            setU24le(&byte, static_cast<std::uint32_t>(value));
            return true;
        case F::Word:
            if (value > 0xFFFF) return false;
            setU16le(&byte, static_cast<std::uint16_t>(value));
            return true;
        default:  // Position
            // A value too wide for the field stores nothing instead of being cut. With width 2,
            // value 4 exceeds mask 3.
            if (static_cast<unsigned>(value) > lowMask(f.width)) return false;
            return store(static_cast<unsigned>(value));
    }
}

bool writeField(std::uint8_t* base, const CodedField& f, const FieldValue& v) {
    switch (f.coding) {
        case F::Freq:
            return SetFreqText(v.text, base + f.offset);
        case F::Text:
            SetFixedText(v.text, f.size, base + f.offset);
            return true;
        case F::Id24: {
            // A text with no leading digits reads as 0 and fails the range check, so nothing is
            // stored.
            const std::int64_t id = ReadDecimalSaturated(v.text);
            if (id < 1 || id > f.limit) return false;
            setU24le(base + f.offset, static_cast<std::uint32_t>(id));
            return true;
        }
        default:
            return writeFieldNumber(base, f, v.number);
    }
}

}  // namespace cw
