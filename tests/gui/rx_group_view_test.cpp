// The RX group list page: the available contacts (group calls not yet members, in name order),
// the member moves and their buttons, Delete across the lists with the channels following, a
// document without any list, and the member repair that a contact's ID change on the DMR
// contact page runs through the program's page refresh, whether this page is open or not.

#include "pages/contacts/rx_group_view.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QPushButton>
#include <cstring>
#include <string>
#include <vector>

#include "image/byte_view.h"
#include "image/channel_record.h"
#include "image/layout.h"
#include "image/list_records.h"
#include "pages/contacts/dmr_contact_view.h"
#include "platform/profile.h"
#include "rules/contacts/dmr_contact_rules.h"
#include "rules/contacts/rx_group_rules.h"
#include "shell/child_frame.h"
#include "shell/dmr_app.h"
#include "shell/page_ops.h"
#include "support/channel_doc_fixture.h"
#include "support/channel_page_fixture.h"
#include "support/dmr_contact_fixture.h"
#include "support/shell_gui_env.h"
#include "widgets/edit_hy.h"
#include "widgets/list_page.h"
#include "widgets/member_list.h"
#include "widgets/qt_text.h"

namespace cw::test {
namespace {

using V = CDMRRXGroupListView;

// Contacts as useDmrContacts takes them: slot, name, ID, call type.
using Contact = DmrContactRow;

// `n` lists from an empty map, list i named "List<i+1>".
void useLists(CDMRDoc& doc, int n) {
    // Clearing the four-byte used map means no list exists. Each added list must then take the
    // next index in turn, which the assertion checks.
    std::memset(doc.at(kRxGroupUsedMapAt), 0, 4);
    for (int i = 0; i < n; ++i) {
        ASSERT_EQ(addRxGroupList(doc), i);
        doc.SetRxGroupListName(i, "List" + std::to_string(i + 1));
    }
}

// Only Zulu, Mike, Bravo and Echo are group calls. The private call Alpha and the all call never
// appear among the available contacts.
const std::vector<Contact> kContacts = {
    {0, "Zulu", 10, kDmrCallGroup},  {1, "Alpha", 11, kDmrCallPrivate},
    {2, "Mike", 12, kDmrCallGroup},  {3, "All", kDmrAllCallId, kDmrCallAll},
    {4, "Bravo", 14, kDmrCallGroup}, {5, "Echo", 15, kDmrCallGroup},
};

class RxGroupViewTest : public ChannelPageTest {
  protected:
    void openPage() {
        page = std::make_unique<V>(ctx);
        open(page.get());
    }
    CGridCtrl* grid(int id) const { return page->form().item<CGridCtrl>(id); }
    QPushButton* button(int id) const { return page->form().item<QPushButton>(id); }
    // The member box's title, converted back to the program's byte text, in the form "<list
    // number>: <name>".
    std::string caption() const {
        return gbkText(page->form().item<QGroupBox>(V::kMemberGroup)->title());
    }
    // The texts of a side grid's rows below its header.
    std::vector<std::string> rows(int id) const {
        std::vector<std::string> v;
        // Row 0 is the header, so rows are read from 1.
        for (int r = 1; r < grid(id)->rowCount(); ++r) v.push_back(cellText(grid(id), r, 0));
        return v;
    }
    // The IDs stored for a list, read straight from the document rather than from the grid.
    std::vector<std::uint32_t> members(int list) const {
        std::vector<std::uint32_t> v;
        for (int j = 0; j < doc->GetRxGroupMemberCount(list); ++j)
            v.push_back(doc->GetRxGroupMember(list, j));
        return v;
    }
    // The four moves' enabling: "->", "<-", "^", "v".
    std::vector<bool> moves() const {
        return {button(V::kMoveIn)->isEnabled(), button(V::kMoveOut)->isEnabled(),
                button(V::kMoveUp)->isEnabled(), button(V::kMoveDown)->isEnabled()};
    }

