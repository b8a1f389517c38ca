// RX group lists: Add and Delete over the used map and the two record blocks, the channels'
// list numbers a delete renumbers, the member moves that must stay inside their record, and
// the group-call candidates in name order.

#include "rules/contacts/rx_group_rules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "image/byte_view.h"
#include "image/channel_record.h"
#include "image/dmr_doc.h"
#include "image/layout.h"
#include "image/list_edit.h"
#include "image/list_records.h"
#include "settings/setting.h"

namespace cw {
namespace {

// Each test gets its own fixture object, so the document below is built fresh per test, while the
// global settings need the reset in SetUp.
class RxGroupRules : public testing::Test {
  protected:
    // g_Setting outlives every test, so the deleted-index marker is reset here before each one;
    // the delete tests later check that it is back at rest.
    void SetUp() override { g_Setting.DeletedIndexMarker.resetAll(); }

    // `n` lists made by Add from an empty map, list i named "L<i>" and holding member 100+i,
    // the call ID of group-call contact i (the member repair keeps only such IDs).
    void lists(int n) {
        // Sets the whole contact slot map to 0xFF so that the slots this helper claims one by one
        // are the only contacts present.
        std::memset(doc->at(kDmrContactSlotMapAt), 0xFF, kDmrContactSlotMapSize);
        for (int i = 0; i < n; ++i)
            contact(i, ("G" + std::to_string(i)).c_str(), 100u + static_cast<std::uint32_t>(i),
                    kDmrCallGroup);
        // Contact counts and indexes are refreshed by hand once all contacts are written and
        // before any list is built.
        rebuildContacts();
        // Clears the four-byte used map, one bit per list and 32 in all, so Add hands out places
        // 0, 1, 2 and so on in order.
        std::memset(doc->at(kRxGroupUsedMapAt), 0, 4);
        for (int i = 0; i < n; ++i) {
            ASSERT_EQ(addListEntry(*doc, ListId::RxGroupLists), i);
            doc->SetRxGroupListName(i, "L" + std::to_string(i));
            ASSERT_TRUE(appendRxGroupMember(*doc, i, 100u + static_cast<std::uint32_t>(i)));
        }
        ASSERT_EQ(doc->GetRxGroupListCount(), n);
    }
    // Copies list i's whole record from the address rxGroupAddress gives, which lies in the first
    // or the second record block.
    std::vector<std::uint8_t> record(int i) const {
        const std::uint8_t* p = doc->at(rxGroupAddress(i));
        return {p, p + kRxGroupRecordSize};
    }
    // Claims the slot, then writes name, call ID and call type; the type goes straight into the
    // record's CallType field.
    void contact(int slot, const char* name, std::uint32_t id, int type) {
        doc->setDmrContactSlotUsed(slot, true);
        doc->SetDmrContactName(slot, name);
        doc->SetDmrContactId(slot, id);
        set(doc->listRecord(ListId::DmrContacts, slot), DmrContactRecord::CallType,
            static_cast<std::uint8_t>(type));
    }
    void rebuildContacts() {
        doc->UpdateDmrContactCount();
        doc->UpdateDmrContactTypeCounts();
        doc->RebuildDmrContactIndex();
        doc->RebuildDmrContactIdIndex();
    }

