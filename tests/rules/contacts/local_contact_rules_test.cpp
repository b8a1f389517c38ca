// Local contact page rules: paging, Add with its free-ID search, the commits that keep the ID
// order, Delete down to an empty list, the count rules, and showing that never writes.

#include "rules/contacts/local_contact_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/dmr_doc.h"
#include "image/list_records.h"
#include "rules/common/list_paging.h"
#include "support/channel_doc_fixture.h"
#include "support/doc_fixture.h"

namespace {

using namespace cw;
using Ids = std::vector<std::uint32_t>;

// --- paging ----------------------------------------------------------------------------------

struct PagingCase {
    // count is the number of contacts and current the focused index; pages, page and rows are the
    // expected total pages, the page shown and the rows on it.
    const char* name;
    int count;
    int current;
    int pages;
    int page;
    int rows;
};

// Gives GoogleTest the case name to print in failure messages.
void PrintTo(const PagingCase& c, std::ostream* os) {
    *os << c.name;
}

class LocalContactPaging : public ::testing::TestWithParam<PagingCase> {};

TEST_P(LocalContactPaging, PagesAndRows) {
    const PagingCase& c = GetParam();
    // With LCONTACT_GRID_ROWS rows a page (50 by the cases), 51 contacts make two pages and
    // current 50 shows page 1 with one row. An empty list still has one page with no rows, and
    // current 10000 on 120 contacts gives the last page 2 with its 20 rows.
    const ListPaging p = listPaging(c.count, c.current, LCONTACT_GRID_ROWS);
    EXPECT_EQ(p.pages, c.pages);
    EXPECT_EQ(p.page, c.page);
    EXPECT_EQ(p.rows, c.rows);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, LocalContactPaging,
    ::testing::Values(PagingCase{"EmptyList", 0, -1, 1, 0, 0},
                      PagingCase{"OneContact", 1, 0, 1, 0, 1},
                      PagingCase{"OnePageFull", 50, 49, 1, 0, 50},
                      PagingCase{"FirstOfTwoPages", 51, 0, 2, 0, 50},
                      PagingCase{"SecondOfTwoPages", 51, 50, 2, 1, 1},
                      PagingCase{"FullImageFirstPage", 500'000, 0, 10'000, 0, 50},
                      PagingCase{"FullImageLastPage", 500'000, 499'999, 10'000, 9'999, 50},
                      PagingCase{"LastPageOneShort", 500'001 - 2, 499'998, 10'000, 9'999, 49},
                      // a current index beyond the list: the last page
                      PagingCase{"CurrentBeyondTheList", 120, 10'000, 3, 2, 20}),
    [](const auto& info) { return std::string(info.param.name); });

// Typed text is a one-based page number turned zero-based and held within the page range. "7"
// gives 6 and "11" gives 9 with 10 pages. Leading blanks and trailing letters are ignored, and
// text that is not a number, zero or negative gives 0.
TEST(LocalContactPageNumber, TypedTextGoesToAPageInRange) {
    const struct {
        const char* text;
        int page;
    } cases[] = {{"0", 0},
                 {"", 0},
                 {"abc", 0},
                 {"1", 0},
                 {"7", 6},
                 {" 7x", 6},
                 {"+3", 2},
                 {"-4", 0},
                 {"10", 9},
                 {"11", 9},
                 {"99999999999999", 9}};
    for (const auto& c : cases) EXPECT_EQ(typedPage(c.text, 10), c.page) << '"' << c.text << '"';
    // With a single page every number ends on page 0.
    EXPECT_EQ(typedPage("5", 1), 0);
}

// --- the list ----------------------------------------------------------------------------------

class LocalContactRules : public ::testing::Test {
  protected:
    // The tests below compare against English texts such as "Contact 4" and "Group Call".
    void SetUp() override { test::openEnglishLanguage(); }

    // Contacts with the given IDs, named after their first place.
    void fill(const Ids& ids) {
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const int r = static_cast<int>(i);
            doc.SetLocalContactName(r, "c" + std::to_string(i));
            doc.SetLocalContactId(r, ids[i]);
        }
        setCount(static_cast<std::uint32_t>(ids.size()));
    }
    void setCount(std::uint32_t n) { setU32le(doc.at(kLocalContactCountAt), n); }
    std::uint32_t storedCount() const { return u32le(doc.at(kLocalContactCountAt)); }
    // Reads back through GetLocalContactCount, so a count the document rejects shows here as an
    // empty list.
    Ids ids() {
        Ids v;
        for (int i = 0; i < doc.GetLocalContactCount(); ++i) v.push_back(doc.GetLocalContactId(i));
        return v;
    }

    test::SettingGuard guard;
    CDMRDoc doc;
    LocalContactIdFlags flags;
};

struct AddCase {
    const char* name;
    Ids before;
    Ids after;
    int newPlace;  // where the new contact ends up
};

void PrintTo(const AddCase& c, std::ostream* os) {
    *os << c.name;
}

class LocalContactAdd : public LocalContactRules, public ::testing::WithParamInterface<AddCase> {};

TEST_P(LocalContactAdd, TakesIdNPlusOneOrTheLowestFree) {
    const AddCase& c = GetParam();
    fill(c.before);
    // Byte 0x13 of the first place past the list is preset before Add, so the check below shows
    // which of its bits Add keeps.
    std::uint8_t* byte13 = doc.at(localContactAddress(static_cast<int>(c.before.size()))) + 0x13;
    *byte13 = 0xAE;  // old bits: high nibble kept, type and alert replaced
    // Add tries ID count+1 and otherwise the lowest free ID from 1. {1,2,3} gets 4 at the end,
    // {2,3,4} has 4 taken and gets 1 at place 0, and {4, 900000, 0xFFFFFF} also gets 1. The
    // returned current is the last place, wherever the new contact sorts to.
    const std::optional<int> current = addLocalContact(doc, flags);
    ASSERT_TRUE(current);
    EXPECT_EQ(*current, static_cast<int>(c.before.size()));  // the focus stays on the last place
    EXPECT_EQ(ids(), c.after);
    const int k = c.newPlace;
    // Defaults: name "Contact" plus the new count, call type 1, alert 0, and the high nibble 0xA
    // of byte 0x13 kept.
    EXPECT_EQ(doc.GetLocalContactName(k), "Contact " + std::to_string(c.before.size() + 1));
    EXPECT_EQ(doc.GetLocalContactCallType(k), 1);
    EXPECT_EQ(doc.GetLocalContactCallAlert(k), 0);
    EXPECT_EQ(doc.at(localContactAddress(k))[0x13] & 0xF0, 0xA0);
}

INSTANTIATE_TEST_SUITE_P(Table, LocalContactAdd,
                         ::testing::Values(AddCase{"NextIdFree", {1, 2, 3}, {1, 2, 3, 4}, 3},
                                           AddCase{"NextIdTaken", {2, 3, 4}, {1, 2, 3, 4}, 0},
                                           AddCase{"GapInTheMiddle", {1, 3, 4}, {1, 2, 3, 4}, 1},
                                           AddCase{"EmptyList", {}, {1}, 0},
                                           AddCase{"IdsBeyondTheList",
                                                   {4, 900'000, 0xFFFFFF},
                                                   {1, 4, 900'000, 0xFFFFFF},
                                                   0}),
                         [](const auto& info) { return info.param.name; });

TEST_F(LocalContactRules, AddDoesNothingAtTheRadiosCapacity) {
    fill({5, 6, 7});
    // Capacity 3 with three contacts: Add is refused and the image digest stays the same. At
    // capacity 4, ID 4 (count+1) is free and sorts to place 0.
    g_Setting.nLContactCapacity = 3;
    const std::size_t before = test::imageDigest(doc);
    EXPECT_FALSE(addLocalContact(doc, flags));
    EXPECT_EQ(test::imageDigest(doc), before);
    g_Setting.nLContactCapacity = 4;
    EXPECT_TRUE(addLocalContact(doc, flags));
    EXPECT_EQ(ids(), (Ids{4, 5, 6, 7}));
}

TEST_F(LocalContactRules, AnAddedContactsTextsAreEmptied) {
    fill({1});
    // Texts left in place 1 from earlier bytes are emptied by Add.
    doc.SetLocalContactColumn5Text(1, "OLD");
    doc.SetLocalContactColumnText(1, 2, "old text");
    addLocalContact(doc, flags);
    EXPECT_EQ(doc.GetLocalContactColumn5Text(1), "");
    EXPECT_EQ(doc.GetLocalContactColumnText(1, 2), "");
}

struct IdCommitCase {
    const char* name;
    const char* text;
    const char* message;  // nullptr: stored
    Ids after;
};

void PrintTo(const IdCommitCase& c, std::ostream* os) {
    *os << c.name;
}

class LocalContactIdCommit : public LocalContactRules,
                             public ::testing::WithParamInterface<IdCommitCase> {};

TEST_P(LocalContactIdCommit, RangeDuplicatesAndOrder) {
    const IdCommitCase& c = GetParam();
    fill({10, 20, 30, 40});
    // Place 1 holds ID 20; a stored ID sets reload because the record may move to keep the IDs
    // ascending.
    const LocalContactCommit r = commitLocalContactCallId(doc, 1, c.text);
    if (c.message) {
        EXPECT_EQ(r.messages, std::vector<std::string>{c.message});
        EXPECT_FALSE(r.stored);
    } else {
        EXPECT_TRUE(r.messages.empty());
        EXPECT_TRUE(r.stored && r.reload);
    }
    EXPECT_EQ(ids(), c.after);
}

// "35" moves 20's record between 30 and 40, and " 5" is read past its blank and moves first. IDs
// run from 1 to 16776415, another contact's 30 is refused, and a contact's own 20 is accepted.
INSTANTIATE_TEST_SUITE_P(
    Table, LocalContactIdCommit,
    ::testing::Values(IdCommitCase{"MovesToItsPlace", "35", nullptr, {10, 30, 35, 40}},
                      IdCommitCase{"LeadingBlankMovesFirst", " 5", nullptr, {5, 10, 30, 40}},
                      IdCommitCase{"LargestId", "16776415", nullptr, {10, 30, 40, 16776415}},
                      IdCommitCase{"Zero", "0", "IDS_CALLID_OutRange", {10, 20, 30, 40}},
                      IdCommitCase{"NoNumber", "abc", "IDS_CALLID_OutRange", {10, 20, 30, 40}},
                      IdCommitCase{"Negative", "-20", "IDS_CALLID_OutRange", {10, 20, 30, 40}},
                      IdCommitCase{
                          "AboveTheLargest", "16776416", "IDS_CALLID_OutRange", {10, 20, 30, 40}},
                      IdCommitCase{"AnotherContactsId", "30", "IDS_CALLID_EXIST", {10, 20, 30, 40}},
                      IdCommitCase{"ItsOwnId", "20", nullptr, {10, 20, 30, 40}}),
    [](const auto& info) { return std::string(info.param.name); });

// The whole record moves with its ID, texts included; the commit keeps the index, so place 1 now
// shows c2.
TEST_F(LocalContactRules, IdCommitMovesTheWholeRecordAndNotTheFocus) {
    fill({10, 20, 30, 40});
    doc.SetLocalContactColumnText(1, 0, "twenty");
    commitLocalContactCallId(doc, 1, "35");
    EXPECT_EQ(doc.GetLocalContactName(2), "c1");
    EXPECT_EQ(doc.GetLocalContactColumnText(2, 0), "twenty");
    EXPECT_EQ(doc.GetLocalContactName(1), "c2");  // what the focus row shows now
}

TEST_F(LocalContactRules, CallTypeOnTheAllCallIdTakesTheLowestFreeIdAndSorts) {
    // Place 3 holds the all-call ID 0xFFFFFF. Choosing type 0 gives it the lowest free ID, 3, and
    // sorting moves it to place 2.
    fill({1, 2, 4, 0xFFFFFF});
    doc.SetLocalContactCallType(3, kLocalCallTypeAll);
    const LocalContactCommit r = commitLocalContactCallType(doc, flags, 3, 0);
    EXPECT_TRUE(r.stored && r.reload);
    EXPECT_EQ(ids(), (Ids{1, 2, 3, 4}));
    EXPECT_EQ(doc.GetLocalContactName(2), "c3");
    EXPECT_EQ(doc.GetLocalContactCallType(2), 0);
}

TEST_F(LocalContactRules, CallTypeAndAlertCommitsStoreOnlyASelection) {
    // Selection -1 stores nothing for either commit, and the digest proves no byte changed.
    fill({1, 2});
    doc.SetLocalContactCallType(1, 1);
    const std::size_t before = test::imageDigest(doc);
    EXPECT_FALSE(commitLocalContactCallType(doc, flags, 1, -1).stored);
    EXPECT_FALSE(commitLocalContactCallAlert(doc, 1, -1).stored);
    EXPECT_EQ(test::imageDigest(doc), before);

    // A type change that keeps the ID needs no reload; the alert commit leaves the type as it was.
    const LocalContactCommit t = commitLocalContactCallType(doc, flags, 1, 0);
    EXPECT_TRUE(t.stored);
    EXPECT_FALSE(t.reload);  // the ID stays: no move
    EXPECT_EQ(doc.GetLocalContactCallType(1), 0);
    EXPECT_TRUE(commitLocalContactCallAlert(doc, 1, 2).stored);
    EXPECT_EQ(doc.GetLocalContactCallAlert(1), 2);
    EXPECT_EQ(doc.GetLocalContactCallType(1), 0);
}

TEST_F(LocalContactRules, NamesAreUniqueOverTheWholeList) {
    // A name held by another place is refused, matching is case-sensitive, and an empty name
    // becomes "Contact" plus the place number plus one.
    fill({1, 2, 3});
    EXPECT_EQ(commitLocalContactName(doc, 0, "c2").messages,
              std::vector<std::string>{"IDS_NAME_EXIST"});
    EXPECT_EQ(doc.GetLocalContactName(0), "c0");
    EXPECT_TRUE(commitLocalContactName(doc, 0, "c0").stored);  // its own name
    EXPECT_TRUE(commitLocalContactName(doc, 0, "C2").stored);  // case matters
    EXPECT_TRUE(commitLocalContactName(doc, 2, "").stored);
    EXPECT_EQ(doc.GetLocalContactName(2), "Contact 3");
    // Text column 5 is the Column5Text field, and columns 6 to 9 are texts 0 to 3, so column 9
    // lands in text 3.
    EXPECT_TRUE(commitLocalContactText(doc, 1, 5, "AB1CDE").stored);
    EXPECT_TRUE(commitLocalContactText(doc, 1, 9, "remark").stored);
    EXPECT_EQ(doc.GetLocalContactColumn5Text(1), "AB1CDE");
    EXPECT_EQ(doc.GetLocalContactColumnText(1, 3), "remark");
}

struct DeleteCase {
    const char* name;
    Ids before;
    int current;
    Ids after;
    int newCurrent;
};

void PrintTo(const DeleteCase& c, std::ostream* os) {
    *os << c.name;
}

class LocalContactDelete : public LocalContactRules,
                           public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(LocalContactDelete, DownToAnEmptyList) {
    const DeleteCase& c = GetParam();
    fill(c.before);
    // The returned current stays on the same index, steps back one when the last place goes, and
    // is -1 once the list is empty.
    EXPECT_EQ(deleteLocalContact(doc, c.current), c.newCurrent);
    EXPECT_EQ(ids(), c.after);
}

INSTANTIATE_TEST_SUITE_P(Table, LocalContactDelete,
                         ::testing::Values(DeleteCase{"First", {1, 2, 3}, 0, {2, 3}, 0},
                                           DeleteCase{"Middle", {1, 2, 3}, 1, {1, 3}, 1},
                                           DeleteCase{"Last", {1, 2, 3}, 2, {1, 2}, 1},
                                           DeleteCase{"TheOnlyOne", {7}, 0, {}, -1}),
                         [](const auto& info) { return info.param.name; });

TEST_F(LocalContactRules, DeleteWithoutACurrentContactChangesNothing) {
    // After an import into an empty list the current index is still -1.
    fill({1, 2});
    const std::size_t before = test::imageDigest(doc);
    // Both -1 and an index equal to the count are refused without a write.
    EXPECT_FALSE(deleteLocalContact(doc, -1));
    EXPECT_FALSE(deleteLocalContact(doc, 2));
    EXPECT_EQ(test::imageDigest(doc), before);
    setCount(0);
    EXPECT_FALSE(deleteLocalContact(doc, 0));
}

TEST_F(LocalContactRules, DeleteMovesWholeRecordsAcrossBlocks) {
    // 100 contacts with IDs 1 to 100; deleting place 40 moves every later record down one place
    // with its texts, across the block edge the comments name. The count becomes 99, and place 99
    // keeps its old bytes.
    Ids start;
    for (std::uint32_t i = 0; i < 100; ++i) start.push_back(i + 1);
    fill(start);
    doc.SetLocalContactColumnText(44, 3, "t44");
    doc.SetLocalContactColumnText(89, 3, "t89");
    EXPECT_EQ(deleteLocalContact(doc, 40), 40);
    EXPECT_EQ(storedCount(), 99u);
    EXPECT_EQ(doc.GetLocalContactName(43), "c44");  // last place of block 0x38
    EXPECT_EQ(doc.GetLocalContactColumnText(43, 3), "t44");
    EXPECT_EQ(doc.GetLocalContactName(44), "c45");  // first place of the next block
    EXPECT_EQ(doc.GetLocalContactColumnText(88, 3), "t89");
    EXPECT_EQ(doc.GetLocalContactName(98), "c99");
    EXPECT_EQ(doc.GetLocalContactName(99), "c99");  // the old last place keeps its bytes
}

TEST_F(LocalContactRules, ACountAboveTheRadiosCapacityIsKeptAndAddIsOff) {
    fill({1, 2, 3, 4, 5});
    // A stored count of 5 above capacity 3 is kept as it is, but Add stays refused while Delete
    // still works; deleting the last place, 4, returns 3.
    g_Setting.nLContactCapacity = 3;
    EXPECT_EQ(doc.GetLocalContactCount(), 5);
    EXPECT_EQ(storedCount(), 5u);
    EXPECT_FALSE(addLocalContact(doc, flags));
    EXPECT_EQ(deleteLocalContact(doc, 4), 3);
    EXPECT_EQ(storedCount(), 4u);
}

TEST_F(LocalContactRules, ACountTheImageCannotHoldBecomesZero) {
    // kLocalContactMax is accepted; one more makes GetLocalContactCount report 0 and also store 0.
    setCount(kLocalContactMax);
    EXPECT_EQ(doc.GetLocalContactCount(), kLocalContactMax);
    setCount(kLocalContactMax + 1);
    EXPECT_EQ(doc.GetLocalContactCount(), 0);
    EXPECT_EQ(storedCount(), 0u);
}

TEST_F(LocalContactRules, CapacityFromTheSettings) {
    // A capacity within range is used as set; 0, or a value above kLocalContactMax, gives
    // kLocalContactMax.
    g_Setting.nLContactCapacity = 1000;
    EXPECT_EQ(localContactCapacity(), 1000);
    g_Setting.nLContactCapacity = 0;
    EXPECT_EQ(localContactCapacity(), kLocalContactMax);
    g_Setting.nLContactCapacity = 2'000'000;
    EXPECT_EQ(localContactCapacity(), kLocalContactMax);
}

// --- showing ---------------------------------------------------------------------------------

TEST_F(LocalContactRules, ShowingEveryPageNeverWritesAndFollowsTheStoredType) {
    // Three pages of contacts with call types 0 to 3 and every alert.
    const int n = 2 * LCONTACT_GRID_ROWS + 7;
    Ids start;
    for (int i = 0; i < n; ++i) start.push_back(static_cast<std::uint32_t>(100 + i));
    fill(start);
    for (int i = 0; i < n; ++i) {
        std::uint8_t* rec = doc.at(localContactAddress(i));
        // Byte 0x13 gets high nibble 5, the call type i%4 in bits 0 and 1, and the alert (i/4)%4
        // in bits 2 and 3; i=6 gives 0x56, type 2 with alert 1.
        rec[0x13] = static_cast<std::uint8_t>(0x50 | (i % 4) | ((i / 4) % 4) << 2);
    }
    const LocalContactTexts texts = localContactTexts(g_Setting);
    const std::size_t before = test::imageDigest(doc);
    std::size_t shown = 0;
    for (int page = 0; page * LCONTACT_GRID_ROWS < n; ++page) {
        // Each page is laid out as the grid would lay it out, and every cell of every row is read.
        const ListPaging p = listPaging(n, page * LCONTACT_GRID_ROWS, LCONTACT_GRID_ROWS);
        for (int row = 0; row < p.rows; ++row) {
            const int k = p.page * LCONTACT_GRID_ROWS + row;
            for (int c = 0; c < LCONTACT_GRID_COLUMNS; ++c)
                shown += GetLocalContactCellText(doc, texts, k, c).size();
            const int type = k % 4;
            // The ID cell greys only for all call (type 2) and the alert cell for any type but
            // private (0); type 3 shows no type text.
            EXPECT_EQ(localContactIdCellGrey(doc, k), type == 2) << k;
            EXPECT_EQ(localContactAlertCellGrey(doc, k), type != 0) << k;
            const char* typeTexts[] = {"Private Call", "Group Call", "All Call", ""};
            EXPECT_EQ(GetLocalContactCellText(doc, texts, k, 2), typeTexts[type]);
        }
    }
    EXPECT_GT(shown, 0u);
    // Showing only reads: the digest after all pages matches the one before.
    EXPECT_EQ(test::imageDigest(doc), before);
}

TEST_F(LocalContactRules, CellTextsOfOneContact) {
    fill({1, 2, 3});
    doc.SetLocalContactName(2, "Desk");
    doc.SetLocalContactId(2, 3100123);
    doc.SetLocalContactCallType(2, 1);
    setBits(doc.at(localContactAddress(2)), LocalContactRecord::CallAlert, 1);
    doc.SetLocalContactColumn5Text(2, "AB1CDE");
    for (int t = 0; t < 4; ++t) doc.SetLocalContactColumnText(2, t, "text" + std::to_string(t));
    const LocalContactTexts texts = localContactTexts(g_Setting);
    // Columns in order: place plus one, name, call type, ID, alert (1 shows "Ring"), the Column5
    // text, then texts 0 to 3.
    const std::vector<std::string> want = {"3",      "Desk",  "Group Call", "3100123", "Ring",
                                           "AB1CDE", "text0", "text1",      "text2",   "text3"};
    std::string line;
    for (int c = 0; c < LCONTACT_GRID_COLUMNS; ++c) {
        EXPECT_EQ(GetLocalContactCellText(doc, texts, 2, c), want[static_cast<std::size_t>(c)]);
        line += want[static_cast<std::size_t>(c)] + ",";
    }
    // Column 10 is past the last column and yields an empty text.
    EXPECT_EQ(GetLocalContactCellText(doc, texts, 2, 10), "");
    std::string appended;
    // Appends every cell of the contact, each followed by a comma, the last one too.
    appendLocalContactCells(appended, doc, texts, 2);
    EXPECT_EQ(appended, line);
}

}  // namespace
