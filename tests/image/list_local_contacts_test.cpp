// The local contact list: ID order kept by ResortLocalContact, whole-record moves across the
// 44-per-block packing, the delete shift and the all-call type.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/dmr_doc.h"
#include "image/list_records.h"

namespace {

using namespace cw;

// Fixture over one document; fill writes name, ID and column-3 text for places 0..n-1 and then the
// 32-bit count, which ids() and names() read to know how many places to list.
class LocalContacts : public ::testing::Test {
  protected:
    // Contacts 0..n-1 with the given IDs; each name tells the contact's first place, so a
    // record that moves whole keeps its name with its ID.
    void fill(const std::vector<std::uint32_t>& ids) {
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const int r = static_cast<int>(i);
            doc.SetLocalContactName(r, "c" + std::to_string(i));
            doc.SetLocalContactId(r, ids[i]);
            doc.SetLocalContactColumnText(r, 3, "t" + std::to_string(i));
        }
        setU32le(doc.at(kLocalContactCountAt), static_cast<std::uint32_t>(ids.size()));
    }
    std::vector<std::uint32_t> ids() const {
        std::vector<std::uint32_t> v;
        for (int i = 0; i < static_cast<int>(u32le(doc.at(kLocalContactCountAt))); ++i)
            v.push_back(doc.GetLocalContactId(i));
        return v;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> v;
        for (int i = 0; i < static_cast<int>(u32le(doc.at(kLocalContactCountAt))); ++i)
            v.push_back(doc.GetLocalContactName(i));
        return v;
    }

    CDMRDoc doc;
};

using Ids = std::vector<std::uint32_t>;
using Names = std::vector<std::string>;

// Place 3's ID 15 moves up past 30 and 20 and stops after 10; the names show that whole records
// moved.
TEST_F(LocalContacts, AnAddedContactMovesUpToItsPlace) {
    fill({10, 20, 30, 15});
    doc.ResortLocalContact(3);
    EXPECT_EQ(ids(), (Ids{10, 15, 20, 30}));
    EXPECT_EQ(names(), (Names{"c0", "c3", "c1", "c2"}));
}

// Place 0's ID 25 moves down past 20 and stops before 30.
TEST_F(LocalContacts, AContactWhoseIdGrewMovesDown) {
    fill({25, 20, 30});
    doc.ResortLocalContact(0);
    EXPECT_EQ(ids(), (Ids{20, 25, 30}));
    EXPECT_EQ(names(), (Names{"c1", "c0", "c2"}));
}

// The new 20 at place 4 stops behind the two existing 20s, and a 20 already next to an equal ID
// stays put.
TEST_F(LocalContacts, EqualIdsNeverChangePlaces) {
    fill({10, 20, 20, 30, 20});
    doc.ResortLocalContact(4);
    EXPECT_EQ(ids(), (Ids{10, 20, 20, 20, 30}));
    EXPECT_EQ(names(), (Names{"c0", "c1", "c2", "c4", "c3"}));

    fill({10, 20, 20, 30});
    doc.ResortLocalContact(1);
    EXPECT_EQ(names(), (Names{"c0", "c1", "c2", "c3"}));
}

// 0x900000 lands between 0x800000 and 0xFFFFFF, so a set top bit does not make an ID sort as
// negative.
TEST_F(LocalContacts, IdsCompareAsUnsigned24BitNumbers) {
    fill({5, 0x7FFFFF, 0x800000, 0xFFFFFF, 0x900000});
    doc.ResortLocalContact(4);
    EXPECT_EQ(ids(), (Ids{5, 0x7FFFFF, 0x800000, 0x900000, 0xFFFFFF}));
}

