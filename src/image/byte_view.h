#pragma once
// Typed reads and writes over raw image bytes. Every field of the image is reached through
// these few helpers, so byte order, masking and BCD live in one place.

#include <cstdint>

namespace cw {

// A run of whole bytes inside a record: its offset in the record and its width.
struct ByteField {
    std::uint32_t offset;
    std::uint32_t width;
};

// A bit field inside one byte of a record: the byte's offset in the record, the lowest bit
// and the number of bits (bit 7 is the top bit of the byte).
struct BitField {
    std::uint32_t byte;
    unsigned shift;
    unsigned width;
};

// --- little-endian words -------------------------------------------------------------------

constexpr std::uint16_t u16le(const std::uint8_t* at) {
    return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

constexpr void setU16le(std::uint8_t* at, std::uint16_t v) {
    at[0] = static_cast<std::uint8_t>(v);
    at[1] = static_cast<std::uint8_t>(v >> 8);
}

constexpr std::uint32_t u24le(const std::uint8_t* at) {
    return static_cast<std::uint32_t>(at[0]) | (static_cast<std::uint32_t>(at[1]) << 8) |
           (static_cast<std::uint32_t>(at[2]) << 16);
}

// Only the low 24 bits of v are stored.
constexpr void setU24le(std::uint8_t* at, std::uint32_t v) {
    at[0] = static_cast<std::uint8_t>(v);
    at[1] = static_cast<std::uint8_t>(v >> 8);
    at[2] = static_cast<std::uint8_t>(v >> 16);
}

constexpr std::uint32_t u32le(const std::uint8_t* at) {
    return u24le(at) | (static_cast<std::uint32_t>(at[3]) << 24);
}

constexpr void setU32le(std::uint8_t* at, std::uint32_t v) {
    setU24le(at, v);
    at[3] = static_cast<std::uint8_t>(v >> 24);
}

// --- bit fields ----------------------------------------------------------------------------

constexpr unsigned lowMask(unsigned width) {
    return width >= 8 ? 0xFFu : ((1u << width) - 1u);
}

// The field of `width` bits starting at bit `shift` of `byte`.
constexpr unsigned bits(std::uint8_t byte, unsigned shift, unsigned width) {
    return (static_cast<unsigned>(byte) >> shift) & lowMask(width);
}

// `byte` with the field replaced by the low `width` bits of `value`; the neighbouring bits are
// kept whatever `value` holds (a value wider than the field is masked, never spilled).
constexpr std::uint8_t withBits(std::uint8_t byte, unsigned shift, unsigned width, unsigned value) {
    const unsigned mask = lowMask(width) << shift;
    return static_cast<std::uint8_t>((byte & ~mask) | ((value << shift) & mask));
}

constexpr unsigned bits(const std::uint8_t* record, BitField f) {
    return bits(record[f.byte], f.shift, f.width);
}

constexpr void setBits(std::uint8_t* record, BitField f, unsigned value) {
    record[f.byte] = withBits(record[f.byte], f.shift, f.width, value);
}

// --- packed BCD ----------------------------------------------------------------------------

constexpr unsigned highNibble(std::uint8_t b) {
    return b >> 4;
}
constexpr unsigned lowNibble(std::uint8_t b) {
    return b & 0x0Fu;
}

// Two decimal digits of one byte, high nibble first (0x45 -> 45). Non-decimal nibbles are
// taken at face value.
constexpr unsigned bcdByte(std::uint8_t b) {
    return highNibble(b) * 10 + lowNibble(b);
}

// 0..99 as one BCD byte (the tens in the high nibble).
constexpr std::uint8_t toBcdByte(unsigned v) {
    return static_cast<std::uint8_t>(((v / 10 % 10) << 4) | (v % 10));
}

// --- typed fields ---------------------------------------------------------------------------

// How a field's bytes hold its value. Each coding reads and writes one value at a place; a
// coding whose store may refuse a value returns whether it stored it. Codings of texts and
// frequencies live beside their text rules (encodings.h).
struct U8 {
    using Value = std::uint8_t;
    using Input = Value;
    static constexpr std::uint32_t kWidth = 1;
    static constexpr Value read(const std::uint8_t* at) { return at[0]; }
    static constexpr void write(std::uint8_t* at, Value v) { at[0] = v; }
};
struct U16le {
    using Value = std::uint16_t;
    using Input = Value;
    static constexpr std::uint32_t kWidth = 2;
    static constexpr Value read(const std::uint8_t* at) { return u16le(at); }
    static constexpr void write(std::uint8_t* at, Value v) { setU16le(at, v); }
};
struct U24le {  // only the low 24 bits of a value are stored
    using Value = std::uint32_t;
    using Input = Value;
    static constexpr std::uint32_t kWidth = 3;
    static constexpr Value read(const std::uint8_t* at) { return u24le(at); }
    static constexpr void write(std::uint8_t* at, Value v) { setU24le(at, v); }
};
struct U32le {
    using Value = std::uint32_t;
    using Input = Value;
    static constexpr std::uint32_t kWidth = 4;
    static constexpr Value read(const std::uint8_t* at) { return u32le(at); }
    static constexpr void write(std::uint8_t* at, Value v) { setU32le(at, v); }
};

// A little-endian unsigned number of 1 to 4 bytes whose width is known only at run time: a
// list's count, or a member of a member list that some records keep in bytes and others in
// words. The typed number fields convert to it.
struct UintField {
    std::uint32_t offset;
    std::uint32_t width;
};

// A field of a record (or of the image, offset from its start) that knows its coding:
// get(record, ZoneRecord::MemberCount) returns the value, never bytes to decode. Code that
// walks the bytes themselves (bulk copies, fills) takes `offset` and `width` by name.
template <class Coding>
struct Field {
    using Value = typename Coding::Value;
    static constexpr std::uint32_t width = Coding::kWidth;
    std::uint32_t offset;
    constexpr operator ByteField() const { return {offset, width}; }
    constexpr operator UintField() const requires(width <= 4) { return {offset, width}; }
};

template <class Coding>
constexpr typename Coding::Value get(const std::uint8_t* record, Field<Coding> f) {
    return Coding::read(record + f.offset);
}

// Stores the value; for a coding that may refuse it, returns whether it was stored.
template <class Coding>
constexpr decltype(auto) set(std::uint8_t* record, Field<Coding> f, typename Coding::Input v) {
    return Coding::write(record + f.offset, v);
}

// A one-byte field's value in place, for repairs that read and rewrite it.
constexpr std::uint8_t& ref(std::uint8_t* record, Field<U8> f) {
    return record[f.offset];
}

constexpr unsigned get(const std::uint8_t* record, BitField f) {
    return bits(record, f);
}

constexpr void set(std::uint8_t* record, BitField f, unsigned value) {
    setBits(record, f, value);
}

constexpr std::uint32_t get(const std::uint8_t* record, UintField f) {
    std::uint32_t v = 0;
    for (std::uint32_t k = f.width; k-- > 0;) v = (v << 8) | record[f.offset + k];
    return v;
}

// Only the low `width` bytes of v are stored.
constexpr void set(std::uint8_t* record, UintField f, std::uint32_t v) {
    for (std::uint32_t k = 0; k < f.width; ++k, v >>= 8)
        record[f.offset + k] = static_cast<std::uint8_t>(v);
}

// Bits of a one-byte field, for the bytes that share their bits among several settings.
constexpr BitField bitsOf(Field<U8> f, unsigned shift, unsigned width = 1) {
    return {f.offset, shift, width};
}

// The whole byte of a one-byte field as a bit field of eight bits.
constexpr BitField wholeByte(Field<U8> f) {
    return {f.offset, 0, 8};
}

// A field of a row (Rows[q]) measured from where the row's offset is measured from: the
// image's start for rows of the settings block.
constexpr BitField inRow(std::uint32_t row, BitField f) {
    return {row + f.byte, f.shift, f.width};
}
template <class Coding>
constexpr Field<Coding> inRow(std::uint32_t row, Field<Coding> f) {
    return {row + f.offset};
}

// N fields of one coding side by side: Members[j] is the field of element j.
template <class Coding, int N>
struct Array {
    using Value = typename Coding::Value;
    static constexpr int count = N;
    static constexpr std::uint32_t stride = Coding::kWidth;
    static constexpr std::uint32_t width = stride * N;
    std::uint32_t offset;
    constexpr Field<Coding> operator[](int j) const {
        return {offset + stride * static_cast<std::uint32_t>(j)};
    }
    constexpr operator ByteField() const { return {offset, width}; }
};

// N rows of Size bytes side by side, each holding fields of its own: Parts[q] is the offset of
// row q, from which the row's fields are reached.
template <std::uint32_t Size, int N>
struct Rows {
    static constexpr int count = N;
    static constexpr std::uint32_t stride = Size;
    static constexpr std::uint32_t width = Size * N;
    std::uint32_t offset;
    constexpr std::uint32_t operator[](int j) const {
        return offset + Size * static_cast<std::uint32_t>(j);
    }
    constexpr operator ByteField() const { return {offset, width}; }
};

}  // namespace cw
