/*
 * Tests the address layout of the image. allSpans turns kListLayouts and kFixedAreas into the
 * inclusive byte range of every record and fixed area. The first tests check that each range lies
 * inside the image and inside one block without covering that block's tag byte, that no two ranges
 * overlap, and that every range below the local contact blocks lies in block 0, block 1 or a
 * transferred block. A table then fixes the addresses on both sides of each point where a list
 * jumps to another region. The last two tests check where channel name slots stop and that the
 * last local contact fits in the image.
 */
#include "image/layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace cw;

// One record or area as an inclusive range; what names it in failure messages.
struct Span {
    std::uint32_t first;
    std::uint32_t last;  // inclusive
    std::string what;
};

// Every record of every list and every fixed area, with its inclusive byte range.
std::vector<Span> allSpans() {
    std::vector<Span> spans;
    for (const auto& list : kListLayouts) {
        for (int i = 0; i < list.capacity; ++i) {
            // Each record's end is its start plus recordSize minus 1, so a record of 48 bytes at
            // 0x1BFCF ends at 0x1BFFE.
            const std::uint32_t a = list.address(i);
            spans.push_back(
                {a, a + list.recordSize - 1, std::string(list.name) + " #" + std::to_string(i)});
        }
    }
    for (const auto& area : kFixedAreas)
        spans.push_back({area.at, area.at + area.size - 1, area.name});
    return spans;
}

TEST(Layout, EveryRecordLiesInsideOneBlockAndNeverOnItsTagByte) {
    for (const auto& s : allSpans()) {
        // ASSERT stops the test here, because blockOf and blockTagAddress are only asked about
        // addresses inside the image.
        ASSERT_LT(s.last, IMAGE_SIZE) << s.what;
        EXPECT_EQ(blockOf(s.first), blockOf(s.last)) << s.what << " crosses a block end";
        // A record may end just before the tag byte, but never on it.
        EXPECT_NE(s.last, blockTagAddress(blockOf(s.last))) << s.what << " covers a tag byte";
    }
}

TEST(Layout, NoTwoAreasOverlap) {
    auto spans = allSpans();
    // Sorting by start lets one pass over neighbours find every overlap: if every start lies above
    // the previous end, each range lies above all earlier ones.
    std::sort(spans.begin(), spans.end(),
              [](const Span& a, const Span& b) { return a.first < b.first; });
    for (std::size_t k = 1; k < spans.size(); ++k) {
        // Strictly greater, so two ranges that share even one byte, or start at the same address,
        // fail.
        ASSERT_GT(spans[k].first, spans[k - 1].last)
            << spans[k - 1].what << " overlaps " << spans[k].what;
    }
}

TEST(Layout, EverythingBeforeTheLocalContactsTravelsWithTheBlocks) {
    for (const auto& s : allSpans()) {
        const std::uint32_t b = blockOf(s.first);
        // Blocks from the local contacts on are left out of this rule.
        if (b >= kLocalContactFirstBlock) continue;
        // Blocks 0 and 1 travel by their own frames; everything else by tag.
        EXPECT_TRUE(b <= 1 || isTransferredBlock(b)) << s.what << " is in block " << b;
    }
    // These checks pin single blocks from both sides. Blocks 1, 13, 36 and 56 are not transferred
    // by tag, while blocks 2 and 55 are.
    EXPECT_FALSE(isTransferredBlock(13));
    EXPECT_FALSE(isTransferredBlock(36));
    EXPECT_FALSE(isTransferredBlock(1));
    EXPECT_FALSE(isTransferredBlock(56));
    EXPECT_TRUE(isTransferredBlock(2));
    EXPECT_TRUE(isTransferredBlock(55));
}

// One expected address: what labels the case, at is the computed address and want is the value it
// must equal.
struct Boundary {
    const char* what;
    std::uint32_t at;
    std::uint32_t want;
};

