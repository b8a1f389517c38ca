// The keys page: key lists enabled by the version reply, the key functions and the long press
// through the page's controls, the one-touch grids (cell states, the lists each cell offers and
// what a choice stores), list 2 without the feature, and the reload after deletes in the lists
// the one-touch calls name, through the program's page refresh.

#include "pages/settings/key_view.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <cstring>
#include <string>
#include <vector>

#include "image/byte_view.h"
#include "image/layout.h"
#include "image/list_edit.h"
#include "image/list_records.h"
#include "platform/profile.h"
#include "rules/contacts/dmr_contact_rules.h"
#include "shell/child_frame.h"
#include "shell/dmr_app.h"
#include "shell/page_ops.h"
#include "support/channel_page_fixture.h"
#include "support/dmr_contact_fixture.h"
#include "support/shell_gui_env.h"
#include "widgets/edit_combo.h"
#include "widgets/edit_span.h"
#include "widgets/list_page.h"
#include "widgets/qt_text.h"

namespace cw::test {
namespace {

using V = CKeyView;

// Contacts: slot 0 private "Pat", 1 group "Grp", 2 all call "All", 3 private "Abe".
void useContacts(CDMRDoc& doc) {
    useDmrContacts(doc, {{0, "Pat", 100, kDmrCallPrivate},
                         {1, "Grp", 200, kDmrCallGroup},
                         {2, "All", 0xFFFFFF, kDmrCallAll},
                         {3, "Abe", 300, kDmrCallPrivate}});
}

class KeyViewTest : public ChannelPageTest {
  protected:
    void SetUp() override { useContacts(*doc); }
    void openPage() {
        page = std::make_unique<V>(ctx);
        open(page.get());
    }
    CGridCtrl* grid(int id) const { return page->form().item<CGridCtrl>(id); }
    QComboBox* combo(int id) const { return page->form().item<QComboBox>(id); }
    CAddBox* editor() const { return page->form().item<CAddBox>(V::kOneTouchEditor); }
    // Points at one-touch entry e of list 1 in the image; the get and set helpers read and write
    // its named fields there.
    std::uint8_t* entry(int e) { return doc->at(oneTouchAddress(e)); }
    // Reads entry e's 16-bit little-endian contact word. In these tests it holds the contact's
    // slot plus one, so 0 means no contact: Pat in slot 0 is stored as 1.
    int word(int e) { return u16le(doc->at(oneTouchContactWordAddress(e))); }
    // Opens the drop-down list of a cell of list 1; its entries.
    std::vector<std::string> openCell(int e, int col) {
        // Row 0 of the grid is the header, so entry e sits on row e + 1. The empty rectangle is
        // enough for the page to open the cell's editor.
        emit grid(V::kOneTouchGrid)->beginEdit(e + 1, col, QRect());
        std::vector<std::string> texts;
        // A read-only cell opens no editor, or another one. The empty result then lets a test tell
        // a greyed cell from an empty list.
        if (page->oneTouchList().openEditor() != editor()) return texts;
        for (int i = 0; i < editor()->count(); ++i) texts.push_back(gbkText(editor()->itemText(i)));
        return texts;
    }
    // Chooses position p in the open list and leaves it.
    void choose(int p) {
        editor()->setCurrentIndex(p);
        // Committing stores the chosen position through the page and closes the editor. Setting
        // the index alone stores nothing.
        page->oneTouchList().commitOpenEditor();
    }

