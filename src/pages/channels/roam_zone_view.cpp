/*
 * Builds the roaming zone page from the shared member-page layout, plus a check box and two drop
 * lists for the roaming settings kept beside the zones. The base class runs the zone list and the
 * member editor. This class fills the settings from the document after each load and after each
 * list change. Each user pick stores through the roam rules and then calls FillRows, which redraws
 * every row and rereads all three settings.
 */
#include "pages/channels/roam_zone_view.h"

#include <QCheckBox>
#include <QComboBox>

#include "image/dmr_doc.h"
#include "rules/channels/roam_rules.h"
#include "shell/page_ops.h"
#include "widgets/list_page.h"
#include "widgets/qt_text.h"

namespace cw {

namespace {

using V = CRoamZoneView;
using K = ControlKind;

constexpr int kNameBytes = 16;
// OnUpdate fills the range list with the numbers 1 through this count, so entry index i shows the
// text i + 1, for example index 0 shows 1 and index 254 shows 255.
constexpr int kRangeEntries = 255;

constexpr MemberPageShape kShape{
    .ids = namedMemberPageIds<V>(),
    .at = zonePageGeometry(23),
    .listCaption = "Zone List",
    .memberCaption = "Zone Member",
};

// clang-format off
constexpr auto kRoamZoneControls = joinRows(memberPageRows(kShape), std::array<ControlSpec, 6>{{
    {V::kAutoRoamLabel, K::Label, 0, 0, {266, 364, 150, 20}, "Automatic Roam", true},
    {V::kAutoRoam, K::CheckBox, kNoText, 0, {420, 364, 20, 20}, "", true},
    {V::kRangeLabel, K::Label, 0, 0, {266, 364, 150, 20}, "Roam Roaming [m]"},
    {V::kRange, K::DropList, kNoText, 0, {420, 360, 150, 24}},
    {V::kRoamZoneLabel, K::Label, 0, 0, {266, 400, 150, 20}, "Roam Zone"},
    {V::kRoamZone, K::DropList, kNoText, 0, {420, 396, 150, 24}},
}});
// clang-format on
constexpr DialogTemplate kRoamZoneTemplate{277, "Roaming Zone", 800, 468, kRoamZoneControls};

}  // namespace

CRoamZoneView::CRoamZoneView(PageContext& ctx)
    : CMemberPageView(ctx, kRoamZoneTemplate, {.ids = kShape.ids, .nameBytes = kNameBytes}) {
    bindMembers({.list = ListId::RoamZones,
                 .members = &kRoamZoneMembers,
                 .candidates = GroupCandidates::RoamChannels,
                 .repair = &CDMRDoc::FixRoamZoneMembers,
                 .headerSection = "RoamZone_List",
                 .rowHeight = 23,
                 .headerHeight = 23,
                 .refresh = {},
                 .memberColumnWidth = 205});
    // After a name, Add or Delete the roam zone list shows the zones as they are now.
    connect(&list(), &ListPage::listChanged, this, &CRoamZoneView::fillSettings);

    // The handlers hang on activated and clicked, which fire only for user actions, so the refills
    // and setChecked calls in fillSettings never store anything.
    autoRoam_ = form_.item<QCheckBox>(kAutoRoam);
    range_ = form_.item<QComboBox>(kRange);
    roamZone_ = form_.item<QComboBox>(kRoamZone);
    connect(autoRoam_, &QCheckBox::clicked, this, &CRoamZoneView::OnAutoRoamClicked);
    connect(range_, &QComboBox::activated, this, &CRoamZoneView::OnRoamRangeSelChange);
    connect(roamZone_, &QComboBox::activated, this, &CRoamZoneView::OnRoamZoneSelChange);
}

CRoamZoneView::~CRoamZoneView() = default;

void CRoamZoneView::OnUpdate() {
    CPageView::OnUpdate();
    // The range entries are rebuilt on each update before LoadList runs, so fillSettings has
    // entries to select.
    range_->clear();
    for (int m = 1; m <= kRangeEntries; ++m) range_->addItem(QString::number(m));
    LoadList();
}

void CRoamZoneView::LoadList() {
    list().LoadList();  // grid, rows, Add/Delete, current row; shows the current zone
    fillSettings();
}

void CRoamZoneView::FillRows() {
    list().FillRows();
    fillSettings();
}

void CRoamZoneView::fillSettings() {
    autoRoam_->setChecked(autoRoaming(doc()));
    range_->setCurrentIndex(roamRangeEntry(doc()));
    // The roam zone choices are rebuilt from the zone names on every fill, so a renamed, added or
    // deleted zone shows up here at once.
    roamZone_->clear();
    for (int z = 0, n = doc().listCount(ListId::RoamZones); z < n; ++z)
        roamZone_->addItem(qtext(doc().GetRoamZoneName(z)));
    roamZone_->setCurrentIndex(roamZoneEntry(doc()));
}

// After storing, the page rereads the document, so the controls show what was stored rather than
// what was clicked.
void CRoamZoneView::OnAutoRoamClicked(bool checked) {
    setAutoRoaming(doc(), checked);
    FillRows();
}

void CRoamZoneView::OnRoamRangeSelChange(int selection) {
    setRoamRange(doc(), selection);
    FillRows();
}

void CRoamZoneView::OnRoamZoneSelChange(int selection) {
    setRoamZone(doc(), selection);
    FillRows();
}

}  // namespace cw
