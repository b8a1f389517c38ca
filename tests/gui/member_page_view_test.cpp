// The composite base of the member pages, on a small page of its own over the zones: the
// page's own factory makes its other custom controls, the name editor and the highlight
// edits take their own byte limits, and the page hears of every showing or change of the
// members after the member editor has acted.

#include "pages/channels/member_page_view.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <vector>

#include "image/byte_view.h"
#include "image/layout.h"
#include "rules/channels/zone_rules.h"
#include "support/channel_page_fixture.h"
#include "widgets/edit_base.h"
#include "widgets/edit_hy.h"
#include "widgets/list_page.h"
#include "widgets/qt_text.h"

namespace cw::test {
namespace {

// A member page over the zones with one extra custom control, kOwn, that only its own factory can
// make; each time the page hears of the members, it records the current zone's member count in
// heard.
class ProbePage : public CMemberPageView {
  public:
    // The ids run one by one from 9100; kOwn comes last and is the only id that the factory in the
    // constructor answers.
    enum Control : int {
        kListGroup = 9100,
        kListGrid,
        kNameEdit,
        kAdd,
        kDelete,
        kMemberGroup,
        kAvailLabel,
        kAvailGrid,
        kAvailEdit,
        kMemberLabel,
        kMemberGrid,
        kMemberEdit,
        kMoveIn,
        kMoveOut,
        kMoveUp,
        kMoveDown,
        kOwn,
    };

    ProbePage(PageContext& ctx, int highlightBytes);

    // After the base update, the zone list is loaded again, so the list grid shows the document as
    // it stands when the page opens.
    void OnUpdate() override {
        CPageView::OnUpdate();
        list().LoadList();
    }

    // The current zone's member count each time the page heard of its members.
    std::vector<int> heard;

  protected:
    void OnMembersShown() override { heard.push_back(zoneMembers(doc(), current()).count()); }
};

// The 18 given to zonePageGeometry is the same row height that bindMembers gets below.
constexpr MemberPageShape kShape{
    .ids = namedMemberPageIds<ProbePage>(),
    .at = zonePageGeometry(18),
    .listCaption = "Zone List",
    .memberCaption = "Zone Member",
};
// These are the member page's standard rows plus one custom row for kOwn, at 8,470 near the bottom
// of the 800x500 template.
constexpr auto kControls =
    joinRows(memberPageRows(kShape),
             std::array<ControlSpec, 1>{
                 {{ProbePage::kOwn, ControlKind::Custom, kNoText, 0, {8, 470, 20, 20}}}});
constexpr DialogTemplate kTemplate{9100, "Probe", 800, 500, kControls};

// The name editor takes 7 bytes, and the factory returns null for every id except kOwn.
ProbePage::ProbePage(PageContext& ctx, int highlightBytes)
    : CMemberPageView(ctx, kTemplate,
                      {.ids = kShape.ids,
                       .nameBytes = 7,
                       .highlightBytes = highlightBytes,
                       .own = [](const ControlSpec& c, QWidget* host) -> QWidget* {
                           return c.id == kOwn ? new QGroupBox(host) : nullptr;
                       }}) {
    // The members are bound to the zone list, with channels as candidates and FixZoneMembers as
    // the repair; refresh is left empty.
    bindMembers({.list = ListId::Zones,
                 .members = &kZoneMembers,
                 .candidates = GroupCandidates::Channels,
                 .repair = &CDMRDoc::FixZoneMembers,
                 .headerSection = "Zone_List",
                 .rowHeight = 18,
                 .headerHeight = 20,
                 .refresh = {},
                 .memberColumnWidth = 140});
}

class MemberPageViewTest : public ChannelPageTest {
  protected:
    // Each call builds a new page in place of the last one, so every case starts from a fresh
    // fill.
    void openPage(int highlightBytes) {
        page = std::make_unique<ProbePage>(ctx, highlightBytes);
        open(page.get());
    }
    // Returns -1 when the edit has no GbkLimitValidator, which makes a missing limit fail each
    // comparison.
    int limit(int id) const {
        const auto* v =
            qobject_cast<const GbkLimitValidator*>(page->form().item<CHyEdit>(id)->validator());
        return v ? v->limit() : -1;
    }

    std::unique_ptr<ProbePage> page;
};

TEST_F(MemberPageViewTest, ThePagesFactoryAndTheByteLimitsMakeTheControls) {
    const struct {
        int highlightBytes;
        int expected;
    } cases[] = {{12, 12}, {0, 7}};  // 0: the highlight edits hold what the name editor holds
    for (const auto& c : cases) {
        SCOPED_TRACE(c.highlightBytes);
        openPage(c.highlightBytes);
        EXPECT_NE(page->form().item<QGroupBox>(ProbePage::kOwn), nullptr);
        EXPECT_EQ(limit(ProbePage::kNameEdit), 7);
        EXPECT_EQ(limit(ProbePage::kAvailEdit), c.expected);
        EXPECT_EQ(limit(ProbePage::kMemberEdit), c.expected);
    }
}

TEST_F(MemberPageViewTest, ThePageHearsOfTheMembersAfterTheEditorActed) {
    // Three channels leave candidates in the available grid for the move below.
    setU16le(doc->at(kChannelCountAt), 3);
    openPage(0);
    // Opening the page must already report the members once.
    ASSERT_FALSE(page->heard.empty()) << "showing the current zone";
    EXPECT_EQ(page->form().item<QGroupBox>(ProbePage::kMemberGroup)->title(),
              qtext("1: " + doc->GetZoneName(0)));

    // Clears the record, runs the action and returns only what the page heard during it.
    const auto heardAfter = [&](const std::function<void()>& act) {
        page->heard.clear();
        act();
        return page->heard;
    };
    EXPECT_EQ(heardAfter([&] { page->LoadMembers(); }), std::vector<int>{1});
    EXPECT_EQ(heardAfter([&] { page->ShowCurrent(); }), std::vector<int>{1});
    EXPECT_EQ(heardAfter([&] {
                  // Picking row 1 of the available grid and pressing Move In takes the zone from 1
                  // member to 2, and the page must hear of this once, after the move.
                  clickCell(page->form().item<CGridCtrl>(ProbePage::kAvailGrid), 1, 0);
                  click(page->form().item<QPushButton>(ProbePage::kMoveIn));
              }),
              std::vector<int>{2})
        << "after the move, once";
    EXPECT_EQ(heardAfter([&] {
                  // The point 790,490 lies in the template's free corner, away from every control
                  // row.
                  QTest::mouseClick(page.get(), Qt::LeftButton, {}, {790, 490});
              }),
              std::vector<int>{2})
        << "a background click";
    // The same spot clicked with the right button must report nothing.
    EXPECT_EQ(heardAfter([&] {
                  QTest::mouseClick(page.get(), Qt::RightButton, {}, {790, 490});
              }),
              std::vector<int>{})
        << "only a left click";
}

}  // namespace
}  // namespace cw::test
