#pragma once
// The editor's pages by name. The value is the page's index: its place in the page table, the
// application's page templates and open frames, and the number the page refresh, the page
// opening and the image's page repairs (CDMRDoc::ValidatePageData) take.

namespace cw {

enum class PageId : int {
    Start,
    Information,
    ChannelList,
    ChannelEditor,
    Zones,
    Parameters,
    OneTouch,
    Menu,
    Alert,
    Accessories,
    Network,
    Aprs,
    EncryptKeys,
    DmrContacts,
    RxGroupLists,
    QuickTexts,
    LocalContacts,
    LoneWorker,
    DmrEmergency,
    AnalogEmergency,
    ManDown,
    ScanLists,
    TwoToneSystems,
    TwoToneList,
    Personalities,
    SignalingConfiguration,
    FiveToneSequences,
    FiveToneTelegrams,
    Multicall,
    FiveToneDecodes,
    FiveToneAutoAcks,
    FiveToneCodeSystems,
    FiveToneUserSystems,
    FiveToneContacts,
    FiveToneStatus,
    DtmfSystems,
    PhoneList,
    Zdc1200Systems,
    Zdc1200Contacts,
    RoamChannels,
    RoamZones,
    DmrIds,
    Bluetooth,
    FmRadio,
    Count
};

// The page index of a page, for the calls that take one.
constexpr int pageIndex(PageId page) {
    return static_cast<int>(page);
}

inline constexpr int kPageCount = pageIndex(PageId::Count);

}  // namespace cw
