// The ZDC1200 contact and system pages on a document made from the defaults: the ID editor by
// call type with its messages, the all-call contact's ID that opens no editor, Add and Delete at
// their limits, the row repairs a reload writes; the system page's spin edits, ID edits, flag
// bits, and a delete that moves the contacts along and reloads the contact page.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include "image/layout.h"
#include "image/list_records.h"
#include "pages/contacts/zdc1200_contact_view.h"
#include "pages/signalling/zdc1200_system_view.h"
#include "rules/contacts/zdc1200_contact_rules.h"
#include "rules/signalling/zdc1200_system_rules.h"
#include "support/channel_page_fixture.h"
#include "widgets/edit_combo.h"
#include "widgets/edit_hy.h"
#include "widgets/edit_radio.h"
#include "widgets/edit_span.h"
#include "widgets/list_page.h"
#include "widgets/message_box.h"

namespace cw::test {
namespace {

using CV = CZDC1200ContactView;
using SV = CZdc1200SystemView;
using C = Zdc1200ContactRecord;
using S = Zdc1200SystemRecord;

// Each test first writes the document through putContacts, set and the doc setters, then opens one
// page, so the page loads what was written; contacts and systems stay null until their open helper
// runs, and the grid and item helpers need that.
class Zdc1200PagesTest : public ChannelPageTest {
  protected:
    // Contacts given by call type and ID; systems named "Sys1".. .
    void putContacts(std::initializer_list<std::pair<int, const char*>> contacts, int systems) {
        // i both indexes the records and ends as the number written, which becomes the stored
        // count; with an empty list the count is 0.
        int i = 0;
        for (const auto& [type, id] : contacts) {
            // Names are 1-based, so the first contact is "C1"; every contact is put on system 1.
            doc->SetZdc1200ContactName(i, "C" + std::to_string(i + 1));
            set(contact(i), C::CallType, static_cast<std::uint8_t>(type));
            set(contact(i), C::System, 1);
            doc->SetZdc1200ContactIdText(i, id);
            ++i;
        }
        doc->SetZdc1200ContactCount(i);
        // The system count is stored in a single byte, so the cast keeps only the low eight bits
        // of systems.
        for (int s = 0; s < systems; ++s)
            doc->SetZdc1200SystemName(s, "Sys" + std::to_string(s + 1));
        *doc->at(kZdc1200SystemCountAt) = static_cast<std::uint8_t>(systems);
    }
    // Returns a pointer into the document's list record, so set and get on it read and write the
    // document itself.
    std::uint8_t* contact(int i) { return doc->listRecord(ListId::Zdc1200Contacts, i); }
    std::uint8_t* system(int i) { return doc->listRecord(ListId::Zdc1200Systems, i); }

    // A fresh view replaces any earlier one and reads the document when opened, so it shows what
    // was written before the call.
    void openContacts() {
        contacts = std::make_unique<CV>(ctx);
        open(contacts.get());
    }
    void openSystems() {
        systems = std::make_unique<SV>(ctx);
        open(systems.get());
    }
    // Grid row 0 is the header, so contact i sits on row i + 1; column 2 is the system, column 3
    // the call type and column 4 the ID.
    CGridCtrl* contactGrid() const { return contacts->form().item<CGridCtrl>(CV::kGrid); }
    CGridCtrl* systemGrid() const { return systems->form().item<CGridCtrl>(SV::kGrid); }
    template <class T>
    T* contactItem(int id) const {
        return contacts->form().item<T>(id);
    }
    template <class T>
    T* systemItem(int id) const {
        return systems->form().item<T>(id);
    }

    // Types `text` into the ID cell of contact row `row` and leaves it.
    void typeId(int row, const char* text) {
        // ASSERT_TRUE inside this void helper returns only from the helper, so a test that calls
        // it goes on to its own checks even when no editor opened.
        clickCell(contactGrid(), row, 4);
        auto* edit = contactItem<CRadioEdit>(CV::kIdEdit);
        ASSERT_TRUE(edit->isVisible());
        edit->setTextBytes(text);
        // Commits the editor as leaving the cell would, which runs the page's checks and may show
        // a message box.
        contacts->list().commitOpenEditor();
    }
    // Picks `position` in the drop-down of contact row `row`, column `col`.
    void pick(int row, int col, int id, int position) {
        clickCell(contactGrid(), row, col);
        auto* box = contactItem<CAddBox>(id);
        ASSERT_TRUE(box->isVisible());
        box->setCurrentIndex(position);
        contacts->list().commitOpenEditor();
    }

