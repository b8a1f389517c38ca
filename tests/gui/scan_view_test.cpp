// The scan list page on a document made from the defaults: the fixed head, members that move
// with their flag bits, the priority lists following the members, the designated channel,
// dwell time, the VFO scan limits and Add/Delete with the channel editor's refresh.

#include "pages/channels/scan_view.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "image/layout.h"
#include "image/list_records.h"
#include "rules/channels/scan_rules.h"
#include "support/channel_page_fixture.h"
#include "widgets/edit_span.h"
#include "widgets/qt_text.h"

namespace cw::test {
namespace {

using V = CScanView;

class ScanViewTest : public ChannelPageTest {
  protected:
    void SetUp() override {
        // The count is written before the page is constructed and opened, so the page is built on
        // five channels from the start.
        setU16le(doc->at(kChannelCountAt), 5);
        page = std::make_unique<CScanView>(ctx);
        open(page.get());
    }
    // Form lookups by control id; each call finds the control again through the page's form.
    CGridCtrl* grid(int id) const { return page->form().item<CGridCtrl>(id); }
    QComboBox* combo(int id) const { return page->form().item<QComboBox>(id); }
    QPushButton* button(int id) const { return page->form().item<QPushButton>(id); }
    // Scan list 0's bytes in the document; the tests read its priority byte at 0x0E, the member
    // flags, the designated channel and the dwell time through it.
    std::uint8_t* record() { return scanListRecord(*doc, 0); }

    // Moves available row `row` (1-based grid row) in with "->".
    void moveIn(int row) {
        // The row is selected first because "->" stays disabled while no candidate is selected, as
        // ANewListHasOnlyItsHead checks.
        clickCell(grid(V::kAvailGrid), row, 0);
        click(button(V::kMoveIn));
    }