    std::unique_ptr<V> page;
};

TEST_F(RxGroupViewTest, AvailableContactsAreGroupCallsNotYetMembersInNameOrder) {
    useDmrContacts(*doc, kContacts);
    useLists(*doc, 2);
    ASSERT_TRUE(appendRxGroupMember(*doc, 0, 12));  // Mike
    openPage();

    // Mike (12) is already in list 0, so the available contacts are the other three group calls,
    // sorted by name. The header cell carries the language file's alias wording.
    EXPECT_EQ(caption(), "1: List1");
    EXPECT_EQ(cellText(grid(V::kAvailGrid), 0, 0), g_Setting.GetLangString("IDS_ALIAS"));
    EXPECT_EQ(rows(V::kAvailGrid), (std::vector<std::string>{"Bravo", "Echo", "Zulu"}));
    EXPECT_EQ(rows(V::kMemberGrid), (std::vector<std::string>{"Mike"}));
    EXPECT_EQ(moves(), (std::vector<bool>{false, false, false, false})) << "nothing selected";

    // Echo in: it leaves the available grid, whose selection keeps its row.
    clickCell(grid(V::kAvailGrid), 2, 0);
    EXPECT_EQ(moves(), (std::vector<bool>{true, false, false, false}));
    click(button(V::kMoveIn));
    EXPECT_EQ(members(0), (std::vector<std::uint32_t>{12, 15}));
    EXPECT_EQ(rows(V::kAvailGrid), (std::vector<std::string>{"Bravo", "Zulu"}));
    EXPECT_EQ(rows(V::kMemberGrid), (std::vector<std::string>{"Mike", "Echo"}));
    EXPECT_EQ(page->members().m_nAvailSel, 1);
    EXPECT_TRUE(refreshed.empty()) << "member moves refresh no page";

    // Another list: its own members, both selections cleared.
    clickCell(grid(V::kListGrid), 2, 1);
    page->list().commitOpenEditor();
    EXPECT_EQ(caption(), "2: List2");
    EXPECT_EQ(rows(V::kMemberGrid), std::vector<std::string>{});
    EXPECT_EQ(rows(V::kAvailGrid).size(), 4u);
    EXPECT_EQ(page->members().m_nAvailSel, -1);
}

TEST_F(RxGroupViewTest, The32ndMemberTurnsMoveInOffAndLeavesTheNextListAlone) {
    // 34 group contacts, G100 to G133, with IDs 2000 to 2033. List 0 takes 2000 to 2030 (31
    // members) and list 1 takes 2033. List 0 therefore has three candidates: 2031, 2032 and 2033,
    // because 2033 belongs only to the other list.
    std::vector<Contact> contacts;
    for (int s = 0; s < 34; ++s)
        contacts.push_back({s, "G" + std::to_string(100 + s), 2000u + static_cast<std::uint32_t>(s),
                            kDmrCallGroup});
    useDmrContacts(*doc, contacts);
    useLists(*doc, 2);
    for (std::uint32_t id = 2000; id < 2031; ++id) ASSERT_TRUE(appendRxGroupMember(*doc, 0, id));
    ASSERT_TRUE(appendRxGroupMember(*doc, 1, 2033));
    // A copy of list 1's whole record. It must match byte for byte after list 0 reaches its limit.
    const std::vector<std::uint8_t> next(doc->at(rxGroupAddress(1)),
                                         doc->at(rxGroupAddress(1)) + kRxGroupRecordSize);
    openPage();
    ASSERT_EQ(rows(V::kAvailGrid).size(), 3u);
    clickCell(grid(V::kAvailGrid), 1, 0);
    ASSERT_TRUE(button(V::kMoveIn)->isEnabled());
    click(button(V::kMoveIn));

    // Moving G131 (2031) in makes 32 members. Move In turns off even though a row is still
    // selected.
    EXPECT_EQ(doc->GetRxGroupMemberCount(0), 32);
    EXPECT_EQ(doc->GetRxGroupMember(0, 31), 2031u);
    EXPECT_FALSE(button(V::kMoveIn)->isEnabled()) << "the list is full";
    EXPECT_EQ(page->members().m_nAvailSel, 0) << "a selection remains, still no move";
    EXPECT_EQ(std::vector<std::uint8_t>(doc->at(rxGroupAddress(1)),
                                        doc->at(rxGroupAddress(1)) + kRxGroupRecordSize),
              next);
    // Calling the handler directly on a full list also adds nothing.
    page->members().OnMoveIn();
    EXPECT_EQ(doc->GetRxGroupMemberCount(0), 32);
}

TEST_F(RxGroupViewTest, MovesAtTheEdgesAreOff) {
    useDmrContacts(*doc, kContacts);
    useLists(*doc, 1);
    // The members are Zulu, Mike and Bravo, in that order. With the top member selected, only Out
    // and Down are enabled.
    for (std::uint32_t id : {10u, 12u, 14u}) ASSERT_TRUE(appendRxGroupMember(*doc, 0, id));
    openPage();
    clickCell(grid(V::kMemberGrid), 1, 0);
    EXPECT_EQ(moves(), (std::vector<bool>{false, true, false, true})) << "top member";
    // Each Down swaps the selected member with the next and follows it: {10,12,14} becomes
    // {12,10,14} with selection 1, then {12,14,10} with selection 2.
    click(button(V::kMoveDown));
    EXPECT_EQ(members(0), (std::vector<std::uint32_t>{12, 10, 14}));
    EXPECT_EQ(page->members().m_nMemberSel, 1);
    click(button(V::kMoveDown));
    EXPECT_EQ(page->members().m_nMemberSel, 2);
    EXPECT_EQ(moves(), (std::vector<bool>{false, true, true, false})) << "bottom member";
    // At the bottom, Down does nothing even when called directly.
    page->members().OnMoveDown();
    EXPECT_EQ(members(0), (std::vector<std::uint32_t>{12, 14, 10}));
    // Moving Zulu out leaves two members, and selection 2 is clamped to 1.
    click(button(V::kMoveOut));
    EXPECT_EQ(members(0), (std::vector<std::uint32_t>{12, 14}));
    EXPECT_EQ(page->members().m_nMemberSel, 1) << "clamped to the new last member";
    EXPECT_EQ(rows(V::kMemberGrid), (std::vector<std::string>{"Mike", "Bravo"}));
}

TEST_F(RxGroupViewTest, DeleteRenumbersTheChannelsAndRefreshesTheChannelPages) {
    // Channels store list numbers from 1, with 0 meaning none. Channel 0 uses list 3 and channel 1
    // uses list 5.
    useLists(*doc, 5);
    using R = ChannelRecord;
    setU16le(doc->at(kChannelCountAt), 2);
    doc->setChannelBits(0, R::RxGroupList, 3);
    doc->setChannelBits(1, R::RxGroupList, 5);
    openPage();
    // Row 3 is List3. Refreshes recorded while the page opened are cleared, so only the delete's
    // refreshes are compared.
    clickCell(grid(V::kListGrid), 3, 0);
    refreshed.clear();
    click(button(V::kDelete));

    EXPECT_EQ(doc->GetRxGroupListCount(), 4);
    // The channel on the deleted list drops to 0, and the one above it shifts from 5 to 4. List4
    // moves into row 3 and becomes the current list.
    EXPECT_EQ(doc->channelBits(0, R::RxGroupList), 0) << "its list is gone";
    EXPECT_EQ(doc->channelBits(1, R::RxGroupList), 4);
    EXPECT_EQ(cellText(grid(V::kListGrid), 3, 1), "List4");
    EXPECT_EQ(caption(), "3: List4");
    EXPECT_EQ(refreshed, (std::vector<PageId>{PageId::ChannelList, PageId::ChannelEditor}));
    // The record past the new count of four reads as the default name for its index.
    EXPECT_EQ(doc->GetRxGroupListName(4), doc->uniqueDefaultName(ListId::RxGroupLists, 4));
}

TEST_F(RxGroupViewTest, WithNoListNothingIsCurrentAndOnlyAddWorks) {
    useDmrContacts(*doc, kContacts);
    // Bit 0 of the map is clear, so the set bit 0x80 in byte 1 does not count as a list. The whole
    // image is copied to show that nothing writes it until Add.
    std::memset(doc->at(kRxGroupUsedMapAt), 0, 4);
    doc->at(kRxGroupUsedMapAt)[1] = 0x80;  // past the first clear bit: not a list
    const std::vector<std::uint8_t> before(doc->at(0), doc->at(0) + IMAGE_SIZE);
    openPage();

    // Each grid shows only its header, and the caption is empty.
    EXPECT_EQ(grid(V::kListGrid)->rowCount(), 1);
    EXPECT_EQ(caption(), "");
    EXPECT_EQ(grid(V::kAvailGrid)->rowCount(), 1) << "no candidate without a list";
    EXPECT_EQ(grid(V::kMemberGrid)->rowCount(), 1);
    EXPECT_EQ(moves(), (std::vector<bool>{false, false, false, false}));
    EXPECT_FALSE(button(V::kDelete)->isEnabled());
    EXPECT_TRUE(button(V::kAdd)->isEnabled());
    // Every move handler and Delete, called directly with no list, must leave the image untouched.
    page->members().OnMoveIn();
    page->members().OnMoveOut();
    page->members().OnMoveUp();
    page->members().OnMoveDown();
    page->list().OnDelete();
    EXPECT_TRUE(std::memcmp(before.data(), doc->at(0), IMAGE_SIZE) == 0)
        << "nothing written before Add";

    // Add sets the map's first bit, giving 0x01, and leaves the stray 0x80 as it was. The new list
    // is current and is offered all four group calls.
    click(button(V::kAdd));
    EXPECT_EQ(doc->GetRxGroupListCount(), 1);
    EXPECT_EQ(doc->at(kRxGroupUsedMapAt)[0], 0x01);
    EXPECT_EQ(doc->at(kRxGroupUsedMapAt)[1], 0x80) << "the map is not rewritten";
    EXPECT_EQ(caption(), "1: " + doc->GetRxGroupListName(0));
    EXPECT_EQ(rows(V::kAvailGrid), (std::vector<std::string>{"Bravo", "Echo", "Mike", "Zulu"}));
    // Only the map byte and list 0's record changed.
    const std::uint32_t list0 = rxGroupAddress(0);
    // Every byte outside the map byte and list 0's record must match the earlier copy.
    for (std::uint32_t a = 0; a < IMAGE_SIZE; ++a) {
        if (a != kRxGroupUsedMapAt && (a < list0 || a >= list0 + kRxGroupRecordSize)) {
            ASSERT_EQ(doc->at(0)[a], before[a]) << std::hex << a;
        }
    }
}

// --- through the program's page refresh -----------------------------------------------------

class RxGroupRefreshTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Runs the real application with English wording. Events are pumped before the document is
        // filled. Every list then gets Bravo (14) and Zulu (10).
        shellQtApp();
        profile::setString(folder_.settingFile(), "setup", "language", "lang_en");
        ASSERT_TRUE(theApp.InitInstance({}));
        pump();
        useDmrContacts(doc(), kContacts);
        useLists(doc(), 3);
        for (int g = 0; g < 3; ++g) {
            ASSERT_TRUE(appendRxGroupMember(doc(), g, 14));  // Bravo
            ASSERT_TRUE(appendRxGroupMember(doc(), g, 10));  // Zulu
        }
    }
    void TearDown() override { theApp.ExitInstance(); }

