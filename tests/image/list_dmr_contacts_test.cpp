// DMR contacts: slot map, counts, the two sorted display indexes; RX group members.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "image/dmr_doc.h"
#include "image/list_records.h"
#include "support/dmr_contact_fixture.h"

namespace {

using namespace cw;
using test::DmrContactRow;
using test::putDmrContacts;

// A document whose slot map holds exactly the given contacts.
class DmrContacts : public ::testing::Test {
  protected:
    void use(const std::vector<DmrContactRow>& contacts) { putDmrContacts(doc, contacts); }
    std::uint16_t entry(std::uint32_t indexAt, int k) const {
        return u16le(doc.at(indexAt + 2 * k));
    }
    // The slot numbers of the first n entries.
    std::vector<int> slots(std::uint32_t indexAt, int n) const {
        std::vector<int> v;
        for (int k = 0; k < n; ++k) v.push_back(entry(indexAt, k) & 0x0FFF);
        return v;
    }

    CDMRDoc doc;
};

TEST_F(DmrContacts, AFreedSlotLeavesAGapThatCountsAndIndexesSkip) {
    use({{0, "Bravo", 300, kDmrCallPrivate},
         {1, "Alpha", 200, kDmrCallPrivate},
         {3, "Charlie", 100, kDmrCallGroup}});
    *doc.at(0x1EFFE) = 0x07;  // the type byte an empty entry copies
    doc.UpdateDmrContactCount();
    doc.UpdateDmrContactTypeCounts();
    doc.RebuildDmrContactIndex();
    doc.RebuildDmrContactIdIndex();

    EXPECT_EQ(u16le(doc.at(kDmrContactCountAt)), 3u);
    EXPECT_EQ(u16le(doc.at(kDmrGroupContactCountAt)), 1u);
    EXPECT_EQ(*doc.at(kDmrAllCallCountAt), 0);
    EXPECT_EQ(slots(kDmrContactIndexAt, 3), (std::vector<int>{2, 1, 4}));
    EXPECT_EQ(slots(kDmrContactIdIndexAt, 3), (std::vector<int>{4, 2, 1}));
    // Each entry carries its contact's call type; the rest are empty entries.
    EXPECT_EQ(entry(kDmrContactIndexAt, 0), 0x3002);
    EXPECT_EQ(entry(kDmrContactIndexAt, 2), 0x4004);
    EXPECT_EQ(entry(kDmrContactIdIndexAt, 0), 0x4004);
    for (int k = 3; k < kDmrContactCapacity; ++k) {
        ASSERT_EQ(entry(kDmrContactIndexAt, k), 0x7000) << k;
        ASSERT_EQ(entry(kDmrContactIdIndexAt, k), 0x7000) << k;
    }
}

TEST_F(DmrContacts, EqualNamesAndEqualIdsKeepSlotOrder) {
    use({{9, "Same", 5, kDmrCallGroup},
         {2, "Same", 5, kDmrCallGroup},
         {500, "Same", 5, kDmrCallGroup},
         {4, "Aaa", 5, kDmrCallGroup}});
    doc.RebuildDmrContactIndex();
    doc.RebuildDmrContactIdIndex();
    EXPECT_EQ(slots(kDmrContactIndexAt, 4), (std::vector<int>{5, 3, 10, 501}));
    EXPECT_EQ(slots(kDmrContactIdIndexAt, 4), (std::vector<int>{3, 5, 10, 501}));
}

TEST_F(DmrContacts, NamesSortAsUnsignedBytesAndIdsAsUnsigned24BitNumbers) {
    use({{0, "\xC7\xF8", 0xFFFFFF, kDmrCallAll},  // a double-byte name and the all call
         {1, "zulu", 0x800000, kDmrCallGroup},
         {2, "Zulu", 1, kDmrCallPrivate}});
    doc.RebuildDmrContactIndex();
    doc.RebuildDmrContactIdIndex();
    EXPECT_EQ(slots(kDmrContactIndexAt, 3), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(slots(kDmrContactIdIndexAt, 3), (std::vector<int>{3, 2, 1}));
    doc.UpdateDmrContactTypeCounts();
    EXPECT_EQ(*doc.at(kDmrAllCallCountAt), 1);
}

TEST_F(DmrContacts, WithNoUsedSlotTheCountReadsOneAndEveryEntryIsEmptied) {
    // Entry 0 is emptied too: an index that kept naming the freed slot would show a contact
    // that is gone and keep channel references to it.
    use({});
    setU16le(doc.at(kDmrContactIndexAt), 0x4123);
    setU16le(doc.at(kDmrContactIndexAt + 2), 0x4124);
    doc.RebuildDmrContactIndex();
    EXPECT_EQ(doc.GetDmrContactCount(), 1);
    EXPECT_EQ(entry(kDmrContactIndexAt, 0), 0x0000);
    EXPECT_EQ(entry(kDmrContactIndexAt, 1), 0x0000);
}

TEST_F(DmrContacts, AnIndexEntryAbove800IsReadAsEmptyAndRewritten) {
    setU16le(doc.at(kDmrContactIndexAt + 2 * 7), 0x3FFF);
    *doc.at(0x1EFFE) = 0x05;
    EXPECT_EQ(doc.GetDmrContactIndexEntry(7), 0);
    EXPECT_EQ(entry(kDmrContactIndexAt, 7), 0x5000);
    setU16le(doc.at(kDmrContactIndexAt), 0x4320);  // 800 is a slot number
    EXPECT_EQ(doc.GetDmrContactIndexEntry(0), 800);
}

TEST_F(DmrContacts, SetIndexEntryTakesTheTypeOfTheSlotsContact) {
    set(doc.listRecord(ListId::DmrContacts, 799), DmrContactRecord::CallType, 0x35);  // low nibble
    doc.SetDmrContactIndexEntry(5, 800);
    EXPECT_EQ(entry(kDmrContactIndexAt, 5), 0x5320);
    doc.SetDmrContactIndexEntry(5, 801);  // out of range: an empty entry
    EXPECT_EQ(entry(kDmrContactIndexAt, 5) & 0x0FFF, 0);
    doc.SetDmrContactIndexEntry(5, -3);
    EXPECT_EQ(entry(kDmrContactIndexAt, 5) & 0x0FFF, 0);
}

TEST_F(DmrContacts, TheIdSetterStoresTheLow24Bits) {
    doc.SetDmrContactId(10, 0xAB123456);
    EXPECT_EQ(doc.GetDmrContactId(10), 0x123456u);
}

TEST(RxGroupLists, MembersEndAtTheFirstZero) {
    CDMRDoc doc;
    EXPECT_EQ(doc.GetRxGroupMemberCount(3), 0);
    for (int j = 0; j < 32; ++j) doc.SetRxGroupMember(20, j, 1000 + j);
    EXPECT_EQ(doc.GetRxGroupMemberCount(20), 32);
    doc.SetRxGroupMember(20, 5, 0);
    EXPECT_EQ(doc.GetRxGroupMemberCount(20), 5);
    EXPECT_EQ(doc.GetRxGroupMember(20, 31), 1031u);
    // List 21 starts right after list 20's last member place and its two spare bytes.
    EXPECT_EQ(doc.GetRxGroupMemberCount(21), 0);
}

}  // namespace