    std::unique_ptr<CScanView> page;
};

TEST_F(ScanViewTest, ANewListHasOnlyItsHead) {
    // Row 0 is the grid's header, so two rows mean a header plus the fixed head entry; the
    // available grid's six rows are likewise the header plus five channels.
    ASSERT_EQ(grid(V::kMemberGrid)->rowCount(), 2);
    EXPECT_EQ(cellText(grid(V::kMemberGrid), 1, 0), g_Setting.GetLangString("IDS_SelectedChannel"));
    clickCell(grid(V::kMemberGrid), 1, 0);
    for (int id : {V::kMoveOut, V::kMoveUp, V::kMoveDown})
        EXPECT_FALSE(button(id)->isEnabled()) << id;
    EXPECT_FALSE(button(V::kMoveIn)->isEnabled()) << "no candidate selected";
    EXPECT_EQ(grid(V::kAvailGrid)->rowCount(), 6) << "all five channels are available";
}

TEST_F(ScanViewTest, PriorityListsFollowTheMembers) {
    moveIn(2);  // channel 2
    moveIn(2);  // channel 3 (the row after the one moved in)
    // Member 0 is the head, so the two channels moved in sit at members 1 and 2.
    ASSERT_EQ(scanListMembers(*doc, 0).count(), 3);
    EXPECT_EQ(scanListMembers(*doc, 0).value(1), 2);
    EXPECT_EQ(scanListMembers(*doc, 0).value(2), 3);
    ASSERT_EQ(combo(V::kPriority1)->count(), 4) << "none, the selected channel and both members";
    EXPECT_FALSE(combo(V::kPriority2)->isEnabled());

    // Priority 1's entries are none (0), the selected channel (1), then the members, so entry 2 is
    // channel 2. The low nibble of byte 0x0E records its kind and Priority1Channel its number.
    emit combo(V::kPriority1)->activated(2);  // channel 2
    EXPECT_EQ(record()[0x0E] & 0x0F, kPriorityMember);
    EXPECT_EQ(get(record(), ScanListRecord::Priority1Channel), 2);
    EXPECT_TRUE(combo(V::kPriority2)->isEnabled());
    // Priority 2 offers what priority 1 does minus priority 1's channel: four entries less channel
    // 2 leaves none, the selected channel and channel 3.
    ASSERT_EQ(page->m_Priority2Items.size(), 3u) << "channel 2 is not offered twice";
    emit combo(V::kPriority2)->activated(1);  // the selected channel
    // Priority 2's kind is kept in the high nibble of the same byte.
    EXPECT_EQ(record()[0x0E] >> 4, kPrioritySelected);
    EXPECT_EQ(combo(V::kPriority1)->count(), 3) << "the selected channel left priority 1's list";

    // Removing priority 1's channel clears both priorities.
    clickCell(grid(V::kMemberGrid), 2, 0);
    // Grid row 2 is member 1, channel 2, which priority 1 holds.
    click(button(V::kMoveOut));
    // A zero byte means both nibbles are back to none.
    EXPECT_EQ(record()[0x0E], 0);
    EXPECT_EQ(combo(V::kPriority1)->currentIndex(), 0);
    EXPECT_EQ(combo(V::kPriority2)->currentIndex(), 0);
    EXPECT_FALSE(combo(V::kPriority2)->isEnabled());
}

TEST_F(ScanViewTest, FlagBitsMoveWithTheirMembersThroughTheButtons) {
    moveIn(1);
    moveIn(1);  // members: head, 1, 2
    set(record(), ScanListRecord::MemberFlags, 0b010);
    // 0b010 is bit 1, member 1's flag. Moving member 1 down swaps it with member 2, so the set bit
    // becomes bit 2 (0b100) and member 2 now holds channel 1.
    clickCell(grid(V::kMemberGrid), 2, 0);
    click(button(V::kMoveDown));  // "v"
    EXPECT_EQ(get(record(), ScanListRecord::MemberFlags), 0b100);
    EXPECT_EQ(scanListMembers(*doc, 0).value(2), 1);
}

TEST_F(ScanViewTest, TxModeTwoEnablesTheDesignatedChannel) {
    // Transmit mode 1 leaves the designated channel list disabled; mode 2 enables it.
    emit combo(V::kTxMode)->activated(1);
    EXPECT_FALSE(combo(V::kDesignated)->isEnabled());
    emit combo(V::kTxMode)->activated(2);
    EXPECT_TRUE(combo(V::kDesignated)->isEnabled());
    // One entry for each of the five channels.
    EXPECT_EQ(combo(V::kDesignated)->count(), 5);
    emit combo(V::kDesignated)->activated(3);
    // Entry 3 stores channel 4: entries run from channel 1 at index 0.
    EXPECT_EQ(get(record(), ScanListRecord::DesignatedChannel), 4);
    // An activation with no entry (-1) leaves the stored channel as it was.
    emit combo(V::kDesignated)->activated(-1);
    EXPECT_EQ(get(record(), ScanListRecord::DesignatedChannel), 4);
}

TEST_F(ScanViewTest, DwellTimeIsRoundedAndStepsRound) {
    auto* dwell = page->form().item<CSpanEdit>(V::kDwell);
    dwell->setTextBytes("2.3");
    emit dwell->killFocus();
    // Dwell is kept in half-second steps: 2.3 rounds to 2.5, stored as 5, and the edit is
    // rewritten to show the rounded value.
    EXPECT_EQ(get(record(), ScanListRecord::DwellTime), 5);
    EXPECT_EQ(gbkText(dwell->text()), "2.5");
    dwell->setTextBytes("10.0");
    // Stepping up from 10.0 goes round to 0.5, stored as 1.
    emit page->form().item<CUpDown>(V::kDwellUpDown)->stepped(+1);
    EXPECT_EQ(get(record(), ScanListRecord::DwellTime), 1);
    EXPECT_EQ(gbkText(dwell->text()), "0.5");
}

TEST_F(ScanViewTest, VfoLimitsAreCorrectedWhenTheEditLosesTheFocus) {
    // The document limits are set before the page shows them again.
    commitVfoLimit(*doc, VfoLimit::VhfLow, "150");
    commitVfoLimit(*doc, VfoLimit::UhfHigh, "470");
    page->ShowGlobalScanSettings();
    auto* vhfLow = page->form().item<QLineEdit>(V::kVhfLow);
    auto* uhfHigh = page->form().item<QLineEdit>(V::kUhfHigh);
    vhfLow->setFocus();
    vhfLow->selectAll();
    QTest::keyClicks(vhfLow, "100");
    uhfHigh->setFocus();  // the VHF lower edit loses the focus
    // 100 lies below the VHF lower bound, so both the document and the edit get 136.
    EXPECT_EQ(vfoLimit(*doc, VfoLimit::VhfLow), 136);
    EXPECT_EQ(gbkText(vhfLow->text()), "136");
    // Leaving an edit unchanged still corrects what it holds.
    const auto bytes = vfoLimitBytes(500);
    *doc->at(kVfoScanUhfHighAt) = bytes[0];
    *doc->at(kVfoScanUhfHighAt + 1) = bytes[1];
    // 500 is written straight into the document bytes and shown without going through the edit.
    page->ShowGlobalScanSettings();
    vhfLow->setFocus();  // the UHF upper edit loses the focus
    // Nothing was typed into the UHF upper edit, yet leaving it stores 480 in place of 500.
    EXPECT_EQ(vfoLimit(*doc, VfoLimit::UhfHigh), 480);
}

TEST_F(ScanViewTest, AddAndDeleteRefreshTheChannelEditor) {
    click(button(V::kAdd));
    // Add raises the list count from 1 to 2, and the list grid shows its header plus two lists.
    EXPECT_EQ(*doc->at(kScanListCountAt), 2);
    EXPECT_EQ(grid(V::kListGrid)->rowCount(), 3);
    // Channel 0 is made to refer to list 2 before Delete; afterwards it reads 0.
    doc->SetChannelScanList(0, 2);
    click(button(V::kDelete));
    EXPECT_EQ(*doc->at(kScanListCountAt), 1);
    EXPECT_EQ(doc->GetChannelScanList(0), 0) << "its list is gone";
    // Add and Delete each ask for one channel editor refresh.
    EXPECT_EQ(refreshed, (std::vector<PageId>{PageId::ChannelEditor, PageId::ChannelEditor}));
}

}  // namespace
}  // namespace cw::test
