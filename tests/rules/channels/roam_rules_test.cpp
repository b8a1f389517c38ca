// Roaming rules: the colour code and time slot nibbles keep their high nibbles, the roaming
// settings bytes, roaming zone members repaired on read, and Add on roaming zones.

#include "rules/channels/roam_rules.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "image/encodings.h"
#include "image/list_edit.h"
#include "support/channel_group_fixture.h"

namespace cw::test {
namespace {

// Fixture over the channel-group image: the two helpers hand out raw byte pointers into record i
// of the roaming channel and roaming zone lists of doc, so tests can plant or inspect bytes that
// the rule functions then read.
class RoamRulesTest : public ChannelGroupTest {
  protected:
    std::uint8_t* roamChannel(int i) { return doc.listRecord(ListId::RoamChannels, i); }
    std::uint8_t* roamZone(int i) { return doc.listRecord(ListId::RoamZones, i); }
};

// The colour code is the low nibble of byte 0x18 and the slot operation the low nibble of byte
// 0x19. For example, 0xA3 with colour 12 becomes 0xAC, and 0x5F with slot 2 becomes 0x52. A count
// of 2 makes index 1 a listed channel.
TEST_F(RoamRulesTest, ColourCodeAndSlotKeepTheirHighNibbles) {
    byteAt(kRoamChannelCountAt) = 2;
    roamChannel(1)[0x18] = 0xA3;
    roamChannel(1)[0x19] = 0x5F;
    setRoamChannelNibble(doc, 1, RoamChannelRecord::ColorCode, 12);
    setRoamChannelNibble(doc, 1, RoamChannelRecord::SlotOperation, 2);
    EXPECT_EQ(roamChannel(1)[0x18], 0xAC);
    EXPECT_EQ(roamChannel(1)[0x19], 0x52);
    setRoamChannelNibble(doc, 1, RoamChannelRecord::ColorCode, -1);
    EXPECT_EQ(roamChannel(1)[0x18], 0xAC) << "no selection stores nothing";
}

// The auto roaming flag is bit 0 of its byte, so 0xF0 turns into 0xF1 and back with the upper bits
// kept. The range byte holds the entry plus one. The current roam zone byte is 1-based against the
// zone count.
TEST_F(RoamRulesTest, RoamingSettingsBytes) {
    byteAt(kAutoRoamingAt) = 0xF0;
    setAutoRoaming(doc, true);
    EXPECT_EQ(byteAt(kAutoRoamingAt), 0xF1);
    EXPECT_TRUE(autoRoaming(doc));
    setAutoRoaming(doc, false);
    EXPECT_EQ(byteAt(kAutoRoamingAt), 0xF0);

    EXPECT_EQ(roamRangeEntry(doc), 0) << "a stored 0 shows the first entry";
    EXPECT_EQ(byteAt(kRoamingRangeAt), 0) << "and stays 0";
    // Entry 254 is stored as 255, the largest byte, and reads back as 254.
    setRoamRange(doc, 254);
    EXPECT_EQ(byteAt(kRoamingRangeAt), 255);
    EXPECT_EQ(roamRangeEntry(doc), 254);
    // Storing 1 for no selection gives the same byte as entry 0.
    setRoamRange(doc, -1);
    EXPECT_EQ(byteAt(kRoamingRangeAt), 1) << "no selection stores 1";

    byteAt(kRoamZoneCountAt) = 3;
    // With three zones, stored 1..3 map to entries 0..2. Stored 0, and stored 4 (above the count),
    // both read as -1, and reading never rewrites the byte.
    for (auto [stored, entry] : {std::pair{0, -1}, {1, 0}, {3, 2}, {4, -1}}) {
        byteAt(kCurrentRoamZoneAt) = static_cast<std::uint8_t>(stored);
        EXPECT_EQ(roamZoneEntry(doc), entry) << stored;
        EXPECT_EQ(byteAt(kCurrentRoamZoneAt), stored) << "never repaired";
    }
    // The byte still holds 4 from the last loop pass, so this checks that -1 leaves it as it was.
    setRoamZone(doc, -1);
    EXPECT_EQ(byteAt(kCurrentRoamZoneAt), 4);
    setRoamZone(doc, 1);
    EXPECT_EQ(byteAt(kCurrentRoamZoneAt), 2);
}

// Reading the members of an all-zero zone repairs the record in place. The count becomes 1, member
// 0 becomes roaming channel 1, and both list count bytes are written as 1.
TEST_F(RoamRulesTest, ErasedZoneReadsAsOneMemberRoamingChannelOne) {
    // A new image keeps the roaming areas zero.
    EXPECT_EQ(doc.listCount(ListId::RoamZones), 1);
    EXPECT_EQ(doc.listCount(ListId::RoamChannels), 1);
    MemberList m = roamZoneMembers(doc, 0);
    EXPECT_EQ(m.count(), 1);
    EXPECT_EQ(m.value(0), 1);
    EXPECT_EQ(byteAt(kRoamZoneCountAt), 1);
    EXPECT_EQ(byteAt(kRoamChannelCountAt), 1);
    EXPECT_EQ(get(roamZone(0), RoamZoneRecord::MemberCount), 1);
    EXPECT_EQ(get(roamZone(0), RoamZoneRecord::Members[0]), 1);

    set(roamZone(0), RoamZoneRecord::MemberCount, 2);
    set(roamZone(0), RoamZoneRecord::Members[1], 151);
    // m was built before the raw writes, yet it sees the new count. Member 151 lies past the
    // single roaming channel, so it reads as 1, and the 1 is written back into the record.
    EXPECT_EQ(m.value(1), 1);
    EXPECT_EQ(get(roamZone(0), RoamZoneRecord::Members[1]), 1);
}

// The zone starts with channel 1 from the repair. moveIn takes a 0-based channel index and stores
// index + 1, so indices 1..15 add channels 2..16 and fill all sixteen slots.
TEST_F(RoamRulesTest, ZoneMembersUpToSixteen) {
    byteAt(kRoamZoneCountAt) = 1;
    byteAt(kRoamChannelCountAt) = 20;
    MemberList m = roamZoneMembers(doc, 0);
    ASSERT_EQ(m.count(), 1);
    for (int c = 1; c < 16; ++c) ASSERT_TRUE(m.moveIn(c));
    EXPECT_EQ(m.count(), 16);
    EXPECT_FALSE(m.moveIn(17)) << "a seventeenth member does not fit";
    // available lists the 0-based indices of channels not yet in the zone: channels 17..20 give
    // 16..19.
    EXPECT_EQ(m.available(20), (std::vector<int>{16, 17, 18, 19}));
    EXPECT_EQ(roamZone(1)[0], 0) << "the next record is untouched";
}

// Adding at count 2 returns the new index 2. The default name skips the number 1, which zone 0
// already uses. Only the member count and the first member are written, so the stale 9 planted in
// slot 1 stays.
TEST_F(RoamRulesTest, AddZoneGivesDefaultNameAndChannelOne) {
    byteAt(kRoamZoneCountAt) = 2;
    doc.SetRoamZoneName(0, "Roam Zone 1");
    set(roamZone(2), RoamZoneRecord::Members[1], 9);
    ASSERT_EQ(addListEntry(doc, ListId::RoamZones), 2);
    EXPECT_EQ(byteAt(kRoamZoneCountAt), 3);
    EXPECT_EQ(doc.GetRoamZoneName(2), "Roam Zone 2");
    EXPECT_EQ(get(roamZone(2), RoamZoneRecord::MemberCount), 1);
    EXPECT_EQ(get(roamZone(2), RoamZoneRecord::Members[0]), 1);
    EXPECT_EQ(get(roamZone(2), RoamZoneRecord::Members[1]), 9);

    // At capacity the add returns an empty result and writes nothing.
    byteAt(kRoamZoneCountAt) = kRoamZoneCapacity;
    EXPECT_FALSE(addListEntry(doc, ListId::RoamZones));
}

}  // namespace
}  // namespace cw::test

