#include "shell/nav_tree_model.h"

#include "image/layout.h"
#include "settings/setting.h"

namespace cw {

namespace {

constexpr int kTwoToneRoot = 7;
constexpr int kDtmfRoot = 8;
constexpr int kFiveToneRoot = 9;
constexpr int kSettingsRoot = 3;
constexpr int kNetworkSub = 4;
constexpr int kAccessoriesSub = 5;
constexpr int kAlarmRoot = 5;
constexpr int kManDownSub = 3;

struct TargetRow {
    TreeEntry item;
    TreeTarget target;
};

// The items that open pages, in the order a click compares them.
constexpr TargetRow kTargets[] = {
    {{0, -1}, {PageId::Information}},
    {{1, 0}, {PageId::ChannelList}},
    {{1, 1}, {PageId::ChannelEditor, VFO_A_INDEX}},
    {{1, 2}, {PageId::ChannelEditor, VFO_B_INDEX}},
    {{1, 3}, {PageId::ChannelEditor, 0}},
    {{2, -1}, {PageId::Zones}},
    {{3, 0}, {PageId::Parameters}},
    {{3, 1}, {PageId::OneTouch}},
    {{3, 2}, {PageId::Menu}},
    {{3, 3}, {PageId::Alert}},
    {{3, 4}, {PageId::Network}},
    {{3, 5}, {PageId::Accessories}},
    {{3, 6}, {PageId::Aprs}},
    {{4, 0}, {PageId::EncryptKeys}},
    {{4, 1}, {PageId::DmrContacts}},
    {{4, 2}, {PageId::RxGroupLists}},
    {{4, 3}, {PageId::QuickTexts}},
    {{4, 4}, {PageId::LocalContacts}},
    {{4, 5}, {PageId::DmrIds}},
    {{5, 0}, {PageId::LoneWorker}},
    {{5, 1}, {PageId::DmrEmergency}},
    {{5, 2}, {PageId::AnalogEmergency}},
    {{5, 3}, {PageId::ManDown}},
    {{6, -1}, {PageId::ScanLists}},
    {{7, 0}, {PageId::TwoToneSystems}},
    {{7, 1}, {PageId::TwoToneList}},
    {{8, 0}, {PageId::DtmfSystems}},
    {{8, 1}, {PageId::PhoneList}},  // the phone list: the language files add it to the DTMF group
    {{9, 0}, {PageId::Personalities}},
    {{9, 1}, {PageId::SignalingConfiguration}},
    {{9, 2}, {PageId::FiveToneSequences}},
    {{9, 3}, {PageId::FiveToneTelegrams}},
    {{9, 4}, {PageId::Multicall}},
    {{9, 5}, {PageId::FiveToneDecodes}},
    {{9, 6}, {PageId::FiveToneAutoAcks}},
    {{9, 7}, {PageId::FiveToneCodeSystems}},
    {{9, 8}, {PageId::FiveToneUserSystems}},
    {{9, 9}, {PageId::FiveToneContacts}},
    {{9, 10}, {PageId::FiveToneStatus}},
    {{10, 0}, {PageId::Zdc1200Systems}},
    {{10, 1}, {PageId::Zdc1200Contacts}},
    {{11, -1}, {PageId::RoamChannels}},
    {{12, -1}, {PageId::RoamZones}},
    {{13, -1}, {PageId::Bluetooth}},
    {{14, -1}, {PageId::FmRadio}},
};

bool rootLeftOut(int i, const TreeFeatures& f) {
    if (!f.dataLoaded) return false;
    return (i == kTwoToneRoot && !f.twoTone) || (i == kDtmfRoot && !f.dtmf) ||
           (i == kFiveToneRoot && !f.fiveTone);
}

}  // namespace

NavTreeLayout buildNavTreeLayout(const TreeFeatures& f) {
    NavTreeLayout layout;
    for (int i = 0; i < kTreeRoots; ++i) {
        if (rootLeftOut(i, f)) continue;
        std::string text = g_Setting.GetLangItem("TREEMENU_ROOT", i);
        if (text.empty()) break;
        const auto ri = static_cast<std::size_t>(i);
        layout.root[ri] = std::move(text);
        const std::string section = "TREEMENU_SUB" + std::to_string(i);
        for (int j = 0; j < kTreeSubs; ++j) {
            if (f.dataLoaded) {
                if (i == kSettingsRoot && (j == kNetworkSub || j == kAccessoriesSub)) continue;
                if (i == kAlarmRoot && j == kManDownSub && !f.manDown) break;
            }
            std::string sub = g_Setting.GetLangItem(section, j);
            if (sub.empty()) break;
            layout.sub[ri][static_cast<std::size_t>(j)] = std::move(sub);
        }
    }
    return layout;
}

int navTreeImage(TreeEntry item) {
    const int b = item.root;
    const int j = item.sub;
    if (b < 0 || b >= kTreeRoots) return -1;
    if (j < 0) return (b == 13 || b == 14) ? 11 : b + 1;
    switch (b) {
        case 1:
            return 14;
        case 3:
            return 15 + j;
        case 4:
            return j == 5 ? 17 : 22 + j;
        case 5:
            return 27 + j;
        case 7:
            return 8;
        case 8:
            return 33 + j;
        case 9:
            return 10;
        case 10:
            return 11;
        default:
            return -1;
    }
}

std::optional<TreeTarget> navTreeTarget(TreeEntry item) {
    for (const TargetRow& row : kTargets)
        if (row.item.root == item.root && row.item.sub == item.sub) return row.target;
    return std::nullopt;
}

}  // namespace cw
