// ZDC1200 contacts: the ID ranges by call type, call-type changes with their free-ID search,
// Add and Delete with the type-1 recount, the row repairs.

#include "rules/contacts/zdc1200_contact_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/list_edit.h"
#include "support/zdc1200_fixture.h"

namespace cw::test {
namespace {

using C = Zdc1200ContactRecord;

TEST_F(Zdc1200RulesTest, IdCommitsKeepEachTypeInItsRange) {
    // For each case: contact A's call type, the typed text, the expected message key (null for
    // none) and A's stored ID afterwards.
    struct Case {
        const char* what;
        int callType;
        const char* text;
        const char* message;
        const char* stored;
    } cases[] = {
        {"private, short text padded", 0, "5", nullptr, "0005"},
        {"private, lower case upper-cased", 0, "abc", nullptr, "0ABC"},
        {"private, group range ignored silently", 0, "E000", nullptr, "0100"},
        {"private, zero ignored silently", 0, "0", nullptr, "0100"},
        {"private, long text cut to four", 0, "012345", nullptr, "0123"},
        {"private, another contact's ID", 0, "0200", "IDS_CALLID_EXIST", "0100"},
        {"group, in range", 1, "e00a", nullptr, "E00A"},
        {"group, private range refused", 1, "0005", "IDS_ID_1200ID_OutRange", "E100"},
        {"group, all-call ID refused", 1, "FFFF", "IDS_ID_1200ID_OutRange", "E100"},
        {"group, another contact's ID", 1, "E200", "IDS_CALLID_EXIST", "E100"},
        {"all call, never edited", 2, "E005", nullptr, "FFFF"},
    };
    for (const Case& c : cases) {
        // The start IDs by type are private 0100, group E100 and all call FFFF; a refused or
        // ignored commit leaves this value.
        const char* start = c.callType == 0 ? "0100" : c.callType == 1 ? "E100" : "FFFF";
        putContacts({{"A", c.callType, start}, {"B", 0, "0200"}, {"C", 1, "E200"}});
        EXPECT_EQ(str(commitZdc1200ContactId(doc, 0, c.text)), str(c.message)) << c.what;
        EXPECT_EQ(id(0), c.stored) << c.what;
    }
}

// A is a group contact at E005, B is private 0001, C is a group contact at E000 and D holds all
// call.
TEST_F(Zdc1200RulesTest, CallTypeChangesTakeTheLowestFreeIdOfTheNewRange) {
    putContacts({{"A", 1, "E005"}, {"B", 0, "0001"}, {"C", 1, "E000"}, {"D", 2, "FFFF"}});

    EXPECT_EQ(commitZdc1200ContactCallType(doc, 0, 0), nullptr);
    EXPECT_EQ(zdc1200ContactCallType(doc, 0), 0);
    EXPECT_EQ(id(0), "0002");  // 0001 is B's

    EXPECT_EQ(commitZdc1200ContactCallType(doc, 0, 1), nullptr);
    EXPECT_EQ(zdc1200ContactCallType(doc, 0), 1);
    EXPECT_EQ(id(0), "E001");  // not E005: the lowest that C does not hold

    // The same type again changes nothing.
    doc.SetZdc1200ContactIdText(0, "E00F");
    // Writing E00F by hand shows that recommitting the same type does no new free-ID search.
    EXPECT_EQ(commitZdc1200ContactCallType(doc, 0, 1), nullptr);
    EXPECT_EQ(id(0), "E00F");

    // A second all-call contact is refused; the first keeps FFFF.
    EXPECT_EQ(str(commitZdc1200ContactCallType(doc, 0, 2)), "IDS_CAN_NOT_SELECT_THIS_ITEM");
    // D already holds all call, so A's switch to type 2 is refused and A stays a group contact.
    EXPECT_EQ(zdc1200ContactCallType(doc, 0), 1);
    EXPECT_EQ(id(0), "E00F");
    EXPECT_EQ(id(3), "FFFF");

    // The all-call contact may become a private one, and then A may take all call.
    EXPECT_EQ(commitZdc1200ContactCallType(doc, 3, 0), nullptr);
    // 0001 is B's, so D's lowest free private ID is 0002; once D has left all call, A may take
    // FFFF.
    EXPECT_EQ(id(3), "0002");
    EXPECT_EQ(commitZdc1200ContactCallType(doc, 0, 2), nullptr);
    EXPECT_EQ(id(0), "FFFF");

    // No selection counts as a group call.
    EXPECT_EQ(commitZdc1200ContactCallType(doc, 1, -1), nullptr);
    // Position -1 becomes type 1, and B gets E001 because C holds E000 and A now holds FFFF.
    EXPECT_EQ(zdc1200ContactCallType(doc, 1), 1);
    EXPECT_EQ(id(1), "E001");
}

TEST_F(Zdc1200RulesTest, CallTypeCommitLeavesTheType1CountAsItWas) {
    putContacts({{"A", 1, "E000"}, {"B", 0, "0001"}});
    ASSERT_EQ(type1Count(), 1);
    // B turns from private to group, which makes two type-1 contacts, yet the stored count stays
    // 1.
    ASSERT_EQ(commitZdc1200ContactCallType(doc, 1, 1), nullptr);
    EXPECT_EQ(type1Count(), 1);  // recounted only by the count setter
}

// The new contact gets group call, system 1 and the lowest free group ID, E001 because A holds
// E000, and the type-1 count goes from 1 to 2.
TEST_F(Zdc1200RulesTest, AddTakesTheFirstFreeGroupIdAndRecounts) {
    putContacts({{"A", 1, "E000"}, {"B", 0, "0001"}});
    ASSERT_EQ(addListEntry(doc, ListId::Zdc1200Contacts), 2);
    EXPECT_EQ(contactCount(), 3);
    EXPECT_EQ(id(2), "E001");
    EXPECT_EQ(zdc1200ContactCallType(doc, 2), 1);
    EXPECT_EQ(zdc1200ContactSystem(doc, 2), 1);
    EXPECT_EQ(doc.GetZdc1200ContactName(2), "Contact 1");
    EXPECT_EQ(type1Count(), 2);

    // With no group contact at all, the first free group ID is E000.
    putContacts({{"A", 0, "0001"}});
    ASSERT_EQ(addListEntry(doc, ListId::Zdc1200Contacts), 1);
    EXPECT_EQ(id(1), "E000");
}

// Starting from A at E000, each Add takes the next group ID, so contact 179 holds E000 + 179 =
// E0B3.
TEST_F(Zdc1200RulesTest, AddStopsAt180AndDeleteAtOne) {
    putContacts({{"A", 1, "E000"}});
    // A lone contact cannot be deleted.
    EXPECT_EQ(deleteListEntry(doc, ListId::Zdc1200Contacts, 0), std::nullopt);
    for (int n = 1; n < kZdc1200ContactCapacity; ++n)
        ASSERT_EQ(addListEntry(doc, ListId::Zdc1200Contacts), n);
    EXPECT_EQ(addListEntry(doc, ListId::Zdc1200Contacts), std::nullopt);
    EXPECT_EQ(contactCount(), kZdc1200ContactCapacity);
    EXPECT_EQ(id(179), "E0B3");
}

// Deleting A, a group contact, leaves B as a group contact and C as private, so the type-1 count
// drops from 2 to 1.
TEST_F(Zdc1200RulesTest, DeleteMovesLaterContactsDownAndRecounts) {
    putContacts({{"A", 1, "E000"}, {"B", 1, "E001"}, {"C", 0, "0001"}});
    EXPECT_EQ(deleteListEntry(doc, ListId::Zdc1200Contacts, 0), 0);
    EXPECT_EQ(contactCount(), 2);
    EXPECT_EQ(doc.GetZdc1200ContactName(0), "B");
    EXPECT_EQ(doc.GetZdc1200ContactName(1), "C");
    EXPECT_EQ(type1Count(), 1);
    EXPECT_EQ(deleteListEntry(doc, ListId::Zdc1200Contacts, 1),
              0);  // the last one: the one before is current
    EXPECT_EQ(contactCount(), 1);
    EXPECT_EQ(doc.GetZdc1200ContactName(0), "B");
}

// Names are compared case-sensitively, and an empty name is replaced by the default name.
TEST_F(Zdc1200RulesTest, NamesAreUniqueAndEmptyGetsTheDefault) {
    putContacts({{"A", 1, "E000"}, {"B", 1, "E001"}});
    EXPECT_EQ(str(commitZdc1200ContactName(doc, 1, "A")), "IDS_NAME_EXIST");
    EXPECT_EQ(doc.GetZdc1200ContactName(1), "B");
    EXPECT_EQ(str(commitZdc1200ContactName(doc, 1, "a")), "");  // case-sensitive
    EXPECT_EQ(commitZdc1200ContactName(doc, 1, ""), nullptr);
    EXPECT_EQ(doc.GetZdc1200ContactName(1), "Contact 1");
}

// Position -1 stores 1, the same as position 0.
TEST_F(Zdc1200RulesTest, SystemCommitStoresPositionPlusOne) {
    putContacts({{"A", 1, "E000"}});
    const struct {
        int position;
        int stored;
    } cases[] = {{3, 4}, {0, 1}, {2, 3}, {-1, 1}};
    for (const auto& c : cases) {
        commitZdc1200ContactSystem(doc, 0, c.position);
        EXPECT_EQ(zdc1200ContactSystem(doc, 0), c.stored) << c.position;
    }
}

TEST_F(Zdc1200RulesTest, RowRepairsAreWrittenBack) {
    // Repair turns A's call type 7 into 1 and its system 0 into 1, sets B's system from 5 to 1,
    // and keeps C's 4.
    putContacts({{"A", 7, "E000", 0}, {"B", 2, "FFFF", 5}, {"C", 0, "0001", 4}});
    set(rec(0), C::CallType, 7);  // the count setter had already repaired it
    for (int i = 0; i < 3; ++i) repairZdc1200ContactRow(doc, i);
    EXPECT_EQ(get(rec(0), C::CallType), 1);
    EXPECT_EQ(get(rec(0), C::System), 1);
    EXPECT_EQ(get(rec(1), C::CallType), 2);
    EXPECT_EQ(get(rec(1), C::System), 1);
    EXPECT_EQ(get(rec(2), C::CallType), 0);
    EXPECT_EQ(get(rec(2), C::System), 4);
}

}  // namespace
}  // namespace cw::test
