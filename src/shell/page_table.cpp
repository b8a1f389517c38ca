/*
 * Defines the page table and the lookups that turn a page's tree entry into its language text.
 * Each row pairs a PageId with its view class name, dialog template id, caption tree entry and the
 * names of its reload operations. R makes a root entry and S makes a sub entry. treeEntryText
 * reads a root entry from TREEMENU_ROOT, and a sub entry from the section TREEMENU_SUB followed by
 * the root number.
 */
#include "shell/page_table.h"

#include "settings/setting.h"

namespace cw {

namespace {
// A root entry has sub -1, which sends treeEntryText to TREEMENU_ROOT.
constexpr TreeEntry R(int root) {
    return {root, -1};
}
constexpr TreeEntry S(int root, int sub) {
    return {root, sub};
}
// root -1 makes the entry invalid, so its caption text is empty; Start and PhoneList use it.
constexpr TreeEntry kNone{};
}  // namespace

// pageRow indexes this array by pageIndex without searching, so each row must sit at its page's
// index. The reloadOps strings only describe the operations: RefreshPage checks that they are
// non-null and runs the registered function. For example, the Zones row names two operations, so
// hasReload is true. Pages sharing a root become siblings under one tree node; ChannelList (1,0)
// and ChannelEditor (1,3) are an example.
const std::array<PageTableRow, kPageCount> PageTable = {{
    {PageId::Start, "CFirstView", 254, kNone, nullptr},
    {PageId::Information, "CInformationView", 150, R(0), "LoadPage"},
    {PageId::ChannelList, "CDchView", 211, S(1, 0), "LoadList"},
    {PageId::ChannelEditor, "CDchEditView", 212, S(1, 3), "LoadPage"},
    {PageId::Zones, "CZoneView", 202, R(2), "LoadCurrentZones, LoadMembers"},
    {PageId::Parameters, "CParameterView", 153, S(3, 0), "LoadPage"},
    {PageId::OneTouch, "CKeyView", 168, S(3, 1), "LoadOneTouchList, LoadOneTouchList2"},
    {PageId::Menu, "CMenuView", 210, S(3, 2), "LoadPage"},
    {PageId::Alert, "CAlertView", 157, S(3, 3), nullptr},
    {PageId::Accessories, "CAccessoriesView", 213, S(3, 5), nullptr},
    {PageId::Network, "CNetworkView", 230, S(3, 4), "LoadPage"},
    {PageId::Aprs, "CAprsView", 103, S(3, 6), nullptr},
    {PageId::EncryptKeys, "CDMREncryptView", 225, S(4, 0), nullptr},
    {PageId::DmrContacts, "CDMRContactView", 226, S(4, 1), nullptr},
    {PageId::RxGroupLists, "CDMRRXGroupListView", 227, S(4, 2), "LoadMembers"},
    {PageId::QuickTexts, "CDMRQuickTextView", 228, S(4, 3), nullptr},
    {PageId::LocalContacts, "CLContactView", 229, S(4, 4), nullptr},
    {PageId::LoneWorker, "CLoneWorkerView", 221, S(5, 0), nullptr},
    {PageId::DmrEmergency, "CDMREmergencyView", 222, S(5, 1), "LoadChannelList"},
    {PageId::AnalogEmergency, "CEmergencyView", 167, S(5, 2), nullptr},
    {PageId::ManDown, "CManDownView", 233, S(5, 3), nullptr},
    {PageId::ScanLists, "CScanView", 138, R(6), "LoadMembers"},
    {PageId::TwoToneSystems, "C2TSystemView", 238, S(7, 0), nullptr},
    {PageId::TwoToneList, "C2TListView", 239, S(7, 1), "LoadList"},
    {PageId::Personalities, "CPersonalityView", 240, S(9, 0), "LoadLinkLists"},
    {PageId::SignalingConfiguration, "CSignalingConfigurationView", 241, S(9, 1), nullptr},
    {PageId::FiveToneSequences, "C5TEncoderSequencesView", 242, S(9, 2), "LoadCodeSystemList"},
    {PageId::FiveToneTelegrams, "C5TEncoderTelegramsView", 243, S(9, 3), "LoadSequenceLists"},
    {PageId::Multicall, "CMuticallView", 244, S(9, 4), nullptr},
    {PageId::FiveToneDecodes, "C5TDecodeDefinitionView", 245, S(9, 5), "LoadLinkLists"},
    {PageId::FiveToneAutoAcks, "C5TAutoAcknowledgeView", 246, S(9, 6), "LoadTelegramList"},
    {PageId::FiveToneCodeSystems, "C5TCodeSystemView", 247, S(9, 7), "LoadTypeList"},
    {PageId::FiveToneUserSystems, "C5TUserSystemView", 248, S(9, 8), nullptr},
    {PageId::FiveToneContacts, "C5TContactListView", 249, S(9, 9), nullptr},
    {PageId::FiveToneStatus, "C5TStatusListView", 250, S(9, 10), nullptr},
    {PageId::DtmfSystems, "CDtmfEncodeSystemView", 270, S(8, 0), nullptr},
    {PageId::PhoneList, "CPhoneListView", 271, kNone, nullptr},
    {PageId::Zdc1200Systems, "CZdc1200SystemView", 196, S(10, 0), nullptr},
    {PageId::Zdc1200Contacts, "CZDC1200ContactView", 295, S(10, 1), "LoadList"},
    {PageId::RoamChannels, "CRoamChView", 276, R(11), nullptr},
    {PageId::RoamZones, "CRoamZoneView", 277, R(12), "LoadMembers"},
    {PageId::DmrIds, "CDMRIDView", 296, S(4, 5), nullptr},
    {PageId::Bluetooth, "CBluetoothView", 297, R(13), nullptr},
    {PageId::FmRadio, "CFMView", 298, R(14), nullptr},
}};

std::string treeEntryText(TreeEntry entry) {
    if (!entry.valid()) return {};
    // For example, Zones has R(2), which reads entry 2 of TREEMENU_ROOT.
    if (entry.sub < 0) return g_Setting.GetLangItem("TREEMENU_ROOT", entry.root);
    // For example, FiveToneTelegrams has S(9,3), which reads entry 3 of section "TREEMENU_SUB9".
    return g_Setting.GetLangItem("TREEMENU_SUB" + std::to_string(entry.root), entry.sub);
}

std::string pageCaptionText(PageId page) {
    // The range is checked here because pageRow itself does no checking.
    if (pageIndex(page) < 0 || page >= PageId::Count) return {};
    return treeEntryText(pageRow(page).caption);
}

const PageTableRow& pageRow(PageId page) {
    // No bounds check is made; the caller must pass a page with an index inside the table.
    return PageTable[static_cast<std::size_t>(pageIndex(page))];
}

}  // namespace cw