    std::unique_ptr<V> page;
};

// Byte 1 of the reply decides list 2, and byte 2 decides keys 2 and 3. The third case sets every
// bit except the single bit the second case sets in each byte, so it separates those bits from the
// rest. Keys 4 and 5 follow some other bit, which the third case holds.
TEST_F(KeyViewTest, TheVersionReplyEnablesTheKeyPairsAndList2) {
    struct Case {
        std::uint8_t byte1, byte2;
        bool keys23, keys45, list2;
    };
    for (const Case& c : std::vector<Case>{{0x00, 0x00, false, false, false},
                                           {0x08, 0x01, true, false, true},
                                           {0xF7, 0xFE, false, true, false}}) {
        // Each case rewrites the reply bytes and then opens a new page, because the enabling is
        // read when the page opens.
        doc->at(kVersionReplyAt[0])[1] = c.byte1;
        doc->at(kVersionReplyAt[0])[2] = c.byte2;
        openPage();
        EXPECT_TRUE(combo(V::kKeyList0)->isEnabled()) << "keys 0 and 1 always";
        EXPECT_TRUE(combo(V::kKeyList0 + 1)->isEnabled());
        EXPECT_EQ(combo(V::kKeyList0 + 2)->isEnabled(), c.keys23) << int(c.byte2);
        EXPECT_EQ(combo(V::kKeyList0 + 3)->isEnabled(), c.keys23);
        EXPECT_EQ(combo(V::kKeyList0 + 5)->isEnabled(), c.keys45);
        EXPECT_EQ(grid(V::kOneTouch2Grid)->isEnabled(), c.list2) << int(c.byte1);
    }
}

TEST_F(KeyViewTest, KeyFunctionsAndTheLongPressStoreAtOnce) {
    *doc->at(keyFunctionCodeAddress(4)) = 37;
    *doc->at(0x5156) = 10;
    openPage();
    // The list holds codes 0 to 36, so the stored code 37 lies one past its end.
    EXPECT_EQ(combo(V::kKeyList0)->count(), 37);
    EXPECT_EQ(combo(V::kKeyList0 + 4)->currentIndex(), 0) << "a code of 37 shows entry 0";
    EXPECT_EQ(*doc->at(keyFunctionCodeAddress(4)), 37) << "showing stores nothing";
    combo(V::kKeyList0 + 4)->setCurrentIndex(12);
    // setCurrentIndex emits no activated signal, and the page stores only on activated, so the
    // test emits it by hand.
    emit combo(V::kKeyList0 + 4)->activated(12);
    EXPECT_EQ(*doc->at(keyFunctionCodeAddress(4)), 12);

    auto* longPress = page->form().item<CSpanEdit>(V::kLongPress);
    // The stored byte counts half-seconds, so 10 shows as 5.0 and 5 shows as 2.5.
    EXPECT_EQ(gbkText(longPress->text()), "5.0");
    auto* arrows = page->form().item<CUpDown>(V::kLongPressUpDown);
    // One step up from the top value of 10 wraps around to the bottom value of 1.
    emit arrows->stepped(+1);
    EXPECT_EQ(*doc->at(0x5156), 1) << "up from 5.0 s wraps to 0.5 s";
    EXPECT_EQ(gbkText(longPress->text()), "0.5");
    emit arrows->stepped(-1);
    EXPECT_EQ(*doc->at(0x5156), 10);
    // 2.3 is not a multiple of 0.5; the focus loss stores 5 and rewrites the text as 2.5.
    longPress->setTextBytes("2.3");
    emit longPress->killFocus();
    EXPECT_EQ(*doc->at(0x5156), 5);
    EXPECT_EQ(gbkText(longPress->text()), "2.5");
}

TEST_F(KeyViewTest, OneTouchRowsOfferAndStoreByModeAndContact) {
    // A quick-text count of 0 is stored before opening, so the later check shows that opening the
    // quick-text list raises it to 1.
    doc->at(kQuickTextCountAt)[0] = 0;
    openPage();
    CGridCtrl* g = grid(V::kOneTouchGrid);
    // A header row plus five entries.
    EXPECT_EQ(g->rowCount(), 6);
    EXPECT_EQ(g->cell(1, 0).text, g_Setting.GetLangItem("OneTouchCall_Item", 0));
    EXPECT_TRUE(g->cell(1, 2).readOnly) << "mode none: target greyed";

    // Mode DMR, then a private contact, its call types and a quick text.
    EXPECT_EQ(openCell(0, 1).size(), 4u);
    // Position 1 of the four-entry mode list is DMR, stored as mode 1. It turns on the target
    // column.
    choose(1);
    EXPECT_EQ(get(entry(0), OneTouchEntry::CallMode), 1);
    EXPECT_FALSE(g->cell(1, 2).readOnly);
    EXPECT_TRUE(g->cell(1, 3).readOnly) << "no contact yet";
    // The contacts come sorted by name after None, so the positions do not follow the slots. Pat,
    // in slot 0, is at position 3.
    EXPECT_EQ(openCell(0, 2), (std::vector<std::string>{"None", "Abe", "Grp", "Pat"}))
        << "the all-call contact is never offered";
    choose(3);  // Pat, slot 1
    EXPECT_EQ(word(0), 1);
    // There are eight positions but no type 2 for a private contact. Positions from 2 on therefore
    // map to one type higher: choosing position 2 stores type 3.
    const std::vector<std::string> types = openCell(0, 3);
    ASSERT_EQ(types.size(), 8u);
    EXPECT_EQ(types[2], g_Setting.GetLangItem("CallType", 3)) << "a private contact lacks 2";
    choose(2);
    EXPECT_EQ(get(entry(0), OneTouchEntry::CallType), 3);
    // With the count raised from 0 to 1, the list holds None and quick text 0.
    EXPECT_EQ(openCell(0, 4).size(), 2u) << "None and the one quick text";
    EXPECT_EQ(doc->at(kQuickTextCountAt)[0], 1) << "the count is repaired";
    choose(1);
    EXPECT_EQ(get(entry(0), OneTouchEntry::QuickText), 1);
    // The stored number is 1-based, so the stored 1 shows the text of quick text 0.
    EXPECT_EQ(g->cell(1, 4).text, doc->GetQuickText(0));

    openCell(0, 3);
    choose(1);  // call type 1: the text goes
    EXPECT_EQ(get(entry(0), OneTouchEntry::QuickText), 0);
    EXPECT_TRUE(g->cell(1, 4).readOnly);

    // The same mode again keeps the row; another clears it.
    openCell(0, 1);
    // Choosing the mode the entry already has leaves its contact word in place.
    choose(1);
    EXPECT_EQ(word(0), 1);
    openCell(0, 1);
    // Choosing a different mode clears the contact word and the call type.
    choose(2);
    EXPECT_EQ(word(0), 0);
    EXPECT_EQ(get(entry(0), OneTouchEntry::CallType), 0);
}

TEST_F(KeyViewTest, StoredValuesOutOfRangeAreRepairedByTheFill) {
    set(entry(1), OneTouchEntry::CallMode, 1);
    setU16le(doc->at(oneTouchContactWordAddress(1)), 900);
    set(entry(1), OneTouchEntry::CallType, 3);
    set(entry(2), OneTouchEntry::CallMode, 1);
    // Word 2 is the group contact Grp in slot 1. The call type 1 stored with it is not allowed for
    // a group.
    setU16le(doc->at(oneTouchContactWordAddress(2)), 2);  // the group contact
    set(entry(2), OneTouchEntry::CallType, 1);
    set(entry(3), OneTouchEntry::CallMode, 2);
    // The 2-tone count of 200 reaches past what the list offers; entry 3's target list stops at 32
    // entries.
    doc->at(kTwoToneListCountAt)[0] = 200;
    openPage();
    CGridCtrl* g = grid(V::kOneTouchGrid);
    // Row 2 is entry 1. Its out-of-range word shows None, and the fill writes 0 back.
    EXPECT_EQ(g->cell(2, 2).text, "None");
    EXPECT_EQ(word(1), 0) << "a word above 800 reads back as 0";
    EXPECT_EQ(get(entry(1), OneTouchEntry::CallType), 0);
    EXPECT_EQ(get(entry(2), OneTouchEntry::CallType), 0) << "a group contact takes no type 1";
    // Entry 3 is in mode 2, so its target cell lists the 2-tone entries.
    EXPECT_EQ(openCell(3, 2).size(), 32u) << "at most 32 2-tone entries";
}

TEST_F(KeyViewTest, List2WithoutTheFeatureIsFixedAndWithItStoresSlots) {
    // With bit 0x08 of byte 1 clear, list 2 stays disabled.
    doc->at(kVersionReplyAt[0])[1] = 0;
    openPage();
    CGridCtrl* g = grid(V::kOneTouch2Grid);
    EXPECT_FALSE(g->isEnabled());
    // A header row plus ten entries.
    EXPECT_EQ(g->rowCount(), 11);
    EXPECT_TRUE(g->cell(1, 1).readOnly);
    // Clicking a cell of the disabled grid opens no editor.
    clickCell(g, 1, 1);
    EXPECT_EQ(page->oneTouchList2().openEditor(), nullptr);

    doc->at(kVersionReplyAt[0])[1] = 0x08;
    openPage();
    g = grid(V::kOneTouch2Grid);
    ASSERT_TRUE(g->isEnabled());
    // Row 3 is list-2 entry 2.
    emit g->beginEdit(3, 1, QRect());
    auto* box = page->form().item<CAddBox>(V::kOneTouch2Editor);
    ASSERT_EQ(page->oneTouchList2().openEditor(), box);
    // Unlike list 1, this editor keeps the slot order after None, so position 2 stores word 2 for
    // Grp.
    box->setCurrentIndex(2);  // Grp, slot 2
    page->oneTouchList2().commitOpenEditor();
    // oneTouchList2Word maps list-2 entry 2 to the index the shared word helper reads.
    EXPECT_EQ(word(oneTouchList2Word(2)), 2);
    EXPECT_EQ(g->cell(3, 1).text, "Grp");
    emit g->beginEdit(3, 1, QRect());
    // Position 0 is None and stores 0.
    box->setCurrentIndex(0);
    page->oneTouchList2().commitOpenEditor();
    EXPECT_EQ(word(oneTouchList2Word(2)), 0);
}

// --- the reload through the program's page refresh ------------------------------------------

class KeyRefreshTest : public ::testing::Test {
  protected:
    // The whole application runs here, not a lone page. The language is written to the settings
    // file before InitInstance so the English texts are loaded, and the contacts are set only
    // after the document exists.
    void SetUp() override {
        shellQtApp();
        profile::setString(folder_.settingFile(), "setup", "language", "lang_en");
        ASSERT_TRUE(theApp.InitInstance({}));
        pump();
        useContacts(doc());
    }
    void TearDown() override { theApp.ExitInstance(); }
    CDMRDoc& doc() { return *GetDoc(); }
    // Opening is posted and runs only when the event loop is pumped. A missing frame yields null,
    // and the test checks for it.
    V* openKeys() {
        PostOpenPage(PageId::OneTouch);
        pump();
        CChildFrame* f = theApp.pageFrame(PageId::OneTouch);
        return f ? dynamic_cast<V*>(f->view()) : nullptr;
    }
    std::uint8_t* entry(int e) { return doc().at(oneTouchAddress(e)); }

