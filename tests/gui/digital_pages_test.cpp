// The encryption key page and the DMR ID page on a document made from the defaults: the
// hidden long keys, the protected editors, commits with their messages, Add and Delete with
// the channel editor's refresh.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QPushButton>

#include "image/layout.h"
#include "image/list_records.h"
#include "pages/digital/dmr_id_view.h"
#include "pages/digital/encrypt_view.h"
#include "rules/digital/dmr_id_rules.h"
#include "rules/digital/encrypt_key_rules.h"
#include "support/channel_page_fixture.h"
#include "widgets/edit_combo.h"
#include "widgets/edit_hy.h"
#include "widgets/edit_radio.h"
#include "widgets/list_page.h"
#include "widgets/message_box.h"

namespace cw::test {
namespace {

using EV = CDMREncryptView;

// Fixture with three encryption key records written into the document before the page is built, so
// the page's first load reads them; the record at index 1 is the only one of type 3.
class EncryptViewTest : public ChannelPageTest {
  protected:
    // The records are filled first and the page is created and opened last; grid rows 1..3 then
    // show key indexes 0..2 below a header row.
    void SetUp() override {
        // Three keys, IDs 1..3; the second of type 3 with 32 bytes of 0x5A.
        for (int i = 0; i < 3; ++i) {
            // Writes through this pointer change the document's record bytes directly, with no
            // page involved.
            std::uint8_t* r = key(i);
            set(r, EncryptKeyRecord::KeyId, static_cast<std::uint8_t>(i + 1));
            set(r, EncryptKeyRecord::KeyType, i == 1 ? 3 : 1);
            doc->SetEncryptKeyName(i, "K" + std::to_string(i + 1));
        }
        // The second key's 32 digit bytes all hold 0x5A, which the first test checks are still
        // there after a commit of the asterisks.
        std::fill_n(key(1) + EncryptKeyRecord::KeyDigits.offset, 32, std::uint8_t{0x5A});
        page = std::make_unique<CDMREncryptView>(ctx);
        open(page.get());
    }
    // Returns the start of key record i inside the document's list, for reading and writing
    // fields.
    std::uint8_t* key(int i) { return doc->listRecord(ListId::EncryptKeys, i); }
    CGridCtrl* grid() const { return page->form().item<CGridCtrl>(EV::kGrid); }
    template <class T>
    T* item(int id) const {
        return page->form().item<T>(id);
    }

    // Owned by the fixture so each test starts from a fresh page over the same records.
    std::unique_ptr<CDMREncryptView> page;
};

// Column 4 holds the key digits; row 2 is the type 3 key at index 1, which shows 64 asterisks
// instead of its bytes.
TEST_F(EncryptViewTest, ATypeThreeKeyIsHiddenUntilItsDigitsAreCommitted) {
    const std::string stars(64, '*');
    EXPECT_EQ(cellText(grid(), 2, 4), stars);
    auto* edit = item<CRadioEdit>(EV::kKeyEdit);

    // Committing the asterisks it opens with keeps the key, and the key stays hidden.
    clickCell(grid(), 2, 4);
    ASSERT_TRUE(edit->isVisible());
    EXPECT_EQ(edit->textBytes(), stars);
    // Committing the unchanged asterisks must not write them into the record: every one of the 32
    // bytes below stays 0x5A.
    page->list().commitOpenEditor();
    for (int k = 0; k < 32; ++k)
        EXPECT_EQ(key(1)[EncryptKeyRecord::KeyDigits.offset + k], 0x5A) << "byte " << k;
    EXPECT_EQ(cellText(grid(), 2, 4), stars);

    clickCell(grid(), 2, 4);
    // Typing "abc" replaces the hidden key, and the cell shows it left-padded with zeros to 64
    // characters and upper-cased: 61 zeros followed by "ABC".
    edit->setTextBytes("abc");
    page->list().commitOpenEditor();
    EXPECT_EQ(cellText(grid(), 2, 4), std::string(61, '0') + "ABC");

    // A new set-up hides it again.
    page->OnUpdate();
    EXPECT_EQ(cellText(grid(), 2, 4), stars);
}

// Column 1 is the key ID editor and column 4 the key editor; both refuse a context menu and
// Ctrl+V.
TEST_F(EncryptViewTest, TheIdAndKeyEditorsTakeNoPaste) {
    QApplication::clipboard()->setText("99");
    for (int col : {1, 4}) {
        // Both editors are handled through CLineEditBase so one loop can read and check either.
        auto* edit =
            static_cast<CLineEditBase*>(item<QWidget>(col == 1 ? EV::kKeyIdEdit : EV::kKeyEdit));
        EXPECT_EQ(edit->contextMenuPolicy(), Qt::PreventContextMenu) << col;
        clickCell(grid(), 1, col);
        ASSERT_TRUE(edit->isVisible());
        const std::string before = edit->textBytes();
        // The cursor goes to the end with nothing selected, so a paste would add "99" to the text;
        // any change to it shows the paste got through.
        edit->end(false);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(edit->textBytes(), before) << col;
        page->list().commitOpenEditor();
    }
    // After both commits key 0 still has ID 1, so the blocked pastes left nothing behind.
    EXPECT_EQ(get(key(0), EncryptKeyRecord::KeyId), 1);
}

// Key ID "0" is rejected as out of range and "3" as already used by the third key; each rejection
// shows one message, leaves the ID at 1 and refreshes no page.
TEST_F(EncryptViewTest, KeyIdMessagesAndTheTypeList) {
    MessageBoxRecorder boxes;
    auto* id = item<CHyEdit>(EV::kKeyIdEdit);
    for (const char* text : {"0", "3"}) {
        clickCell(grid(), 1, 1);
        id->setTextBytes(text);
        page->list().commitOpenEditor();
    }
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].text, g_Setting.GetLangString("IDS_KeyID_OutRange"));
    EXPECT_EQ(boxes.shown()[1].text, g_Setting.GetLangString("IDS_KeyID_Exist"));
    EXPECT_EQ(get(key(0), EncryptKeyRecord::KeyId), 1);
    // `refreshed` collects the pages the page asked to refresh; rejected commits must add none.
    EXPECT_TRUE(refreshed.empty());

