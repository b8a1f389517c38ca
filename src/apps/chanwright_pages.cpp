// The program's pages and dialogs, registered with the page machinery and the main frame's
// commands. One line per page class (page, class, reload operations in order) and one
// assignment per dialog entry point; see page_registry.h and service_dialogs.h.
#include "apps/chanwright_pages.h"

#include "link/gui/embedded_dlg.h"
#include "link/gui/rw_dlg.h"
#include "pages/channels/dch_edit_view.h"
#include "pages/channels/dch_view.h"
#include "pages/channels/roam_ch_view.h"
#include "pages/channels/roam_zone_view.h"
#include "pages/channels/scan_view.h"
#include "pages/channels/zone_view.h"
#include "pages/contacts/dmr_contact_view.h"
#include "pages/contacts/lcontact_view.h"
#include "pages/contacts/quick_text_view.h"
#include "pages/contacts/rx_group_view.h"
#include "pages/contacts/zdc1200_contact_view.h"
#include "pages/digital/dmr_id_view.h"
#include "pages/digital/encrypt_view.h"
#include "pages/settings/alert_view.h"
#include "pages/settings/aprs_view.h"
#include "pages/settings/bluetooth_view.h"
#include "pages/settings/dmr_emergency_view.h"
#include "pages/settings/emergency_view.h"
#include "pages/settings/fm_view.h"
#include "pages/settings/information_view.h"
#include "pages/settings/key_view.h"
#include "pages/settings/menu_view.h"
#include "pages/settings/network_view.h"
#include "pages/settings/parameter_view.h"
#include "pages/settings/worker_safety_view.h"
#include "pages/signalling/dtmf_encode_system_view.h"
#include "pages/signalling/five_tone_auto_ack_view.h"
#include "pages/signalling/five_tone_code_list_view.h"
#include "pages/signalling/five_tone_code_system_view.h"
#include "pages/signalling/five_tone_decode_view.h"
#include "pages/signalling/five_tone_sequence_view.h"
#include "pages/signalling/five_tone_telegram_view.h"
#include "pages/signalling/five_tone_user_system_view.h"
#include "pages/signalling/multicall_view.h"
#include "pages/signalling/personality_view.h"
#include "pages/signalling/phone_list_view.h"
#include "pages/signalling/signaling_configuration_view.h"
#include "pages/signalling/two_tone_list_view.h"
#include "pages/signalling/two_tone_system_view.h"
#include "pages/signalling/zdc1200_system_view.h"
#include "shell/page_registry.h"
#include "shell/service_dialogs.h"

