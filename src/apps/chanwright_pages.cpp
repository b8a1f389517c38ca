// The program's pages and dialogs, registered with the page machinery and the main frame's
// commands. One line per page class (page index, class, reload operations in order) and one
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

void RegisterWindowClasses() {
    RegisterPage<CDchView>(kChannelListPage, &CDchView::LoadList);
    RegisterPage<CDchEditView>(3, &CDchEditView::LoadPage);
    RegisterPage<CZoneView>(4, &CZoneView::LoadCurrentZones, &CZoneView::LoadMembers);
    RegisterPage<CDMRContactView>(13);
    RegisterPage<CDMRRXGroupListView>(14, &CDMRRXGroupListView::LoadMembers);
    RegisterPage<CDMRQuickTextView>(15);
    RegisterPage<CLContactView>(16);
    RegisterPage<CScanView>(21, &CScanView::LoadMembers);
    RegisterPage<CRoamChView>(39);
    RegisterPage<CRoamZoneView>(40, &CRoamZoneView::LoadMembers);
    RegisterPage<CDMREncryptView>(12);
    RegisterPage<CDMRIDView>(41);
    RegisterPage<CInformationView>(1, &CInformationView::LoadPage);
    RegisterPage<CParameterView>(5, &CParameterView::LoadPage);
    RegisterPage<CKeyView>(6, &CKeyView::LoadOneTouchList, &CKeyView::LoadOneTouchList2);
    RegisterPage<CNetworkView>(10, &CNetworkView::LoadPage);
    RegisterPage<C2TSystemView>(22);
    RegisterPage<C2TListView>(23, &C2TListView::LoadList);
    RegisterPage<CMenuView>(7, &CMenuView::LoadPage);
    RegisterPage<CAlertView>(8);
    RegisterPage<CAccessoriesView>(9);
    RegisterPage<CLoneWorkerView>(17);
    RegisterPage<CManDownView>(20);
    RegisterPage<CBluetoothView>(42);
    RegisterPage<CFMView>(43);
    RegisterPage<CAprsView>(11);
    RegisterPage<CPersonalityView>(24, &CPersonalityView::LoadLinkLists);
    RegisterPage<CSignalingConfigurationView>(25);
    RegisterPage<C5TEncoderSequencesView>(26, &C5TEncoderSequencesView::LoadCodeSystemList);
    RegisterPage<C5TEncoderTelegramsView>(27, &C5TEncoderTelegramsView::LoadSequenceLists);
    RegisterPage<CMuticallView>(28);
    RegisterPage<C5TDecodeDefinitionView>(29, &C5TDecodeDefinitionView::LoadLinkLists);
    RegisterPage<C5TAutoAcknowledgeView>(30, &C5TAutoAcknowledgeView::LoadTelegramList);
    RegisterPage<C5TCodeSystemView>(31, &C5TCodeSystemView::LoadTypeList);
    RegisterPage<C5TUserSystemView>(32);
    RegisterPage<C5TContactListView>(33);
    RegisterPage<C5TStatusListView>(34);
    RegisterPage<CDtmfEncodeSystemView>(35);
    RegisterPage<CPhoneListView>(36);
    RegisterPage<CDMREmergencyView>(18, &CDMREmergencyView::LoadChannelList);
    RegisterPage<CEmergencyView>(19);
    RegisterPage<CZdc1200SystemView>(37);
    RegisterPage<CZDC1200ContactView>(38, &CZDC1200ContactView::LoadList);
    // Read, Write, Port and the password prompts; the service dialogs.
    RegisterSessionDialogs();
    RegisterServiceDialogs();
}

}  // namespace cw
