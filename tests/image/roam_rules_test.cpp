// Roaming rules: the colour code and time slot nibbles keep their high nibbles, the roaming
// settings bytes, roaming zone members repaired on read, and Add on roaming zones.

#include "image/roam_rules.h"

#include <gtest/gtest.h>

#include "support/channel_group_fixture.h"

namespace cw::test {
namespace {

// Adds shortcuts to roaming records on top of the fixture's doc and byteAt.
class RoamRulesTest : public ChannelGroupTest {
  protected:
    std::uint8_t* roamChannel(int i) { return doc.listRecord(ListId::RoamChannels, i); }
    std::uint8_t* roamZone(int i) { return doc.listRecord(ListId::RoamZones, i); }
};

TEST_F(RoamRulesTest, ColourCodeAndSlotKeepTheirHighNibbles) {
    // A count of 2 puts roaming channel 1 inside the list before its bytes are set.
    byteAt(kRoamChannelCountAt) = 2;
    roamChannel(1)[0x18] = 0xA3;
    roamChannel(1)[0x19] = 0x5F;
    // Colour code 12 replaces only the low nibble, so 0xA3 becomes 0xAC; slot operation 2 turns
    // 0x5F into 0x52.
    setRoamChannelNibble(doc, 1, RoamChannelRecord::ColorCode, 12);
    setRoamChannelNibble(doc, 1, RoamChannelRecord::SlotOperation, 2);
    EXPECT_EQ(roamChannel(1)[0x18], 0xAC);
    EXPECT_EQ(roamChannel(1)[0x19], 0x52);
    setRoamChannelNibble(doc, 1, RoamChannelRecord::ColorCode, -1);
    EXPECT_EQ(roamChannel(1)[0x18], 0xAC) << "no selection stores nothing";
}

TEST_F(RoamRulesTest, RoamingSettingsBytes) {
    // Auto roaming is bit 0 of its byte: 0xF0 becomes 0xF1 and back, with the upper bits kept.
    byteAt(kAutoRoamingAt) = 0xF0;
    setAutoRoaming(doc, true);
    EXPECT_EQ(byteAt(kAutoRoamingAt), 0xF1);
    EXPECT_TRUE(autoRoaming(doc));
    setAutoRoaming(doc, false);
    EXPECT_EQ(byteAt(kAutoRoamingAt), 0xF0);

    EXPECT_EQ(roamRangeEntry(doc), 0) << "a stored 0 shows the first entry";
    EXPECT_EQ(byteAt(kRoamingRangeAt), 0) << "and stays 0";
    // The range is stored as entry + 1, so entry 254 stores 255.
    setRoamRange(doc, 254);
    EXPECT_EQ(byteAt(kRoamingRangeAt), 255);
    EXPECT_EQ(roamRangeEntry(doc), 254);
    setRoamRange(doc, -1);
    EXPECT_EQ(byteAt(kRoamingRangeAt), 1) << "no selection stores 1";

    byteAt(kRoamZoneCountAt) = 3;
    // With three zones, stored values 1 to 3 read as entries 0 to 2, and the other values tried
    // here, 0 and 4, read as -1.
    for (auto [stored, entry] : {std::pair{0, -1}, {1, 0}, {3, 2}, {4, -1}}) {
        byteAt(kCurrentRoamZoneAt) = static_cast<std::uint8_t>(stored);
        EXPECT_EQ(roamZoneEntry(doc), entry) << stored;
        EXPECT_EQ(byteAt(kCurrentRoamZoneAt), stored) << "never repaired";
    }
    // With three zones, no selection stores 4, and entry 1 stores 2.
    setRoamZone(doc, -1);
    EXPECT_EQ(byteAt(kCurrentRoamZoneAt), 4);
    setRoamZone(doc, 1);
    EXPECT_EQ(byteAt(kCurrentRoamZoneAt), 2);
}

TEST_F(RoamRulesTest, ErasedZoneReadsAsOneMemberRoamingChannelOne) {
    // A new image keeps the roaming areas zero.
    EXPECT_EQ(doc.listCount(ListId::RoamZones), 1);
    EXPECT_EQ(doc.listCount(ListId::RoamChannels), 1);
    // Reading the members of an erased zone writes the repaired values back: both counts, the
    // zone's member count and its first member all become 1.
    MemberList m = roamZoneMembers(doc, 0);
    EXPECT_EQ(m.count(), 1);
    EXPECT_EQ(m.value(0), 1);
    EXPECT_EQ(byteAt(kRoamZoneCountAt), 1);
    EXPECT_EQ(byteAt(kRoamChannelCountAt), 1);
    EXPECT_EQ(roamZone(0)[RoamZoneRecord::MemberCount], 1);
    EXPECT_EQ(roamZone(0)[RoamZoneRecord::Members], 1);

    // With one roaming channel, a second member of 151 is out of range; reading it through m gives
    // 1 and stores 1 in its place.
    roamZone(0)[RoamZoneRecord::MemberCount] = 2;
    roamZone(0)[RoamZoneRecord::Members + 1] = 151;
    EXPECT_EQ(m.value(1), 1);
    EXPECT_EQ(roamZone(0)[RoamZoneRecord::Members + 1], 1);
}

TEST_F(RoamRulesTest, ZoneMembersUpToSixteen) {
    byteAt(kRoamZoneCountAt) = 1;
    byteAt(kRoamChannelCountAt) = 20;
    MemberList m = roamZoneMembers(doc, 0);
    ASSERT_EQ(m.count(), 1);
    for (int c = 1; c < 16; ++c) ASSERT_TRUE(m.moveIn(c));
    EXPECT_EQ(m.count(), 16);
    // A zone holds at most 16 members, and available(20) lists the four channels not yet in it.
    EXPECT_FALSE(m.moveIn(17)) << "a seventeenth member does not fit";
    EXPECT_EQ(m.available(20), (std::vector<int>{16, 17, 18, 19}));
    EXPECT_EQ(roamZone(1)[0], 0) << "the next record is untouched";
}

TEST_F(RoamRulesTest, AddZoneGivesDefaultNameAndChannelOne) {
    byteAt(kRoamZoneCountAt) = 2;
    doc.SetRoamZoneName(0, "Roam Zone 1");
    roamZone(2)[RoamZoneRecord::Members + 1] = 9;
    // addRoamZone returns the new zone's index, raises the count, names the zone and sets one
    // member of channel 1. The second member byte, set to 9 beforehand, is left alone.
    ASSERT_EQ(addRoamZone(doc), 2);
    EXPECT_EQ(byteAt(kRoamZoneCountAt), 3);
    EXPECT_EQ(doc.GetRoamZoneName(2), "Roam Zone 2");
    EXPECT_EQ(roamZone(2)[RoamZoneRecord::MemberCount], 1);
    EXPECT_EQ(roamZone(2)[RoamZoneRecord::Members], 1);
    EXPECT_EQ(roamZone(2)[RoamZoneRecord::Members + 1], 9);

    // At capacity, addRoamZone adds nothing and returns a false value.
    byteAt(kRoamZoneCountAt) = kRoamZoneCapacity;
    EXPECT_FALSE(addRoamZone(doc));
}

}  // namespace
}  // namespace cw::test
