// The zone page on a document made from the defaults: set-up, Add and Delete with both
// bands' current zones, the A/B lists, and name commits; in the running program, the member
// highlights over a visit to the menu bar.

#include "pages/channels/zone_view.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "image/layout.h"
#include "rules/channels/zone_rules.h"
#include "shell/child_frame.h"
#include "shell/command_ids.h"
#include "shell/dmr_app.h"
#include "shell/main_frame.h"
#include "support/channel_page_fixture.h"
#include "support/grid_edit_steps.h"
#include "widgets/edit_hy.h"
#include "widgets/list_page.h"
#include "widgets/message_box.h"
#include "widgets/qt_text.h"

namespace cw::test {
namespace {

using V = CZoneView;

// SetUp opens the page on the default document, so each test starts with one zone whose only
// member is channel 1, with both bands on it.
class ZoneViewTest : public ChannelPageTest {
  protected:
    void SetUp() override {
        page = std::make_unique<CZoneView>(ctx);
        open(page.get());
    }
    // The helpers look items up by id in the page's form; row 0 is a header in every grid.
    CGridCtrl* grid(int id) const { return page->form().item<CGridCtrl>(id); }
    QComboBox* combo(int id) const { return page->form().item<QComboBox>(id); }
    QPushButton* button(int id) const { return page->form().item<QPushButton>(id); }
    std::string groupTitle() const {
        // gbkText turns the title into a std::string so that it can be compared with the
        // document's names.
        return gbkText(page->form().item<QGroupBox>(V::kMemberGroup)->title());
    }

    std::unique_ptr<CZoneView> page;
};

TEST_F(ZoneViewTest, SetUpShowsTheZonesAndBothBands) {
    EXPECT_EQ(grid(V::kListGrid)->rowCount(), 2);
    EXPECT_EQ(cellText(grid(V::kListGrid), 1, 0), "1");
    EXPECT_EQ(cellText(grid(V::kListGrid), 1, 1), doc->GetZoneName(0));
    // Row 0 of the zone list holds the Zone_List header text, and row 1 holds zone 1.
    EXPECT_EQ(cellText(grid(V::kListGrid), 0, 1), g_Setting.GetLangItem("Zone_List", 1));
    EXPECT_TRUE(button(V::kAdd)->isEnabled());
    EXPECT_FALSE(button(V::kDelete)->isEnabled()) << "a zone list keeps one zone";
    EXPECT_EQ(groupTitle(), "1: " + doc->GetZoneName(0));
    EXPECT_EQ(grid(V::kMemberGrid)->rowCount(), 2);
    EXPECT_EQ(cellText(grid(V::kMemberGrid), 1, 0), doc->GetChannelName(0));
    // Each band's channel and zone lists start with one entry, which is selected.
    for (int id : {V::kChannelA, V::kChannelB, V::kZoneA, V::kZoneB}) {
        EXPECT_EQ(combo(id)->count(), 1) << id;
        EXPECT_EQ(combo(id)->currentIndex(), 0) << id;
    }
}

TEST_F(ZoneViewTest, AddAndDeleteKeepBothBandsOnTheirZones) {
    // Two Adds leave three zones with the newest, index 2, selected; each Add reloads the
    // Parameters page once.
    click(button(V::kAdd));
    click(button(V::kAdd));
    EXPECT_EQ(*doc->at(kZoneCountAt), 3);
    EXPECT_EQ(page->currentZone(), 2);
    EXPECT_EQ(groupTitle(), "3: " + doc->GetZoneName(2));
    EXPECT_EQ(grid(V::kMemberGrid)->rowCount(), 2) << "channel 1 is the new zone's only member";
    EXPECT_EQ(combo(V::kZoneA)->count(), 3);
    EXPECT_EQ(refreshed, (std::vector<PageId>{PageId::Parameters, PageId::Parameters}));

    // Band B's zone list moves to entry 2 and band A's to entry 1; row 2 of the list then selects
    // zone 2 for deletion.
    page->OnZoneBSelChange(2);  // band B on zone 3
    page->OnZoneASelChange(1);  // band A on zone 2
    clickCell(grid(V::kListGrid), 2, 0);
    ASSERT_EQ(page->currentZone(), 1);
    // Cleared so that only the reloads made by the delete are counted.
    refreshed.clear();
    click(button(V::kDelete));

    // Stored zones are 1-based: band A's was 2, the deleted zone, and falls to 1, while band B's
    // moves from 3 to 2, which is entry 1 in its list.
    EXPECT_EQ(*doc->at(kZoneCountAt), 2);
    EXPECT_EQ(*doc->at(kCurrentZoneAAt), 1) << "band A's zone was deleted";
    EXPECT_EQ(*doc->at(kCurrentZoneBAt), 2) << "band B's zone moved down";
    EXPECT_EQ(combo(V::kZoneB)->currentIndex(), 1);
    EXPECT_EQ(combo(V::kZoneA)->count(), 2);
    EXPECT_EQ(refreshed, (std::vector<PageId>{PageId::Parameters}));
}

TEST_F(ZoneViewTest, AZoneWithFewerMembersLeavesTheChannelUnselected) {
    // With three channels, the new zone 2 holds only channel 1, while channels 2 and 3 join zone 1
    // to make three members; LoadCurrentZones refills the band lists from that.
    setU16le(doc->at(kChannelCountAt), 3);
    click(button(V::kAdd));
    MemberList first = zoneMembers(*doc, 0);
    first.moveIn(1);
    first.moveIn(2);
    page->LoadCurrentZones();
    ASSERT_EQ(combo(V::kChannelA)->count(), 3);

    // Entry 2 stores position 3, since the stored channel is 1-based.
    page->OnChannelASelChange(2);
    EXPECT_EQ(u16le(doc->at(kCurrentChannelAAt)), 3);
    // Zone 2's single entry cannot show position 3, so the list selects nothing and the stored 3
    // is kept until the user picks.
    page->OnZoneASelChange(1);  // zone 2 has one member
    EXPECT_EQ(combo(V::kChannelA)->count(), 1);
    EXPECT_EQ(combo(V::kChannelA)->currentIndex(), -1);
    EXPECT_EQ(u16le(doc->at(kCurrentChannelAAt)), 3) << "kept until a channel is picked";
}

TEST_F(ZoneViewTest, NamesAreUniqueAndReachTheGeneralParametersPage) {
    click(button(V::kAdd));
    refreshed.clear();
    MessageBoxRecorder boxes;
    auto* editor = page->form().item<CHyEdit>(V::kNameEdit);

    clickCell(grid(V::kListGrid), 2, 1);
    ASSERT_TRUE(editor->isVisible());
    editor->setTextBytes(doc->GetZoneName(0));
    page->list().commitOpenEditor();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, g_Setting.GetLangString("IDS_NAME_EXIST"));
    EXPECT_NE(doc->GetZoneName(1), doc->GetZoneName(0));
    EXPECT_TRUE(refreshed.empty());

