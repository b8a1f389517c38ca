// The 2-tone system page and the 2-tone list page on a document made from the defaults: the
// timing and tone edits in tenths with their own bytes, the one-row-per-format rule with its
// message and the repairs and enables showing a system writes, a delete that moves the list's
// systems along, an empty or oversized system count; the list's tone B greyed under the
// single-tone format, its tone editor, the system list, and an empty list.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <vector>

#include "image/byte_view.h"
#include "image/layout.h"
#include "image/list_records.h"
#include "image/list_settings_records.h"
#include "pages/signalling/two_tone_list_view.h"
#include "pages/signalling/two_tone_system_view.h"
#include "rules/signalling/two_tone_rules.h"
#include "support/channel_page_fixture.h"
#include "widgets/edit_combo.h"
#include "widgets/edit_span.h"
#include "widgets/list_page.h"
#include "widgets/message_box.h"

namespace cw::test {
namespace {

using SV = C2TSystemView;
using LV = C2TListView;
using S = TwoToneSystemRecord;
using L = TwoToneListEntry;

// Fixture for both 2-tone pages: prepare() writes the counts and records straight into the
// document, openSystems() and openList() build a page over ctx, and the helpers address records by
// their 0-based list index.
class TwoTonePagesTest : public ChannelPageTest {
  protected:
    // `systems` systems named T1.., `entries` list entries with their defaults.
    void prepare(int systems, int entries) {
        *doc->at(kTwoToneSystemCountAt) = static_cast<std::uint8_t>(systems);
        // Each system is initialised before it is named, so the name survives; names are 1-based,
        // so system 0 is "T1".
        for (int s = 0; s < systems; ++s) {
            doc->Init2ToneSystem(s);
            doc->SetTwoToneSystemName(s, "T" + std::to_string(s + 1));
        }
        *doc->at(kTwoToneListCountAt) = static_cast<std::uint8_t>(entries);
        // Entries get only their defaults, so their System field is whatever Init2ToneListEntry
        // writes.
        for (int e = 0; e < entries; ++e) doc->Init2ToneListEntry(e);
    }
    // Each call builds a fresh page, and replacing the unique_ptr destroys any page opened before.
    void openSystems() {
        systems = std::make_unique<SV>(ctx);
        open(systems.get());
    }
    void openList() {
        list = std::make_unique<LV>(ctx);
        open(list.get());
    }
    template <class T>
    T* item(int id) const {
        // Looks controls up on the systems page only, so openSystems() must come first.
        return systems->form().item<T>(id);
    }
    std::uint8_t* system(int i) { return doc->listRecord(ListId::TwoToneSystems, i); }
    std::uint8_t* entry(int i) { return doc->listRecord(ListId::TwoToneList, i); }
    // The tests read a decode row as byte 0 the format, byte 1 the call type, and bit 0 of byte 2
    // the reply.
    std::uint8_t* decodeRow(int s, int k) { return system(s) + S::DecodeRows[k]; }
    // Grid row 0 is the header, so system i sits in row i + 1.
    void pickSystem(int i) { clickCell(item<CGridCtrl>(SV::kGrid), i + 1, 0); }
    void choose(int id, int position) {
        auto* box = item<QComboBox>(id);
        box->setCurrentIndex(position);
        // setCurrentIndex does not emit activated, so the signal is emitted by hand to look like a
        // user's choice.
        emit box->activated(position);
    }
    CGridCtrl* listGrid() const { return list->form().item<CGridCtrl>(LV::kGrid); }
    // Opens the editor of list cell (row, col); null when the cell opens none.
    InPlaceEditor* openCell(int row, int col) {
        emit listGrid()->beginEdit(row, col, QRect());
        // Returns null when the cell opens no editor, as tone B does under the single-tone format.
        return list->list().openEditor();
    }
    void typeTone(int row, int col, const char* text) {
        InPlaceEditor* editor = openCell(row, col);
        ASSERT_NE(editor, nullptr);
        // Tone cells are expected to open a CSpanEdit; a different editor would make this cast
        // invalid.
        static_cast<CSpanEdit*>(editor->editorWidget())->setTextBytes(text);
        list->list().commitOpenEditor();
    }
    void pickInCell(int row, int col, int position) {
        InPlaceEditor* editor = openCell(row, col);
        ASSERT_NE(editor, nullptr);
        // Format and system cells open a CAddBox; the position is committed as if picked.
        static_cast<CAddBox*>(editor->editorWidget())->setCurrentIndex(position);
        list->list().commitOpenEditor();
    }

