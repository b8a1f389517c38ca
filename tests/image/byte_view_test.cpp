#include "image/byte_view.h"

#include <gtest/gtest.h>

namespace {

using namespace cw;

TEST(ByteView, LittleEndianWordsRoundTrip) {
    std::uint8_t b[4] = {};
    setU16le(b, 0x1234);
    EXPECT_EQ(b[0], 0x34);
    EXPECT_EQ(b[1], 0x12);
    EXPECT_EQ(u16le(b), 0x1234);
    setU24le(b, 0xABCDEF12);  // only 24 bits stored
    EXPECT_EQ(u24le(b), 0xCDEF12u);
    EXPECT_EQ(b[3], 0x00);
    setU32le(b, 0x89ABCDEF);
    EXPECT_EQ(u32le(b), 0x89ABCDEFu);
    EXPECT_EQ(b[0], 0xEF);
}

TEST(ByteView, BitFieldWritesKeepNeighbouringBits) {
    struct Case {
        std::uint8_t byte;
        unsigned shift, width, value;
        std::uint8_t want;
    };
    const Case cases[] = {
        {0xA5, 6, 2, 0, 0x25},     {0x5A, 6, 2, 3, 0xDA},
        {0xA5, 1, 2, 7, 0xA7},  // wider than the field: masked, bits 0 and 3 kept
        {0x00, 0, 8, 0x1FF, 0xFF}, {0xFF, 4, 1, 0, 0xEF},
        {0x5A, 0, 4, 0xF0, 0x50},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(withBits(c.byte, c.shift, c.width, c.value), c.want)
            << int(c.byte) << " " << c.shift << " " << c.width << " " << c.value;
        EXPECT_EQ(bits(c.want, c.shift, c.width), c.value & lowMask(c.width));
    }
}

TEST(ByteView, Bcd) {
    EXPECT_EQ(bcdByte(0x45), 45u);
    EXPECT_EQ(toBcdByte(45), 0x45);
    EXPECT_EQ(toBcdByte(9), 0x09);
}

// A typed field reads and writes exactly its own bytes, in its coding; a 24-bit field drops
// the top byte of a value and leaves the byte after it alone.
TEST(ByteView, TypedFieldsTouchOnlyTheirBytes) {
    std::uint8_t rec[8] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};
    constexpr Field<U16le> word{1};
    constexpr Field<U24le> id{3};
    constexpr Field<U32le> ip{4};
    EXPECT_EQ(get(rec, word), 0x3322u);
    EXPECT_EQ(get(rec, id), 0x665544u);
    EXPECT_EQ(get(rec, ip), 0x88776655u);

    set(rec, id, 0xABCDEF12u);
    EXPECT_EQ(get(rec, id), 0xCDEF12u);
    EXPECT_EQ(rec[2], 0x33);
    EXPECT_EQ(rec[6], 0x77);
    set(rec, word, 0x0102);
    EXPECT_EQ(rec[0], 0x11);
    EXPECT_EQ(rec[1], 0x02);
    EXPECT_EQ(rec[2], 0x01);
    EXPECT_EQ(rec[3], 0x12);

    // A field still names its place and width for code that walks bytes.
    EXPECT_EQ(id.offset, 3u);
    EXPECT_EQ(static_cast<ByteField>(id).width, 3u);
    constexpr BitField nibble{7, 4, 4};
    set(rec, nibble, 0x1F);
    EXPECT_EQ(get(rec, nibble), 0xFu);
    EXPECT_EQ(rec[7], 0xF8);
}

}  // namespace