// Moving place 99 to place 0 shifts every other record on by one, so place 44 holds c43; giving
// place 0 ID 1000, above every other ID (at most 198), sends it back to 99 and restores the order.
TEST_F(LocalContacts, WholeRecordsMoveAcrossBlocks) {
    // 100 contacts span places in three blocks; the last one's ID belongs at place 0.
    Ids start;
    for (std::uint32_t i = 0; i < 99; ++i) start.push_back(100 + i);
    start.push_back(1);
    fill(start);
    doc.ResortLocalContact(99);
    Ids want{1};
    for (std::uint32_t i = 0; i < 99; ++i) want.push_back(100 + i);
    EXPECT_EQ(ids(), want);
    EXPECT_EQ(doc.GetLocalContactName(0), "c99");
    EXPECT_EQ(doc.GetLocalContactColumnText(0, 3), "t99");
    EXPECT_EQ(doc.GetLocalContactName(44), "c43");  // first place of the second block
    EXPECT_EQ(doc.GetLocalContactColumnText(44, 3), "t43");

    doc.SetLocalContactId(0, 1000);
    doc.ResortLocalContact(0);
    EXPECT_EQ(doc.GetLocalContactName(99), "c99");
    EXPECT_EQ(doc.GetLocalContactName(43), "c43");
    EXPECT_EQ(doc.GetLocalContactName(44), "c44");
}

// A count of 600'000 is set to 0 and no record moves.
TEST_F(LocalContacts, ACountTheImageCannotHoldEndsTheSortAndEmptiesTheList) {
    fill({30, 10, 20});
    setU32le(doc.at(kLocalContactCountAt), 600'000);
    doc.ResortLocalContact(0);
    EXPECT_EQ(u32le(doc.at(kLocalContactCountAt)), 0u);
    EXPECT_EQ(doc.GetLocalContactId(0), 30u);  // nothing moved
    EXPECT_EQ(doc.GetLocalContactId(1), 10u);
}

// Fifty contacts share ID 7; copying 43 to 48 in turn shifts places 44 to 49 down one, and place
// 43 takes record 44 from across the block end.
TEST_F(LocalContacts, DeleteShiftCrossesTheBlockEnd) {
    fill(Ids(50, 7));
    for (int i = 43; i < 49; ++i) doc.CopyNextLocalContact(i);
    EXPECT_EQ(doc.GetLocalContactName(43), "c44");
    EXPECT_EQ(doc.GetLocalContactColumnText(43, 3), "t44");
    EXPECT_EQ(doc.GetLocalContactName(48), "c49");
}

// A swap carries the call type along with the name.
TEST_F(LocalContacts, SwapExchangesWholeRecords) {
    fill({1, 2});
    doc.SetLocalContactCallType(1, 1);
    doc.SwapLocalContacts(0, 1);
    EXPECT_EQ(names(), (Names{"c1", "c0"}));
    EXPECT_EQ(doc.GetLocalContactCallType(0), 1);
    EXPECT_EQ(doc.GetLocalContactCallType(1), 0);
}

// Call type 2 writes ID 0xFFFFFF, and type 1 afterwards leaves that ID in place.
TEST_F(LocalContacts, TheAllCallTypeAlsoSetsTheAllCallId) {
    fill({1234});
    doc.SetLocalContactCallType(0, 2);
    EXPECT_EQ(doc.GetLocalContactCallType(0), 2);
    EXPECT_EQ(doc.GetLocalContactId(0), 0xFFFFFFu);
    doc.SetLocalContactCallType(0, 1);  // back to a group call: the ID stays
    EXPECT_EQ(doc.GetLocalContactId(0), 0xFFFFFFu);
}

// Setting type 1 turns 0xF8 into 0xF9, so the alert and the upper bits keep their values.
TEST_F(LocalContacts, CallTypeAndAlertShareOneByte) {
    std::uint8_t* rec = doc.listRecord(ListId::LocalContacts, 7);
    rec[0x13] = 0xF8;  // alert 2, type 0, bits 7-4 set
    EXPECT_EQ(doc.GetLocalContactCallAlert(7), 2);
    doc.SetLocalContactCallType(7, 1);
    EXPECT_EQ(rec[0x13], 0xF9);
}

}  // namespace