    std::unique_ptr<SV> systems;
    std::unique_ptr<LV> list;
};

// --- systems ----------------------------------------------------------------------------------

// An edit of system 1: the stored value shown, the text typed (or the shown one kept) and the
// result stored.
struct SystemEdit {
    const char* name;
    int edit;
    // Offset of the edited field inside the system record.
    std::uint32_t at;
    bool word;  // a 16-bit tone
    // Raw value seeded before the page opens.
    int before;
    const char* shown;
    const char* typed;  // null: left as shown
    // Raw value expected after focus leaves the edit.
    int stored;
};

// Lets gtest print a failing case by its name.
void PrintTo(const SystemEdit& c, std::ostream* os) {
    *os << c.name;
}

class TwoToneSystemEditTest : public TwoTonePagesTest,
                              public ::testing::WithParamInterface<SystemEdit> {};

TEST_P(TwoToneSystemEditTest, ShowsAndStoresInTenths) {
    const SystemEdit& c = GetParam();
    // Two systems, so the edits go to record 1 rather than the first record.
    prepare(2, 1);
    // A tone is a 16-bit little-endian value at `at` and `at + 1`; the other fields are one byte.
    if (c.word)
        setU16le(system(1) + c.at, static_cast<std::uint16_t>(c.before));
    else
        system(1)[c.at] = static_cast<std::uint8_t>(c.before);
    // Snapshot of the whole record, so the loop below can check that nothing else changed.
    const std::vector<std::uint8_t> before(system(1), system(1) + kTwoToneSystemRecordSize);
    openSystems();
    pickSystem(1);
    auto* edit = item<CSpanEdit>(c.edit);
    EXPECT_EQ(edit->textBytes(), c.shown);
    // The value is stored when focus leaves; with `typed` null the shown text is stored back, so a
    // raw 27 shown as "0.5" is rewritten as 25.
    edit->setFocus();
    if (c.typed) edit->setTextBytes(c.typed);
    edit->clearFocus();
    EXPECT_EQ(c.word ? u16le(system(1) + c.at) : system(1)[c.at], c.stored);
    for (std::uint32_t b = 0; b < kTwoToneSystemRecordSize; ++b) {
        // For a tone, the second byte of the word is also excluded from the comparison.
        if (b != c.at && !(c.word && b == c.at + 1)) {
            EXPECT_EQ(system(1)[b], before[b]) << "byte " << b;
        }
    }
}

// Values from the cases: a long tone of 0 shows "5.0" and "7.5" stores 125. Tones are in tenths:
// "321.74" stores 3217, "321.76" stores 3218, and "3200" stores 31068, the top.
INSTANTIATE_TEST_SUITE_P(
    Edits, TwoToneSystemEditTest,
    ::testing::Values(SystemEdit{"PreCarrier27", SV::kPreCarrier, S::PreCarrierTime.offset, false,
                                 27, "0.5", nullptr, 25},
                      SystemEdit{"LongToneZero", SV::kLongTone, S::LongToneDuration.offset, false,
                                 0, "5.0", "7.5", 125},
                      SystemEdit{"LongToneTop", SV::kLongTone, S::LongToneDuration.offset, false,
                                 250, "10.0", nullptr, 250},
                      SystemEdit{"IntervalOwnByte", SV::kInterval, S::IntervalTime.offset, false, 0,
                                 "0.0", "2", 100},
                      SystemEdit{"PoliteWaitOwnByte", SV::kPoliteWait, S::PoliteWaitTime.offset,
                                 false, 0, "0.0", "5", 250},
                      SystemEdit{"ToneAAboveTheTop", SV::kToneA, S::Tones[0].offset, true, 3217,
                                 "321.7", "3200", 31068},
                      SystemEdit{"ToneBRoundsDown", SV::kToneB, S::Tones[1].offset, true, 9281,
                                 "928.1", "321.74", 3217},
                      SystemEdit{"ToneDRoundsUp", SV::kToneD, S::Tones[3].offset, true, 20438,
                                 "2043.8", "321.76", 3218}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TwoTonePagesTest, EachDecodeFormatStandsInOneRow) {
    prepare(1, 1);
    openSystems();
    MessageBoxRecorder boxes;
    // Row 0 takes format position 2, so row 2 may not take it as well.
    choose(SV::decodeFormat(0), 2);
    choose(SV::decodeCallType(2), 1);  // row 3 has format 14 from the defaults
    ASSERT_TRUE(boxes.shown().empty());

    // The duplicate brings one message and clears row 2: format, call type and reply bit go to 0,
    // and its call-type box is disabled.
    choose(SV::decodeFormat(2), 2);
    ASSERT_EQ(boxes.shown().size(), 1u);
    // Checked first so that two empty strings cannot pass the next check.
    EXPECT_FALSE(boxes.shown()[0].text.empty());
    EXPECT_EQ(boxes.shown()[0].text, g_Setting.GetLangString("IDS_Can_not_select_this_item"));
    EXPECT_EQ(decodeRow(0, 2)[0], 0);
    EXPECT_EQ(decodeRow(0, 2)[1], 0) << "its call type cleared by showing";
    EXPECT_EQ(decodeRow(0, 2)[2] & 1, 0);
    EXPECT_EQ(item<QComboBox>(SV::decodeFormat(2))->currentIndex(), 0);
    EXPECT_FALSE(item<QWidget>(SV::decodeCallType(2))->isEnabled());

    boxes.clear();
    // Format 0 may repeat across rows without a message, and row 0 keeps its 2.
    choose(SV::decodeFormat(1), 0);
    choose(SV::decodeFormat(3), 0);
    EXPECT_TRUE(boxes.shown().empty()) << "format 0 in several rows";
    EXPECT_EQ(decodeRow(0, 0)[0], 2);
}

TEST_F(TwoTonePagesTest, CallTypeReplyAndIdleReplyEnables) {
    prepare(1, 1);
    // Rows: format with a replying call type; format with call type 0; no format; format.
    const std::uint8_t rows[4][3] = {{1, 3, 1}, {13, 0, 1}, {0, 2, 1}, {9, 3, 0}};
    for (int k = 0; k < 4; ++k)
        for (int b = 0; b < 3; ++b) decodeRow(0, k)[b] = rows[k][b];
    // The idle reply is enabled here because rows 0 and 3 allow a reply.
    system(0)[S::IdleReply.byte] = 1;
    openSystems();
    const bool callType[] = {true, true, false, true};
    const bool reply[] = {true, false, false, true};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(item<QWidget>(SV::decodeCallType(k))->isEnabled(), callType[k]) << k;
        EXPECT_EQ(item<QWidget>(SV::decodeReply(k))->isEnabled(), reply[k]) << k;
    }
    EXPECT_EQ(decodeRow(0, 1)[2], 0) << "a reply under call type 0 is cleared";
    EXPECT_EQ(decodeRow(0, 2)[1], 0) << "a call type under no format is cleared";
    EXPECT_TRUE(item<QWidget>(SV::kIdleReply)->isEnabled());

    // The last replying row stops replying: the idle reply is disabled, its state kept.
    QCheckBox* box = item<QCheckBox>(SV::decodeReply(0));
    // The click lands at x = 6, on the indicator, which turns off row 0's reply bit, the only one
    // still set.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    EXPECT_EQ(decodeRow(0, 0)[2] & 1, 0);
    EXPECT_FALSE(item<QWidget>(SV::kIdleReply)->isEnabled());
    EXPECT_TRUE(item<QCheckBox>(SV::kIdleReply)->isChecked());
    EXPECT_EQ(system(0)[S::IdleReply.byte] & 1, 1);
}

TEST_F(TwoTonePagesTest, DeleteMovesTheListEntriesAndReloadsBothPages) {
    prepare(4, 5);
    // Entry systems before deleting system 1. Entries on it go to 0, later ones move down by one:
    // {0,1,2,3,1} becomes {0,0,1,2,0}.
    const int before[] = {0, 1, 2, 3, 1};
    for (int e = 0; e < 5; ++e) set(entry(e), L::System, static_cast<std::uint8_t>(before[e]));
    openSystems();
    pickSystem(1);
    item<QPushButton>(SV::kDelete)->click();
    EXPECT_EQ(*doc->at(kTwoToneSystemCountAt), 3);
    EXPECT_EQ(doc->GetTwoToneSystemName(1), "T3");
    const int after[] = {0, 0, 1, 2, 0};
    for (int e = 0; e < 5; ++e) EXPECT_EQ(get(entry(e), L::System), after[e]) << e;
    // After the delete, index 1 stays current and now holds the old third system, "T3".
    EXPECT_EQ(systems->current(), 1);
    // Both dependent pages are refreshed, in this order.
    EXPECT_EQ(refreshed, (std::vector<PageId>{PageId::ChannelEditor, PageId::TwoToneList}));
}

TEST_F(TwoTonePagesTest, NoSystemListsNothingAndWritesNothing) {
    prepare(0, 5);
    // Snapshot of 0x9000 up to 0xA000, compared after the stray commit below.
    const std::vector<std::uint8_t> before(doc->at(0x9000), doc->at(0xA000));
    openSystems();
    EXPECT_EQ(item<CGridCtrl>(SV::kGrid)->rowCount(), 1) << "header only";
    EXPECT_EQ(systems->current(), -1);
    EXPECT_FALSE(item<QWidget>(SV::kPreCarrier)->isEnabled());
    EXPECT_FALSE(item<QWidget>(SV::decodeFormat(0))->isEnabled());
    EXPECT_FALSE(item<QPushButton>(SV::kDelete)->isEnabled());
    // A commit reaching a disabled control stores nothing either.
    emit item<QComboBox>(SV::decodeFormat(0))->activated(0);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), doc->at(0x9000)))
        << "the 2-tone list count at 0x9001 and every record as they were";

    // Add with no systems creates system 0 with its defaults and leaves the list count at 5.
    item<QPushButton>(SV::kAdd)->click();
    EXPECT_EQ(*doc->at(kTwoToneSystemCountAt), 1);
    EXPECT_EQ(*doc->at(kTwoToneListCountAt), 5);
    EXPECT_EQ(systems->current(), 0);
    EXPECT_TRUE(item<QWidget>(SV::kPreCarrier)->isEnabled());
    EXPECT_EQ(item<CSpanEdit>(SV::kPreCarrier)->textBytes(), "0.5");
}

