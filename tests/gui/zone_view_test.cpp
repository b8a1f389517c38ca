// The zone page on a document made from the defaults: set-up, Add and Delete with both
// bands' current zones, the A/B lists, and name commits.

#include "pages/channels/zone_view.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>

#include "image/layout.h"
#include "image/zone_rules.h"
#include "support/channel_page_fixture.h"
#include "widgets/edit_hy.h"
#include "widgets/list_page.h"
#include "widgets/message_box.h"
#include "widgets/qt_text.h"

namespace cw::test {
namespace {

class ZoneViewTest : public ChannelPageTest {
  protected:
    void SetUp() override {
        page = std::make_unique<CZoneView>(ctx);
        open(page.get());
    }
    CGridCtrl* grid(int id) const { return page->form().item<CGridCtrl>(id); }
    QComboBox* combo(int id) const { return page->form().item<QComboBox>(id); }
    QPushButton* button(int id) const { return page->form().item<QPushButton>(id); }
    std::string groupTitle() const { return gbkText(page->form().item<QGroupBox>(2706)->title()); }

    std::unique_ptr<CZoneView> page;
};

TEST_F(ZoneViewTest, SetUpShowsTheZonesAndBothBands) {
    EXPECT_EQ(grid(2703)->rowCount(), 2);
    EXPECT_EQ(cellText(grid(2703), 1, 0), "1");
    EXPECT_EQ(cellText(grid(2703), 1, 1), doc->GetZoneName(0));
    EXPECT_EQ(cellText(grid(2703), 0, 1), g_Setting.GetLangItem("Zone_List", 1));
    EXPECT_TRUE(button(2704)->isEnabled());
    EXPECT_FALSE(button(2705)->isEnabled()) << "a zone list keeps one zone";
    EXPECT_EQ(groupTitle(), "1: " + doc->GetZoneName(0));
    EXPECT_EQ(grid(2712)->rowCount(), 2);
    EXPECT_EQ(cellText(grid(2712), 1, 0), doc->GetChannelName(0));
    for (int id : {2728, 2730, 2732, 2734}) {
        EXPECT_EQ(combo(id)->count(), 1) << id;
        EXPECT_EQ(combo(id)->currentIndex(), 0) << id;
    }
}

TEST_F(ZoneViewTest, AddAndDeleteKeepBothBandsOnTheirZones) {
    click(button(2704));
    click(button(2704));
    EXPECT_EQ(*doc->at(kZoneCountAt), 3);
    EXPECT_EQ(page->currentZone(), 2);
    EXPECT_EQ(groupTitle(), "3: " + doc->GetZoneName(2));
    EXPECT_EQ(grid(2712)->rowCount(), 2) << "channel 1 is the new zone's only member";
    EXPECT_EQ(combo(2732)->count(), 3);
    EXPECT_EQ(refreshed, (std::vector<PageId>{PageId::Parameters, PageId::Parameters}));

    page->OnZoneBSelChange(2);  // band B on zone 3
    page->OnZoneASelChange(1);  // band A on zone 2
    clickCell(grid(2703), 2, 0);
    ASSERT_EQ(page->currentZone(), 1);
    refreshed.clear();
    click(button(2705));

    EXPECT_EQ(*doc->at(kZoneCountAt), 2);
    EXPECT_EQ(*doc->at(kCurrentZoneAAt), 1) << "band A's zone was deleted";
    EXPECT_EQ(*doc->at(kCurrentZoneBAt), 2) << "band B's zone moved down";
    EXPECT_EQ(combo(2734)->currentIndex(), 1);
    EXPECT_EQ(combo(2732)->count(), 2);
    EXPECT_EQ(refreshed, (std::vector<PageId>{PageId::Parameters}));
}

TEST_F(ZoneViewTest, AZoneWithFewerMembersLeavesTheChannelUnselected) {
    setU16le(doc->at(kChannelCountAt), 3);
    click(button(2704));
    MemberList first = zoneMembers(*doc, 0);
    first.moveIn(1);
    first.moveIn(2);
    page->LoadCurrentZones();
    ASSERT_EQ(combo(2728)->count(), 3);

    page->OnChannelASelChange(2);
    EXPECT_EQ(u16le(doc->at(kCurrentChannelAAt)), 3);
    page->OnZoneASelChange(1);  // zone 2 has one member
    EXPECT_EQ(combo(2728)->count(), 1);
    EXPECT_EQ(combo(2728)->currentIndex(), -1);
    EXPECT_EQ(u16le(doc->at(kCurrentChannelAAt)), 3) << "kept until a channel is picked";
}

TEST_F(ZoneViewTest, NamesAreUniqueAndReachTheGeneralParametersPage) {
    click(button(2704));
    refreshed.clear();
    MessageBoxRecorder boxes;
    auto* editor = page->form().item<CHyEdit>(2702);

    clickCell(grid(2703), 2, 1);
    ASSERT_TRUE(editor->isVisible());
    editor->setTextBytes(doc->GetZoneName(0));
    page->list().commitOpenEditor();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, g_Setting.GetLangString("IDS_NAME_EXIST"));
    EXPECT_NE(doc->GetZoneName(1), doc->GetZoneName(0));
    EXPECT_TRUE(refreshed.empty());

    clickCell(grid(2703), 2, 1);
    editor->setTextBytes("Home");
    page->list().commitOpenEditor();
    EXPECT_EQ(doc->GetZoneName(1), "Home");
    EXPECT_EQ(cellText(grid(2703), 2, 1), "Home");
    EXPECT_EQ(gbkText(combo(2732)->itemText(1)), "Home");
    EXPECT_EQ(groupTitle(), "2: Home");
    EXPECT_EQ(refreshed, (std::vector<PageId>{PageId::Parameters}));
}

TEST_F(ZoneViewTest, MovesGoIntoTheImage) {
    setU16le(doc->at(kChannelCountAt), 4);
    page->LoadMembers();
    ASSERT_EQ(grid(2711)->rowCount(), 4) << "channels 2 to 4 are available";
    clickCell(grid(2711), 2, 0);  // channel 3
    click(page->form().item<QPushButton>(2713));
    MemberList m = zoneMembers(*doc, 0);
    ASSERT_EQ(m.count(), 2);
    EXPECT_EQ(m.value(1), 3);
    clickCell(grid(2712), 2, 0);
    click(page->form().item<QPushButton>(2715));  // "^"
    EXPECT_EQ(m.value(0), 3);
    EXPECT_EQ(m.value(1), 1);
}

}  // namespace
}  // namespace cw::test
