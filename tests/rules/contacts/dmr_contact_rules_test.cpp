// DMR contact editing rules: fixed slots, Add and Delete, the commits of name, call type and
// call ID, the references a delete repairs and the channel contact re-check.

#include "rules/contacts/dmr_contact_rules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "image/channel_record.h"
#include "image/dmr_doc.h"
#include "image/list_edit.h"
#include "image/list_records.h"
#include "image/list_settings_records.h"
#include "support/doc_fixture.h"

namespace {

using namespace cw;

struct Contact {
    int slot;
    const char* name;
    std::uint32_t id;
    int type;
};

// Each test starts from a fresh CDMRDoc; the helpers below write contacts straight into its
// records and slot map, so every rule under test sees exactly the slots a test puts there.
class DmrContactRules : public ::testing::Test {
  protected:
    // Exactly the given contacts used, counts and indexes rebuilt.
    void use(std::initializer_list<Contact> contacts) {
        // Filling the whole slot map with 0xFF marks every slot free, so only the contacts passed
        // in count as used; records of slots not listed keep whatever bytes they had.
        std::memset(doc.at(kDmrContactSlotMapAt), 0xFF, kDmrContactSlotMapSize);
        for (const Contact& c : contacts) put(c);
        // The counts and both indexes are derived from the map and the records, so they are
        // rebuilt only after every put; a test that calls put directly rebuilds what it needs
        // itself.
        doc.UpdateDmrContactCount();
        doc.UpdateDmrContactTypeCounts();
        doc.RebuildDmrContactIndex();
        doc.RebuildDmrContactIdIndex();
    }
    // Writes one record and marks its slot used, but updates no count or index.
    void put(const Contact& c) {
        doc.setDmrContactSlotUsed(c.slot, true);
        doc.SetDmrContactName(c.slot, c.name);
        doc.SetDmrContactId(c.slot, c.id);
        setType(c.slot, c.type);
    }
    void setType(int slot, int type) {
        set(doc.listRecord(ListId::DmrContacts, slot), DmrContactRecord::CallType,
            static_cast<std::uint8_t>(type));
    }
    int type(int slot) const {
        return get(doc.listRecord(ListId::DmrContacts, slot), DmrContactRecord::CallType);
    }
    // Slots of the grid rows, in row order.
    std::vector<int> rows() {
        // One entry per row below the used count; a row the lookup can't map shows as -1, so a gap
        // changes the values and not the length.
        std::vector<int> v;
        for (int k = 0; k < usedDmrContactCount(doc); ++k)
            v.push_back(dmrContactSlotOfRow(doc, k).value_or(-1));
        return v;
    }