TEST_F(TwoTonePagesTest, AnOversizedCountListsTheFifteenSystems) {
    prepare(15, 1);
    *doc->at(kTwoToneSystemCountAt) = 200;
    openSystems();
    // Header plus 15 rows: the grid stops at 15, Add is disabled, and the count byte is not
    // rewritten.
    EXPECT_EQ(item<CGridCtrl>(SV::kGrid)->rowCount(), 16);
    EXPECT_FALSE(item<QPushButton>(SV::kAdd)->isEnabled());
    EXPECT_EQ(*doc->at(kTwoToneSystemCountAt), 200) << "the stored count stays";
}

// --- list -------------------------------------------------------------------------------------

TEST_F(TwoTonePagesTest, ToneBIsGreyAndReadOnlyUnderTheSingleToneFormat) {
    prepare(2, 2);
    openList();
    // Grid row 1 is entry 0; format position 1 is the single-tone one.
    pickInCell(1, LV::kFormatColumn, 1);
    EXPECT_EQ(get(entry(0), L::EncodeFormat), 1);
    GridCell cell = listGrid()->cell(1, LV::kToneBColumn);
    EXPECT_TRUE(cell.readOnly);
    EXPECT_TRUE(cell.background.isValid());
    EXPECT_EQ(cell.text, "1000.0") << "the value is kept";
    // The greyed cell opens no editor, while entry 1's tone B still opens one, which the next
    // commit closes.
    EXPECT_EQ(openCell(1, LV::kToneBColumn), nullptr) << "no editor opens";
    EXPECT_NE(openCell(2, LV::kToneBColumn), nullptr) << "the other entry's tone B";
    list->list().commitOpenEditor();

    // Back on format 0 the cell is editable again, and the stored 10000 was never touched.
    pickInCell(1, LV::kFormatColumn, 0);
    cell = listGrid()->cell(1, LV::kToneBColumn);
    EXPECT_FALSE(cell.readOnly);
    EXPECT_FALSE(cell.background.isValid());
    EXPECT_EQ(get(entry(0), L::ToneB), 10000);
}

