// Decoding of the radio's call-record blocks: directories, call headers and voice blocks, and
// the addresses an 'R' frame can and cannot reach.

#include "record/record_layout.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace cw {
namespace {

using Block = std::array<std::uint8_t, kRecordBlockSize>;

// Every byte is 0xFF, so any field a test leaves unset reads as 0xFF.
Block erased() {
    Block b;
    b.fill(0xFF);
    return b;
}

// Writes the low 16 bits of v little-endian, low byte first.
void put16(std::uint8_t* at, std::uint32_t v) {
    at[0] = static_cast<std::uint8_t>(v);
    at[1] = static_cast<std::uint8_t>(v >> 8);
}

TEST(CallRecordHeader, DecodesEveryFieldAndTheStartTime) {
    Block h = erased();
    h[0] = 0x21;  // record type 2, call way 1
    h[1] = 0x3F;  // call type 3; the low bits are not read
    // The local ID is three little-endian bytes, 0x123456, and the other party's ID the next
    // three, 0x00ABCD.
    h[2] = 0x56, h[3] = 0x34, h[4] = 0x12;
    h[5] = 0xCD, h[6] = 0xAB, h[7] = 0x00;
    // Bytes 11 to 17 are year in century, century, month, day, hour, minute and second: 24 and 20
    // give 2024.
    const std::uint8_t time[] = {24, 20, 5, 7, 9, 30, 0};
    std::copy(std::begin(time), std::end(time), h.begin() + 11);
    // The call length is a little-endian 16-bit value at offset 18.
    put16(&h[18], 35);
    put16(&h[32], 0x0A0A);
    put16(&h[34], 0x4080);  // the largest number a list holds

    const CallRecordHeader r = DecodeCallRecordHeader(h);
    EXPECT_EQ(r.nRecordType, 2);
    EXPECT_EQ(r.nCallWay, 1);
    EXPECT_EQ(r.nCallType, 3);
    EXPECT_EQ(r.lLocal, 0x123456);
    EXPECT_EQ(r.lOutlying, 0x00ABCD);
    EXPECT_EQ(r.sTime, "2024-05-07 09:30:00");
    EXPECT_EQ(r.lLength, 35);
    EXPECT_EQ(r.voiceBlocks, (std::vector<std::uint16_t>{0x0A0A, 0x4080}));
}

// Each byte is printed as is, so month 13, day 0, minute 61 and a three-digit second 123 all come
// through.
TEST(CallRecordHeader, StartTimeTakesTheBytesUnchecked) {
    Block h = erased();
    const std::uint8_t time[] = {5, 19, 13, 0, 24, 61, 123};
    std::copy(std::begin(time), std::end(time), h.begin() + 11);
    EXPECT_EQ(FormatRecordTime(h), "1905-13-00 24:61:123");
}

struct VoiceListCase {
    const char* name;
    std::vector<std::uint32_t> pairs;  // from offset 32
    std::size_t expected;
};

void PrintTo(const VoiceListCase& c, std::ostream* os) {
    *os << c.name;
}

class VoiceList : public testing::TestWithParam<VoiceListCase> {};

// Fills the voice list from its start and counts the entries the decoder keeps; the rest of the
// block stays 0xFF.
TEST_P(VoiceList, EndsAtTheFirstNumberAboveTheLastBlock) {
    Block h = erased();
    for (std::size_t j = 0; j < GetParam().pairs.size(); ++j)
        put16(&h[kVoiceListAt + 2 * j], GetParam().pairs[j]);
    EXPECT_EQ(DecodeCallRecordHeader(h).voiceBlocks.size(), GetParam().expected);
}

// 0xFFFF first ends the list at once; 0x4081 stops it after one entry; 0 counts as a block; a list
// of valid numbers in every slot keeps all of them.
INSTANTIATE_TEST_SUITE_P(
    Cases, VoiceList,
    testing::Values(VoiceListCase{"starts_with_ff_ff", {0xFFFF, 0x0100}, 0},
                    VoiceListCase{"above_0x4080", {0x0100, 0x4081, 0x0102}, 1},
                    VoiceListCase{"zero_is_a_block", {0x0000, 0x0001}, 2},
                    VoiceListCase{"full", std::vector<std::uint32_t>(kVoiceListEntries, 0x0200),
                                  kVoiceListEntries}),
    [](const auto& i) { return std::string(i.param.name); });

// Entries are read as little-endian 16-bit block numbers until the first one above 0x4080; an
// all-0xFF directory therefore has none.
TEST(RecordDirectory, ListsHeadersUpToTheFirstNumberAboveTheLastBlock) {
    std::vector<std::uint8_t> d(kDirectoryReadSize, 0xFF);
    EXPECT_TRUE(DecodeRecordDirectory(d).empty());  // starts with 0xFFFF

    put16(&d[0], 0x0009);
    put16(&d[2], 0x4080);
    put16(&d[4], 0x4081);
    put16(&d[6], 0x000A);
    EXPECT_EQ(DecodeRecordDirectory(d), (std::vector<std::uint16_t>{0x0009, 0x4080}));

    // A full directory has 2,047 entries; the 4,095th and 4,096th bytes are never entries.
    std::vector<std::uint8_t> full(kRecordBlockSize, 0x00);
    EXPECT_EQ(DecodeRecordDirectory(full).size(), 2047u);
}

// The last two bytes of a voice block hold its used count, which is capped at 4094, the bytes in
// front of it, so 4095 and 0xFFFF both give 4094.
TEST(VoiceBlock, UsedCountIsLimitedToTheBlock) {
    Block v = erased();
    put16(&v[4094], 906);
    EXPECT_EQ(VoiceBlockUsed(v), 906u);
    put16(&v[4094], 0xFFFF);
    EXPECT_EQ(VoiceBlockUsed(v), 4094u);
    put16(&v[4094], 4095);
    EXPECT_EQ(VoiceBlockUsed(v), 4094u);
    put16(&v[4094], 0);
    EXPECT_EQ(VoiceBlockUsed(v), 0u);
}

// Addresses must fit the 24-bit address of a read frame: 0xA00000 with slot 3 gives tag 0xA03FFF,
// and with slot 8 gives directory 0xA08000.
TEST(RecordArea, BaseAndAddressesWithinTheReadFrame) {
    EXPECT_EQ(RecordAreaBase(0xA00123), 0xA00000u);
    EXPECT_EQ(DirectoryTagAddress(0xA00000, 3), 0xA03FFFu);
    EXPECT_EQ(DirectoryAddress(0xA00000, 8), 0xA08000u);

    // The last tag that fits is at 0xFFFFFF; one slot further wraps in 24 bits.
    EXPECT_TRUE(FitsReadFrame(DirectoryTagAddress(0xFF9000, 6), 1));
    EXPECT_FALSE(FitsReadFrame(DirectoryTagAddress(0xFF9000, 7), 1));
    EXPECT_FALSE(FitsReadFrame(DirectoryTagAddress(0xFFF000, 3), 1));

    // Block 0x0FFF is the last whose 4,096 bytes end within 24 bits; 0x1000 and 0x4080, the
    // largest number a list may hold, lie beyond.
    EXPECT_TRUE(FitsReadFrame(RecordBlockAddress(0x0FFF), kRecordBlockSize));
    EXPECT_FALSE(FitsReadFrame(RecordBlockAddress(0x1000), kRecordBlockSize));
    EXPECT_FALSE(FitsReadFrame(RecordBlockAddress(0x4080), kRecordBlockSize));
}

}  // namespace
}  // namespace cw
