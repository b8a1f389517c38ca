// The 5-tone pages on a document made from the defaults: the selector pages with their
// detail panels, empty and oversized counts, the code edits' key filters, the contact and
// status lists edited in place, the signalling configuration and the multicall page.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>
#include <type_traits>

#include "image/layout.h"
#include "image/list_records.h"
#include "pages/signalling/five_tone_auto_ack_view.h"
#include "pages/signalling/five_tone_code_list_view.h"
#include "pages/signalling/five_tone_code_system_view.h"
#include "pages/signalling/five_tone_decode_view.h"
#include "pages/signalling/five_tone_sequence_view.h"
#include "pages/signalling/five_tone_telegram_view.h"
#include "pages/signalling/five_tone_user_system_view.h"
#include "pages/signalling/multicall_view.h"
#include "pages/signalling/personality_view.h"
#include "pages/signalling/signaling_configuration_view.h"
#include "rules/signalling/five_tone_rules.h"
#include "support/channel_page_fixture.h"
#include "widgets/edit_hy.h"
#include "widgets/edit_radio.h"
#include "widgets/list_page.h"
#include "widgets/message_box.h"

namespace cw::test {
namespace {

using AA = C5TAutoAcknowledgeView;
using CS = C5TCodeSystemView;
using DD = C5TDecodeDefinitionView;
using PV = CPersonalityView;
using SC = CSignalingConfigurationView;
using SQ = C5TEncoderSequencesView;
using TG = C5TEncoderTelegramsView;
using US = C5TUserSystemView;

class FiveTonePageTest : public ChannelPageTest {
  public:
    template <class View>
    View* openView() {
        auto* v = new View(ctx);
        // The previous page is destroyed here, before the new one opens, so the helpers below,
        // which all read `page`, see only this view; the raw pointer is returned for calls that
        // only this view type has.
        page.reset(v);
        open(v);
        return v;
    }