namespace cw::test {
namespace {

// Five roaming channels named R1..R5, each receiving on 430 and transmitting on 435, so that a
// commit to channel 2 can be compared against both unchanged neighbours and its own other
// frequency.
class RoamChannelTest : public RoamRulesTest {
  protected:
    void SetUp() override {
        byteAt(kRoamChannelCountAt) = 5;
        for (int i = 0; i < 5; ++i) {
            doc.SetRoamChannelName(i, "R" + std::to_string(i + 1));
            SetFreqText("430.00000", roamChannel(i) + RoamChannelRecord::RxFreq.offset);
            SetFreqText("435.00000", roamChannel(i) + RoamChannelRecord::TxFreq.offset);
        }
    }
    // The second argument of GetRoamChannelFreqText picks the side: 1 gives receive and 0 gives
    // transmit.
    std::string rx(int i) { return doc.GetRoamChannelFreqText(i, 1); }
    std::string tx(int i) { return doc.GetRoamChannelFreqText(i, 0); }
};

// One row of the frequency table. receive picks the side that text is committed to, result is the
// expected outcome, and rx and tx are the texts channel 2 must show afterwards.
struct FreqCase {
    const char* name;
    bool receive;
    const char* text;
    FreqCommit result;
    const char* rx;
    const char* tx;
};

// Gives gtest a readable label for the parameter instead of a byte dump.
void PrintTo(const FreqCase& c, std::ostream* os) {
    *os << c.name;
}

class RoamFreqTest : public RoamChannelTest, public ::testing::WithParamInterface<FreqCase> {};

TEST_P(RoamFreqTest, Commit) {
    const FreqCase& c = GetParam();
    EXPECT_EQ(commitRoamChannelFreq(doc, 2, c.receive, c.text), c.result);
    EXPECT_EQ(rx(2), c.rx);
    EXPECT_EQ(tx(2), c.tx);
    // No commit outcome renames the channel.
    EXPECT_EQ(doc.GetRoamChannelName(2), "R3");
}

// Texts are kept to five decimals: 431.125 shows as 431.12500. 430.000001 is cut to 430.00000,
// which equals the receive side and is refused as SameAsOther. 500 is pulled down to the band
// edge, 480. 4300 is refused and changes nothing. An empty transmit text takes 400.00000.
INSTANTIATE_TEST_SUITE_P(
    Table, RoamFreqTest,
    ::testing::Values(
        FreqCase{"ReceiveStored", true, "431.125", FreqCommit::Stored, "431.12500", "435.00000"},
        FreqCase{"TransmitStored", false, "438", FreqCommit::Stored, "430.00000", "438.00000"},
        FreqCase{"ReceiveEqualToTransmit", true, "435", FreqCommit::SameAsOther, "430.00000",
                 "435.00000"},
        FreqCase{"TransmitEqualOnceCut", false, "430.000001", FreqCommit::SameAsOther, "430.00000",
                 "435.00000"},
        FreqCase{"ReceiveAboveTheBandTakesTheEdge", true, "500", FreqCommit::Stored, "480.00000",
                 "435.00000"},
        FreqCase{"ReceiveWithoutValue", true, "4300", FreqCommit::Refused, "430.00000",
                 "435.00000"},
        FreqCase{"EmptyTransmitTakesUhfLow", false, "", FreqCommit::Stored, "430.00000",
                 "400.00000"}),
    [](const auto& info) { return std::string(info.param.name); });

// 400 is already on the receive side, so an empty transmit moves 100 kHz up to 400.10000 rather
// than repeating the receive frequency.
TEST_F(RoamChannelTest, EmptyTransmitOnTheLowerEdgeGoesOneHundredKilohertzUp) {
    ASSERT_EQ(commitRoamChannelFreq(doc, 1, true, "400"), FreqCommit::Stored);
    EXPECT_EQ(commitRoamChannelFreq(doc, 1, false, ""), FreqCommit::Stored);
    EXPECT_EQ(tx(1), "400.10000");
}

// An empty receive text resets the whole channel: 400/400.1 MHz, the colour code that
// InitRoamChannel writes into a fresh record, and a default name instead of R2.
TEST_F(RoamChannelTest, EmptyReceiveStartsTheChannelOver) {
    roamChannel(1)[0x18] = 0x37;
    doc.InitRoamChannel(4);
    const std::uint8_t defaultColour = roamChannel(4)[0x18];
    EXPECT_EQ(commitRoamChannelFreq(doc, 1, true, ""), FreqCommit::Stored);
    EXPECT_EQ(rx(1), "400.00000");
    EXPECT_EQ(tx(1), "400.10000");
    EXPECT_EQ(roamChannel(1)[0x18] & 0x0F, defaultColour & 0x0F);
    EXPECT_NE(doc.GetRoamChannelName(1), "R2") << "a fresh default name";
}

// Zone members are 1-based channel numbers. Deleting index 2 removes channel 3, so zone 0 goes
// from {1,3,4,5} to {1,3,4}, with 4 and 5 each moving down by one. Zone 1 held only channel 3 and
// falls back to channel 1.
TEST_F(RoamChannelTest, DeleteRenumbersZoneMembers) {
    byteAt(kRoamZoneCountAt) = 2;
    std::uint8_t* z = roamZone(0);
    set(z, RoamZoneRecord::MemberCount, 4);
    const std::uint8_t members[] = {1, 3, 4, 5};
    std::copy(std::begin(members), std::end(members), z + RoamZoneRecord::Members.offset);
    set(roamZone(1), RoamZoneRecord::MemberCount, 1);
    set(roamZone(1), RoamZoneRecord::Members[0], 3);

    // The return value is the index to show next: the deleted position, which now holds the old
    // R4.
    ASSERT_EQ(deleteListEntry(doc, ListId::RoamChannels, 2), 2);

    EXPECT_EQ(byteAt(kRoamChannelCountAt), 4);
    EXPECT_EQ(doc.GetRoamChannelName(2), "R4");
    EXPECT_EQ(get(z, RoamZoneRecord::MemberCount), 3);
    EXPECT_EQ(get(z, RoamZoneRecord::Members[0]), 1);
    EXPECT_EQ(get(z, RoamZoneRecord::Members[1]), 3);
    EXPECT_EQ(get(z, RoamZoneRecord::Members[2]), 4);
    EXPECT_EQ(get(roamZone(1), RoamZoneRecord::MemberCount), 1)
        << "a zone left empty keeps channel 1";
    EXPECT_EQ(get(roamZone(1), RoamZoneRecord::Members[0]), 1);
    // The deleted-index marker is back at rest once the delete has finished.
    EXPECT_TRUE(g_Setting.DeletedIndexMarker.atRest(MarkedList::RoamChannels));

    // With four channels left, deleting index 3 (the last) returns 2, the one before it.
    EXPECT_EQ(deleteListEntry(doc, ListId::RoamChannels, 3), 2) << "the last channel";
    EXPECT_EQ(byteAt(kRoamChannelCountAt), 3);
}

// The names R1..R5 do not use the default pattern, so the new channel gets number 1.
TEST_F(RoamChannelTest, AddUpToCapacity) {
    ASSERT_EQ(addListEntry(doc, ListId::RoamChannels), 5);
    EXPECT_EQ(byteAt(kRoamChannelCountAt), 6);
    EXPECT_EQ(doc.GetRoamChannelName(5), "Roam Channel 1");
    byteAt(kRoamChannelCountAt) = kRoamChannelCapacity;
    EXPECT_FALSE(addListEntry(doc, ListId::RoamChannels));
}

// deleted is a 0-based zone index. before and after are the stored current-zone byte (1-based, 0
// for none). current is the index the delete returns.
struct ZoneDeleteCase {
    const char* name;
    int deleted;
    int before;
    int after;
    int current;
};

void PrintTo(const ZoneDeleteCase& c, std::ostream* os) {
    *os << c.name;
}

class RoamZoneDeleteTest : public RoamRulesTest,
                           public ::testing::WithParamInterface<ZoneDeleteCase> {};

TEST_P(RoamZoneDeleteTest, RenumbersTheRoamZoneByte) {
    const ZoneDeleteCase& c = GetParam();
    byteAt(kRoamZoneCountAt) = 5;
    for (int i = 0; i < 5; ++i) doc.SetRoamZoneName(i, "Z" + std::to_string(i + 1));
    byteAt(kCurrentRoamZoneAt) = static_cast<std::uint8_t>(c.before);
    EXPECT_EQ(deleteListEntry(doc, ListId::RoamZones, c.deleted), c.current);
    EXPECT_EQ(byteAt(kCurrentRoamZoneAt), c.after);
    EXPECT_EQ(byteAt(kRoamZoneCountAt), 4);
    EXPECT_TRUE(g_Setting.DeletedIndexMarker.atRest(MarkedList::RoamZones));
}

// Deleting index 2 (zone 3) from five zones: byte 3 goes to 1, byte 5 drops to 4, byte 2 stays.
// Deleting the last zone returns 3 and sends byte 5 to 1. Byte 0 is left at 0. A byte of 9 past
// the list still drops by one.
INSTANTIATE_TEST_SUITE_P(Table, RoamZoneDeleteTest,
                         ::testing::Values(ZoneDeleteCase{"DeletedZoneGoesToOne", 2, 3, 1, 2},
                                           ZoneDeleteCase{"LaterZoneMovesDown", 2, 5, 4, 2},
                                           ZoneDeleteCase{"EarlierZoneStays", 2, 2, 2, 2},
                                           ZoneDeleteCase{"LastZoneGoesToOne", 4, 5, 1, 3},
                                           ZoneDeleteCase{"NoZoneStays", 4, 0, 0, 3},
                                           ZoneDeleteCase{"BytePastTheListLowered", 0, 9, 8, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The only zone cannot be deleted; the result is empty and the count stays 1.
TEST_F(RoamRulesTest, DeleteKeepsTheLastRoamZone) {
    byteAt(kRoamZoneCountAt) = 1;
    EXPECT_FALSE(deleteListEntry(doc, ListId::RoamZones, 0));
    EXPECT_EQ(byteAt(kRoamZoneCountAt), 1);
}

}  // namespace
}  // namespace cw::test