    CDMRDoc& doc() { return *GetDoc(); }
    template <class View>
    View* open(PageId page) {
        PostOpenPage(page);
        pump();
        CChildFrame* f = theApp.pageFrame(page);
        return f ? dynamic_cast<View*>(f->view()) : nullptr;
    }
    // Bravo's call ID typed on the DMR contact page.
    void changeBravosId(CDMRContactView& contacts, const char* id) {
        CGridCtrl* grid = contacts.form().item<CGridCtrl>(CDMRContactView::kGrid);
        int row = 1;
        while (row < grid->rowCount() && grid->cell(row, 1).text != "Bravo") ++row;
        ASSERT_LT(row, grid->rowCount());
        emit grid->beginEdit(row, 3, grid->cellRect(row, 3));
        contacts.form().item<CHyDigitEdit>(CDMRContactView::kCallIdEdit)->setTextBytes(id);
        contacts.list().commitOpenEditor();
        pump();
    }

    ProgramFolder folder_;
};

TEST_F(RxGroupRefreshTest, AContactWhoseIdChangesLeavesEveryListOpenOrNot) {
    auto* contacts = open<CDMRContactView>(PageId::DmrContacts);
    ASSERT_NE(contacts, nullptr);
    ASSERT_TRUE(theApp.pageFrame(PageId::RxGroupLists) == nullptr)
        << "the RX group page is not open";
    changeBravosId(*contacts, "99");
    // With the RX group page closed, changing Bravo's ID to 99 removes member 14 from all three
    // lists rather than renaming it. Zulu (10) is left alone.
    ASSERT_EQ(doc().GetDmrContactId(4), 99u);
    for (int g = 0; g < 3; ++g) {
        EXPECT_EQ(doc().GetRxGroupMemberCount(g), 1) << "list " << g;
        EXPECT_EQ(doc().GetRxGroupMember(g, 0), 10u) << "list " << g;
    }

    // With the page open its member grid follows at once.
    auto* lists = open<V>(PageId::RxGroupLists);
    ASSERT_NE(lists, nullptr);
    CGridCtrl* members = lists->form().item<CGridCtrl>(V::kMemberGrid);
    // Two rows: the header and Zulu. Adding 99 to list 0 and reloading gives three rows.
    ASSERT_EQ(members->rowCount(), 2);
    ASSERT_TRUE(appendRxGroupMember(doc(), 0, 99));
    lists->LoadMembers();
    ASSERT_EQ(members->rowCount(), 3);
    // Changing 99 to 98 removes member 99 from list 0, and the open member grid drops back to Zulu
    // alone without a manual reload.
    changeBravosId(*contacts, "98");
    EXPECT_EQ(members->rowCount(), 2);
    EXPECT_EQ(members->cell(1, 0).text, "Zulu");
    EXPECT_EQ(doc().GetRxGroupMemberCount(0), 1);
}

}  // namespace
}  // namespace cw::test
