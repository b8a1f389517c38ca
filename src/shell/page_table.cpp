#include "shell/page_table.h"

#include "settings/setting.h"

namespace cw {

namespace {
constexpr TreeEntry R(int root) {
    return {root, -1};
}
constexpr TreeEntry S(int root, int sub) {
    return {root, sub};
}
constexpr TreeEntry kNone{};
}  // namespace

const std::array<PageTableRow, kPageCount> PageTable = {{
    {0, "CFirstView", 254, kNone, nullptr},
    {1, "CInformationView", 150, R(0), "LoadPage"},
    {2, "CDchView", 211, S(1, 0), "LoadList"},
    {3, "CDchEditView", 212, S(1, 3), "LoadPage"},
    {4, "CZoneView", 202, R(2), "LoadCurrentZones, LoadMembers"},
    {5, "CParameterView", 153, S(3, 0), "LoadPage"},
    {6, "CKeyView", 168, S(3, 1), "LoadOneTouchList, LoadOneTouchList2"},
    {7, "CMenuView", 210, S(3, 2), "LoadPage"},
    {8, "CAlertView", 157, S(3, 3), nullptr},
    {9, "CAccessoriesView", 213, S(3, 5), nullptr},
    {10, "CNetworkView", 230, S(3, 4), "LoadPage"},
    {11, "CAprsView", 103, S(3, 6), nullptr},
    {12, "CDMREncryptView", 225, S(4, 0), nullptr},
    {13, "CDMRContactView", 226, S(4, 1), nullptr},
    {14, "CDMRRXGroupListView", 227, S(4, 2), "LoadMembers"},
    {15, "CDMRQuickTextView", 228, S(4, 3), nullptr},
    {16, "CLContactView", 229, S(4, 4), nullptr},
    {17, "CLoneWorkerView", 221, S(5, 0), nullptr},
    {18, "CDMREmergencyView", 222, S(5, 1), "LoadChannelList"},
    {19, "CEmergencyView", 167, S(5, 2), nullptr},
    {20, "CManDownView", 233, S(5, 3), nullptr},
    {21, "CScanView", 138, R(6), "LoadMembers"},
    {22, "C2TSystemView", 238, S(7, 0), nullptr},
    {23, "C2TListView", 239, S(7, 1), "LoadList"},
    {24, "CPersonalityView", 240, S(9, 0), "LoadLinkLists"},
    {25, "CSignalingConfigurationView", 241, S(9, 1), nullptr},
    {26, "C5TEncoderSequencesView", 242, S(9, 2), "LoadCodeSystemList"},
    {27, "C5TEncoderTelegramsView", 243, S(9, 3), "LoadSequenceLists"},
    {28, "CMuticallView", 244, S(9, 4), nullptr},
    {29, "C5TDecodeDefinitionView", 245, S(9, 5), "LoadLinkLists"},
    {30, "C5TAutoAcknowledgeView", 246, S(9, 6), "LoadTelegramList"},
    {31, "C5TCodeSystemView", 247, S(9, 7), "LoadTypeList"},
    {32, "C5TUserSystemView", 248, S(9, 8), nullptr},
    {33, "C5TContactListView", 249, S(9, 9), nullptr},
    {34, "C5TStatusListView", 250, S(9, 10), nullptr},
    {35, "CDtmfEncodeSystemView", 270, S(8, 0), nullptr},
    {36, "CPhoneListView", 271, kNone, nullptr},
    {37, "CZdc1200SystemView", 196, S(10, 0), nullptr},
    {38, "CZDC1200ContactView", 295, S(10, 1), "LoadList"},
    {39, "CRoamChView", 276, R(11), nullptr},
    {40, "CRoamZoneView", 277, R(12), "LoadMembers"},
    {41, "CDMRIDView", 296, S(4, 5), nullptr},
    {42, "CBluetoothView", 297, R(13), nullptr},
    {43, "CFMView", 298, R(14), nullptr},
}};

std::string treeEntryText(TreeEntry entry) {
    if (!entry.valid()) return {};
    if (entry.sub < 0) return g_Setting.GetLangItem("TREEMENU_ROOT", entry.root);
    return g_Setting.GetLangItem("TREEMENU_SUB" + std::to_string(entry.root), entry.sub);
}

std::string pageCaptionText(int page) {
    if (page < 0 || page >= kPageCount) return {};
    return treeEntryText(PageTable[static_cast<std::size_t>(page)].caption);
}

}  // namespace cw
