/*
 * Builds the DMR emergency page: a list of system names with Add and Delete beside a detail panel
 * of drop-downs and one check box for the current system. The constructor binds the list and
 * connects kRows to the form. OnUpdate then runs LoadChannelList, which refreshes qualifying_,
 * refills the alarm-type and revert lists and calls ShowValues. ShowValues reads the current
 * system through showDmrEmergencySystem and shows and enables each control from the result. Edits
 * come back through the binder to store, storeRevert or storeAutoCall, which commit into the
 * document. Showing and storing the revert channel both go through qualifying_, so the two must
 * see the same list.
 */
#include "pages/settings/dmr_emergency_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <string>

#include "image/dmr_doc.h"
#include "image/list_table.h"
#include "rules/settings/emergency_rules.h"
#include "settings/lang_list.h"
#include "settings/setting.h"
#include "shell/page_ops.h"
#include "widgets/qt_text.h"

namespace cw {

namespace {

using V = CDMREmergencyView;
using K = ControlKind;
using L = DmrEmergencyList;

// Passed to namedListControls as the byte size of a system name in the in-place editor.
constexpr int kNameBytes = 10;

// clang-format off
constexpr ControlSpec kControls[] = {
    {V::kFrame, K::GroupBox, 0, 0, {8, 8, 190, 400}, "Systems"},
    {V::kGrid, K::Custom, kNoText, V::kFrame, {16, 28, 174, 320}},
    {V::kNameEdit, K::Custom, kNoText, V::kFrame, {16, 28, 125, 18}, "", true},
    {V::kAdd, K::Button, 0, V::kFrame, {16, 364, 80, 28}, "Add"},
    {V::kDelete, K::Button, 0, V::kFrame, {106, 364, 80, 28}, "Delete"},
    {V::kDetails, K::GroupBox, kNoText, 0, {206, 8, 380, 400}, ""},
    {4206, K::Label, 0, V::kDetails, {216, 36, 180, 20}, "Alarm Type"},
    {V::kAlarmType, K::DropList, kNoText, V::kDetails, {406, 34, 170, 24}},
    {4208, K::Label, 0, V::kDetails, {216, 72, 180, 20}, "Alarm Mode"},
    {V::kAlarmMode, K::DropList, kNoText, V::kDetails, {406, 70, 170, 24}},
    {4210, K::Label, 0, V::kDetails, {216, 108, 180, 20}, "Revert Channel"},
    {V::kRevertChannel, K::DropList, kNoText, V::kDetails, {406, 106, 170, 24}},
    {4212, K::Label, 0, V::kDetails, {216, 144, 180, 20}, "Impolite Retries"},
    {V::kImpoliteRetries, K::DropList, kNoText, V::kDetails, {406, 142, 170, 24}},
    {4215, K::Label, 0, V::kDetails, {216, 180, 180, 20}, "Polite Retries", true},
    {V::kPoliteRetries, K::DropList, kNoText, V::kDetails, {406, 178, 170, 24}, "", true},
    {4214, K::Label, 0, V::kDetails, {216, 216, 180, 20}, "Automatic Emergency Call"},
    {V::kAutoCall, K::CheckBox, kNoText, V::kDetails, {406, 216, 170, 20}},
    {4218, K::Label, 0, V::kDetails, {216, 252, 180, 20}, "Emergency Call Count"},
    {V::kCallCount, K::DropList, kNoText, V::kDetails, {406, 250, 170, 24}},
    {4220, K::Label, 0, V::kDetails, {216, 288, 180, 20}, "Hot Mic Duration (s)"},
    {V::kHotMicDuration, K::DropList, kNoText, V::kDetails, {406, 286, 170, 24}},
    {4223, K::Label, 0, V::kDetails, {216, 324, 180, 20}, "Receive Duration (s)"},
    {V::kRxDuration, K::DropList, kNoText, V::kDetails, {406, 322, 170, 24}},
};
// clang-format on
constexpr DialogTemplate kTemplate{222, "DMR Emergency", 594, 416, kControls};

// The drop-downs that store a position into a field of the current system: which field,
// which value shows it and which enable rule holds it.
struct ListControl {
    // The drop-down's control id, matched against the id the binder hands to store.
    int control;
    L field;
    // Member pointer into the shown values, giving the position this drop-down shows.
    int DmrEmergencyValues::*value;
    bool DmrEmergencyEnables::*enabled;  // null: always enabled
};
// Every entry but the alarm type has an enable rule. Polite and impolite retries share the retries
// rule, and hot mic duration shares the call-count rule, so they switch on and off together.
constexpr ListControl kLists[] = {
    {V::kAlarmType, L::AlarmType, &DmrEmergencyValues::alarmType, nullptr},
    {V::kAlarmMode, L::AlarmMode, &DmrEmergencyValues::alarmMode, &DmrEmergencyEnables::alarmMode},
    {V::kImpoliteRetries, L::ImpoliteRetries, &DmrEmergencyValues::impoliteRetries,
     &DmrEmergencyEnables::retries},
    {V::kPoliteRetries, L::PoliteRetries, &DmrEmergencyValues::politeRetries,
     &DmrEmergencyEnables::retries},
    {V::kCallCount, L::CallCount, &DmrEmergencyValues::callCount, &DmrEmergencyEnables::callCount},
    {V::kHotMicDuration, L::HotMicDuration, &DmrEmergencyValues::hotMicDuration,
     &DmrEmergencyEnables::callCount},
    {V::kRxDuration, L::RxDuration, &DmrEmergencyValues::rxDuration,
     &DmrEmergencyEnables::rxDuration},
};

using Row = form::Row<V>;
using Co = form::Coding;
// The one after-step every row below carries once its value has been stored.
constexpr unsigned kShow = 1;
// clang-format off
constexpr Row kRows[] = {
    {.control = V::kAlarmType, .after = kShow},
    {.control = V::kAlarmMode, .after = kShow},
    {.control = V::kRevertChannel, .after = kShow, .special = &V::storeRevert},
    {.control = V::kImpoliteRetries, .after = kShow},
    {.control = V::kPoliteRetries, .after = kShow},
    {.control = V::kAutoCall, .coding = Co::Check, .after = kShow, .special = &V::storeAutoCall},
    {.control = V::kCallCount, .after = kShow},
    {.control = V::kHotMicDuration, .after = kShow},
    {.control = V::kRxDuration, .after = kShow},
};
// clang-format on

}  // namespace

// The name column commits through commitDmrEmergencyName and refreshes the channel editor, because
// channels refer to a system by its number.
CDMREmergencyView::CDMREmergencyView(PageContext& ctx)
    : CDetailListView(ctx, kTemplate, namedListControls<CDMREmergencyView>(kNameBytes), kDetails) {
    // Add and Delete as the list's row has them (the channels' renumbering).
    bindList({.list = ListId::DmrEmergencySystems,
              .headerSection = "DMREmergency_List",
              .name = {.store = commitDmrEmergencyName, .refresh = {PageId::ChannelEditor}}});
    // Connected after the list is bound. Rows without a special handler reach store, which finds
    // them in kLists.
    binder_.connect(form_, kRows);
}

CDMREmergencyView::~CDMREmergencyView() = default;

// The base update runs first; LoadChannelList then fills the channel-dependent lists and shows the
// current system.
void CDMREmergencyView::OnUpdate() {
    CDetailListView::OnUpdate();
    LoadChannelList();
}

void CDMREmergencyView::fillLists() {
    // The list shows its current system as it loads: with no qualifying channels known yet,
    // showing would store "none" as its revert channel.
    qualifying_ = dmrEmergencyRevertChannels(doc());
    // The guard lasts to the end of the function, so every fill below happens inside the binder's
    // filling state.
    form::Binder<V>::Filling filling(binder_);
    fillItems(kAlarmMode, langItemsUntilEmpty("DMREmergencyEmergencyMode"));
    fillItems(kImpoliteRetries, numberItems(1, 15));
    fillItems(kPoliteRetries, numberItems(1, 15));
    fillItems(kCallCount, numberItems(1, 255));
    // Seconds in steps of 10, from 10 up to 120.
    fillItems(kHotMicDuration, numberItems(10, 120, 10));
    fillItems(kRxDuration, numberItems(10, 120, 10));
}

// Recomputes the qualifying channels before refilling, because channel edits can change which
// channels qualify.
void CDMREmergencyView::LoadChannelList() {
    qualifying_ = dmrEmergencyRevertChannels(doc());
    {
        form::Binder<V>::Filling filling(binder_);
        fillItems(kAlarmType, langItemsUntilEmpty("DMREmergencyAlarmType"));
        // Position 0 is the "IDS_Selected" text and position n is qualifying_[n-1]. For example,
        // with qualifying_ {3, 7} the list reads Selected, channel 3's name, channel 7's name, and
        // position 2 is channel 7.
        std::vector<std::string> names = {g_Setting.GetLangString("IDS_Selected")};
        for (int c : qualifying_) names.push_back(doc().GetChannelName(c));
        fillItems(kRevertChannel, names);
    }
    // Called after the filling block has closed, so the lists are complete before a position is
    // shown in them.
    ShowValues();
}

void CDMREmergencyView::ShowValues() {
    const int i = current();
    // With no current system (index below zero) the panel keeps whatever it showed before.
    if (i < 0) return;
    form::Binder<V>::Filling filling(binder_);
    const DmrEmergencyValues v = showDmrEmergencySystem(doc(), i, qualifying_);
    captionDetails(i);
    for (const ListControl& l : kLists) {
        binder_.show(l.control, v.*l.value);
        // A null rule means the control stays enabled; otherwise the rule's flag from the shown
        // values decides.
        form_.item(l.control)->setEnabled(!l.enabled || v.enables.*l.enabled);
    }
    binder_.show(kRevertChannel, v.revertChannel);
    form_.item(kRevertChannel)->setEnabled(v.enables.revertChannel);
    // The check box is shown as position 1 or 0.
    binder_.show(kAutoCall, v.autoCall ? 1 : 0);
    form_.item(kAutoCall)->setEnabled(v.enables.autoCall);
}

void CDMREmergencyView::store(int control, const form::Value& v) {
    // Linear search by control id. An id that is not in kLists stores nothing.
    for (const ListControl& l : kLists)
        if (l.control == control) commitDmrEmergencyList(doc(), current(), l.field, v.number);
}

void CDMREmergencyView::storeRevert(int, const form::Value& v) {
    // qualifying_ goes along so the rule can turn the list position back into a channel.
    commitDmrEmergencyRevert(doc(), current(), qualifying_, v.number);
}

void CDMREmergencyView::storeAutoCall(int, const form::Value& v) {
    // Any nonzero value counts as checked.
    commitDmrEmergencyAutoCall(doc(), current(), v.number != 0);
}

}  // namespace cw
