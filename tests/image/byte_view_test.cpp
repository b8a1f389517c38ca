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

}  // namespace