TEST_F(TwoTonePagesTest, TonesAreRoundedAndClampedToTheirRange) {
    prepare(1, 1);
    openList();
    const struct {
        int col;
        const char* typed;
        int stored;
        const char* shown;
    } cases[] = {
        {LV::kToneAColumn, "250", 2885, "288.5"},
        {LV::kToneBColumn, "1000.04", 10000, "1000.0"},
        {LV::kToneBColumn, "1000.06", 10001, "1000.1"},
        {LV::kToneAColumn, "9999", 31068, "3106.8"},
    };
    for (const auto& c : cases) {
        typeTone(1, c.col, c.typed);
        // Tone A is read at raw offset 0x22, tone B at its field's offset.
        const std::uint32_t at = c.col == LV::kToneAColumn ? 0x22 : L::ToneB.offset;
        EXPECT_EQ(u16le(entry(0) + at), c.stored) << c.typed;
        EXPECT_EQ(cellText(listGrid(), 1, c.col), c.shown) << c.typed;
    }
    EXPECT_TRUE(refreshed.empty()) << "tones refresh no page";
}

TEST_F(TwoTonePagesTest, SystemListOffersOnlyTheSystemsThatExist) {
    prepare(3, 2);
    set(entry(1), L::System, 9);  // from elsewhere: no such system
    openList();
    EXPECT_EQ(cellText(listGrid(), 1, LV::kSystemColumn), "T1");
    EXPECT_EQ(cellText(listGrid(), 2, LV::kSystemColumn), "") << "no name read past the list";
    InPlaceEditor* editor = openCell(2, LV::kSystemColumn);
    ASSERT_NE(editor, nullptr);
    auto* box = static_cast<CAddBox*>(editor->editorWidget());
    // The editor offers exactly the 3 systems, and index 9 is not one of them.
    ASSERT_EQ(box->count(), 3);
    EXPECT_EQ(box->itemText(2), "T3");
    box->setCurrentIndex(2);
    list->list().commitOpenEditor();
    EXPECT_EQ(get(entry(1), L::System), 2);
    EXPECT_EQ(cellText(listGrid(), 2, LV::kSystemColumn), "T3");
}

