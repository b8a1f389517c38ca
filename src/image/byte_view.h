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

// How a field's bytes hold its value. Each coding reads and writes one value at a place.
struct U8 {
    using Value = std::uint8_t;
    static constexpr std::uint32_t kWidth = 1;
    static constexpr Value read(const std::uint8_t* at) { return at[0]; }
    static constexpr void write(std::uint8_t* at, Value v) { at[0] = v; }
};
struct U16le {
    using Value = std::uint16_t;
    static constexpr std::uint32_t kWidth = 2;
    static constexpr Value read(const std::uint8_t* at) { return u16le(at); }
    static constexpr void write(std::uint8_t* at, Value v) { setU16le(at, v); }
};
struct U24le {  // only the low 24 bits of a value are stored
    using Value = std::uint32_t;
    static constexpr std::uint32_t kWidth = 3;
    static constexpr Value read(const std::uint8_t* at) { return u24le(at); }
    static constexpr void write(std::uint8_t* at, Value v) { setU24le(at, v); }
};
struct U32le {
    using Value = std::uint32_t;
    static constexpr std::uint32_t kWidth = 4;
    static constexpr Value read(const std::uint8_t* at) { return u32le(at); }
    static constexpr void write(std::uint8_t* at, Value v) { setU32le(at, v); }
};

// A field of a record (or of the image, offset from its start) that knows its coding:
// get(record, Zone::MemberCount) returns the value, never bytes to decode. The offset still
// converts to a plain byte offset for code that walks the bytes (arrays of words after it).
template <class Coding>
struct Field {
    using Value = typename Coding::Value;
    static constexpr std::uint32_t width = Coding::kWidth;
    std::uint32_t offset;
    constexpr operator std::uint32_t() const { return offset; }
    constexpr operator ByteField() const { return {offset, width}; }
};

template <class Coding>
constexpr typename Coding::Value get(const std::uint8_t* record, Field<Coding> f) {
    return Coding::read(record + f.offset);
}

template <class Coding>
constexpr void set(std::uint8_t* record, Field<Coding> f, typename Coding::Value v) {
    Coding::write(record + f.offset, v);
}

constexpr unsigned get(const std::uint8_t* record, BitField f) {
    return bits(record, f);
}

constexpr void set(std::uint8_t* record, BitField f, unsigned value) {
    setBits(record, f, value);
}

}  // namespace cw
