// The roaming channel and roaming zone pages on a document made from the defaults (roaming
// areas as erased): in-place frequency, colour code and slot edits, Delete renumbering the
// zones' members, and the roaming zone page's first load and settings.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>

#include "image/encodings.h"
#include "image/layout.h"
#include "image/list_records.h"
#include "pages/channels/roam_ch_view.h"
#include "pages/channels/roam_zone_view.h"
#include "rules/channels/roam_rules.h"
#include "support/channel_page_fixture.h"
#include "widgets/edit_combo.h"
#include "widgets/edit_freq.h"
#include "widgets/list_page.h"
#include "widgets/message_box.h"

namespace cw::test {
namespace {

// Each test starts with three roaming channels. The count byte is written and the records are
// initialised before the page is built, so the page opens on a three-row grid below its header.
class RoamChViewTest : public ChannelPageTest {
  protected:
    void SetUp() override {
        *doc->at(kRoamChannelCountAt) = 3;
        for (int i = 0; i < 3; ++i) doc->InitRoamChannel(i);
        page = std::make_unique<CRoamChView>(ctx);
        open(page.get());
    }
    CGridCtrl* grid() const { return page->form().item<CGridCtrl>(CRoamChView::kGrid); }
    // The raw bytes of roaming channel i, which the tests poke and read at fixed offsets.
    std::uint8_t* record(int i) { return doc->listRecord(ListId::RoamChannels, i); }

    std::unique_ptr<CRoamChView> page;
};

// Grid row 2 is channel 1, below the header row. Column 2 edits that channel's frequency 1, so
// typing its frequency 0 there makes the two equal. The edit is then refused with one message box,
// and the stored value stays 440.00000.
TEST_F(RoamChViewTest, EqualFrequenciesAreRefusedWithAMessage) {
    MessageBoxRecorder boxes;
    auto* freq = page->form().item<CFreqEdit>(CRoamChView::kFreqEdit);
    const std::string tx = doc->GetRoamChannelFreqText(1, 0);

    clickCell(grid(), 2, 2);
    ASSERT_TRUE(freq->isVisible());
    freq->setTextBytes(tx);
    page->list().commitOpenEditor();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, g_Setting.GetLangString("IDS_RxTxFrequencyCannotSame"));
    EXPECT_EQ(doc->GetRoamChannelFreqText(1, 1), "440.00000");

    // A different value is accepted and shown with five decimals.
    clickCell(grid(), 2, 2);
    freq->setTextBytes("441.5");
    page->list().commitOpenEditor();
    EXPECT_EQ(cellText(grid(), 2, 2), "441.50000");
    EXPECT_TRUE(refreshed.empty()) << "no other page shows frequencies";
}

// Byte 0x18 starts as 0x90. Its list offers 16 values, one per low-nibble value. Picking 12 writes
// 0x9C: the high nibble 0x9 survives and the low nibble becomes 0xC.
TEST_F(RoamChViewTest, ColourCodeAndSlotKeepTheHighNibble) {
    record(0)[0x18] = 0x90;
    auto* box = page->form().item<CAddBox>(CRoamChView::kListEdit);
    clickCell(grid(), 1, 4);
    ASSERT_TRUE(box->isVisible());
    EXPECT_EQ(box->count(), 16);
    box->setCurrentIndex(12);
    page->list().commitOpenEditor();
    EXPECT_EQ(record(0)[0x18], 0x9C);
    EXPECT_EQ(cellText(grid(), 1, 4), "12");

    // Byte 0x19 starts as 0x51. With no selection (index -1), committing leaves it as it is.
    // Picking index 0 clears only the low nibble, giving 0x50, and the cell shows the language
    // file's first slot wording.
    record(0)[0x19] = 0x51;
    clickCell(grid(), 1, 5);
    box->setCurrentIndex(-1);
    page->list().commitOpenEditor();
    EXPECT_EQ(record(0)[0x19], 0x51) << "no selection stores nothing";
    clickCell(grid(), 1, 5);
    box->setCurrentIndex(0);
    page->list().commitOpenEditor();
    EXPECT_EQ(record(0)[0x19], 0x50);
    EXPECT_EQ(cellText(grid(), 1, 5), g_Setting.GetLangItem("DCh_SlotOperation", 0));
}

// A zone holds channels 2 and 3 (numbered from 1). Deleting grid row 2, which is channel 2, drops
// that member and renumbers channel 3 to 2. The channel count goes from 3 to 2, and only the
// roaming zone page is refreshed.
TEST_F(RoamChViewTest, DeleteRenumbersZoneMembersAndRefreshesTheZonePage) {
    *doc->at(kRoamZoneCountAt) = 1;
    std::uint8_t* zone = doc->listRecord(ListId::RoamZones, 0);
    set(zone, RoamZoneRecord::MemberCount, 2);
    set(zone, RoamZoneRecord::Members[0], 2);
    set(zone, RoamZoneRecord::Members[1], 3);
    clickCell(grid(), 2, 0);
    click(page->form().item<QPushButton>(CRoamChView::kDelete));
    EXPECT_EQ(*doc->at(kRoamChannelCountAt), 2);
    EXPECT_EQ(get(zone, RoamZoneRecord::MemberCount), 1);
    EXPECT_EQ(get(zone, RoamZoneRecord::Members[0]), 2);
    EXPECT_EQ(refreshed, (std::vector<PageId>{PageId::RoamZones}));
}

// The page is built only when a test calls openPage, so a test can check or change the document
// first.
class RoamZoneViewTest : public ChannelPageTest {
  protected:
    void openPage() {
        page = std::make_unique<CRoamZoneView>(ctx);
        open(page.get());
    }
    CGridCtrl* grid(int id) const { return page->form().item<CGridCtrl>(id); }
    QComboBox* combo(int id) const { return page->form().item<QComboBox>(id); }