TEST_F(TwoTonePagesTest, DeleteRenumbersTheOneTouchCalls) {
    prepare(1, 5);
    for (int e = 0; e < 5; ++e) {
        // Five one-touch calls, all 2-tone, targeting entries 0 to 4.
        std::uint8_t* call = doc->at(oneTouchAddress(e));
        set(call, OneTouchEntry::CallMode, 2);  // a 2-tone call
        set(call, OneTouchEntry::Target, static_cast<std::uint8_t>(e));
    }
    openList();
    // Opening and committing an editor in row 2 makes entry 1 current for Delete.
    openCell(2, 0);
    list->list().commitOpenEditor();
    list->form().item<QPushButton>(LV::kDelete)->click();
    // The call aimed at deleted entry 1 now targets 0, and later targets move down by one.
    const int targets[] = {0, 0, 1, 2, 3};
    for (int e = 0; e < 5; ++e)
        EXPECT_EQ(get(doc->at(oneTouchAddress(e)), OneTouchEntry::Target), targets[e]) << e;
    EXPECT_EQ(refreshed, std::vector<PageId>{PageId::OneTouch});
}

TEST_F(TwoTonePagesTest, AnEmptyListTakesItsFirstEntryFromAdd) {
    prepare(1, 0);
    openList();
    // An empty list shows only the header, and Delete is disabled.
    EXPECT_EQ(listGrid()->rowCount(), 1) << "header only";
    EXPECT_FALSE(list->form().item<QPushButton>(LV::kDelete)->isEnabled());
    list->form().item<QPushButton>(LV::kAdd)->click();
    EXPECT_EQ(*doc->at(kTwoToneListCountAt), 1);
    EXPECT_EQ(listGrid()->rowCount(), 2);
    // Add fills the new entry with the defaults 500.0 and 1000.0 and refreshes the one-touch page.
    EXPECT_EQ(cellText(listGrid(), 1, LV::kToneAColumn), "500.0");
    EXPECT_EQ(cellText(listGrid(), 1, LV::kToneBColumn), "1000.0");
    EXPECT_EQ(refreshed, std::vector<PageId>{PageId::OneTouch});
}

}  // namespace
}  // namespace cw::test
