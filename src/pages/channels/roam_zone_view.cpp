#include "pages/channels/roam_zone_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QMouseEvent>
#include <QPushButton>

#include "image/dmr_doc.h"
#include "image/roam_rules.h"
#include "pages/channels/group_list_binding.h"
#include "pages/channels/group_member_store.h"
#include "pages/common/list_page_doc.h"
#include "shell/page_ops.h"
#include "widgets/edit_hy.h"
#include "widgets/grid_ctrl.h"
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

// clang-format off
constexpr ControlSpec kRoamZoneControls[] = {
    {kZoneGroup, K::GroupBox, 0, 0, {8, 8, 240, 452}, "Zone List"},
    {kZoneGrid, K::Custom, kNoText, kZoneGroup, {16, 28, 224, 380}},
    {kNameEdit, K::Custom, kNoText, kZoneGroup, {16, 28, 140, 23}, "", true},
    {kAdd, K::Button, 0, kZoneGroup, {16, 420, 104, 28}, "Add"},
    {kDelete, K::Button, 0, kZoneGroup, {136, 420, 104, 28}, "Delete"},
    {kMemberGroup, K::GroupBox, kNoText, 0, {256, 8, 536, 340}, ""},
    {kAvailLabel, K::Label, 0, kMemberGroup, {266, 28, 225, 18}, "Channel List"},
    {kAvailGrid, K::Custom, kNoText, kMemberGroup, {266, 48, 225, 290}},
    {kAvailEdit, K::Custom, kNoText, kMemberGroup, {266, 48, 205, 18}, "", true},
    {kMoveIn, K::Button, 0, kMemberGroup, {501, 100, 40, 28}, "->"},
    {kMoveOut, K::Button, 0, kMemberGroup, {501, 140, 40, 28}, "<-"},
    {kMoveUp, K::Button, 0, kMemberGroup, {501, 180, 40, 28}, "^"},
    {kMoveDown, K::Button, 0, kMemberGroup, {501, 220, 40, 28}, "v"},
    {kMemberLabel, K::Label, 0, kMemberGroup, {551, 28, 225, 18}, "Zone Member"},
    {kMemberGrid, K::Custom, kNoText, kMemberGroup, {551, 48, 225, 290}},
    {kMemberEdit, K::Custom, kNoText, kMemberGroup, {551, 48, 205, 18}, "", true},
    {kAutoRoamLabel, K::Label, 0, 0, {266, 364, 150, 20}, "Automatic Roam", true},
    {kAutoRoam, K::CheckBox, kNoText, 0, {420, 364, 20, 20}, "", true},
    {kRangeLabel, K::Label, 0, 0, {266, 364, 150, 20}, "Roam Roaming [m]"},
    {kRange, K::DropList, kNoText, 0, {420, 360, 150, 24}},
    {kRoamZoneLabel, K::Label, 0, 0, {266, 400, 150, 20}, "Roam Zone"},
    {kRoamZone, K::DropList, kNoText, 0, {420, 396, 150, 24}},
};
// clang-format on
constexpr DialogTemplate kRoamZoneTemplate{277, "Roaming Zone", 800, 468, kRoamZoneControls};

QWidget* makeControl(const ControlSpec& c, QWidget* host) {
    switch (c.id) {
        case kZoneGrid:
        case kAvailGrid:
        case kMemberGrid:
            return new CGridCtrl(host);
        case kNameEdit:
        case kAvailEdit:
        case kMemberEdit: {
            auto* e = new CHyEdit(host);
            e->setTextLimit(kNameBytes);
            return e;
        }
        default:
            return nullptr;
    }
}

}  // namespace

CRoamZoneView::CRoamZoneView(DocFn getDoc, RefreshFn refresh)
    : CPageView(kRoamZoneTemplate, makeControl),
      getDoc_(getDoc ? std::move(getDoc) : DocFn(&GetDoc)),
      refresh_(refresh ? std::move(refresh) : RefreshFn(&RefreshPage)) {
    binding_ =
        std::make_unique<GroupListBinding>(ListId::RoamZones, getDoc_, [this] { ShowCurrent(); });
    store_ = std::make_unique<GroupMemberStore>(
        kRoamZoneMembers, GroupCandidates::RoamChannels, getDoc_, [this] { return currentZone(); },
        &CDMRDoc::FixRoamZoneMembers);

    list_ = new ListPage(this,
                         entryListSpec(ListId::RoamZones, getDoc_, [this] { ShowCurrent(); },
                                       "RoamZone_List", 23, 23, {}),
                         *binding_);
    list_->attach(form_.item<CGridCtrl>(kZoneGrid), form_.item<QPushButton>(kAdd),
                  form_.item<QPushButton>(kDelete));
    list_->setEditor(CellEditor::Text, form_.item<CHyEdit>(kNameEdit));
    list_->setRefreshPage(refresh_);
    list_->setBackgroundFocus(form_.item(kZoneGroup));
    form_.item(kZoneGroup)->setFocusPolicy(Qt::ClickFocus);
    // After a name, Add or Delete the roam zone list shows the zones as they are now.
    connect(list_, &ListPage::listChanged, this, &CRoamZoneView::fillSettings);

    MemberListSpec ms;
    ms.maximum = kRoamZoneMembers.maximum;
    ms.fixedHead = kRoamZoneMembers.fixedHead;
    ms.minimum = kRoamZoneMembers.minimum;
    ms.columnWidth = 205;
    members_ = new MemberListEditor(this, *store_, ms);
    members_->attach(form_.item<CGridCtrl>(kAvailGrid), form_.item<CHyEdit>(kAvailEdit),
                     form_.item<CGridCtrl>(kMemberGrid), form_.item<CHyEdit>(kMemberEdit),
                     form_.item<QPushButton>(kMoveIn), form_.item<QPushButton>(kMoveOut),
                     form_.item<QPushButton>(kMoveUp), form_.item<QPushButton>(kMoveDown));

    memberGroup_ = form_.item<QGroupBox>(kMemberGroup);
    autoRoam_ = form_.item<QCheckBox>(kAutoRoam);
    range_ = form_.item<QComboBox>(kRange);
    roamZone_ = form_.item<QComboBox>(kRoamZone);
    connect(autoRoam_, &QCheckBox::clicked, this, &CRoamZoneView::OnAutoRoamClicked);
    connect(range_, &QComboBox::activated, this, &CRoamZoneView::OnRoamRangeSelChange);
    connect(roamZone_, &QComboBox::activated, this, &CRoamZoneView::OnRoamZoneSelChange);
}

CRoamZoneView::~CRoamZoneView() = default;

CDMRDoc& CRoamZoneView::doc() const {
    return *getDoc_();
}

int CRoamZoneView::currentZone() const {
    return std::max(list_->current(), 0);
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