  protected:
    // Each helper looks the control up by id in the current page's form, so it needs a page opened
    // through openView or a direct reset of `page`.
    QComboBox* combo(int id) const { return page->form().item<QComboBox>(id); }
    QCheckBox* check(int id) const { return page->form().item<QCheckBox>(id); }
    QPushButton* button(int id) const { return page->form().item<QPushButton>(id); }
    CGridCtrl* grid(int id) const { return page->form().item<CGridCtrl>(id); }
    std::uint8_t* rec(ListId list, int i) { return doc->listRecord(list, i); }
    // The user picks entry `position` of a drop-down.
    void choose(int id, int position) {
        combo(id)->setCurrentIndex(position);
        // setCurrentIndex alone does not emit activated in Qt, so the signal is emitted by hand to
        // run the page's handler as a real pick from the list would.
        emit combo(id)->activated(position);
    }
    // A click on the box itself (a wide check box takes clicks only on its box and text).
    void toggle(int id) {
        QCheckBox* box = check(id);
        // The point is relative to the widget: 6 pixels in from the left edge, halfway down.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }
    // Types into an edit and leaves it.
    static void typeInto(QWidget* edit, const char* keys) {
        // Focus first, so the keys reach the edit's own key filter; clearing focus afterwards
        // makes it lose focus, and the checks on stored values below rely on that to commit the
        // text.
        edit->setFocus();
        QTest::keyClicks(edit, keys);
        edit->clearFocus();
    }

    std::unique_ptr<CPageView> page;
};

// --- the selector pages -----------------------------------------------------------------------

struct SelectorCase {
    const char* name;
    // Address of the count byte for this list in the document.
    std::uint32_t countAt;
    // Most rows the grid lists, however high the stored count is.
    int capacity;
    int grid, add, del;
    int detail;  // a detail control, disabled without a current entry
    // Opens the page through the fixture and returns it as the common list view, so a case can ask
    // for its current entry.
    std::function<FiveToneListView*(FiveTonePageTest&)> open;
};

// Lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const SelectorCase& c, std::ostream* os) {
    *os << c.name;
}

class FiveToneSelectorTest : public FiveTonePageTest,
                             public ::testing::WithParamInterface<SelectorCase> {};

TEST_P(FiveToneSelectorTest, ZeroListsNoEntryAndWritesNothing) {
    const SelectorCase& c = GetParam();
    *doc->at(c.countAt) = 0;
    // A snapshot of 0x25000 to 0x26000, taken before opening, to show that a page with no entry
    // stores nothing there.
    const std::vector<std::uint8_t> before(doc->at(0x25000), doc->at(0x26000));
    FiveToneListView* v = c.open(*this);
    // One row is the header, so no entry is listed.
    EXPECT_EQ(grid(c.grid)->rowCount(), 1) << "header only";
    EXPECT_EQ(v->current(), -1);
    EXPECT_FALSE(page->form().item(c.detail)->isEnabled());
    EXPECT_FALSE(button(c.del)->isEnabled());
    EXPECT_TRUE(button(c.add)->isEnabled());
    EXPECT_TRUE(std::equal(before.begin(), before.end(), doc->at(0x25000)))
        << "showing no entry writes nothing";

    // Adding to an empty list gives entry 0, which becomes current and enables the detail panel.
    click(button(c.add));
    EXPECT_EQ(*doc->at(c.countAt), 1);
    EXPECT_EQ(v->current(), 0);
    EXPECT_TRUE(page->form().item(c.detail)->isEnabled());
}

TEST_P(FiveToneSelectorTest, AboveTheCapacityListsTheCapacity) {
    const SelectorCase& c = GetParam();
    *doc->at(c.countAt) = 200 + 50;
    c.open(*this);
    // The grid stops at capacity rows plus the header, and add is disabled because the list counts
    // as full.
    EXPECT_EQ(grid(c.grid)->rowCount(), c.capacity + 1);
    EXPECT_FALSE(button(c.add)->isEnabled());
    EXPECT_EQ(*doc->at(c.countAt), 250) << "the stored count stays";
}

template <class View>
std::function<FiveToneListView*(FiveTonePageTest&)> opener() {
    // Needs View to convert to FiveToneListView*; the case list below passes only views whose
    // pointer the lambda returns as one.
    return [](FiveTonePageTest& t) -> FiveToneListView* { return t.openView<View>(); };
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Pages, FiveToneSelectorTest,
    ::testing::Values(
        SelectorCase{"codeSystems", kFiveToneCodeSystemCountAt, 8, CS::kGrid, CS::kAdd, CS::kDelete, CS::kType,
                     opener<C5TCodeSystemView>()},
        SelectorCase{"userSystems", kFiveToneUserSystemCountAt, 2, US::kGrid, US::kAdd, US::kDelete, US::kFirstTone,
                     opener<C5TUserSystemView>()},
        SelectorCase{"sequences", kFiveToneSequenceCountAt, 32, SQ::kGrid, SQ::kAdd, SQ::kDelete, SQ::kCode,
                     opener<C5TEncoderSequencesView>()},
        SelectorCase{"telegrams", kFiveToneTelegramCountAt, 32, TG::kGrid, TG::kAdd, TG::kDelete, TG::kFirstSequence,
                     opener<C5TEncoderTelegramsView>()},
        SelectorCase{"decodes", kFiveToneDecodeCountAt, 16, DD::kGrid, DD::kAdd, DD::kDelete, DD::kDecodeType,
                     opener<C5TDecodeDefinitionView>()},
        SelectorCase{"autoAcks", kFiveToneAutoAckCountAt, 16, AA::kGrid, AA::kAdd, AA::kDelete, AA::kTelegram,
                     opener<C5TAutoAcknowledgeView>()},
        SelectorCase{"personalities", kPersonalityCountAt, 64, PV::kGrid, PV::kAdd, PV::kDelete, PV::kKeyUpMode,
                     opener<CPersonalityView>()}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// --- code and user systems --------------------------------------------------------------------

TEST_F(FiveTonePageTest, CodeSystemTypeNineFollowsTheUserSystems) {
    *doc->at(kFiveToneCodeSystemCountAt) = 1;
    *doc->at(kFiveToneUserSystemCountAt) = 1;
    // Type 9 is set while only one user system exists.
    rec(ListId::FiveToneCodeSystems, 0)[0] = 9;
    auto* v = openView<C5TCodeSystemView>();
    // With one user system the type list has 9 entries, so 9 is out of range: the page shows entry
    // 0 and stores 0.
    EXPECT_EQ(combo(CS::kType)->count(), 9);
    EXPECT_EQ(combo(CS::kType)->currentIndex(), 0);
    EXPECT_EQ(rec(ListId::FiveToneCodeSystems, 0)[0], 0);

    *doc->at(kFiveToneUserSystemCountAt) = 2;
    // With two user systems a reload lists 10 entries, and picking index 9 stores 9.
    v->LoadTypeList();
    EXPECT_EQ(combo(CS::kType)->count(), 10);
    choose(CS::kType, 9);
    EXPECT_EQ(rec(ListId::FiveToneCodeSystems, 0)[0], 9);
    EXPECT_TRUE(refreshed.empty()) << "an edit refreshes no other page";

    *doc->at(kFiveToneSequenceCountAt) = 1;
    set(rec(ListId::FiveToneSequences, 0), FiveToneSequenceRecord::CodeSystem, 1);
    // Adding a code system refreshes the four pages that can point at one, in this order.
    click(button(CS::kAdd));
    EXPECT_EQ(refreshed, (std::vector<PageId>{PageId::FiveToneSequences, PageId::FiveToneTelegrams,
                                              PageId::FiveToneDecodes, PageId::Personalities}));
    // The caption names the new entry, the second, so it is current.
    EXPECT_EQ(page->form().item(CS::kCaption)->property("title").toString().toStdString(),
              g_Setting.GetLangString("IDS_5T_CODE_SYSTEM") + " 2");
    // This deletes the current second system; the sequence that pointed at index 1 falls back to
    // 0.
    click(button(CS::kDelete));
    EXPECT_EQ(*doc->at(kFiveToneCodeSystemCountAt), 1);
    EXPECT_EQ(get(rec(ListId::FiveToneSequences, 0), FiveToneSequenceRecord::CodeSystem), 0)
        << "a sequence on the deleted code system takes the first";
    // The marker for code systems reads 8 after the delete, the same number as this list's
    // capacity in the selector table.
    EXPECT_EQ(g_Setting.DeletedIndexMarker[MarkedList::FiveToneCodeSystems], 8);
    // The delete appends the same four refreshes again to the ones from the add.
    EXPECT_EQ(refreshed, (std::vector<PageId>{PageId::FiveToneSequences, PageId::FiveToneTelegrams,
                                              PageId::FiveToneDecodes, PageId::Personalities,
                                              PageId::FiveToneSequences, PageId::FiveToneTelegrams,
                                              PageId::FiveToneDecodes, PageId::Personalities}));
}

TEST_F(FiveTonePageTest, UserSystemFrequencyEditsAndStandards) {
    *doc->at(kFiveToneUserSystemCountAt) = 1;
    initFiveToneUserSystem(*doc, 0);
    openView<C5TUserSystemView>();
    // The fourth tone edit, next after the first tone's id plus three.
    auto* edit = page->form().item<CHyDigitEdit>(US::kFirstTone + 3);
    edit->clear();
    typeInto(edit, "5000");
    // The edit takes four characters, and 5000 is brought down to 3000.
    EXPECT_EQ(edit->text().toStdString(), "3000") << "four characters, clamped";
    edit->clear();
    typeInto(edit, "1a2");
    // The digits 1 and 2 remain; leaving the edit shows 310 for them.
    EXPECT_EQ(edit->text().toStdString(), "310") << "letters cannot be typed; 12 is 310";
    // The check reads the 16-bit little-endian value at record offset 10.
    EXPECT_EQ(u16le(rec(ListId::FiveToneUserSystems, 0) + 4 + 6), 310);

    // Standard 0 fills in its preset: duration 70 and first tone 2400.
    choose(US::kStandard, 0);
    EXPECT_EQ(combo(US::kDuration)->currentText().toStdString(), "70");
    EXPECT_EQ(page->form().item<CHyDigitEdit>(US::kFirstTone)->text().toStdString(), "2400");

    // A new user system refreshes only the code systems page, whose type list depends on the
    // count.
    click(button(US::kAdd));
    EXPECT_EQ(refreshed, (std::vector<PageId>{PageId::FiveToneCodeSystems}));
}

// --- sequences and telegrams ------------------------------------------------------------------

TEST_F(FiveTonePageTest, SequenceCodeEditFiltersAndStores) {
    *doc->at(kFiveToneSequenceCountAt) = 1;
    doc->Init5ToneSequence(0);
    openView<C5TEncoderSequencesView>();
    // Init5ToneSequence leaves the pretime that shows as 140.
    EXPECT_EQ(combo(SQ::kPretime)->currentText().toStdString(), "140");
    choose(SQ::kFirstTone, 3);
    // The first tone index is stored unchanged in byte 3.
    EXPECT_EQ(rec(ListId::FiveToneSequences, 0)[3], 3);

    auto* code = page->form().item<CRadioEdit>(SQ::kCode);
    code->clear();
    typeInto(code, "1axH");
    EXPECT_EQ(code->text().toStdString(), "1A")
        << "a typed \"a\" is \"A\"; x and H cannot be typed";
    EXPECT_EQ(doc->GetFiveToneSequenceCodeText(0), "1A");
    code->clear();
    // A refused code leaves the stored code alone, and the edit shows the stored text again.
    typeInto(code, "(a2)");
    EXPECT_EQ(doc->GetFiveToneSequenceCodeText(0), "1A") << "A2 without A1 is refused";
    EXPECT_EQ(code->text().toStdString(), "1A") << "the stored code is shown again";
    code->clear();
    // An empty code, once the edit is left, shows 12345.
    typeInto(code, "");
    EXPECT_EQ(code->text().toStdString(), "12345");
}

TEST_F(FiveTonePageTest, TelegramThirdSequenceFollowsTheSecond) {
    *doc->at(kFiveToneSequenceCountAt) = 3;
    *doc->at(kFiveToneTelegramCountAt) = 1;
    std::uint8_t* t = rec(ListId::FiveToneTelegrams, 0);
    // Bytes 0 to 2 hold the telegram's three sequence entries.
    t[0] = 1;
    t[1] = 2;
    t[2] = 3;
    openView<C5TEncoderTelegramsView>();
    // The first list has one entry per sequence, three here; the others add a none entry ahead of
    // them, so four.
    EXPECT_EQ(combo(TG::kFirstSequence)->count(), 3) << "the first sequence has no none";
    EXPECT_EQ(combo(TG::kSecondSequence)->count(), 4);
    EXPECT_TRUE(combo(TG::kThirdSequence)->isEnabled());
    // Choosing none for the second sequence also clears the third and disables its list, so a
    // third cannot follow an empty second.
    choose(TG::kSecondSequence, 0);
    EXPECT_EQ(t[1], 0);
    EXPECT_EQ(t[2], 0);
    EXPECT_FALSE(combo(TG::kThirdSequence)->isEnabled());

    // Only the low nibble of byte 4 changes: it goes from 0 to 9 while the high nibble keeps its
    // F.
    t[4] = 0xF0;
    toggle(TG::kRepeat);
    choose(TG::kAckExpected, 1);
    EXPECT_EQ(t[4], 0xF9);
    EXPECT_LE(combo(TG::kAckExpected)->count(), 8);
    // Index 255 is stored as 255, so the hold time list maps indexes to bytes one to one.
    choose(TG::kHoldTime, 255);
    EXPECT_EQ(t[3], 255);
}

// --- decode definitions, auto-acknowledge, personalities --------------------------------------

TEST_F(FiveTonePageTest, DecodeDefinitionEnablesAndGroupBoxes) {
    *doc->at(kFiveToneDecodeCountAt) = 1;
    doc->Init5ToneDecodeDefinition(0);
    openView<C5TDecodeDefinitionView>();
    EXPECT_TRUE(check(DD::kAutoResetTimer)->isEnabled());
    // Decode type 2 disables the auto-reset timer, unchecks it and clears the low two bits of byte
    // 2.
    choose(DD::kDecodeType, 2);
    EXPECT_FALSE(check(DD::kAutoResetTimer)->isEnabled());
    EXPECT_FALSE(check(DD::kAutoResetTimer)->isChecked());
    EXPECT_EQ(rec(ListId::FiveToneDecodes, 0)[2] & 3, 0);

    // A five-digit code enables boxes with offsets 0 to 4 from the first group box.
    EXPECT_TRUE(check(DD::kFirstGroupBox[0] + 4)->isEnabled()) << "five codes: boxes 1 to 5";
    EXPECT_FALSE(check(DD::kFirstGroupBox[0] + 5)->isEnabled());
    auto* code = page->form().item<CRadioEdit>(DD::kSequenceCode[0]);
    code->clear();
    // Nine digits enable the boxes up to the ninth, so the toggle below can reach it.
    typeInto(code, "123456789");
    toggle(DD::kFirstGroupBox[0] + 8);
    EXPECT_EQ(rec(ListId::FiveToneDecodes, 0)[4 + 19], 0x01) << "the ninth box is bit 8";

    // Sequence type 0 disables both later sequence types and unchecks the ninth box.
    choose(DD::kSequenceType[0], 0);
    EXPECT_FALSE(combo(DD::kSequenceType[1])->isEnabled());
    EXPECT_FALSE(combo(DD::kSequenceType[2])->isEnabled());
    EXPECT_FALSE(check(DD::kFirstGroupBox[0] + 8)->isChecked());

    // Changing the code system refreshes only the personalities page.
    choose(DD::kCodeSystem, 0);
    EXPECT_EQ(refreshed, (std::vector<PageId>{PageId::Personalities}))
        << "the code system refreshes personalities";
}

TEST_F(FiveTonePageTest, AutoAckDelayAndChannelFree) {
    *doc->at(kFiveToneAutoAckCountAt) = 1;
    std::uint8_t* a = rec(ListId::FiveToneAutoAcks, 0);
    a[2] = 0xF0;
    openView<C5TAutoAcknowledgeView>();
    // Index 5 is stored as 5 and shows as 100.
    choose(AA::kDelay, 5);
    EXPECT_EQ(a[1], 5);
    EXPECT_EQ(combo(AA::kDelay)->currentText().toStdString(), "100");
    // The toggle sets bit 0 of byte 2 and keeps the high nibble of 0xF0.
    toggle(AA::kChannelFree);
    EXPECT_EQ(a[2], 0xF1);
    // A new auto-acknowledge refreshes the decodes page.
    click(button(AA::kAdd));
    EXPECT_EQ(refreshed, (std::vector<PageId>{PageId::FiveToneDecodes}));
}

TEST_F(FiveTonePageTest, PersonalityKeyUpModeAndDecoderBoxes) {
    *doc->at(kPersonalityCountAt) = 1;
    doc->InitPersonality(0);
    *doc->at(kFiveToneDecodeCountAt) = 3;
    // Byte 3 is each decode's code system: decodes 0 and 2 use 0, decode 1 uses 1.
    rec(ListId::FiveToneDecodes, 0)[3] = 0;
    rec(ListId::FiveToneDecodes, 1)[3] = 1;
    rec(ListId::FiveToneDecodes, 2)[3] = 0;
    openView<CPersonalityView>();
    EXPECT_TRUE(check(PV::kFirstDecoder + 1)->isEnabled());
    // Only three decodes exist, so the fourth box is disabled.
    EXPECT_FALSE(check(PV::kFirstDecoder + 3)->isEnabled()) << "beyond the decode count";
    // Once decoder 0 is checked, only decoders on the same code system stay enabled: 1 is disabled
    // and 2 is not.
    toggle(PV::kFirstDecoder);
    EXPECT_FALSE(check(PV::kFirstDecoder + 1)->isEnabled()) << "another code system";
    EXPECT_TRUE(check(PV::kFirstDecoder + 2)->isEnabled());

    // Key-up mode 0 disables the encode type and the key-up telegram but leaves the de-key
    // telegram enabled.
    choose(PV::kKeyUpMode, 0);
    EXPECT_FALSE(combo(PV::kEncodeType)->isEnabled());
    EXPECT_FALSE(combo(PV::kKeyUpTelegram)->isEnabled());
    EXPECT_TRUE(combo(PV::kDeKeyTelegram)->isEnabled());

    // A new personality refreshes the channel editor.
    click(button(PV::kAdd));
    EXPECT_EQ(refreshed, (std::vector<PageId>{PageId::ChannelEditor}));
}

// --- signalling configuration -----------------------------------------------------------------

TEST_F(FiveTonePageTest, SignalingConfigurationStoresWithoutRepairs) {
    *doc->at(0x25010) = 0;
    auto* v = new CSignalingConfigurationView(ctx);
    page.reset(v);
    open(v);
    // A stored 0 matches no entry, so no entry is shown, and opening writes nothing back.
    EXPECT_EQ(combo(SC::kSequenceTimeout)->currentIndex(), -1);
    EXPECT_EQ(*doc->at(0x25010), 0);
    // This list stores index plus one: 254 becomes 255.
    choose(SC::kSequenceTimeout, 254);
    EXPECT_EQ(*doc->at(0x25010), 255);
    // The carrier detect wait stores the index as it is: 0 gives 0, 1 gives 1.
    choose(SC::kCarrierDetectWait, 0);
    EXPECT_EQ(*doc->at(0x25013), 0);
    choose(SC::kCarrierDetectWait, 1);
    EXPECT_EQ(*doc->at(0x25013), 1);
    choose(SC::kAckExpectedDuration, 0);
    choose(SC::kTelegramRepeatTimes, 0);
    // Index 0 is stored as 1 by both of these lists.
    EXPECT_EQ(*doc->at(0x25011), 1);
    EXPECT_EQ(*doc->at(0x25012), 1);
}

// --- contact and status lists -----------------------------------------------------------------

struct CodeListCase {
    const char* name;
    // Address of the list's count byte; the name test also uses it to tell contacts from status.
    std::uint32_t countAt;
    int grid, nameEdit, codeEdit, add, del;
    // Text the code cell shows after an empty code is committed.
    const char* defaultCode;
    std::function<CPageView*(FiveTonePageTest&)> open;
};

void PrintTo(const CodeListCase& c, std::ostream* os) {
    *os << c.name;
}

class FiveToneCodeListTest : public FiveTonePageTest,
                             public ::testing::WithParamInterface<CodeListCase> {
  protected:
    // Valid only while `page` holds one of the two code list views opened by the cases below.
    ListPage& list() { return static_cast<FiveToneCodeListView*>(page.get())->list(); }
};

TEST_P(FiveToneCodeListTest, AddDeleteLimits) {
    const CodeListCase& c = GetParam();
    *doc->at(c.countAt) = 200;
    // At a count of 200 add is disabled and delete enabled.
    c.open(*this);
    EXPECT_FALSE(button(c.add)->isEnabled());
    EXPECT_TRUE(button(c.del)->isEnabled());
    *doc->at(c.countAt) = 1;
    // After a reload with one entry the two flip: add is enabled again, and the last entry cannot
    // be deleted.
    list().LoadList();
    EXPECT_TRUE(button(c.add)->isEnabled());
    EXPECT_FALSE(button(c.del)->isEnabled());
}

TEST_P(FiveToneCodeListTest, NamesAndCodesInPlace) {
    const CodeListCase& c = GetParam();
    *doc->at(c.countAt) = 2;
    // CodeListCase has no list id, so it is chosen from the count address.
    doc->setListName(
        c.countAt == kFiveToneContactCountAt ? ListId::FiveToneContacts : ListId::FiveToneStatus, 0,
        "Alpha");
    c.open(*this);
    MessageBoxRecorder boxes;
    auto* name = page->form().item<CHyEdit>(c.nameEdit);
    clickCell(grid(c.grid), 2, 1);
    ASSERT_TRUE(name->isVisible());
    // Row 2 is entry 1; giving it entry 0's name shows the name-exists box.
    name->setText("Alpha");
    list().commitOpenEditor();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, g_Setting.GetLangString("IDS_NAME_EXIST"));
    // The box goes through the context the page was made with.
    EXPECT_EQ(ctx.boxes.size(), 1u) << "through the page's context";

    auto* code = page->form().item<CRadioEdit>(c.codeEdit);
    clickCell(grid(c.grid), 2, 2);
    ASSERT_TRUE(code->isVisible());
    code->clear();
    // S is dropped as it is typed, so only 12 is left.
    QTest::keyClicks(code, "1s2");
    EXPECT_EQ(code->text().toStdString(), "12") << "S cannot be typed";
    code->clear();
    // Committing an empty code stores the list's default code, which the cell then shows.
    list().commitOpenEditor();
    EXPECT_EQ(cellText(grid(c.grid), 2, 2), c.defaultCode);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Lists, FiveToneCodeListTest,
    ::testing::Values(
        CodeListCase{"contacts", kFiveToneContactCountAt, C5TContactListView::kGrid,
                     C5TContactListView::kNameEdit, C5TContactListView::kCodeEdit,
                     C5TContactListView::kAdd, C5TContactListView::kDelete, "12345",
                     [](FiveTonePageTest& t) -> CPageView* {
                         // Opens the 5-tone contacts list.
                         return t.openView<C5TContactListView>(); }},
        CodeListCase{"status", kFiveToneStatusCountAt, C5TStatusListView::kGrid,
                     C5TStatusListView::kNameEdit, C5TStatusListView::kCodeEdit,
                     C5TStatusListView::kAdd, C5TStatusListView::kDelete, "123",
                     [](FiveTonePageTest& t) -> CPageView* {
                         // Opens the 5-tone status list.
                         return t.openView<C5TStatusListView>(); }}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// --- multicall --------------------------------------------------------------------------------

TEST_F(FiveTonePageTest, MulticallKeypadCascadeAndGroupPositions) {
    *doc->at(0x25430) = 0x03;  // keypad and general lockout on
    *doc->at(0x25431) = 12;
    *doc->at(0x25473) = 5;
    const MulticallControls& address = CMuticallView::kAddress;
    const MulticallControls& status = CMuticallView::kStatus;
    auto* v = new CMuticallView(ctx);
    page.reset(v);
    open(v);
    // The stored general digit of 12 is out of range, so opening shows entry 0 and stores 0.
    EXPECT_EQ(combo(address.generalDigit)->currentIndex(), 0);
    EXPECT_EQ(*doc->at(0x25431), 0);
    EXPECT_EQ(combo(status.position)->currentIndex(), 0);
    // The stored status position 5 is replaced on open by index 0, which is stored as 1.
    EXPECT_EQ(*doc->at(0x25473), 1);
    EXPECT_TRUE(combo(address.generalDigit)->isEnabled());
    EXPECT_FALSE(combo(address.positionDigit)->isEnabled()) << "position lockout off";

    *doc->at(0x25435) = 0;
    // Group position box 3 sets bit 3 of 0x25435, giving 0x08.
    toggle(address.firstGroupPosition + 3);
    EXPECT_EQ(*doc->at(0x25435), 0x08);

    // Turning the keypad off clears bit 0 only (0x03 to 0x02) and disables every control listed
    // below.
    toggle(address.keypad);
    EXPECT_EQ(*doc->at(0x25430), 0x02) << "the other bits keep their values";
    for (int id : {address.generalEnable, address.generalDigit, address.positionEnable,
                   address.firstGroupPosition, address.rangeEnable[0], address.rangeMin[0]})
        EXPECT_FALSE(page->form().item(id)->isEnabled()) << id;

    // The second toggle turns the keypad back on, so the range controls can be enabled.
    toggle(address.keypad);
    toggle(address.rangeEnable[0]);
    auto* min = page->form().item<CRadioEdit>(address.rangeMin[0]);
    auto* max = page->form().item<CRadioEdit>(address.rangeMax[0]);
    ASSERT_TRUE(min->isEnabled());
    typeInto(min, "123");
    EXPECT_EQ(min->text().toStdString(), "123");
    // A maximum below the minimum is not kept: typing 99 leaves the maximum at the minimum, 123.
    typeInto(max, "99");
    EXPECT_EQ(max->text().toStdString(), "123");
    max->clear();
    // 124 is above the minimum of 123 and is kept.
    typeInto(max, "124");
    EXPECT_EQ(max->text().toStdString(), "124");
}

}  // namespace
}  // namespace cw::test
