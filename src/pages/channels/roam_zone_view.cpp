#include "pages/channels/roam_zone_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QMouseEvent>
#include <QPushButton>

#include "image/dmr_doc.h"
#include "image/roam_rules.h"
#include "pages/channels/member_page.h"
#include "shell/page_ops.h"
#include "widgets/list_page.h"
#include "widgets/member_list.h"
#include "widgets/qt_text.h"

namespace cw {

namespace {

enum : int {
    kZoneGrid = 3900,
    kZoneGroup = 3901,
    kNameEdit = 3902,
    kAdd = 3904,
    kDelete = 3905,
    kMemberGroup = 3906,
    kAvailLabel = 3907,
    kAvailEdit = 3908,
    kAvailGrid = 3909,
    kMemberLabel = 3910,
    kMemberEdit = 3911,
    kMemberGrid = 3912,
    kMoveIn = 3913,
    kMoveOut = 3914,
    kMoveUp = 3915,
    kMoveDown = 3916,
    kAutoRoamLabel = 3917,
    kAutoRoam = 3918,
    kRangeLabel = 3919,
    kRange = 3920,
    kRoamZoneLabel = 3921,
    kRoamZone = 3922,
};

constexpr int kNameBytes = 16;
constexpr int kRangeEntries = 255;

using K = ControlKind;

constexpr MemberPageShape kShape{
    .ids = {kZoneGroup, kZoneGrid, kNameEdit, kAdd, kDelete, kMemberGroup, kAvailLabel, kAvailGrid,
            kAvailEdit, kMemberLabel, kMemberGrid, kMemberEdit, kMoveIn, kMoveOut, kMoveUp,
            kMoveDown},
    .at = {{8, 8, 240, 452},
           {16, 28, 224, 380},
           {16, 28, 140, 23},
           {16, 420, 104, 28},
           {136, 420, 104, 28},
           {256, 8, 536, 340},
           {266, 28, 225, 18},
           {266, 48, 225, 290},
           {266, 48, 205, 18},
           {501, 100, 40, 28},
           {551, 28, 225, 18},
           {551, 48, 225, 290},
           {551, 48, 205, 18}},
    .listCaption = "Zone List",
    .memberCaption = "Zone Member",
};

// clang-format off
constexpr auto kRoamZoneControls = joinRows(memberPageRows(kShape), std::array<ControlSpec, 6>{{
    {kAutoRoamLabel, K::Label, 0, 0, {266, 364, 150, 20}, "Automatic Roam", true},
    {kAutoRoam, K::CheckBox, kNoText, 0, {420, 364, 20, 20}, "", true},
    {kRangeLabel, K::Label, 0, 0, {266, 364, 150, 20}, "Roam Roaming [m]"},
    {kRange, K::DropList, kNoText, 0, {420, 360, 150, 24}},
    {kRoamZoneLabel, K::Label, 0, 0, {266, 400, 150, 20}, "Roam Zone"},
    {kRoamZone, K::DropList, kNoText, 0, {420, 396, 150, 24}},
}});
// clang-format on
constexpr DialogTemplate kRoamZoneTemplate{277, "Roaming Zone", 800, 468, kRoamZoneControls};

QWidget* makeControl(const ControlSpec& c, QWidget* host) {
    return makeMemberPageControl(kShape.ids, kNameBytes, c, host);
}

}  // namespace

CRoamZoneView::CRoamZoneView(PageContext& ctx) : CPageView(ctx, kRoamZoneTemplate, makeControl) {
    entries_ =
        std::make_unique<MemberPage>(*this, kShape.ids,
                                     MemberPageSetup{.list = ListId::RoamZones,
                                                     .members = &kRoamZoneMembers,
                                                     .candidates = GroupCandidates::RoamChannels,
                                                     .repair = &CDMRDoc::FixRoamZoneMembers,
                                                     .headerSection = "RoamZone_List",
                                                     .rowHeight = 23,
                                                     .headerHeight = 23,
                                                     .refresh = {},
                                                     .memberColumnWidth = 205},
                                     [this] { ShowCurrent(); });
    list_ = &entries_->list();
    members_ = &entries_->members();
    // After a name, Add or Delete the roam zone list shows the zones as they are now.
    connect(list_, &ListPage::listChanged, this, &CRoamZoneView::fillSettings);

    memberGroup_ = form_.item<QGroupBox>(kMemberGroup);
    autoRoam_ = form_.item<QCheckBox>(kAutoRoam);
    range_ = form_.item<QComboBox>(kRange);
    roamZone_ = form_.item<QComboBox>(kRoamZone);
    connect(autoRoam_, &QCheckBox::clicked, this, &CRoamZoneView::OnAutoRoamClicked);
    connect(range_, &QComboBox::activated, this, &CRoamZoneView::OnRoamRangeSelChange);
    connect(roamZone_, &QComboBox::activated, this, &CRoamZoneView::OnRoamZoneSelChange);
}

CRoamZoneView::~CRoamZoneView() = default;

int CRoamZoneView::currentZone() const {
    return entries_->current();
}

void CRoamZoneView::OnUpdate() {
    CPageView::OnUpdate();
    range_->clear();
    for (int m = 1; m <= kRangeEntries; ++m) range_->addItem(QString::number(m));
    LoadList();
}

void CRoamZoneView::LoadList() {
    list_->LoadList();  // grid, rows, Add/Delete, current row; shows the current zone
    fillSettings();
}

void CRoamZoneView::FillRows() {
    list_->FillRows();
    fillSettings();
}

void CRoamZoneView::fillSettings() {
    autoRoam_->setChecked(autoRoaming(doc()));
    range_->setCurrentIndex(roamRangeEntry(doc()));
    roamZone_->clear();
    for (int z = 0, n = doc().listCount(ListId::RoamZones); z < n; ++z)
        roamZone_->addItem(qtext(doc().GetRoamZoneName(z)));
    roamZone_->setCurrentIndex(roamZoneEntry(doc()));
}

void CRoamZoneView::ShowCurrent() {
    const int z = currentZone();
    memberGroup_->setTitle(qtext(std::to_string(z + 1) + ": " + doc().GetRoamZoneName(z)));
    members_->ShowCurrent();
}

void CRoamZoneView::LoadMembers() {
    members_->LoadMembers();
}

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

void CRoamZoneView::mouseReleaseEvent(QMouseEvent* e) {
    // The list page has already moved the focus to the zone list's frame.
    if (e->button() == Qt::LeftButton) members_->OnLButtonUp();
    CPageView::mouseReleaseEvent(e);
}

}  // namespace cw
