#pragma once
// How a form control's value is kept in the image: one coded field says where its bits or
// bytes lie (an offset from a base the caller gives: the image's start for settings, a
// record's start for a list entry) and how the control's value is encoded into them. The
// form binder shows and commits every bound control through readField and writeField, so a
// page never decodes a field itself.
//
// "Position" is the selected entry's 0-based position in a drop-down list (-1: no
// selection); "checked" is a check box's state (0 or 1); "shown" is the number a spin edit
// shows; the text codings take and give GBK bytes.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "image/byte_view.h"

namespace cw {

enum class FieldCoding : std::uint8_t {
    Position,      // the position, as stored; one that does not fit the bits stores nothing
    Flag,          // one bit, set while checked
    FlagA5,        // the byte holds 0xA5 while checked, 0 otherwise
    ByteBool,      // the byte holds 1 while checked, 0 otherwise; any other byte reads as off
    NibbleA,       // the bits hold 0xA while checked, 0 otherwise
    SetAboveZero,  // one bit, set for any position above 0
    SetForOne,     // one bit, set when position 1 is chosen
    ZoneNumber,    // the zone number: position + 1; one outside 1..250 stores zone 1
    PositionOr,    // position 0..limit; any other value (no selection too) stores `fallback`
    KeyFunction,   // a KeyFunctionCode: 37 and above store 0
    OrdinalOr,     // the position + 1 (1..limit); any other value (no selection too) stores
                   // `fallback`; a stored 0 shows the first entry
    ZeroAbove,     // the position, 0 for a position above `limit`
    Capped,        // the position 0..limit; a position above it stores `fallback`, and a
                   // stored value above it shows as `fallback`
    Mapped,        // position k stores values[k] (a position past the list: the last value);
                   // a stored value shows as the first position whose value is not below it,
                   // else the last position
    Letter,        // position 0 stores values[0], any other position values[1]; only
                   // values[0] shows as position 0
    Scaled,        // shown = (stored + bias) * unit; stored = shown / unit - bias
    Word,          // a 16-bit little-endian number; one outside 0..0xFFFF stores nothing
    Freq,          // a FreqBcd (4 bytes) as its MHz text; an empty text stores "unset"
    Text,          // a fixed-width GBK text of `size` bytes, cut at a whole character
    Id24,          // a 24-bit little-endian number as its decimal text; a text whose leading
                   // number lies outside 1..limit stores nothing
};

// What a control gave or is to show: a number (position, state, shown value) or a text.
struct FieldValue {
    int number = -1;
    std::string text;
};

struct CodedField {
    std::uint32_t offset = 0;  // from the base: the byte, or the first byte of a word or text
    std::uint8_t shift = 0;    // lowest bit of a bit field
    std::uint8_t width = 8;    // bits of a bit field (8: the whole byte)
    FieldCoding coding = FieldCoding::Position;
    std::int16_t unit = 1;      // Scaled
    std::int16_t bias = 0;      // Scaled
    std::int32_t limit = 0;     // PositionOr, ZeroAbove, Capped: the last position kept;
                                // OrdinalOr, Id24: the largest number
    std::int16_t fallback = 0;  // PositionOr, OrdinalOr, Capped
    std::uint16_t size = 0;     // Text: bytes
    std::span<const std::uint8_t> values = {};  // Mapped, Letter: the stored value per position

    constexpr bool holdsText() const {
        return coding == FieldCoding::Freq || coding == FieldCoding::Text ||
               coding == FieldCoding::Id24;
    }
};

// A field of one coding, for tables that name their fields.
constexpr CodedField codedBits(std::uint32_t offset, std::uint8_t shift, std::uint8_t width,
                               FieldCoding coding, std::int16_t limit = 0) {
    return {.offset = offset, .shift = shift, .width = width, .coding = coding, .limit = limit};
}
constexpr CodedField codedBits(BitField f, FieldCoding coding = FieldCoding::Position) {
    return codedBits(f.byte, static_cast<std::uint8_t>(f.shift), static_cast<std::uint8_t>(f.width),
                     coding);
}
constexpr CodedField codedText(std::uint32_t offset, std::uint16_t size) {
    return {.offset = offset, .width = 8, .coding = FieldCoding::Text, .size = size};
}
constexpr CodedField codedText(ByteField f) {
    return codedText(f.offset, static_cast<std::uint16_t>(f.width));
}

// A decimal text as an ID edit's commit reads it: leading blanks, a sign and the digits up to
// the first other character; no digits read as 0. Digits beyond any ID saturate instead of
// wrapping, so a 30-digit text is simply too large.
std::int64_t ReadDecimalSaturated(std::string_view text);

// The field's value as the bytes at `base` hold it: the number for the number codings, the
// text for Freq and Text.
FieldValue readField(const std::uint8_t* base, const CodedField& field);
int readFieldNumber(const std::uint8_t* base, const CodedField& field);

// Stores a control's value; the field's other bits and the rest of its byte stay. A drop-down
// without a selection (a negative position) stores nothing, whatever the coding, except where
// the coding names what no selection stores (PositionOr, OrdinalOr). Returns whether anything was
// stored.
bool writeField(std::uint8_t* base, const CodedField& field, const FieldValue& value);
bool writeFieldNumber(std::uint8_t* base, const CodedField& field, int value);

}  // namespace cw
