// The DTMF encode system page and the phone list page on a document made from the defaults:
// each timing edit typed or stepped into its own byte, the PTT ID and the hidden de-access
// list sharing one byte, the code edits' filter and parsing, names and Add and Delete
// reloading the channel editor; the phone list's number editor, its count inside its block.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <vector>

#include "image/encodings.h"
#include "image/layout.h"
#include "image/list_records.h"
#include "pages/signalling/dtmf_encode_system_view.h"
#include "pages/signalling/phone_list_view.h"
#include "rules/signalling/dtmf_rules.h"
#include "support/channel_page_fixture.h"
#include "widgets/edit_radio.h"
#include "widgets/edit_span.h"
#include "widgets/list_page.h"

namespace cw::test {
namespace {

using SV = CDtmfEncodeSystemView;
using PV = CPhoneListView;
using D = DtmfSystemRecord;
using Bytes = std::vector<int>;

// Fixture with two DTMF systems, S1 and S2, in the defaults document; the pages are built only by
// openSystems or openPhones, after a test has set the bytes it needs.
class DtmfPagesTest : public ChannelPageTest {
  protected:
    // The count byte is written first, so both systems are listed when a page opens;
    // InitDtmfSystem gives each the default codes the tests read back, BOT "1234" and EOT "5678".
    DtmfPagesTest() {
        *doc->at(kDtmfSystemCountAt) = 2;
        doc->InitDtmfSystem(0);
        doc->InitDtmfSystem(1);
        doc->SetDtmfSystemName(0, "S1");
        doc->SetDtmfSystemName(1, "S2");
    }
    void openSystems() {
        systems = std::make_unique<SV>(ctx);
        open(systems.get());
    }
    void openPhones() {
        phones = std::make_unique<PV>(ctx);
        open(phones.get());
    }
    template <class T>
    T* item(int id) const {
        return systems->form().item<T>(id);
    }
    // Points into the document itself, so writes made here before a page opens are what that page
    // loads.
    std::uint8_t* system(int i) { return doc->listRecord(ListId::DtmfSystems, i); }
    Bytes bytes(const std::uint8_t* at, std::size_t n) { return Bytes(at, at + n); }
    // Pads the digits to a full code with 0xFF, the byte for no digit: {1, 2} becomes 1, 2, 0xFF,
    // 0xFF, and so on.
    static Bytes code(Bytes digits) {
        digits.resize(kDtmfCodeSize, 0xFF);
        return digits;
    }
    // Makes system `i` current as a click on its row does.
    void pickSystem(int i) { clickCell(item<CGridCtrl>(SV::kGrid), i + 1, 0); }
    // Types into an edit and leaves it.
    static void typeInto(QWidget* edit, const char* keys) {
        // The focus is taken before typing and dropped afterwards, because leaving the edit is
        // what stores its text.
        edit->setFocus();
        QTest::keyClicks(edit, keys);
        edit->clearFocus();
    }
    // Sets the text without going through the key filter, as a paste does, so characters that
    // typing would drop reach the parse.
    static void replaceText(CLineEditBase* edit, const char* text) {
        edit->setFocus();
        edit->setTextBytes(text);
        edit->clearFocus();
    }
    // Types a text into phone-list cell (row, col) and leaves the editor.
    void editPhoneCell(int row, int col, const char* keys) {
        // The editor only opens over the clicked cell, and the cell is cleared so the keys replace
        // the number rather than add to it.
        clickCell(phones->form().item<CGridCtrl>(PV::kGrid), row, col);
        InPlaceEditor* editor = phones->list().openEditor();
        ASSERT_NE(editor, nullptr);
        auto* edit = static_cast<CLineEditBase*>(editor->editorWidget());
        edit->clear();
        QTest::keyClicks(edit, keys);
        phones->list().commitOpenEditor();
    }

