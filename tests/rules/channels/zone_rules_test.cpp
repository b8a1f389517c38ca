// Zone rules: the current-zone bytes of both bands across deletes, repairs of counts and
// members written back, Add, and the delete shift across the two zone areas.

#include "rules/channels/zone_rules.h"

#include <gtest/gtest.h>

#include <cstring>

#include "image/list_edit.h"
#include "rules/common/list_name_rules.h"
#include "support/channel_group_fixture.h"

namespace cw::test {
namespace {

// Plain fixture for zone rules on the shared channel-group image.
class ZoneRulesTest : public ChannelGroupTest {};

// count is the number of zones put in place. zoneA and zoneB are the 1-based current-zone bytes of
// the two bands, and expectCurrent is the index the delete returns.
struct DeleteCase {
    const char* what;
    int count;
    int deleted;       // 0-based
    int zoneA, zoneB;  // stored bytes before
    int expectA, expectB;
    int expectCurrent;
};

void PrintTo(const DeleteCase& c, std::ostream* os) {
    *os << c.what;
}

class ZoneDeleteTest : public ZoneRulesTest, public ::testing::WithParamInterface<DeleteCase> {};

// The current channel word of band A is set to 7 to show that deleting a zone leaves channel
// positions alone.
TEST_P(ZoneDeleteTest, RenumbersTheCurrentZoneOfBothBands) {
    const DeleteCase& c = GetParam();
    putZones(c.count);
    byteAt(kCurrentZoneAAt) = static_cast<std::uint8_t>(c.zoneA);
    byteAt(kCurrentZoneBAt) = static_cast<std::uint8_t>(c.zoneB);
    setU16le(doc.at(kCurrentChannelAAt), 7);

    const auto current = deleteListEntry(doc, ListId::Zones, c.deleted);

    ASSERT_TRUE(current.has_value());
    EXPECT_EQ(*current, c.expectCurrent);
    EXPECT_EQ(byteAt(kZoneCountAt), c.count - 1);
    EXPECT_EQ(byteAt(kCurrentZoneAAt), c.expectA);
    EXPECT_EQ(byteAt(kCurrentZoneBAt), c.expectB);
    EXPECT_EQ(wordAt(kCurrentChannelAAt), 7) << "channel positions are not renumbered";
}

// Out-of-range bytes (0, or above the count as stored before the delete) are repaired to 1 before
// the shift. Then the deleted zone's band goes to 1, later zones drop by one, and earlier ones
// stay. When the last zone is deleted, a byte of 9 is kept, but deleting a middle zone lowers it
// to 8. The return value is the deleted index, or the one before it for the last zone.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZoneDeleteTest,
    ::testing::Values(DeleteCase{"deleted zone goes to 1, later zone moves down", 5, 2, 3, 5, 1, 4,
                                 2},
                      DeleteCase{"earlier zone stays", 5, 2, 2, 4, 2, 3, 2},
                      DeleteCase{"first zone", 5, 0, 1, 2, 1, 1, 0},
                      DeleteCase{"last zone: its band goes to 1", 5, 4, 5, 3, 1, 3, 3},
                      DeleteCase{"last zone: a byte past the list is kept", 5, 4, 9, 4, 9, 4, 3},
                      DeleteCase{"middle: a byte past the list is lowered", 5, 1, 9, 0, 8, 1, 1},
                      DeleteCase{"out-of-range bytes are repaired first", 5, 0, 0, 251, 1, 1, 0}),
    [](const auto& info) { return caseName(info.param.what); });

// Zone records lie in two separate areas, and index 28 is the first record of the second one.
// Deleting index 27 copies that record, members included, into the last slot of the first area,
// and shifts the rest of the second area down.
TEST_F(ZoneRulesTest, DeleteShiftsZonesAcrossTheBlockSplit) {
    putZones(30);
    putZone(28, {11, 12, 13});
    putZone(29, {21});
    std::uint8_t zone28[kZoneRecordSize];
    std::memcpy(zone28, doc.at(zoneAddress(28)), kZoneRecordSize);

    ASSERT_EQ(deleteListEntry(doc, ListId::Zones, 27), 27);

    // Zone 28 (first of the second area) now lies in the last place of the first block.
    EXPECT_EQ(0, std::memcmp(doc.at(zoneAddress(27)), zone28, kZoneRecordSize));
    EXPECT_EQ(zoneAddress(27) + kZoneRecordSize, 0x6010u + 28 * kZoneRecordSize);
    EXPECT_EQ(doc.GetZoneName(28), "Z30");
    EXPECT_EQ(doc.GetZoneMember(27, 2), 13);
    EXPECT_EQ(byteAt(kZoneCountAt), 29);
    EXPECT_EQ(doc.image().block(6)[kBlockSize - 1], 0) << "the block's tag byte is untouched";
}

// The only zone cannot be deleted. A count of 0 is first repaired to 1, so again nothing is
// deleted.
TEST_F(ZoneRulesTest, DeleteKeepsTheLastZone) {
    putZones(1);
    EXPECT_FALSE(deleteListEntry(doc, ListId::Zones, 0));
    EXPECT_EQ(byteAt(kZoneCountAt), 1);

    byteAt(kZoneCountAt) = 0;  // erased count: repaired, nothing deleted
    EXPECT_FALSE(deleteListEntry(doc, ListId::Zones, 0));
    EXPECT_EQ(byteAt(kZoneCountAt), 1);
}

// The new zone at index 2 is named Zone 3 and holds channel 1 alone. Only the count and the first
// member are written, so the stale 6 in slot 1 is left as it was.
TEST_F(ZoneRulesTest, AddGivesDefaultNameAndChannelOne) {
    putZones(2);
    putZone(2, {5, 6, 7});  // stale record past the count
    ASSERT_EQ(addListEntry(doc, ListId::Zones), 2);
    EXPECT_EQ(byteAt(kZoneCountAt), 3);
    EXPECT_EQ(doc.GetZoneName(2), "Zone 3");
    MemberList m = zoneMembers(doc, 2);
    EXPECT_EQ(m.count(), 1);
    EXPECT_EQ(m.value(0), 1);
    EXPECT_EQ(doc.GetZoneMember(2, 1), 6) << "other member slots are left as they are";

    byteAt(kZoneCountAt) = kZoneCapacity;
    EXPECT_FALSE(addListEntry(doc, ListId::Zones));
    EXPECT_EQ(byteAt(kZoneCountAt), kZoneCapacity);
}

// Counts of 0, 65 and 255 each read as one member, and the repair is written back. Members 0 and
// 1025 become channel 1, while 1024 is kept. available(3) therefore leaves out only channel 1's
// index.
TEST_F(ZoneRulesTest, OutOfRangeCountsAndMembersAreRepairedAndWrittenBack) {
    putZones(2);
    std::uint8_t* r = doc.listRecord(ListId::Zones, 1);
    for (int stored : {0, 65, 255}) {
        set(r, ZoneRecord::MemberCount, static_cast<std::uint8_t>(stored));
        EXPECT_EQ(zoneMembers(doc, 1).count(), 1) << stored;
        EXPECT_EQ(get(r, ZoneRecord::MemberCount), 1) << stored;
    }
    set(r, ZoneRecord::MemberCount, 3);
    set(r, ZoneRecord::Members[0], 0);
    set(r, ZoneRecord::Members[1], 1025);
    set(r, ZoneRecord::Members[2], 1024);
    MemberList m = zoneMembers(doc, 1);
    EXPECT_EQ(m.available(3), (std::vector<int>{1, 2})) << "0 and 1,025 read as channel 1";
    EXPECT_EQ(get(r, ZoneRecord::Members[0]), 1);
    EXPECT_EQ(get(r, ZoneRecord::Members[1]), 1);
    EXPECT_EQ(get(r, ZoneRecord::Members[2]), 1024);
}

// Unlike the roam zone byte, the current zone byte of a band is repaired on read. With three
// zones, stored 2 gives index 1, while 0, 251 and 4 give index 0 and are rewritten as 1. Channel
// positions 0, 1025 and 0xFFFF are likewise read and stored as 1.
TEST_F(ZoneRulesTest, CurrentZoneAndChannelReadRules) {
    putZones(3);
    struct Case {
        int stored;
        int index;
        int after;
    } cases[] = {{2, 1, 2}, {0, 0, 1}, {251, 0, 1}, {4, 0, 1} /* above the zone count */};
    for (const auto& c : cases) {
        byteAt(kCurrentZoneBAt) = static_cast<std::uint8_t>(c.stored);
        EXPECT_EQ(currentZoneIndex(doc, Band::B), c.index) << c.stored;
        EXPECT_EQ(byteAt(kCurrentZoneBAt), c.after) << c.stored;
    }
    for (int stored : {0, 1025, 0xFFFF}) {
        setU16le(doc.at(kCurrentChannelAAt), static_cast<std::uint16_t>(stored));
        EXPECT_EQ(currentChannelPosition(doc, Band::A), 1);
        EXPECT_EQ(wordAt(kCurrentChannelAAt), 1);
    }
}

// A selection of -1 leaves both stored values alone. Index 2 is stored as 3 and channel index 63
// as 64. Index 300, beyond the three zones, is stored as 1.
TEST_F(ZoneRulesTest, SelectionCommitsStoreNothingWithoutASelection) {
    putZones(3);
    byteAt(kCurrentZoneAAt) = 2;
    setU16le(doc.at(kCurrentChannelBAt), 5);
    setCurrentZone(doc, Band::A, -1);
    setCurrentChannel(doc, Band::B, -1);
    EXPECT_EQ(byteAt(kCurrentZoneAAt), 2);
    EXPECT_EQ(wordAt(kCurrentChannelBAt), 5);

    setCurrentZone(doc, Band::A, 2);
    setCurrentChannel(doc, Band::B, 63);
    EXPECT_EQ(byteAt(kCurrentZoneAAt), 3);
    EXPECT_EQ(wordAt(kCurrentChannelBAt), 64);
    setCurrentZone(doc, Band::A, 300);
    EXPECT_EQ(byteAt(kCurrentZoneAAt), 1);
}

// A name is compared after cutting it to the 16-byte field, and case counts. A zone may keep its
// own name. An emptied name becomes Zone n for its own position n, unless another zone already
// uses that name: zone 1 then gets Zone 1 because zone 0 holds Zone 2.
TEST_F(ZoneRulesTest, NameCommitRefusesAnotherZonesName) {
    putZones(3);
    EXPECT_EQ(commitListName(doc, ListId::Zones, 0, "Z2"), ListNameCommit::Duplicate);
    EXPECT_EQ(doc.GetZoneName(0), "Z1");
    EXPECT_EQ(commitListName(doc, ListId::Zones, 0, "Z1"), ListNameCommit::Stored)
        << "its own name";
    EXPECT_EQ(commitListName(doc, ListId::Zones, 0, "z2"), ListNameCommit::Stored) << "case counts";
    // Compared as it would be stored: cut to the 16-byte field.
    doc.SetZoneName(1, "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(commitListName(doc, ListId::Zones, 2, "ABCDEFGHIJKLMNOPQ"),
              ListNameCommit::Duplicate);
    // A double-byte character that would not fit whole is left out, not split.
    EXPECT_EQ(commitListName(doc, ListId::Zones, 2, "ABCDEFGHIJKLMNO\xD6\xD0"),
              ListNameCommit::Stored);
    EXPECT_EQ(doc.GetZoneName(2), "ABCDEFGHIJKLMNO");
    // An emptied name takes its own number, or else the lowest free one.
    EXPECT_EQ(commitListName(doc, ListId::Zones, 2, ""), ListNameCommit::Stored);
    EXPECT_EQ(doc.GetZoneName(2), "Zone 3");
    doc.SetZoneName(0, "Zone 2");
    EXPECT_EQ(commitListName(doc, ListId::Zones, 1, ""), ListNameCommit::Stored);
    EXPECT_EQ(doc.GetZoneName(1), "Zone 1");
}

}  // namespace
}  // namespace cw::test
