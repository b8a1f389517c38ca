#include "pages/channels/zone_view.h"

#include <QComboBox>
#include <QPushButton>

#include "image/dmr_doc.h"
#include "rules/channels/zone_rules.h"
#include "shell/page_ops.h"
#include "widgets/list_page.h"
#include "widgets/qt_text.h"

namespace cw {

namespace {

using V = CZoneView;
using K = ControlKind;

constexpr int kNameBytes = 16;

constexpr MemberPageShape kShape{
    .ids = namedMemberPageIds<V>(),
    .at = zonePageGeometry(18),
    .listCaption = "Zone List",
    .memberCaption = "Zone Member",
};

// clang-format off
constexpr auto kZoneControls = joinRows(memberPageRows(kShape), std::array<ControlSpec, 8>{{
    {V::kChannelALabel, K::Label, 0, 0, {266, 364, 110, 20}, "Channel A"},
    {V::kChannelA, K::DropList, kNoText, 0, {380, 360, 150, 24}},
    {V::kChannelBLabel, K::Label, 0, 0, {266, 400, 110, 20}, "Channel B"},
    {V::kChannelB, K::DropList, kNoText, 0, {380, 396, 150, 24}},
    {V::kZoneALabel, K::Label, 0, 0, {540, 364, 90, 20}, "Zone A"},
    {V::kZoneA, K::DropList, kNoText, 0, {636, 360, 150, 24}},
    {V::kZoneBLabel, K::Label, 0, 0, {540, 400, 90, 20}, "Zone B"},
    {V::kZoneB, K::DropList, kNoText, 0, {636, 396, 150, 24}},
}});
// clang-format on
constexpr DialogTemplate kZoneTemplate{202, "Zone", 800, 468, kZoneControls};

}  // namespace

CZoneView::CZoneView(PageContext& ctx)
    : CMemberPageView(ctx, kZoneTemplate, {.ids = kShape.ids, .nameBytes = kNameBytes}) {
    bindMembers({.list = ListId::Zones,
                 .members = &kZoneMembers,
                 .candidates = GroupCandidates::Channels,
                 .repair = &CDMRDoc::FixZoneMembers,
                 .headerSection = "Zone_List",
                 .rowHeight = 18,
                 .headerHeight = 20,
                 .refresh = {PageId::Parameters},
                 .memberColumnWidth = 205,
                 // a background click clears only the candidate
                 .backgroundClearsMember = false});
    // After a name, Add or Delete the A/B lists show the zones as they are now; after a member
    // move (the member editor moves first) each channel list shows its zone's members as they
    // are now, so a pick stores the position of the channel picked.
    connect(&list(), &ListPage::listChanged, this, &CZoneView::LoadCurrentZones);
    for (int id : {kMoveIn, kMoveOut, kMoveUp, kMoveDown})
        connect(form_.item<QPushButton>(id), &QPushButton::clicked, this,
                &CZoneView::LoadCurrentZones);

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

void CZoneView::OnUpdate() {
    CPageView::OnUpdate();
    LoadList();
}

void CZoneView::LoadList() {
    list().LoadList();  // grid, rows, Add/Delete, current row; shows the current zone
    LoadCurrentZones();
}

void CZoneView::LoadCurrentZones() {
    list().FillRows();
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

}  // namespace cw