    std::unique_ptr<SV> systems;
    std::unique_ptr<PV> phones;
};

// --- systems ----------------------------------------------------------------------------------

struct TimingEdit {
    // Names the instance in test output.
    const char* name;
    int edit;
    std::uint32_t at;
    int before;         // the stored byte
    const char* typed;  // null: one up-arrow step
    int stored;
    const char* shown;
};

void PrintTo(const TimingEdit& c, std::ostream* os) {
    *os << c.name;
}

class DtmfTimingEditTest : public DtmfPagesTest,
                           public ::testing::WithParamInterface<TimingEdit> {};

TEST_P(DtmfTimingEditTest, StoresItsOwnByteAndShowsIt) {
    const TimingEdit& c = GetParam();
    // Written before the record is copied, so the other-bytes check compares against this byte
    // too.
    system(1)[c.at] = static_cast<std::uint8_t>(c.before);
    const Bytes before = bytes(system(1), kDtmfSystemRecordSize);
    openSystems();
    pickSystem(1);
    auto* edit = item<CSpanEdit>(c.edit);
    if (c.typed) {
        edit->clear();
        typeInto(edit, c.typed);
    } else {
        // The spin control's id is the edit's id plus one.
        auto* spin = item<CUpDown>(c.edit + 1);
        spin->upButton()->click();
    }
    EXPECT_EQ(system(1)[c.at], c.stored);
    EXPECT_EQ(edit->textBytes(), c.shown);
    Bytes expected = before;
    expected[c.at] = c.stored;
    EXPECT_EQ(bytes(system(1), kDtmfSystemRecordSize), expected) << "no other byte changes";
}

// Per this table, duration edits store (ms − 20) / 20 with a floor of 0: 3000 gives 149, 35 gives
// 0 and shows "20". Live dial steps by 25: 2500 gives 99, and 25 gives 0. PTT ID pause shows 0 as
// "Off", one step from 0 gives 5, and one step from 75 wraps back to Off.
INSTANTIATE_TEST_SUITE_P(
    Edits, DtmfTimingEditTest,
    ::testing::Values(
        TimingEdit{"Digit35", SV::kDigitDuration, D::DigitDuration.offset, 9, "35", 0, "20"},
        TimingEdit{"Digit3000", SV::kDigitDuration, D::DigitDuration.offset, 0, "3000", 149,
                   "3000"},
        TimingEdit{"IntervalUp", SV::kDigitInterval, D::DigitInterval.offset, 0, nullptr, 1, "40"},
        TimingEdit{"PauseDigit", SV::kPauseDigit, D::PauseDigitDuration.offset, 0, "100", 4, "100"},
        TimingEdit{"PretimeZero", SV::kPretime, D::Pretime.offset, 7, "0", 0, "0"},
        TimingEdit{"LiveDial2500", SV::kLiveDial, D::LiveDialDuration.offset, 0, "2500", 99,
                   "2500"},
        TimingEdit{"LiveDial25", SV::kLiveDial, D::LiveDialDuration.offset, 9, "25", 0, "25"},
        TimingEdit{"PauseEmptyIsOff", SV::kPttIdPause, D::PttIdPause.offset, 30, "", 0, "Off"},
        TimingEdit{"PauseUpFrom75IsOff", SV::kPttIdPause, D::PttIdPause.offset, 75, nullptr, 0,
                   "Off"},
        TimingEdit{"PauseUpFromOff", SV::kPttIdPause, D::PttIdPause.offset, 0, nullptr, 5, "5"}),
    [](const auto& info) { return std::string(info.param.name); });

// Shows what opening the page displays before any click. Byte 0 shows the lowest duration, and
// live-dial byte 3 shows 25 + 3 × 25 = 100. The caption is the one-based index followed by the
// name of the first system, which is current.
TEST_F(DtmfPagesTest, ShowsTheStoredTimingsAndTheCaption) {
    set(system(0), D::DigitDuration, 0);
    set(system(0), D::Pretime, 0);
    set(system(0), D::PttIdPause, 0);
    set(system(0), D::LiveDialDuration, 3);
    openSystems();
    EXPECT_EQ(item<QWidget>(SV::kDetails)->property("title").toString(), "1: S1");
    EXPECT_EQ(item<CSpanEdit>(SV::kDigitDuration)->textBytes(), "20");
    EXPECT_EQ(item<CSpanEdit>(SV::kPretime)->textBytes(), "0");
    EXPECT_EQ(item<CSpanEdit>(SV::kPttIdPause)->textBytes(), "Off");
    EXPECT_EQ(item<CSpanEdit>(SV::kLiveDial)->textBytes(), "100");
}

// One byte holds both lists: the low nibble picks the PTT ID entry and the high nibble the
// de-access entry. So 0x12 shows PTT index 2 and de-access index 1.
TEST_F(DtmfPagesTest, PttIdAndDeAccessKeepEachOthersBits) {
    system(1)[D::PttIdMode.byte] = 0x12;
    openSystems();
    pickSystem(1);
    auto* ptt = item<QComboBox>(SV::kPttId);
    auto* deAccess = item<QComboBox>(SV::kDeAccess);
    EXPECT_EQ(ptt->count(), kDtmfPttIdEntries);
    EXPECT_EQ(deAccess->count(), kDtmfDeAccessEntries);
    EXPECT_FALSE(deAccess->isVisible()) << "the de-access list stays hidden";
    EXPECT_EQ(ptt->currentIndex(), 2);
    EXPECT_EQ(deAccess->currentIndex(), 1);

    ptt->setCurrentIndex(3);
    // Raised by hand because setCurrentIndex does not emit activated, and activated is the signal
    // the page stores on.
    emit ptt->activated(3);
    // PTT 3 replaces only the low nibble, so 0x12 becomes 0x13; de-access 0 then clears the high
    // nibble, giving 0x03.
    EXPECT_EQ(system(1)[D::PttIdMode.byte], 0x13) << "bits 7-4 kept";
    deAccess->setCurrentIndex(0);
    emit deAccess->activated(0);
    EXPECT_EQ(system(1)[D::PttIdMode.byte], 0x03) << "bits 3-0 kept";
    emit ptt->activated(-1);
    EXPECT_EQ(system(1)[D::PttIdMode.byte], 0x03) << "no selection stores nothing";
    EXPECT_EQ(system(0)[D::PttIdMode.byte], 0) << "the other system";
}

TEST_F(DtmfPagesTest, CodesAreParsedFromWhatTheEditsHold) {
    openSystems();
    pickSystem(1);
    auto* bot = item<CRadioEdit>(SV::kBotCode);
    auto* eot = item<CRadioEdit>(SV::kEotCode);
    EXPECT_EQ(bot->textBytes(), "1234");
    EXPECT_EQ(eot->textBytes(), "5678");

    bot->clear();
    // Lower-case letters are upper-cased and digit P is stored as 16; the key filter drops *, #
    // and x.
    typeInto(bot, "12p3*#x");  // lower case comes in upper case; * # x are not typed
    EXPECT_EQ(bytes(system(1) + D::BotCode.offset, kDtmfCodeSize), code({1, 2, 16, 3}));
    EXPECT_EQ(bot->textBytes(), "12P3");

    // The pasted text is parsed up to the first character that is not a code digit, so only 1 and
    // 2 are stored and the edit then shows "12".
    replaceText(bot, "12#3");  // pasted: the parse ends at the #
    EXPECT_EQ(bytes(system(1) + D::BotCode.offset, kDtmfCodeSize), code({1, 2}));
    EXPECT_EQ(bot->textBytes(), "12");

    // An empty code stores all 0xFF, and the edit stays empty rather than falling back to a
    // default.
    replaceText(eot, "");
    EXPECT_EQ(bytes(system(1) + D::EotCode.offset, kDtmfCodeSize), code({}));
    EXPECT_EQ(eot->textBytes(), "") << "no default code here";
    EXPECT_EQ(doc->GetDtmfBotCodeText(0), "1234") << "the other system";
}

TEST_F(DtmfPagesTest, NamesAddAndDeleteReloadTheChannelEditor) {
    openSystems();
    auto& list = systems->list();
    // Grid row 2 is system index 1, because row 0 is the header; column 1 is the name.
    emit item<CGridCtrl>(SV::kGrid)->beginEdit(2, 1, QRect());
    auto* name = static_cast<CLineEditBase*>(list.openEditor()->editorWidget());
    name->setTextBytes("Office");
    list.commitOpenEditor();
    EXPECT_EQ(doc->GetDtmfSystemName(1), "Office");
    EXPECT_EQ(item<QWidget>(SV::kDetails)->property("title").toString(), "2: Office");
    // A name change asks for one channel-editor refresh, and so do Add and Delete, giving two more
    // entries after the clear.
    EXPECT_EQ(refreshed, std::vector<PageId>{PageId::ChannelEditor});

    refreshed.clear();
    item<QPushButton>(SV::kAdd)->click();
    EXPECT_EQ(*doc->at(kDtmfSystemCountAt), 3);
    // Add makes the new system current and shows its initialized default codes.
    EXPECT_EQ(systems->current(), 2);
    EXPECT_EQ(item<CRadioEdit>(SV::kEotCode)->textBytes(), "5678") << "the new system shown";
    item<QPushButton>(SV::kDelete)->click();
    EXPECT_EQ(*doc->at(kDtmfSystemCountAt), 2);
    EXPECT_EQ(systems->current(), 1);
    EXPECT_EQ(refreshed, (std::vector<PageId>{PageId::ChannelEditor, PageId::ChannelEditor}));
}

// --- phone list -------------------------------------------------------------------------------

TEST_F(DtmfPagesTest, PhoneNumbersAreStoredUpperCaseAndNeverEmpty) {
    *doc->at(kPhoneListCountAt) = 2;
    doc->InitPhoneEntry(0);
    doc->InitPhoneEntry(1);
    openPhones();
    CGridCtrl* grid = phones->form().item<CGridCtrl>(PV::kGrid);
    const std::uint8_t* number =
        doc->listRecord(ListId::PhoneList, 1) + PhoneListEntry::Number.offset;

    // Row 2, column 2 is the number of entry 1. "a1p9" is stored as A = 10, 1, P = 16, 9.
    editPhoneCell(2, 2, "a1p9");
    EXPECT_EQ(bytes(number, kDtmfCodeSize), code({10, 1, 16, 9}));
    EXPECT_EQ(cellText(grid, 2, 2), "A1P9");

    // An emptied number is not kept empty; the default 1234 is written in its place.
    editPhoneCell(2, 2, "");
    EXPECT_EQ(bytes(number, kDtmfCodeSize), code({1, 2, 3, 4})) << "an emptied number";
    EXPECT_EQ(cellText(grid, 2, 2), "1234");
    EXPECT_EQ(doc->GetPhoneNumberText(0), "1234");
    EXPECT_TRUE(refreshed.empty()) << "the phone list refreshes no page";
}

// With 73 entries, one Add fills the block at 74 and disables Add. The bytes at 0xEFFF and 0xF000
// are markers that must survive a further OnAdd.
TEST_F(DtmfPagesTest, PhoneListStopsBeforeItsBlockTag) {
    *doc->at(kPhoneListCountAt) = 73;
    *doc->at(0xEFFF) = 0x5A;
    *doc->at(0xF000) = 0xA5;
    openPhones();
    auto* add = phones->form().item<QPushButton>(PV::kAdd);
    ASSERT_TRUE(add->isEnabled());
    add->click();
    EXPECT_EQ(*doc->at(kPhoneListCountAt), 74);
    EXPECT_FALSE(add->isEnabled());
    phones->list().OnAdd();
    EXPECT_EQ(*doc->at(kPhoneListCountAt), 74);
    EXPECT_EQ(*doc->at(0xEFFF), 0x5A) << "the block's tag byte";
    EXPECT_EQ(*doc->at(0xF000), 0xA5) << "the first channel record";

    // A stored count above what the block holds lists the 74 entries and stays as stored.
    *doc->at(kPhoneListCountAt) = 200;
    phones->LoadList();
    // 74 entries plus the header row make 75 rows; the oversized stored count is shown clamped but
    // is not rewritten.
    EXPECT_EQ(phones->form().item<CGridCtrl>(PV::kGrid)->rowCount(), 75);
    EXPECT_FALSE(add->isEnabled());
    EXPECT_EQ(*doc->at(kPhoneListCountAt), 200);
}

}  // namespace
}  // namespace cw::test