    test::SettingGuard guard;
    CDMRDoc doc;
};

// --- slots and rows ----------------------------------------------------------------------------

TEST_F(DmrContactRules, DeleteFreesTheSlotAndTheNextAddRefillsIt) {
    // Slots 0 to 2 used; deleting slot 1 clears only its map bit, so the rows become slots 0 and 2
    // and the stored count drops to 2.
    use({{0, "Alpha", 10, kDmrCallGroup},
         {1, "Bravo", 11, kDmrCallGroup},
         {2, "Charlie", 12, kDmrCallPrivate}});
    ASSERT_TRUE(deleteDmrContact(doc, 1));
    EXPECT_FALSE(doc.isDmrContactSlotUsed(1));
    EXPECT_EQ(doc.GetDmrContactName(1), "Bravo");  // the freed slot keeps its bytes
    EXPECT_EQ(rows(), (std::vector<int>{0, 2}));
    EXPECT_EQ(u16le(doc.at(kDmrContactCountAt)), 2u);

    // Add reuses the lowest free slot, 1, and gives it fresh defaults: group type and ID 1. The
    // group count is 2 because Charlie is private.
    EXPECT_EQ(addDmrContact(doc), 1);
    EXPECT_NE(doc.GetDmrContactName(1), "Bravo");
    EXPECT_EQ(type(1), kDmrCallGroup);
    EXPECT_EQ(doc.GetDmrContactId(1), 1u);  // lowest group ID; 11 of the freed slot not counted
    EXPECT_EQ(u16le(doc.at(kDmrContactCountAt)), 3u);
    EXPECT_EQ(u16le(doc.at(kDmrGroupContactCountAt)), 2u);
}

TEST_F(DmrContactRules, RowsFollowNamesAndEqualNamesKeepSlotOrder) {
    // Rows sort by name and then by slot: Alpha (slot 1) first, then the three Bravos as slots 0,
    // 3, 5, although slot 5 was put before slot 3. Renaming slot 1 to Zulu moves it to the end.
    use({{0, "Bravo", 1, kDmrCallPrivate},
         {1, "Alpha", 2, kDmrCallPrivate},
         {5, "Bravo", 3, kDmrCallPrivate},
         {3, "Bravo", 4, kDmrCallPrivate}});
    EXPECT_EQ(rows(), (std::vector<int>{1, 0, 3, 5}));
    EXPECT_TRUE(commitDmrContactName(doc, 1, "Zulu").stored);
    EXPECT_EQ(rows(), (std::vector<int>{0, 3, 5, 1}));
}

TEST_F(DmrContactRules, AddAtTheEndOfTheSlots) {
    // Each case fills slots 0 to used-1 except gap; added is the slot Add should return, or
    // nothing when no slot is free.
    struct Case {
        const char* what;
        int used;  // slots 0..used-1 except `gap`
        int gap;   // -1: none
        std::optional<int> added;
    };
    // 800 slots: with 0 to 798 used Add takes 799, with slot 17 the only gap in 0 to 799 it takes
    // 17, and with all 800 used it returns nothing; every case ends with 800 used.
    const Case cases[] = {
        {"799 contacts, slot 799 free", 799, -1, 799},
        {"799 contacts, slot 17 free", 800, 17, 17},
        {"800 contacts", 800, -1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the map is reset per case; put overwrites the records it needs, and only the name
        // index is rebuilt before Add.
        std::memset(doc.at(kDmrContactSlotMapAt), 0xFF, kDmrContactSlotMapSize);
        for (int s = 0; s < c.used; ++s)
            if (s != c.gap) put({s, ("C" + std::to_string(s)).c_str(), 0, kDmrCallPrivate});
        doc.RebuildDmrContactIndex();
        EXPECT_EQ(addDmrContact(doc), c.added);
        EXPECT_EQ(usedDmrContactCount(doc), 800);
    }
}

// Slot 5 is free, so its delete is refused; once slot 0 is gone slot 1 is the last used contact
// and is refused too, so Delete never empties the list.
TEST_F(DmrContactRules, DeleteRefusesTheLastContactAndAFreeSlot) {
    use({{0, "Alpha", 1, kDmrCallGroup}, {1, "Bravo", 2, kDmrCallGroup}});
    EXPECT_FALSE(deleteDmrContact(doc, 5));
    EXPECT_TRUE(deleteDmrContact(doc, 0));
    EXPECT_FALSE(deleteDmrContact(doc, 1));
    EXPECT_TRUE(doc.isDmrContactSlotUsed(1));
}

// An index entry inside the count that names a free slot (a damaged or foreign file): the
// indexes are rebuilt before use, and no rule writes outside the used slots.
TEST_F(DmrContactRules, ADamagedIndexIsRebuiltBeforeARowIsUsed) {
    // The first two index entries are overwritten after use() built them: entry 0 with no slot and
    // entry 1 with the free slot 1, as the line comments say.
    use({{0, "Alpha", 1, kDmrCallGroup}, {2, "Charlie", 3, kDmrCallGroup}});
    setU16le(doc.at(kDmrContactIndexAt), 0x0000);      // entry 0: no slot
    setU16le(doc.at(kDmrContactIndexAt + 2), 0x4002);  // entry 1: the free slot 1
    // Snapshots of the 0x16 bytes at 0x1EFE8 and of the slot map; neither may change through the
    // commits and the delete below.
    std::vector<std::uint8_t> vfoArea(doc.at(0x1EFE8), doc.at(0x1EFE8) + 0x16);
    std::vector<std::uint8_t> map(doc.at(kDmrContactSlotMapAt),
                                  doc.at(kDmrContactSlotMapAt) + kDmrContactSlotMapSize);

    // Rows still come out as slots 0 and 2, so the row lookup does not read the damaged entries as
    // they are.
    EXPECT_EQ(rows(), (std::vector<int>{0, 2}));
    for (int k = 0; k < 2; ++k) {
        const int slot = *dmrContactSlotOfRow(doc, k);
        // Results are not checked: the loop only drives each commit through both rows to show that
        // none writes outside the used slots.
        commitDmrContactName(doc, slot, "");
        commitDmrContactCallType(doc, slot, 0);
        std::string shown = "5";
        commitDmrContactCallId(doc, slot, "77", shown);
    }
    EXPECT_EQ(std::vector<std::uint8_t>(doc.at(0x1EFE8), doc.at(0x1EFE8) + 0x16), vfoArea);
    EXPECT_EQ(std::vector<std::uint8_t>(doc.at(kDmrContactSlotMapAt),
                                        doc.at(kDmrContactSlotMapAt) + kDmrContactSlotMapSize),
              map);

    // Entry 0 is damaged again, and a delete through row 0 still succeeds and leaves one used
    // contact.
    setU16le(doc.at(kDmrContactIndexAt), 0x0000);
    EXPECT_TRUE(deleteDmrContact(doc, *dmrContactSlotOfRow(doc, 0)));
    EXPECT_EQ(usedDmrContactCount(doc), 1);
    EXPECT_EQ(std::vector<std::uint8_t>(doc.at(0x1EFE8), doc.at(0x1EFE8) + 0x16), vfoArea);
}

TEST_F(DmrContactRules, NoUsedSlotShowsNoRowAndAddTakesSlotZero) {
    // With every slot free there is no row 0, and Add starts at slot 0.
    use({});
    EXPECT_EQ(usedDmrContactCount(doc), 0);
    EXPECT_FALSE(dmrContactSlotOfRow(doc, 0));
    EXPECT_EQ(addDmrContact(doc), 0);
    EXPECT_EQ(rows(), (std::vector<int>{0}));
}

// --- commits -------------------------------------------------------------------------------

TEST_F(DmrContactRules, NameCommitRefusesANameAnotherContactHas) {
    use({{0, "Alpha", 1, kDmrCallGroup}, {1, "Bravo", 2, kDmrCallGroup}});
    // Messages are resource keys; a refused commit leaves the stored name as it was.
    const DmrContactCommit r = commitDmrContactName(doc, 1, "Alpha");
    EXPECT_EQ(r.messages, std::vector<std::string>{"IDS_NAME_EXIST"});
    EXPECT_FALSE(r.stored);
    EXPECT_EQ(doc.GetDmrContactName(1), "Bravo");
    EXPECT_TRUE(commitDmrContactName(doc, 1, "alpha").stored);  // case counts
    EXPECT_TRUE(commitDmrContactName(doc, 1, "").stored);       // the default name
    EXPECT_FALSE(doc.GetDmrContactName(1).empty());
}

TEST_F(DmrContactRules, CallTypeCommits) {
    // Other contacts are put first and the tested one at slot 0; position is the list selection
    // passed to the commit: 0 private, 1 group, 2 all call, -1 none.
    struct Case {
        const char* what;
        std::vector<Contact> others;
        Contact contact;  // slot 0
        int position;
        std::vector<std::string> messages;
        int type;
        std::uint32_t id;
    };
    // Worked cases: leaving all call with private IDs 1 and 2 taken gives 3, since a group contact
    // holding 3 does not block a private ID. A group conflict on 100 still changes the type but
    // reports IDS_CALLID_EXIST and takes ID 2, the lowest group ID C does not hold.
    const Case cases[] = {
        {"second all call refused",
         {{1, "B", kDmrAllCallId, kDmrCallAll}},
         {0, "A", 7, kDmrCallPrivate},
         2,
         {"IDS_CAN_NOT_SELECT_THIS_ITEM"},
         kDmrCallPrivate,
         7},
        {"all call again for the only all-call contact",
         {{1, "B", 9, kDmrCallPrivate}},
         {0, "A", kDmrAllCallId, kDmrCallAll},
         2,
         {},
         kDmrCallAll,
         kDmrAllCallId},
        {"first all call gets 16777215",
         {},
         {0, "A", 7, kDmrCallGroup},
         2,
         {},
         kDmrCallAll,
         kDmrAllCallId},
        {"all call leaving gets the lowest free private ID",
         {{1, "B", 1, kDmrCallPrivate}, {2, "C", 2, kDmrCallPrivate}, {3, "D", 3, kDmrCallGroup}},
         {0, "A", kDmrAllCallId, kDmrCallAll},
         0,
         {},
         kDmrCallPrivate,
         3},
        {"private 100 to group while group 100 exists",
         {{1, "B", 100, kDmrCallGroup}, {2, "C", 1, kDmrCallGroup}},
         {0, "A", 100, kDmrCallPrivate},
         1,
         {"IDS_CALLID_EXIST"},
         kDmrCallGroup,
         2},
        {"private 100 to group, ID free",
         {{1, "B", 100, kDmrCallPrivate}},
         {0, "A", 50, kDmrCallPrivate},
         1,
         {},
         kDmrCallGroup,
         50},
        {"no selection stores nothing",
         {},
         {0, "A", 50, kDmrCallPrivate},
         -1,
         {},
         kDmrCallPrivate,
         50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // use({}) clears the map and counts; only the name index is rebuilt after the puts.
        use({});
        for (const Contact& o : c.others) put(o);
        put(c.contact);
        doc.RebuildDmrContactIndex();
        const DmrContactCommit r = commitDmrContactCallType(doc, 0, c.position);
        EXPECT_EQ(r.messages, c.messages);
        EXPECT_EQ(type(0), c.type);
        EXPECT_EQ(doc.GetDmrContactId(0), c.id);
    }
}

TEST_F(DmrContactRules, CallIdCommits) {
    struct Case {
        const char* text;
        std::vector<std::string> messages;
        std::uint32_t id;
        const char* shownAfter;
    };
    // Contact slot 0: private 5, shown "5"; slot 1 private 300; slot 2 group 400; slot 3
    // private 5000, above the IDs a new contact's ID is looked for among.
    const Case cases[] = {
        {"16776415", {}, 16776415, "16776415"},
        {"0", {"IDS_CALLID_OutRange"}, 5, "5"},
        {"16776416", {"IDS_CALLID_OutRange"}, 5, "5"},
        {"12ab", {}, 12, "12"},
        {"0012", {}, 12, "12"},
        {"300", {"IDS_CALLID_EXIST"}, 5, "5"},
        {"5000", {"IDS_CALLID_EXIST"}, 5, "5"},
        {"400", {}, 400, "400"},  // a group contact may share it
        {"", {"IDS_CALLID_OutRange"}, 5, "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The contacts are rebuilt for every case, so an ID one case stores never reaches the
        // next.
        use({{0, "A", 5, kDmrCallPrivate},
             {1, "B", 300, kDmrCallPrivate},
             {2, "C", 400, kDmrCallGroup},
             {3, "D", 5000, kDmrCallPrivate}});
        // The cell text goes in by reference: the commit rewrites it to the stored ID on success
        // and back to the old ID 5 on refusal.
        std::string shown = "5";
        const DmrContactCommit r = commitDmrContactCallId(doc, 0, c.text, shown);
        EXPECT_EQ(r.messages, c.messages);
        EXPECT_EQ(doc.GetDmrContactId(0), c.id);
        EXPECT_EQ(shown, c.shownAfter);
    }
}

TEST_F(DmrContactRules, TheAllCallIdIsNotEditable) {
    use({{0, "A", kDmrAllCallId, kDmrCallAll}, {1, "B", 2, kDmrCallGroup}});
    EXPECT_FALSE(dmrContactCallIdEditable(doc, 0));
    EXPECT_TRUE(dmrContactCallIdEditable(doc, 1));
}

// --- what a delete repairs -------------------------------------------------------------------

TEST_F(DmrContactRules, DeleteClearsTheReferencesToItsSlotOnly) {
    // Channel contact values are slot plus one, 0 meaning none, as the line comments show.
    use({{0, "Alpha", 100, kDmrCallGroup},
         {1, "Bravo", 200, kDmrCallGroup},
         {2, "Charlie", 300, kDmrCallPrivate}});
    doc.setChannelCount(3);
    for (int j = 0; j < 3; ++j) doc.setChannelBits(j, ChannelRecord::RxOnly, 0);
    doc.SetChannelContact(0, 2);  // slot 1
    doc.SetChannelContact(1, 1);  // slot 0
    doc.SetChannelContact(2, 3);  // slot 2
    // RX group list 0 with both group contacts.
    setU32le(doc.at(kRxGroupUsedMapAt), 1);
    doc.SetRxGroupMember(0, 0, 200);
    doc.SetRxGroupMember(0, 1, 100);
    doc.SetRxGroupMember(0, 2, 0);
    // One-touch list 1: entry 0 calls slot 1, entry 1 slot 0; list 2 entry 0 names slot 1.
    for (int e = 0; e < 2; ++e) set(doc.at(oneTouchAddress(e)), OneTouchEntry::CallMode, 1);
    setU16le(doc.at(oneTouchContactWordAddress(0)), 2);
    setU16le(doc.at(oneTouchContactWordAddress(1)), 1);
    setU16le(doc.at(kOneTouchContactWords2At), 2);
    // Emergency systems revert to channel 0 (contact slot 1) and channel 1 (slot 0).
    set(doc.at(dmrEmergencyAddress(0)), DmrEmergencySystem::RevertChannel, 1);
    set(doc.at(dmrEmergencyAddress(1)), DmrEmergencySystem::RevertChannel, 2);

    // Deleting slot 1 clears only references to it. Channel 0 and one-touch entry 0 go to 0, RX
    // group member 100 moves up into the place Bravo's 200 left, and emergency system 0, reverting
    // to channel 0, loses its revert channel.
    ASSERT_TRUE(deleteDmrContact(doc, 1));

    EXPECT_EQ(u16le(doc.at(channelContactWordAddress(0))), 0u);
    EXPECT_EQ(doc.GetChannelContact(1), 1);
    EXPECT_EQ(doc.GetChannelContact(2), 3);
    EXPECT_EQ(doc.GetRxGroupMember(0, 0), 100u);
    EXPECT_EQ(doc.GetRxGroupMember(0, 1), 0u);
    EXPECT_EQ(u16le(doc.at(oneTouchContactWordAddress(0))), 0u);
    EXPECT_EQ(u16le(doc.at(oneTouchContactWordAddress(1))), 1u);
    // List 2's word is not among the references cleared, so it still names slot 1.
    EXPECT_EQ(u16le(doc.at(kOneTouchContactWords2At)), 2u);  // list 2 keeps the freed slot
    EXPECT_EQ(get(doc.at(dmrEmergencyAddress(0)), DmrEmergencySystem::RevertChannel), 0u);
    EXPECT_EQ(get(doc.at(dmrEmergencyAddress(1)), DmrEmergencySystem::RevertChannel), 2u);
    EXPECT_EQ(g_Setting.DeletedIndexMarker[MarkedList::DmrContacts], 800);
}

// The list's one Add and Delete (what the page calls) are the slot rules plus the channel
// re-check; the slot is the entry.
TEST_F(DmrContactRules, TheListsAddAndDeleteWorkOnSlots) {
    use({{0, "Alpha", 100, kDmrCallGroup},
         {1, "Bravo", 200, kDmrCallGroup},
         {3, "Delta", 300, kDmrCallGroup}});
    doc.setChannelCount(2);
    doc.SetChannelContact(0, 2);  // slot 1
    doc.SetChannelContact(1, 4);  // slot 3
    // addListEntry returns the slot it filled, here the free slot 2.
    EXPECT_EQ(addListEntry(doc, ListId::DmrContacts), 2);
    EXPECT_TRUE(doc.isDmrContactSlotUsed(2));

    // Delete works by slot and moves no record; the channel re-check then clears channel 0, which
    // named slot 1, while channel 1 keeps slot 3. A second delete of slot 1 finds it free and
    // returns nothing.
    EXPECT_EQ(deleteListEntry(doc, ListId::DmrContacts, 1), 1);
    EXPECT_FALSE(doc.isDmrContactSlotUsed(1));
    EXPECT_EQ(doc.GetDmrContactName(3), "Delta");  // no record moved
    EXPECT_EQ(u16le(doc.at(channelContactWordAddress(0))), 0u);
    EXPECT_EQ(doc.GetChannelContact(1), 4);
    EXPECT_EQ(g_Setting.DeletedIndexMarker[MarkedList::DmrContacts], 800);
    EXPECT_EQ(deleteListEntry(doc, ListId::DmrContacts, 1), std::nullopt);  // a free slot
}

TEST_F(DmrContactRules, ChannelReCheckKeepsOnlyListedContacts) {
    // Only slots 0 and 4 are used, and four channels are counted.
    use({{0, "Alpha", 100, kDmrCallGroup}, {4, "Echo", 200, kDmrCallGroup}});
    doc.setChannelCount(4);
    // A word that names a used slot is kept whole, extra bits included.
    setU16le(doc.at(channelContactWordAddress(0)), 0x0105);  // slot 0, with type bits
    doc.SetChannelContact(1, 5);                             // slot 4
    doc.SetChannelContact(2, 2);                             // a free slot
    // A word with no contact is cleared to 0, its other bits with it.
    setU16le(doc.at(channelContactWordAddress(3)), 0x000C);  // no contact, other bits
    // The VFO words are checked as well: VFO A names the free slot 2 and is cleared, and VFO B
    // names slot 0 and stays.
    doc.SetChannelContact(VFO_A_INDEX, 3);
    doc.SetChannelContact(VFO_B_INDEX, 1);
    // Channel 4 lies past the count of 4, so its word is not checked at all.
    setU16le(doc.at(channelContactWordAddress(4)), 0x0001);  // past the count: untouched
    validateChannelContacts(doc);
    EXPECT_EQ(u16le(doc.at(channelContactWordAddress(0))), 0x0105u);
    EXPECT_EQ(doc.GetChannelContact(1), 5);
    EXPECT_EQ(u16le(doc.at(channelContactWordAddress(2))), 0u);
    EXPECT_EQ(u16le(doc.at(channelContactWordAddress(3))), 0u);
    EXPECT_EQ(u16le(doc.at(kVfoAContactWordAt)), 0u);
    EXPECT_EQ(doc.GetChannelContact(VFO_B_INDEX), 1);
    EXPECT_EQ(u16le(doc.at(channelContactWordAddress(4))), 0x0001u);

    // With no contact at all every channel contact goes.
    use({});
    validateChannelContacts(doc);
    EXPECT_EQ(u16le(doc.at(channelContactWordAddress(0))), 0u);
    EXPECT_EQ(doc.GetChannelContact(1), 0);
}

}  // namespace