    std::unique_ptr<CRoamZoneView> page;
};

// The count starts at 0. Opening the page alone writes one zone whose only member is roaming
// channel 1, and a roaming channel count of 1. Each grid then has a header plus one row.
TEST_F(RoamZoneViewTest, AnErasedAreaShowsOneZoneWithRoamingChannelOne) {
    ASSERT_EQ(*doc->at(kRoamZoneCountAt), 0);
    openPage();
    EXPECT_EQ(grid(CRoamZoneView::kListGrid)->rowCount(), 2);
    EXPECT_EQ(grid(CRoamZoneView::kMemberGrid)->rowCount(), 2);
    EXPECT_EQ(*doc->at(kRoamZoneCountAt), 1);
    EXPECT_EQ(*doc->at(kRoamChannelCountAt), 1);
    const std::uint8_t* zone = doc->listRecord(ListId::RoamZones, 0);
    EXPECT_EQ(get(zone, RoamZoneRecord::MemberCount), 1);
    EXPECT_EQ(get(zone, RoamZoneRecord::Members[0]), 1);
    // The range list has 255 entries. A stored range of 0 selects the first entry without being
    // rewritten, and a current roam zone of 0 selects nothing.
    EXPECT_EQ(combo(CRoamZoneView::kRange)->count(), 255);
    EXPECT_EQ(combo(CRoamZoneView::kRange)->currentIndex(), 0)
        << "a range of 0 shows the first entry";
    EXPECT_EQ(*doc->at(kRoamingRangeAt), 0) << "and stays 0";
    EXPECT_EQ(combo(CRoamZoneView::kRoamZone)->currentIndex(), -1) << "roam zone 0 names no zone";
}

TEST_F(RoamZoneViewTest, SettingsAndDeleteOfTheRoamZone) {
    openPage();
    click(page->form().item<QPushButton>(CRoamZoneView::kAdd));
    click(page->form().item<QPushButton>(CRoamZoneView::kAdd));
    ASSERT_EQ(*doc->at(kRoamZoneCountAt), 3);
    // List indices are stored plus one: range index 9 is written as 10, and zone index 2 as zone
    // 3.
    page->OnRoamRangeSelChange(9);
    EXPECT_EQ(*doc->at(kRoamingRangeAt), 10);
    page->OnRoamZoneSelChange(2);
    EXPECT_EQ(*doc->at(kCurrentRoamZoneAt), 3);
    EXPECT_EQ(combo(CRoamZoneView::kRoamZone)->currentIndex(), 2);

    // Row 3 is zone 3, the current one. Deleting it leaves two zones, and the current zone falls
    // back to 1, which is combo index 0.
    clickCell(grid(CRoamZoneView::kListGrid), 3, 0);
    click(page->form().item<QPushButton>(CRoamZoneView::kDelete));
    EXPECT_EQ(*doc->at(kRoamZoneCountAt), 2);
    EXPECT_EQ(*doc->at(kCurrentRoamZoneAt), 1) << "its zone was deleted";
    EXPECT_EQ(combo(CRoamZoneView::kRoamZone)->count(), 2);
    EXPECT_EQ(combo(CRoamZoneView::kRoamZone)->currentIndex(), 0);
    EXPECT_TRUE(refreshed.empty()) << "no other page shows roaming zones";
}

}  // namespace
}  // namespace cw::test