TEST(Layout, BoundaryAddresses) {
    // Most pairs give the last entry before a list jumps to another region and the first entry
    // after it. For example, RX groups 0 to 13 step by 109 bytes from 0x8011, while group 14
    // starts at 0xC001. Index 2000 maps to the same address as VFO B, so channel indices above VFO
    // B are not placed further on. One-touch index 5 is the first word of the second one-touch
    // list.
    const Boundary cases[] = {
        {"channel 83", ChannelAddress(83), 0x3FA0},
        {"channel 84", ChannelAddress(84), 0xF000},
        {"channel 168", ChannelAddress(168), 0xFFC0},
        {"channel 169", ChannelAddress(169), 0x10000},
        {"channel 1018", ChannelAddress(1018), 0x19FC0},
        {"channel 1019", ChannelAddress(1019), 0x1A000},
        {"channel 1023", ChannelAddress(1023), 0x1A0C0},
        {"VFO A", ChannelAddress(VFO_A_INDEX), 0x1BF9F},
        {"VFO B", ChannelAddress(VFO_B_INDEX), 0x1BFCF},
        {"above VFO B", ChannelAddress(2000), 0x1BFCF},
        {"VFO B end", ChannelAddress(VFO_B_INDEX) + kChannelRecordSize - 1, 0x1BFFE},
        {"DMR contact 169 end", dmrContactAddress(169) + kDmrContactRecordSize - 1, 0x1FFEF},
        {"DMR contact 170", dmrContactAddress(170), 0x20000},
        {"DMR contact 799 end", dmrContactAddress(799) + kDmrContactRecordSize - 1, 0x23B3F},
        {"zone 27 end", zoneAddress(27) + kZoneRecordSize - 1, 0x6FEB},
        {"zone 28", zoneAddress(28), 0x2B000},
        {"zone 249", zoneAddress(249), 0x32E29},
        {"RX group 13", rxGroupAddress(13), 0x8011 + 13 * 109},
        {"RX group 14", rxGroupAddress(14), 0xC001},
        {"5-tone contact 91 end", fiveToneContactAddress(91) + kFiveToneContactRecordSize - 1,
         0x26FDF},
        {"5-tone contact 92", fiveToneContactAddress(92), 0x27000},
        {"5-tone status 100 end", fiveToneStatusAddress(100) + kFiveToneStatusRecordSize - 1,
         0x29FD7},
        {"5-tone status 101", fiveToneStatusAddress(101), 0x2A028},
        {"local contact 43 end", localContactAddress(43) + kLocalContactRecordSize - 1, 0x38FDF},
        {"local contact 44", localContactAddress(44), 0x39000},
        {"phone entry 73 end", phoneListAddress(73) + kPhoneListRecordSize - 1, 0xEFEF},
        {"contact word 1023", channelContactWordAddress(1023), 0x1E7FE},
        {"contact word VFO A", channelContactWordAddress(VFO_A_INDEX), 0x1EFFA},
        {"contact word VFO B", channelContactWordAddress(VFO_B_INDEX), 0x1EFFC},
        {"one-touch list 2", oneTouchContactWordAddress(5), kOneTouchContactWords2At},
    };
    for (const auto& c : cases) EXPECT_EQ(c.at, c.want) << c.what;
}

TEST(Layout, ChannelNameSlotsStopBeforeTheTagOfTheirLastBlock) {
    // Slots 0 to 249 run from 0x4000 to 0x4F90. Slots 250, 500 and 750 each start another region.
    EXPECT_EQ(channelNameAddress(0), 0x4000u);
    EXPECT_EQ(channelNameAddress(249), 0x4F90u);
    EXPECT_EQ(channelNameAddress(250), 0x1C000u);
    EXPECT_EQ(channelNameAddress(500), 0x1D000u);
    EXPECT_EQ(channelNameAddress(750), 0x37000u);
    EXPECT_EQ(channelNameAddress(1004), 0x37FE0u);
    // Channel 1,005 on and both VFOs have no place: the rule would reach 0x37FF0 (with the
    // tag byte 0x37FFF) and then the local contact header at 0x38000.
    for (int n = 1005; n <= VFO_B_INDEX; ++n) EXPECT_FALSE(channelNameAddress(n)) << n;
    // A negative index also gives no slot.
    EXPECT_FALSE(channelNameAddress(-1));
}

TEST(Layout, LastLocalContactFitsInTheImage) {
    const std::uint32_t last = localContactAddress(kLocalContactMax - 1);
    // Strictly less: the byte after the last local contact must still be inside the image.
    EXPECT_LT(last + kLocalContactRecordSize, IMAGE_SIZE);
}

}  // namespace