    ProgramFolder folder_;
};

TEST_F(KeyRefreshTest, DeletesInTheNamedListsLeaveTheRowsRightAfterTheRefresh) {
    CDMRDoc& d = doc();
    // Entry 0: DMR call to Abe (slot 4) with quick text 3; entry 1: 2-tone entry 2;
    // entry 2: telegram 3.
    d.at(kQuickTextCountAt)[0] = 3;
    // Quick texts 1 to 3 hold "Q1" to "Q3".
    for (int q = 0; q < 3; ++q) d.SetQuickText(q, "Q" + std::to_string(q + 1));
    set(entry(0), OneTouchEntry::CallMode, 1);
    // Contact word 4 is Abe, who sits in slot 3.
    d.SetOneTouchContact(0, 4);
    set(entry(0), OneTouchEntry::CallType, 3);
    set(entry(0), OneTouchEntry::QuickText, 3);
    d.at(kTwoToneListCountAt)[0] = 3;
    // 2-tone entries 0 to 2 are named "T1" to "T3". An entry's Target counts from 0, so target 2
    // shows "T3".
    for (int t = 0; t < 3; ++t) d.SetTwoToneListName(t, "T" + std::to_string(t + 1));
    set(entry(1), OneTouchEntry::CallMode, 2);
    set(entry(1), OneTouchEntry::Target, 2);
    d.at(kFiveToneTelegramCountAt)[0] = 3;
    set(entry(2), OneTouchEntry::CallMode, 3);
    set(entry(2), OneTouchEntry::Target, 2);
    // Opened through the application's page machinery, so that RefreshPage below reaches this
    // page.
    V* page = openKeys();
    ASSERT_NE(page, nullptr);
    CGridCtrl* g = page->form().item<CGridCtrl>(V::kOneTouchGrid);
    // The starting texts are asserted so the later checks measure only the deletes.
    ASSERT_EQ(g->cell(1, 4).text, "Q3");
    ASSERT_EQ(g->cell(2, 2).text, "T3");

    // Deleting quick text 1 moves Q3 down from number 3 to 2. The refresh must rewrite the entry's
    // stored number as well as its text.
    ASSERT_TRUE(deleteListEntry(d, ListId::QuickTexts, 0));
    // Deleting 2-tone entry 0 moves T3 from index 2 to 1.
    ASSERT_TRUE(deleteListEntry(d, ListId::TwoToneList, 0));
    // Deleting telegram 1 moves entry 2's target from 2 to 1. The cell shows the telegram label
    // with the number plus one, so "2".
    ASSERT_TRUE(deleteListEntry(d, ListId::FiveToneTelegrams, 1));
    RefreshPage(PageId::OneTouch);
    EXPECT_EQ(g->cell(1, 4).text, "Q3") << "quick text 3 is now number 2";
    EXPECT_EQ(get(entry(0), OneTouchEntry::QuickText), 2);
    EXPECT_EQ(g->cell(2, 2).text, "T3");
    EXPECT_EQ(get(entry(1), OneTouchEntry::Target), 1);
    EXPECT_EQ(g->cell(3, 2).text, g_Setting.GetLangString("ISDC_Telegram") + " 2");

    // Deleting Abe leaves entry 0 pointing at no contact.
    ASSERT_TRUE(deleteListEntry(d, ListId::DmrContacts, 3));  // Abe
    RefreshPage(PageId::OneTouch);
    EXPECT_EQ(g->cell(1, 2).text, "None");
    EXPECT_TRUE(g->cell(1, 3).readOnly) << "no contact: no call type";
}

}  // namespace
}  // namespace cw::test
