#include "pages/channels/zone_view.h"

#include <QComboBox>
#include <QGroupBox>
#include <QMouseEvent>
#include <QPushButton>

#include "image/dmr_doc.h"
#include "image/zone_rules.h"
#include "pages/channels/member_page.h"
#include "shell/page_ops.h"
#include "widgets/list_page.h"
#include "widgets/member_list.h"
#include "widgets/qt_text.h"

namespace cw {

namespace {

enum : int {
    kZoneGroup = 2701,
    kNameEdit = 2702,
    kZoneGrid = 2703,
    kAdd = 2704,
    kDelete = 2705,
    kMemberGroup = 2706,
    kAvailLabel = 2707,
    kAvailEdit = 2708,
    kMemberEdit = 2709,
    kMemberLabel = 2710,
    kAvailGrid = 2711,
    kMemberGrid = 2712,
    kMoveIn = 2713,
    kMoveOut = 2714,
    kMoveUp = 2715,
    kMoveDown = 2716,
    kChannelALabel = 2727,
    kChannelA = 2728,
    kChannelBLabel = 2729,
    kChannelB = 2730,
    kZoneALabel = 2731,
    kZoneA = 2732,
    kZoneBLabel = 2733,
    kZoneB = 2734,
};

constexpr int kNameBytes = 16;

using K = ControlKind;

constexpr MemberPageShape kShape{
    .ids = {kZoneGroup, kZoneGrid, kNameEdit, kAdd, kDelete, kMemberGroup, kAvailLabel, kAvailGrid,
            kAvailEdit, kMemberLabel, kMemberGrid, kMemberEdit, kMoveIn, kMoveOut, kMoveUp,
            kMoveDown},
    .at = {{8, 8, 240, 452},
           {16, 28, 224, 380},
           {16, 28, 140, 18},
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
constexpr auto kZoneControls = joinRows(memberPageRows(kShape), std::array<ControlSpec, 8>{{
    {kChannelALabel, K::Label, 0, 0, {266, 364, 110, 20}, "Channel A"},
    {kChannelA, K::DropList, kNoText, 0, {380, 360, 150, 24}},
    {kChannelBLabel, K::Label, 0, 0, {266, 400, 110, 20}, "Channel B"},
    {kChannelB, K::DropList, kNoText, 0, {380, 396, 150, 24}},
    {kZoneALabel, K::Label, 0, 0, {540, 364, 90, 20}, "Zone A"},
    {kZoneA, K::DropList, kNoText, 0, {636, 360, 150, 24}},
    {kZoneBLabel, K::Label, 0, 0, {540, 400, 90, 20}, "Zone B"},
    {kZoneB, K::DropList, kNoText, 0, {636, 396, 150, 24}},
}});
// clang-format on
constexpr DialogTemplate kZoneTemplate{202, "Zone", 800, 468, kZoneControls};

QWidget* makeControl(const ControlSpec& c, QWidget* host) {
    return makeMemberPageControl(kShape.ids, kNameBytes, c, host);
}

}  // namespace

CZoneView::CZoneView(PageContext& ctx) : CPageView(ctx, kZoneTemplate, makeControl) {
    entries_ =
        std::make_unique<MemberPage>(*this, kShape.ids,
                                     MemberPageSetup{.list = ListId::Zones,
                                                     .members = &kZoneMembers,
                                                     .candidates = GroupCandidates::Channels,
                                                     .repair = &CDMRDoc::FixZoneMembers,
                                                     .headerSection = "Zone_List",
                                                     .rowHeight = 18,
                                                     .headerHeight = 20,
                                                     .refresh = {PageId::Parameters},
                                                     .memberColumnWidth = 205,
                                                     // a background click clears only the candidate
                                                     .backgroundClearsMember = false},
                                     [this] { ShowCurrent(); });
    list_ = &entries_->list();
    members_ = &entries_->members();
    // After a name, Add or Delete the A/B lists show the zones as they are now.
    connect(list_, &ListPage::listChanged, this, &CZoneView::LoadCurrentZones);

    memberGroup_ = form_.item<QGroupBox>(kMemberGroup);
    channelA_ = form_.item<QComboBox>(kChannelA);
    channelB_ = form_.item<QComboBox>(kChannelB);
    zoneA_ = form_.item<QComboBox>(kZoneA);
    zoneB_ = form_.item<QComboBox>(kZoneB);
    // Only the user's choices store: filling the lists changes nothing.
    connect(channelA_, &QComboBox::activated, this, &CZoneView::OnChannelASelChange);
    connect(channelB_, &QComboBox::activated, this, &CZoneView::OnChannelBSelChange);
    connect(zoneA_, &QComboBox::activated, this, &CZoneView::OnZoneASelChange);
    connect(zoneB_, &QComboBox::activated, this, &CZoneView::OnZoneBSelChange);
}

CZoneView::~CZoneView() = default;

int CZoneView::currentZone() const {
    return entries_->current();
}

void CZoneView::OnUpdate() {
    CPageView::OnUpdate();
    LoadList();
}

void CZoneView::LoadList() {
    list_->LoadList();  // grid, rows, Add/Delete, current row; shows the current zone
    LoadCurrentZones();
}

void CZoneView::LoadCurrentZones() {
    list_->FillRows();
    const int count = doc().listCount(ListId::Zones);
    for (QComboBox* zones : {zoneA_, zoneB_}) {
        zones->clear();
        for (int z = 0; z < count; ++z) zones->addItem(qtext(doc().GetZoneName(z)));
    }
    loadBand(0, zoneA_, channelA_);
    loadBand(1, zoneB_, channelB_);
}

void CZoneView::loadBand(int b, QComboBox* zoneList, QComboBox* channelList) {
    const Band band = b == 0 ? Band::A : Band::B;
    const int zone = currentZoneIndex(doc(), band);
    zoneList->setCurrentIndex(zone);

    channelList->clear();
    MemberList m = zoneMembers(doc(), zone);
    for (int p = 0, n = m.count(); p < n; ++p) {
        const int channel = m.value(p);
        channelList->addItem(qtext(doc().GetChannelName(channel - 1)));
    }
    // A position beyond the zone's members shows no selection; the stored value stays.
    const int position = currentChannelPosition(doc(), band);
    channelList->setCurrentIndex(position <= channelList->count() ? position - 1 : -1);
}

void CZoneView::ShowCurrent() {
    const int z = currentZone();
    memberGroup_->setTitle(qtext(std::to_string(z + 1) + ": " + doc().GetZoneName(z)));
    members_->ShowCurrent();
}

void CZoneView::LoadMembers() {
    members_->LoadMembers();
}

void CZoneView::OnChannelASelChange(int selection) {
    setCurrentChannel(doc(), Band::A, selection);
    LoadCurrentZones();
}

void CZoneView::OnChannelBSelChange(int selection) {
    setCurrentChannel(doc(), Band::B, selection);
    LoadCurrentZones();
}

void CZoneView::OnZoneASelChange(int selection) {
    setCurrentZone(doc(), Band::A, selection);
    LoadCurrentZones();
}

void CZoneView::OnZoneBSelChange(int selection) {
    setCurrentZone(doc(), Band::B, selection);
    LoadCurrentZones();
}

void CZoneView::mouseReleaseEvent(QMouseEvent* e) {
    // The list page has already moved the focus to the zone list's frame.
    if (e->button() == Qt::LeftButton) members_->OnLButtonUp();
    CPageView::mouseReleaseEvent(e);
}

}  // namespace cw