    std::unique_ptr<CV> contacts;
    std::unique_ptr<SV> systems;
};

// Row 1 is the type-0 contact, rows 2 and 4 are type 1, and row 3 is type 2 with the ID FFFF; the
// cases run in order, each starting from what the one before left.
TEST_F(Zdc1200PagesTest, IdEditorFollowsTheCallType) {
    putContacts({{0, "0100"}, {1, "E100"}, {2, "FFFF"}, {1, "E200"}}, 1);
    openContacts();
    MessageBoxRecorder boxes;
    const struct {
        int row;
        const char* text;
        const char* message;
        const char* shown;
    } cases[] = {
        {1, "5", nullptr, "0005"},
        {1, "E000", nullptr, "0005"},  // ignored without a message
        {2, "0005", "IDS_ID_1200ID_OutRange", "E100"},
        {2, "e200", "IDS_CALLID_EXIST", "E100"},
        {2, "e00a", nullptr, "E00A"},
    };
    // Trace: "5" on row 1 shows 0005, and E000 there is dropped silently; on row 2, 0005 is out of
    // range and e200 is row 4's ID, so both keep E100, while e00a is taken and shown as E00A.
    for (const auto& c : cases) {
        // Clears the recorder so that each case counts only its own boxes.
        boxes.clear();
        typeId(c.row, c.text);
        EXPECT_EQ(cellText(contactGrid(), c.row, 4), c.shown) << c.text;
        ASSERT_EQ(boxes.shown().size(), c.message ? 1u : 0u) << c.text;
        if (c.message) {
            EXPECT_EQ(boxes.shown()[0].text, g_Setting.GetLangString(c.message)) << c.text;
        }
    }
    // The all-call contact's ID opens no editor and shows the button face.
    clickCell(contactGrid(), 3, 4);
    // Row 3 is the type-2 contact.
    EXPECT_FALSE(contactItem<CRadioEdit>(CV::kIdEdit)->isVisible());
    // A valid background marks the button face; row 2's ordinary ID cell has none.
    EXPECT_TRUE(contactGrid()->cell(3, 4).background.isValid());
    EXPECT_FALSE(contactGrid()->cell(2, 4).background.isValid());
    // None of the ID edits above asked for another page to be reloaded.
    EXPECT_TRUE(refreshed.empty());
}

// Row 1 is the type-1 contact with E005, row 2 the type-0 contact with 0001, and row 3 the type-2
// contact.
TEST_F(Zdc1200PagesTest, CallTypeAndSystemLists) {
    putContacts({{1, "E005"}, {0, "0001"}, {2, "FFFF"}}, 4);
    openContacts();
    MessageBoxRecorder boxes;
    pick(1, 3, CV::kCallTypeList, 0);
    EXPECT_EQ(cellText(contactGrid(), 1, 3), g_Setting.GetLangItem("DMR_CallType", 0));
    // Switching row 1 to type 0 gives it a new ID, 0002 here, with 0001 already on row 2.
    EXPECT_EQ(cellText(contactGrid(), 1, 4), "0002");
    // Position 2 is refused with a message, and the ID stays 0002.
    pick(1, 3, CV::kCallTypeList, 2);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, g_Setting.GetLangString("IDS_CAN_NOT_SELECT_THIS_ITEM"));
    EXPECT_EQ(cellText(contactGrid(), 1, 4), "0002");