    clickCell(grid(V::kListGrid), 2, 1);
    editor->setTextBytes("Home");
    page->list().commitOpenEditor();
    EXPECT_EQ(doc->GetZoneName(1), "Home");
    EXPECT_EQ(cellText(grid(V::kListGrid), 2, 1), "Home");
    EXPECT_EQ(gbkText(combo(V::kZoneA)->itemText(1)), "Home");
    EXPECT_EQ(groupTitle(), "2: Home");
    EXPECT_EQ(refreshed, (std::vector<PageId>{PageId::Parameters}));
}

TEST_F(ZoneViewTest, MovesGoIntoTheImage) {
    setU16le(doc->at(kChannelCountAt), 4);
    page->LoadMembers();
    // Rows 1 to 3 of the available grid are channels 2 to 4, so row 2 is channel 3.
    ASSERT_EQ(grid(V::kAvailGrid)->rowCount(), 4) << "channels 2 to 4 are available";
    clickCell(grid(V::kAvailGrid), 2, 0);  // channel 3
    click(page->form().item<QPushButton>(V::kMoveIn));
    // m reads zone 1 from the document each time, so it sees the Up move below without being
    // fetched again; value() gives 1-based channel numbers.
    MemberList m = zoneMembers(*doc, 0);
    ASSERT_EQ(m.count(), 2);
    EXPECT_EQ(m.value(1), 3);
    // Row 2 is member 2, channel 3, and Up makes it member 1.
    clickCell(grid(V::kMemberGrid), 2, 0);
    click(page->form().item<QPushButton>(V::kMoveUp));  // "^"
    EXPECT_EQ(m.value(0), 3);
    EXPECT_EQ(m.value(1), 1);
}

// A member move ("->", "<-", "^", "v") before, at or after a band's stored channel position:
// afterwards each band's channel list holds its zone's members as they now are and shows the
// channel its stored position now names (none beyond the members), the stored positions stay,
// and a pick of the k-th entry stores position k and shows the channel picked.
enum class Move { In, Out, Up, Down };

struct BandListCase {
    const char* name;
    Move move;
    int member;     // the member (1-based) selected for the move; the one candidate for "->"
    int positionA;  // band A's stored position; band B's is 4
};

void PrintTo(const BandListCase& c, std::ostream* os) {
    *os << c.name;
}

// Zone 1 holds channels 1 to 5 of six, both bands on it.
const BandListCase kBandListCases[] = {
    {"InAfterThePosition", Move::In, 0, 2},      {"InAtThePosition", Move::In, 0, 6},
    {"InBeforeThePosition", Move::In, 0, 7},     {"OutBeforeThePosition", Move::Out, 1, 3},
    {"OutAtThePosition", Move::Out, 3, 3},       {"OutAfterThePosition", Move::Out, 4, 3},
    {"OutOfTheLastMember", Move::Out, 5, 5},     {"UpBeforeThePosition", Move::Up, 2, 3},
    {"UpAtThePosition", Move::Up, 3, 3},         {"UpAfterThePosition", Move::Up, 4, 3},
    {"DownBeforeThePosition", Move::Down, 2, 3}, {"DownAtThePosition", Move::Down, 3, 3},
    {"DownAfterThePosition", Move::Down, 4, 3},
};

// expectBandLists requires each band's list to match the current members and to select position -
// 1, or nothing when the position lies past the last member; for example, position 7 with 6
// members selects nothing.
class ZoneBandLists : public ZoneViewTest, public ::testing::WithParamInterface<BandListCase> {
  protected:
    // Each band's channel list against zone 1's members and the band's stored position.
    void expectBandLists() {
        MemberList m = zoneMembers(*doc, 0);
        for (const auto& [id, at] : {std::pair{V::kChannelA, kCurrentChannelAAt},
                                     std::pair{V::kChannelB, kCurrentChannelBAt}}) {
            QComboBox* box = combo(id);
            ASSERT_EQ(box->count(), m.count()) << "band list " << id;
            for (int p = 0; p < m.count(); ++p)
                EXPECT_EQ(gbkText(box->itemText(p)), doc->GetChannelName(m.value(p) - 1))
                    << "band list " << id << ", entry " << p;
            // Stored positions are 1-based.
            const int position = u16le(doc->at(at));
            EXPECT_EQ(box->currentIndex(), position <= m.count() ? position - 1 : -1)
                << "band list " << id;
        }
    }
};

TEST_P(ZoneBandLists, FollowEveryMemberMoveAndAPickStoresTheChannelPicked) {
    const BandListCase& c = GetParam();
    // Channels are named CH1 to CH6, and zone 1 gets channels 2 to 5 besides channel 1, so it has
    // five members; OnUpdate reloads the page from that. For example, InAtThePosition stores
    // position 6, so nothing is selected before the move, and entry 5, CH6, is selected after it.
    setU16le(doc->at(kChannelCountAt), 6);
    for (int ch = 0; ch < 6; ++ch) doc->SetChannelName(ch, "CH" + std::to_string(ch + 1));
    // m reads the document live, so its count after the click reflects the move.
    MemberList m = zoneMembers(*doc, 0);
    for (int ch = 1; ch < 5; ++ch) m.moveIn(ch);
    setU16le(doc->at(kCurrentChannelAAt), static_cast<std::uint16_t>(c.positionA));
    setU16le(doc->at(kCurrentChannelBAt), 4);
    page->OnUpdate();
    ASSERT_NO_FATAL_FAILURE(expectBandLists());
    // Snapshot of the four bytes from band A's stored position, compared as a whole after the
    // move.
    const std::vector<std::uint8_t> positions(doc->at(kCurrentChannelAAt),
                                              doc->at(kCurrentChannelAAt) + 4);

    if (c.move == Move::In) {
        // Channel 6 is the only channel outside zone 1; for the other moves, the member grid row
        // equals the 1-based member number.
        clickCell(grid(V::kAvailGrid), 1, 0);  // channel 6
    } else {
        clickCell(grid(V::kMemberGrid), c.member, 0);
    }
    const int moveButton = c.move == Move::In    ? V::kMoveIn
                           : c.move == Move::Out ? V::kMoveOut
                           : c.move == Move::Up  ? V::kMoveUp
                                                 : V::kMoveDown;
    const int before = m.count();
    click(button(moveButton));
    // The count must be one more after "->", one fewer after "<-" and the same after "^" or "v".
    ASSERT_EQ(m.count(), before + (c.move == Move::In    ? 1
                                   : c.move == Move::Out ? -1
                                                         : 0))
        << "the move was made";
    EXPECT_EQ(
        std::vector<std::uint8_t>(doc->at(kCurrentChannelAAt), doc->at(kCurrentChannelAAt) + 4),
        positions)
        << "the stored positions stay";
    ASSERT_NO_FATAL_FAILURE(expectBandLists());

    // The user picks the second entry of band A's list.
    QComboBox* a = combo(V::kChannelA);
    // Entry 1 must store position 2, and the box must still show that text once the activation has
    // been handled.
    const QString picked = a->itemText(1);
    a->setCurrentIndex(1);
    emit a->activated(1);
    EXPECT_EQ(u16le(doc->at(kCurrentChannelAAt)), 2);
    EXPECT_EQ(a->currentText(), picked) << "the box shows the channel picked";
    EXPECT_EQ(gbkText(picked), doc->GetChannelName(m.value(1) - 1));
}

INSTANTIATE_TEST_SUITE_P(EveryMove, ZoneBandLists, ::testing::ValuesIn(kBandListCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The member highlights in the running program, in English and in the Chinese window (switched
// by the tool bar's language button): a visit to the menu bar by its keys (Alt+F, Escape,
// Escape) gives the highlight the keys back with its text still selected, so that it looks as
// chosen as before the visit.
struct HighlightCase {
    const char* name;
    int grid, edit;
    bool chinese;
};

void PrintTo(const HighlightCase& c, std::ostream* os) {
    *os << c.name;
}

const HighlightCase kHighlightCases[] = {
    {"MemberEnglish", V::kMemberGrid, V::kMemberEdit, false},
    {"MemberChinese", V::kMemberGrid, V::kMemberEdit, true},
    {"ChannelEnglish", V::kAvailGrid, V::kAvailEdit, false},
    {"ChannelChinese", V::kAvailGrid, V::kAvailEdit, true},
};

// Runs the whole program: SetUp starts the application, and TearDown exits it after each case.
class ZoneHighlightMenuVisit : public ::testing::TestWithParam<HighlightCase> {
  protected:
    void SetUp() override { shellQtApp(); }
    void TearDown() override { theApp.ExitInstance(); }

    ProgramFolder folder_;
    MessageBoxRecorder boxes_;
};

TEST_P(ZoneHighlightMenuVisit, KeepsItsSelection) {
    const HighlightCase& c = GetParam();
    // The file holds three initialised channels, so both grids have rows to click.
    const auto file = makeDatFile(folder_, "zones.dat", [](CDMRDoc& d) {
        d.setChannelCount(3);
        for (int i = 0; i < 3; ++i) d.InitChannel(i);
    });
    ASSERT_NO_FATAL_FAILURE(startProgramOn(folder_, {QString::fromStdString(file.string())}));
    CMainFrame* main = theApp.mainFrame();
    // The first menu's title confirms the language switch before the test goes on.
    if (c.chinese) {
        QTest::mouseClick(main->toolBar()->widgetForAction(main->commandAction(cmd::kNextLanguage)),
                          Qt::LeftButton);
        pump();
        ASSERT_EQ(main->menuBar()->actions().front()->text(), QString::fromUtf8("文件(&F)"));
    }
    main->OnOpenPage(PageId::Zones);
    pump();
    const auto& form = theApp.pageFrame(PageId::Zones)->view()->form();
    auto* grid = form.item<CGridCtrl>(c.grid);
    auto* edit = form.item<CHyEdit>(c.edit);
    // Clicking row 1 must leave the highlight editor with focus and its whole text selected, which
    // the checks below confirm.
    ASSERT_NO_FATAL_FAILURE(clickCell(grid, 1, 0));
    ASSERT_EQ(QApplication::focusWidget(), edit);
    const QString shown = edit->text();
    ASSERT_FALSE(shown.isEmpty());
    ASSERT_EQ(edit->selectedText(), shown) << "the highlight opens filled";

    // The checks after the visit compare against the text recorded before it.
    ASSERT_NO_FATAL_FAILURE(visitTheMenuBar(MenuVisit::AltKey));

    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_TRUE(edit->isVisible());
    EXPECT_EQ(edit->selectedText(), shown) << "the highlight keeps its fill";
}

INSTANTIATE_TEST_SUITE_P(BothGridsBothLanguages, ZoneHighlightMenuVisit,
                         ::testing::ValuesIn(kHighlightCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cw::test