    std::unique_ptr<CDMRDoc> doc = std::make_unique<CDMRDoc>();
};

// Bit 22 is set and the two first member places hold stale IDs, so the test can show that Add
// claims only the first clear bit and clears only member place 0.
TEST_F(RxGroupRules, AddWithNoListMakesListZeroAndTouchesOnlyItsBitNamePlaceAndFirstMember) {
    std::memset(doc->at(kRxGroupUsedMapAt), 0, 4);
    doc->at(kRxGroupUsedMapAt)[2] = 0x40;  // a bit past the first clear one: never looked at
    doc->SetRxGroupMember(0, 0, 77);
    doc->SetRxGroupMember(0, 1, 78);
    ASSERT_EQ(doc->GetRxGroupListCount(), 0);
    // A snapshot of the whole image for the byte-by-byte comparison at the end.
    const std::vector<std::uint8_t> before(doc->image().data(), doc->image().data() + IMAGE_SIZE);

    EXPECT_EQ(addRxGroupList(*doc), 0);

    EXPECT_EQ(doc->GetRxGroupListCount(), 1);
    // Read little-endian, byte 2's 0x40 is 0x00400000, and Add's bit 0 adds 1.
    EXPECT_EQ(u32le(doc->at(kRxGroupUsedMapAt)), 0x00400001u) << "only bit 0 joins";
    // The count reads 0 although place 1 still holds 78, since only place 0 was cleared.
    EXPECT_EQ(doc->GetRxGroupMemberCount(0), 0);
    EXPECT_EQ(doc->GetRxGroupMember(0, 1), 78u) << "places after place 0 keep their bytes";
    EXPECT_EQ(doc->GetRxGroupListName(0), doc->uniqueDefaultName(ListId::RxGroupLists, 0));
    // Nothing outside the map byte, list 0's name and its first member place changed.
    const std::uint32_t name = rxGroupAddress(0) + RxGroupRecord::Name.offset;
    // A member place is three bytes wide, so only place0 to place0 + 2 may differ.
    const std::uint32_t place0 = rxGroupAddress(0) + RxGroupRecord::Members.offset;
    for (std::uint32_t a = 0; a < IMAGE_SIZE; ++a) {
        if (a == kRxGroupUsedMapAt || (a >= name && a < name + RxGroupRecord::Name.width) ||
            (a >= place0 && a < place0 + 3))
            continue;
        ASSERT_EQ(doc->image().data()[a], before[a]) << std::hex << a;
    }
}

// lists(31) fills places 0 to 30, Add takes 31, the last bit, and one more Add fails once the map
// is all ones.
TEST_F(RxGroupRules, AddStopsAt32AndDeleteAtOne) {
    lists(31);
    EXPECT_EQ(addListEntry(*doc, ListId::RxGroupLists), 31);
    EXPECT_FALSE(addListEntry(*doc, ListId::RxGroupLists));
    EXPECT_EQ(u32le(doc->at(kRxGroupUsedMapAt)), 0xFFFFFFFFu);

    // lists clears the used map and adds again, so exactly one list remains here.
    lists(1);
    const std::vector<std::uint8_t> one = record(0);
    EXPECT_FALSE(deleteListEntry(*doc, ListId::RxGroupLists, 0));
    EXPECT_EQ(record(0), one);
    EXPECT_EQ(doc->GetRxGroupListCount(), 1);
}

// One delete scenario: how many lists are built, which index is deleted, and the index Delete must
// return as the new current list.
struct DeleteCase {
    const char* name;
    int count;
    int deleted;
    int current;  // after the delete
};

// gtest calls this to print a case by name in failure output.
void PrintTo(const DeleteCase& c, std::ostream* os) {
    *os << c.name;
}

class RxGroupDelete : public RxGroupRules, public testing::WithParamInterface<DeleteCase> {};

TEST_P(RxGroupDelete, LaterListsMoveDownAndChannelsFollow) {
    const DeleteCase& c = GetParam();
    lists(c.count);
    std::vector<std::vector<std::uint8_t>> before;
    for (int i = 0; i < c.count; ++i) before.push_back(record(i));
    // Channel i names list i + 1 (lists count from 1 there); one more names none.
    using R = ChannelRecord;
    // One channel more than there are lists, so a channel that names no list (0) is checked to
    // stay 0.
    doc->setChannelCount(c.count + 1);
    for (int i = 0; i < c.count; ++i) doc->setChannelBits(i, R::RxGroupList, i + 1);
    doc->setChannelBits(c.count, R::RxGroupList, 0);

    // third_of_five returns 2, the list that moved into the freed place, while last_of_five
    // returns 3, the list before the deleted one.
    EXPECT_EQ(deleteListEntry(*doc, ListId::RxGroupLists, c.deleted), c.current);

    EXPECT_EQ(doc->GetRxGroupListCount(), c.count - 1);
    // Below the deleted index a record is unchanged; from it on, record i holds old record i + 1,
    // so deleting 2 of 5 leaves old 0, 1, 3, 4.
    for (int i = 0; i < c.count - 1; ++i)
        EXPECT_EQ(record(i), before[static_cast<std::size_t>(i < c.deleted ? i : i + 1)])
            << "list " << i;
    // The old last place: the default name and no member.
    const int last = c.count - 1;
    EXPECT_EQ(doc->GetRxGroupMemberCount(last), 0);
    EXPECT_EQ(doc->GetRxGroupListName(last), doc->uniqueDefaultName(ListId::RxGroupLists, last));
    for (int i = 0; i < c.count; ++i) {
        const int number = i + 1;
        const int deleted = c.deleted + 1;
        // With index 2 of 5 deleted (number 3), channels holding 1 and 2 keep them, 3 becomes 0,
        // and 4 and 5 become 3 and 4.
        const int expected = number < deleted ? number : number == deleted ? 0 : number - 1;
        EXPECT_EQ(doc->channelBits(i, R::RxGroupList), expected) << "channel of list " << number;
    }
    EXPECT_EQ(doc->channelBits(c.count, R::RxGroupList), 0);
    EXPECT_TRUE(g_Setting.DeletedIndexMarker.atRest(MarkedList::RxGroupLists));
}

// The name lambda turns each case's name into its test name; last_of_32 deletes from a full map.
INSTANTIATE_TEST_SUITE_P(
    Cases, RxGroupDelete,
    testing::Values(DeleteCase{"third_of_five", 5, 2, 2}, DeleteCase{"first_of_two", 2, 0, 0},
                    DeleteCase{"last_of_five", 5, 4, 3},
                    // Index 13 is the last place of the first block; list 14 lies at 0xC001.
                    DeleteCase{"end_of_first_block_of_20", 20, 13, 13},
                    DeleteCase{"last_of_32", 32, 31, 30}),
    [](const auto& i) { return std::string(i.param.name); });

// Deleting the last place of the first block must pull list 14 from the second block into place
// 13's record.
TEST_F(RxGroupRules, DeleteAcrossTheBlocksMovesTheSecondBlocksFirstList) {
    lists(20);
    ASSERT_EQ(rxGroupAddress(14), 0xC001u);
    // Records are 109 bytes from 0x8011, so list 13 starts at 0x8011 + 1417 = 0x859A.
    ASSERT_EQ(rxGroupAddress(13), 0x8011u + 13u * 109u);
    // List 14's 109 bytes, taken before the delete.
    const std::vector<std::uint8_t> fourteen(doc->at(0xC001), doc->at(0xC001) + 109);
    ASSERT_TRUE(deleteListEntry(*doc, ListId::RxGroupLists, 13));
    EXPECT_EQ(std::vector<std::uint8_t>(doc->at(0x8011 + 13 * 109), doc->at(0x8011 + 14 * 109)),
              fourteen);
    // Name and member confirm that list 14's content, not just some of its bytes, now sits at
    // index 13.
    EXPECT_EQ(doc->GetRxGroupListName(13), "L14");
    EXPECT_EQ(doc->GetRxGroupMember(13, 0), 114u);
}

// List 0 already holds 100 from lists(), so IDs 1002 to 1032 fill places 1 to 31, giving 32
// members.
TEST_F(RxGroupRules, The32ndMemberEndsTheListWithoutReachingTheNextRecord) {
    lists(2);
    const std::vector<std::uint8_t> next = record(1);
    for (std::uint32_t id = 2; id <= 32; ++id) ASSERT_TRUE(appendRxGroupMember(*doc, 0, 1000 + id));
    EXPECT_EQ(doc->GetRxGroupMemberCount(0), 32);
    EXPECT_FALSE(appendRxGroupMember(*doc, 0, 5000)) << "a 33rd member";
    EXPECT_EQ(record(1), next) << "list 1 untouched";
    EXPECT_FALSE(appendRxGroupMember(*doc, 1, 0)) << "0 is no call ID";
}

// List 0 starts with member 100 and gains 201, 202 and 203 at places 1 to 3.
TEST_F(RxGroupRules, MovesKeepTheOrderAndRefuseTheEdges) {
    lists(1);
    for (std::uint32_t id : {201u, 202u, 203u}) ASSERT_TRUE(appendRxGroupMember(*doc, 0, id));
    auto members = [&] {
        std::vector<std::uint32_t> v;
        for (int j = 0; j < doc->GetRxGroupMemberCount(0); ++j)
            v.push_back(doc->GetRxGroupMember(0, j));
        return v;
    };
    ASSERT_EQ(members(), (std::vector<std::uint32_t>{100, 201, 202, 203}));
    // Swapping places 3 and 2 exchanges 203 and 202 and leaves the rest in order.
    EXPECT_TRUE(swapRxGroupMembers(*doc, 0, 3, 2));
    EXPECT_EQ(members(), (std::vector<std::uint32_t>{100, 201, 203, 202}));
    // A swap with a place past the last member (4) or above the first (-1) is refused.
    EXPECT_FALSE(swapRxGroupMembers(*doc, 0, 3, 4)) << "down at the bottom";
    EXPECT_FALSE(swapRxGroupMembers(*doc, 0, 0, -1)) << "up at the top";
    // Removing place 1 moves later members up by one, and place 3 then reads 0.
    EXPECT_TRUE(removeRxGroupMember(*doc, 0, 1));
    EXPECT_EQ(members(), (std::vector<std::uint32_t>{100, 203, 202}));
    EXPECT_EQ(doc->GetRxGroupMember(0, 3), 0u);
    EXPECT_FALSE(removeRxGroupMember(*doc, 0, 3));
    EXPECT_FALSE(appendRxGroupMember(*doc, 1, 7)) << "no list 1";
}

// Only group calls count: Alpha (private) and All (all call) drop out, and Bravo, Mike, Zulu sort
// to slots 4, 2, 0.
TEST_F(RxGroupRules, CandidatesAreTheGroupCallContactsInNameOrder) {
    std::memset(doc->at(kDmrContactSlotMapAt), 0xFF, kDmrContactSlotMapSize);
    contact(0, "Zulu", 10, kDmrCallGroup);
    contact(1, "Alpha", 11, kDmrCallPrivate);
    contact(2, "Mike", 12, kDmrCallGroup);
    contact(3, "All", 0xFFFFFF, kDmrCallAll);
    contact(4, "Bravo", 14, kDmrCallGroup);
    rebuildContacts();
    EXPECT_EQ(rxGroupCandidateSlots(*doc), (std::vector<int>{4, 2, 0}));
}

}  // namespace
}  // namespace cw