    clickCell(contactGrid(), 1, 2);
    auto* list = contactItem<CAddBox>(CV::kSystemList);
    // The list holds one entry per system, four here.
    ASSERT_EQ(list->count(), 4);
    list->setCurrentIndex(3);
    contacts->list().commitOpenEditor();
    // Entry 3 is stored as 4 because the System field is 1-based, and the cell shows that system's
    // name.
    EXPECT_EQ(get(contact(0), C::System), 4);
    EXPECT_EQ(cellText(contactGrid(), 1, 2), "Sys4");
}

// CallType 9 and System 0 are outside their ranges; opening the page sets both to 1 and writes
// them back into the records, which the checks read directly.
TEST_F(Zdc1200PagesTest, ReloadWritesTheRowRepairs) {
    putContacts({{1, "E000"}, {0, "0001"}}, 2);
    set(contact(0), C::CallType, 9);
    set(contact(1), C::System, 0);
    openContacts();
    EXPECT_EQ(get(contact(0), C::CallType), 1);
    EXPECT_EQ(get(contact(1), C::System), 1);
    // Row 2 is contact 1, now on system 1.
    EXPECT_EQ(cellText(contactGrid(), 2, 2), "Sys1");
}

// One contact with E000; Delete starts disabled, so the list never drops below one contact.
TEST_F(Zdc1200PagesTest, AddAndDeleteAtTheirLimits) {
    putContacts({{1, "E000"}}, 1);
    openContacts();
    auto* add = contactItem<QPushButton>(CV::kAdd);
    auto* del = contactItem<QPushButton>(CV::kDelete);
    EXPECT_FALSE(del->isEnabled());
    click(add);
    // The added contact takes E001, the next after E000, and the type-1 count at
    // kZdc1200Type1CountAt rises to 2 along with the total.
    EXPECT_EQ(cellText(contactGrid(), 2, 4), "E001");
    EXPECT_EQ(u16le(doc->at(kZdc1200Type1CountAt)), 2);
    // n counts the contacts already present, so the loop stops at exactly kZdc1200ContactCapacity,
    // where Add turns off.
    for (int n = 2; n < kZdc1200ContactCapacity; ++n) click(add);
    EXPECT_EQ(u16le(doc->at(kZdc1200ContactCountAt)), kZdc1200ContactCapacity);
    EXPECT_FALSE(add->isEnabled());
    EXPECT_TRUE(del->isEnabled());
    click(del);
    EXPECT_EQ(u16le(doc->at(kZdc1200ContactCountAt)), kZdc1200ContactCapacity - 1);
    EXPECT_TRUE(refreshed.empty());  // nothing else refers to the contacts
}

// Pre-carrier time is stored in units of 25: "30" becomes 25 and stores 1, "6000" is capped at
// 5000 and stores 200, and one step up from the top wraps to 0.
TEST_F(Zdc1200PagesTest, SpinEditsStoreTheirUnits) {
    putContacts({{1, "E000"}}, 1);
    openSystems();
    auto* pre = systemItem<CSpanEdit>(SV::kPreCarrier);
    auto* preSpin = systemItem<CUpDown>(SV::kPreCarrierSpin);
    auto* pause = systemItem<CSpanEdit>(SV::kPause);
    auto* pauseSpin = systemItem<CUpDown>(SV::kPauseSpin);
    auto leave = [](CSpanEdit* edit, const char* text) {
        edit->setFocus();
        edit->setTextBytes(text);
        emit edit->killFocus();
    };
    leave(pre, "30");
    EXPECT_EQ(pre->textBytes(), "25");
    EXPECT_EQ(get(system(0), S::PreCarrierTime), 1);
    leave(pre, "6000");
    EXPECT_EQ(pre->textBytes(), "5000");
    EXPECT_EQ(get(system(0), S::PreCarrierTime), 200);
    emit preSpin->stepped(+1);
    EXPECT_EQ(pre->textBytes(), "0");
    EXPECT_EQ(get(system(0), S::PreCarrierTime), 0);

    const std::string off = g_Setting.GetLangString("IDS_OFF");
    // Pause time is stored as typed, so 5 stores 5; a step down from 5 gives 0, shown as the
    // IDS_OFF text, and a step up returns to 5.
    leave(pause, "5");
    emit pauseSpin->stepped(-1);
    EXPECT_EQ(pause->textBytes(), off);
    EXPECT_EQ(get(system(0), S::PauseTime), 0);
    emit pauseSpin->stepped(+1);
    EXPECT_EQ(pause->textBytes(), "5");
    EXPECT_EQ(get(system(0), S::PauseTime), 5);
    // Empty text stores 0 and shows the off text, as the lowest step does.
    leave(pause, "");
    EXPECT_EQ(get(system(0), S::PauseTime), 0);
    EXPECT_EQ(pause->textBytes(), off);
}

TEST_F(Zdc1200PagesTest, IdEditsAndFlagsKeepBits7To4) {
    putContacts({{1, "E000"}}, 1);
    // Byte 0x16 starts at 0xA0, so any write that cleared its upper four bits would show in the
    // checks.
    system(0)[0x16] = 0xA0;
    openSystems();
    auto leave = [](CRadioEdit* edit, const char* text) {
        edit->setTextBytes(text);
        emit edit->killFocus();
    };
    auto* primary = systemItem<CRadioEdit>(SV::kPrimaryId);
    auto* group = systemItem<CRadioEdit>(SV::kGroupId);
    // Primary IDs show four digits, a 0 is raised to 0001, and E000 comes back as DEEE.
    leave(primary, "12");
    EXPECT_EQ(primary->textBytes(), "0012");
    leave(primary, "0");
    EXPECT_EQ(primary->textBytes(), "0001");
    leave(primary, "E000");
    EXPECT_EQ(primary->textBytes(), "DEEE");
    // The group ID shows three digits and is stored with E in its top four bits, so 5 becomes
    // 0xE005.
    leave(group, "5");
    EXPECT_EQ(group->textBytes(), "005");
    EXPECT_EQ(get(system(0), S::GroupId), 0xE005);

    // Short beep, PTT ID type 3 and decode fill only the low four bits, so 0xA0 becomes 0xAF.
    systemItem<QCheckBox>(SV::kShortBeep)->click();
    auto* ptt = systemItem<QComboBox>(SV::kPttIdType);
    ptt->setCurrentIndex(3);
    emit ptt->activated(3);
    systemItem<QCheckBox>(SV::kPttIdDecode)->click();
    EXPECT_EQ(system(0)[0x16], 0xAF);  // type 3, short beep and decode on, bits 7-4 kept
    auto* bitSync = systemItem<QComboBox>(SV::kBitSync);
    // There are 97 entries, 0 to 96; entry 96 stores 96, and the flags byte keeps 0xA0 in its
    // upper bits.
    ASSERT_EQ(bitSync->count(), 97);
    bitSync->setCurrentIndex(96);
    emit bitSync->activated(96);
    EXPECT_EQ(get(system(0), S::BitSyncLength), 96);
    EXPECT_EQ(system(0)[0x16] & 0xF0, 0xA0);
}

// Contacts 0 to 2 sit on systems 1 to 3, and system 1 is deleted. Contact 0 stays on 1 although
// its system is gone, the other two move down by one, and only the contact page is reloaded.
TEST_F(Zdc1200PagesTest, DeletingTheFirstOfThreeMovesTheContactsAndReloadsThem) {
    putContacts({{1, "E000"}, {1, "E001"}, {1, "E002"}}, 3);
    for (int i = 0; i < 3; ++i) set(contact(i), C::System, static_cast<std::uint8_t>(i + 1));
    openSystems();
    // Row 1 is system 1.
    clickCell(systemGrid(), 1, 0);
    click(systemItem<QPushButton>(SV::kDelete));
    EXPECT_EQ(*doc->at(kZdc1200SystemCountAt), 2);
    EXPECT_EQ(cellText(systemGrid(), 1, 1), "Sys2");
    EXPECT_EQ(get(contact(0), C::System), 1);
    EXPECT_EQ(get(contact(1), C::System), 1);
    EXPECT_EQ(get(contact(2), C::System), 2);
    EXPECT_EQ(refreshed, (std::vector<PageId>{PageId::Zdc1200Contacts}));
}

TEST_F(Zdc1200PagesTest, NamesAreUniqueAndEveryNameChangeReloadsTheContacts) {
    // There are two systems; row 2 is system 2, named Sys2.
    putContacts({{1, "E000"}}, 2);
    openSystems();
    MessageBoxRecorder boxes;
    auto rename = [this](int row, const char* text) {
        clickCell(systemGrid(), row, 1);
        auto* edit = systemItem<CHyEdit>(SV::kNameEdit);
        ASSERT_TRUE(edit->isVisible());
        edit->setTextBytes(text);
        systems->list().commitOpenEditor();
    };
    // Sys1 is already taken, so the name stays Sys2, a message is shown and nothing is reloaded.
    rename(2, "Sys1");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, g_Setting.GetLangString("IDS_NAME_EXIST"));
    EXPECT_EQ(doc->GetZdc1200SystemName(1), "Sys2");
    EXPECT_TRUE(refreshed.empty());
    // An empty name gives the default name and reloads the contact page.
    rename(2, "");
    EXPECT_EQ(doc->GetZdc1200SystemName(1), "ZDC1200 System 1");
    EXPECT_EQ(refreshed, (std::vector<PageId>{PageId::Zdc1200Contacts}));

    // Two Adds bring the count to four systems, where Add turns off; each Add reloads the
    // contacts, which makes three reloads with the rename.
    click(systemItem<QPushButton>(SV::kAdd));
    click(systemItem<QPushButton>(SV::kAdd));
    EXPECT_FALSE(systemItem<QPushButton>(SV::kAdd)->isEnabled());
    EXPECT_EQ(refreshed.size(), 3u);
}

}  // namespace
}  // namespace cw::test