namespace cw {

// main stores this function in theApp.registerWindowClasses before it calls InitInstance. The 43
// RegisterPage calls below each name a different PageId, so no page id is registered twice.
void RegisterWindowClasses() {
    RegisterPage<CDchView>(PageId::ChannelList, &CDchView::LoadList);
    RegisterPage<CDchEditView>(PageId::ChannelEditor, &CDchEditView::LoadPage);
    // A page with more than one reload operation lists them in the order they are meant to run, so
    // the current zone list is loaded before the zone members.
    RegisterPage<CZoneView>(PageId::Zones, &CZoneView::LoadCurrentZones, &CZoneView::LoadMembers);
    // DmrContacts, like every other page given only its id, registers no reload operation.
    RegisterPage<CDMRContactView>(PageId::DmrContacts);
    RegisterPage<CDMRRXGroupListView>(PageId::RxGroupLists, &CDMRRXGroupListView::LoadMembers);
    RegisterPage<CDMRQuickTextView>(PageId::QuickTexts);
    RegisterPage<CLContactView>(PageId::LocalContacts);
    RegisterPage<CScanView>(PageId::ScanLists, &CScanView::LoadMembers);
    RegisterPage<CRoamChView>(PageId::RoamChannels);
    RegisterPage<CRoamZoneView>(PageId::RoamZones, &CRoamZoneView::LoadMembers);
    RegisterPage<CDMREncryptView>(PageId::EncryptKeys);
    RegisterPage<CDMRIDView>(PageId::DmrIds);
    RegisterPage<CInformationView>(PageId::Information, &CInformationView::LoadPage);
    RegisterPage<CParameterView>(PageId::Parameters, &CParameterView::LoadPage);
    // The One Touch page registers two list loads, LoadOneTouchList and then LoadOneTouchList2.
    RegisterPage<CKeyView>(PageId::OneTouch, &CKeyView::LoadOneTouchList,
                           &CKeyView::LoadOneTouchList2);
    RegisterPage<CNetworkView>(PageId::Network, &CNetworkView::LoadPage);
    RegisterPage<C2TSystemView>(PageId::TwoToneSystems);
    RegisterPage<C2TListView>(PageId::TwoToneList, &C2TListView::LoadList);
    RegisterPage<CMenuView>(PageId::Menu, &CMenuView::LoadPage);
    RegisterPage<CAlertView>(PageId::Alert);
    // Accessories, LoneWorker and ManDown take only their ids.
    RegisterPage<CAccessoriesView>(PageId::Accessories);
    RegisterPage<CLoneWorkerView>(PageId::LoneWorker);
    RegisterPage<CManDownView>(PageId::ManDown);
    RegisterPage<CBluetoothView>(PageId::Bluetooth);
    RegisterPage<CFMView>(PageId::FmRadio);
    RegisterPage<CAprsView>(PageId::Aprs);
    // The personality page reloads its link lists, as the five-tone decode page does further down.
    RegisterPage<CPersonalityView>(PageId::Personalities, &CPersonalityView::LoadLinkLists);
    RegisterPage<CSignalingConfigurationView>(PageId::SignalingConfiguration);
    // The five-tone pages with reload operations refresh the lists they choose from. Sequences
    // reload the code system list, telegrams the sequence lists, auto acknowledges the telegram
    // list and code systems their type list.
    RegisterPage<C5TEncoderSequencesView>(PageId::FiveToneSequences,
                                          &C5TEncoderSequencesView::LoadCodeSystemList);
    RegisterPage<C5TEncoderTelegramsView>(PageId::FiveToneTelegrams,
                                          &C5TEncoderTelegramsView::LoadSequenceLists);
    RegisterPage<CMuticallView>(PageId::Multicall);
    RegisterPage<C5TDecodeDefinitionView>(PageId::FiveToneDecodes,
                                          &C5TDecodeDefinitionView::LoadLinkLists);
    RegisterPage<C5TAutoAcknowledgeView>(PageId::FiveToneAutoAcks,
                                         &C5TAutoAcknowledgeView::LoadTelegramList);
    // The code system page reloads its type list; user systems, contacts and status lists register
    // none.
    RegisterPage<C5TCodeSystemView>(PageId::FiveToneCodeSystems, &C5TCodeSystemView::LoadTypeList);
    RegisterPage<C5TUserSystemView>(PageId::FiveToneUserSystems);
    RegisterPage<C5TContactListView>(PageId::FiveToneContacts);
    RegisterPage<C5TStatusListView>(PageId::FiveToneStatus);
    RegisterPage<CDtmfEncodeSystemView>(PageId::DtmfSystems);
    RegisterPage<CPhoneListView>(PageId::PhoneList);
    // DmrEmergency reloads its channel list, while AnalogEmergency registers no reload operation.
    RegisterPage<CDMREmergencyView>(PageId::DmrEmergency, &CDMREmergencyView::LoadChannelList);
    RegisterPage<CEmergencyView>(PageId::AnalogEmergency);
    RegisterPage<CZdc1200SystemView>(PageId::Zdc1200Systems);
    // Of the two ZDC1200 pages, only the contact page reloads a list.
    RegisterPage<CZDC1200ContactView>(PageId::Zdc1200Contacts, &CZDC1200ContactView::LoadList);
    // Read, Write, Port and the password prompts; the service dialogs.
    RegisterSessionDialogs(programContext());
    // Both dialog registrations run after every page is registered, and both receive the same
    // programContext().
    RegisterServiceDialogs(programContext());
}

}  // namespace cw