    auto* type = item<CAddBox>(EV::kTypeList);
    clickCell(grid(), 1, 3);
    // The type drop-down offers three entries.
    ASSERT_EQ(type->count(), 3);
    type->setCurrentIndex(1);
    page->list().commitOpenEditor();
    // Choosing list index 1 stores type 2, so the stored type is the index plus one, and the cell
    // shows that index's language item.
    EXPECT_EQ(get(key(0), EncryptKeyRecord::KeyType), 2);
    EXPECT_EQ(cellText(grid(), 1, 3), g_Setting.GetLangItem("DMREncrypt_Type", 1));
    // A committed type change refreshes the channel editor once.
    EXPECT_EQ(refreshed, (std::vector<PageId>{PageId::ChannelEditor}));
}

// Add makes a fourth key, and the grid grows to five rows, a header plus four keys. The new key
// gets ID 4, the next after 1..3.
TEST_F(EncryptViewTest, AddAndDeleteRefreshTheChannelEditor) {
    click(item<QPushButton>(EV::kAdd));
    EXPECT_EQ(doc->GetEncryptKeyCount(), 4);
    EXPECT_EQ(grid()->rowCount(), 5);
    EXPECT_EQ(cellText(grid(), 4, 1), "4");

    // Column 0 of row 2 selects the key at index 1, which Delete then removes.
    clickCell(grid(), 2, 0);
    click(item<QPushButton>(EV::kDelete));
    EXPECT_EQ(doc->GetEncryptKeyCount(), 3);
    // The third key moves up to row 2. Its digits were never written, and it shows fourteen zeros
    // with no asterisks.
    EXPECT_EQ(cellText(grid(), 2, 2), "K3");
    EXPECT_EQ(cellText(grid(), 2, 4), std::string(14, '0'));
    // Add and Delete each refresh the channel editor once, in the order they ran.
    EXPECT_EQ(refreshed, (std::vector<PageId>{PageId::ChannelEditor, PageId::ChannelEditor}));
}

using DV = CDMRIDView;

// Fixture with two DMR ID entries: the count byte is written straight into the image, then entries
// 0 and 1 get IDs 100 and 101 and names R1 and R2.
class DmrIdViewTest : public ChannelPageTest {
  protected:
    void SetUp() override {
        *doc->at(kDmrIdCountAt) = 2;
        for (int i = 0; i < 2; ++i) {
            doc->SetDmrIdValue(i, static_cast<std::uint32_t>(100 + i));
            doc->SetDmrIdName(i, "R" + std::to_string(i + 1));
        }
        // The page is built after the entries so its first load lists both.
        page = std::make_unique<CDMRIDView>(ctx);
        open(page.get());
    }
    CGridCtrl* grid() const { return page->form().item<CGridCtrl>(DV::kGrid); }
    // Editors are fetched as CLineEditBase so any of them can be read and set as bytes.
    CLineEditBase* edit(int id) const { return page->form().item<CLineEditBase>(id); }

    std::unique_ptr<CDMRIDView> page;
};

// Each case commits into row 2 (entry 1) and checks the stored ID and the messages. The cases run
// in order, so a rejected or empty commit must leave the 16777215 that the first case stored.
TEST_F(DmrIdViewTest, IdCommits) {
    MessageBoxRecorder boxes;
    // `text` is typed into the ID editor, `stored` is the value entry 1 must hold afterwards, and
    // `message` says whether one out-of-range box appears.
    struct Case {
        const char* text;
        std::uint32_t stored;
        bool message;
    } cases[] = {{"16777215", 16777215, false},
                 {"0", 16777215, true},
                 {"16777216", 16777215, true},
                 {"", 16777215, false},
                 {"100", 100, false}};  // the ID of entry 0: IDs may repeat
    for (const Case& c : cases) {
        // Clearing per case makes the message count cover this commit alone.
        boxes.clear();
        clickCell(grid(), 2, 1);
        edit(DV::kIdEdit)->setTextBytes(c.text);
        page->list().commitOpenEditor();
        EXPECT_EQ(dmrIdValue(*doc, 1), c.stored) << c.text;
        EXPECT_EQ(boxes.shown().size(), c.message ? 1u : 0u) << c.text;
        if (c.message) {
            EXPECT_EQ(boxes.shown()[0].text, g_Setting.GetLangString("IDS_DMRID_OutRange"));
        }
    }
    // The last case's 100 is what the cell shows, although entry 0 holds the same ID.
    EXPECT_EQ(cellText(grid(), 2, 1), "100");
    EXPECT_TRUE(refreshed.empty()) << "IDs are not shown elsewhere";
}

// The name editor blocks Ctrl+V and its context menu. The ID editor allows both, takes the pasted
// digits and drops a typed letter.
TEST_F(DmrIdViewTest, PasteIsBlockedInTheNameEditorOnly) {
    QApplication::clipboard()->setText("77");
    clickCell(grid(), 1, 2);
    CLineEditBase* name = edit(DV::kNameEdit);
    ASSERT_TRUE(name->isVisible());
    QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(name->textBytes(), "R1");
    EXPECT_EQ(name->contextMenuPolicy(), Qt::PreventContextMenu);
    page->list().commitOpenEditor();

    clickCell(grid(), 1, 1);
    CLineEditBase* id = edit(DV::kIdEdit);
    ASSERT_TRUE(id->isVisible());
    QTest::keyClick(id, Qt::Key_V, Qt::ControlModifier);  // replaces the selected "100"
    EXPECT_EQ(id->textBytes(), "77");
    EXPECT_NE(id->contextMenuPolicy(), Qt::PreventContextMenu);
    QTest::keyClick(id, Qt::Key_X);  // typed letters do not go in
    EXPECT_EQ(id->textBytes(), "77");
    page->list().commitOpenEditor();
    // The pasted 77 is committed into entry 0.
    EXPECT_EQ(dmrIdValue(*doc, 0), 77u);
}

// Add raises the count byte to 3, and the new entry shows ID 1 in row 3. Delete with no other row
// chosen removes it again, and each of the two changes refreshes the channel editor.
TEST_F(DmrIdViewTest, AddDeleteAndAnOutOfRangeCount) {
    click(page->form().item<QPushButton>(DV::kAdd));
    EXPECT_EQ(*doc->at(kDmrIdCountAt), 3);
    EXPECT_EQ(cellText(grid(), 3, 1), "1");
    click(page->form().item<QPushButton>(DV::kDelete));  // the new, last entry
    EXPECT_EQ(*doc->at(kDmrIdCountAt), 2);
    EXPECT_EQ(refreshed, (std::vector<PageId>{PageId::ChannelEditor, PageId::ChannelEditor}));

    *doc->at(kDmrIdCountAt) = 0;
    page->OnUpdate();
    EXPECT_EQ(grid()->rowCount(), 2);
    EXPECT_FALSE(page->form().item<QPushButton>(DV::kDelete)->isEnabled());
    EXPECT_EQ(*doc->at(kDmrIdCountAt), 0);
}

}  // namespace
}  // namespace cw::test
