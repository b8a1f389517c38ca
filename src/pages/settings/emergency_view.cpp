/*
 * Builds the analog emergency page: a fixed list of four named systems with no Add or Delete, and
 * a panel of drop-downs, check boxes and a hex identity edit for the current system. OnUpdate
 * computes revert_, loads the list, fills the fixed drop-downs and ends in LoadLinkLists.
 * LoadLinkLists fills the signalling-system and revert lists and calls ShowValues. ShowValues
 * turns showAnalogEmergencySystem's result into shown values and enabled states, working through
 * the kLists and kFlags tables. Edits reach store, storeIdentity, storeRevert or storeFlag through
 * the binder rows and are committed to the document. revert_ maps revert-list positions to
 * channels both when showing and when storing.
 */
#include "pages/settings/emergency_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <string>

#include "image/dmr_doc.h"
#include "image/layout.h"
#include "image/list_table.h"
#include "pages/common/list_page_doc.h"
#include "rules/settings/emergency_rules.h"
#include "settings/lang_list.h"
#include "settings/setting.h"
#include "shell/page_ops.h"
#include "widgets/edit_radio.h"
#include "widgets/qt_text.h"

namespace cw {

namespace {

using V = CEmergencyView;
using K = ControlKind;
using L = AnalogEmergencyList;
using F = AnalogEmergencyFlag;
using En = AnalogEmergencyEnables;
using Va = AnalogEmergencyValues;

// Byte size of a system name in the in-place name editor.
constexpr int kNameBytes = 16;
constexpr int kIdentityMode = 5;  // CRadioEdit: digits and A-F a-f
// The identity edit takes at most four characters in the mode above.
constexpr int kIdentityChars = 4;

// clang-format off
constexpr ControlSpec kControls[] = {
    {V::kFrame, K::GroupBox, 0, 0, {8, 8, 176, 200}, "Systems"},
    {V::kGrid, K::Custom, kNoText, V::kFrame, {16, 28, 160, 100}},
    {V::kNameEdit, K::Custom, kNoText, V::kFrame, {16, 28, 110, 18}, "", true},
    {V::kAdd, K::Button, 0, V::kFrame, {16, 140, 70, 28}, "Add", true},
    {V::kDelete, K::Button, 0, V::kFrame, {96, 140, 70, 28}, "Delete", true},
    {V::kDetails, K::GroupBox, kNoText, 0, {192, 8, 600, 420}, ""},
    {4106, K::Label, 0, V::kDetails, {202, 36, 140, 20}, "Alarm Type"},
    {V::kAlarmType, K::DropList, kNoText, V::kDetails, {346, 34, 140, 24}},
    {4108, K::Label, 0, V::kDetails, {202, 72, 140, 20}, "ID Type"},
    {V::kIdType, K::DropList, kNoText, V::kDetails, {346, 70, 140, 24}},
    {4110, K::Label, 0, V::kDetails, {202, 108, 140, 20}, "Signalling System"},
    {V::kSignalingSystem, K::DropList, kNoText, V::kDetails, {346, 106, 140, 24}},
    {4112, K::Label, 0, V::kDetails, {202, 144, 140, 20}, "Alarm ID"},
    {V::kIdentity, K::Custom, kNoText, V::kDetails, {346, 142, 140, 24}},
    {4114, K::Label, 0, V::kDetails, {202, 180, 140, 20}, "Impolite Retries"},
    {V::kImpoliteRetries, K::DropList, kNoText, V::kDetails, {346, 178, 140, 24}},
    {4117, K::Label, 0, V::kDetails, {202, 216, 140, 20}, "Polite Retries"},
    {V::kPoliteRetries, K::DropList, kNoText, V::kDetails, {346, 214, 140, 24}},
    {4119, K::Label, 0, V::kDetails, {202, 252, 140, 20}, "Alarm Mode"},
    {V::kAlarmMode, K::DropList, kNoText, V::kDetails, {346, 250, 140, 24}},
    {4121, K::Label, 0, V::kDetails, {202, 288, 140, 20}, "Revert Channel"},
    {V::kRevertChannel, K::DropList, kNoText, V::kDetails, {346, 286, 140, 24}},
    {V::kLocalAlarm, K::CheckBox, 0, V::kDetails, {202, 324, 280, 20}, "Local Emergency Alarm"},
    {1371, K::Label, 0, V::kDetails, {502, 36, 140, 20}, "Alarm Duration (s)"},
    {V::kAlarmDuration, K::DropList, kNoText, V::kDetails, {646, 34, 140, 24}},
    {1138, K::Label, 0, V::kDetails, {502, 72, 140, 20}, "Alarm Count"},
    {V::kAlarmCount, K::DropList, kNoText, V::kDetails, {646, 70, 140, 24}},
    {V::kAutoCall, K::CheckBox, 0, V::kDetails, {502, 108, 280, 20}, "Automatic Emergency Call"},
    {4125, K::Label, 0, V::kDetails, {502, 144, 140, 20}, "Squelch Mode"},
    {V::kSquelchMode, K::DropList, kNoText, V::kDetails, {646, 142, 140, 24}},
    {4127, K::Label, 0, V::kDetails, {502, 180, 140, 20}, "Call Count"},
    {V::kCallCount, K::DropList, kNoText, V::kDetails, {646, 178, 140, 24}},
    {4129, K::Label, 0, V::kDetails, {502, 216, 140, 20}, "Hot Mic Duration (s)"},
    {V::kHotMicDuration, K::DropList, kNoText, V::kDetails, {646, 214, 140, 24}},
    {1374, K::Label, 0, V::kDetails, {502, 252, 140, 20}, "Receive Duration (s)"},
    {V::kRxDuration, K::DropList, kNoText, V::kDetails, {646, 250, 140, 24}},
    {V::kBackgroundTone, K::CheckBox, 0, V::kDetails, {502, 288, 280, 20}, "Background Tone"},
};
// clang-format on
constexpr DialogTemplate kTemplate{167, "Analog Emergency", 800, 436, kControls};

// The factory for custom controls. Only kIdentity gets a CRadioEdit; every other id gets null from
// here.
QWidget* makeIdentityEdit(const ControlSpec& c, QWidget* host) {
    return c.id == V::kIdentity ? new CRadioEdit(host) : nullptr;
}

// The drop-downs that store a position into a field of the current system.
struct ListControl {
    // The drop-down's control id, matched by store.
    int control;
    L field;
    // Member pointer into the shown values, giving the position this drop-down shows.
    int Va::*value;
    bool En::*enabled;  // null: always enabled
};
// The signalling system follows the identity's enable rule. Alarm count shares the alarm-duration
// rule. Squelch mode, call count, hot mic and receive duration all share the call rule, so they
// switch on and off as one group.
constexpr ListControl kLists[] = {
    {V::kAlarmType, L::AlarmType, &Va::alarmType, nullptr},
    {V::kIdType, L::IdType, &Va::idType, &En::idType},
    {V::kSignalingSystem, L::SignalingSystem, &Va::signalingSystem, &En::identity},
    {V::kImpoliteRetries, L::ImpoliteRetries, &Va::impoliteRetries, &En::retries},
    {V::kPoliteRetries, L::PoliteRetries, &Va::politeRetries, &En::retries},
    {V::kAlarmMode, L::AlarmMode, &Va::alarmMode, &En::alarmMode},
    {V::kAlarmDuration, L::AlarmDuration, &Va::alarmDuration, &En::alarmDuration},
    {V::kAlarmCount, L::AlarmCount, &Va::alarmCount, &En::alarmDuration},
    {V::kSquelchMode, L::SquelchMode, &Va::squelchMode, &En::call},
    {V::kCallCount, L::CallCount, &Va::callCount, &En::call},
    {V::kHotMicDuration, L::HotMicDuration, &Va::hotMicDuration, &En::call},
    {V::kRxDuration, L::RxDuration, &Va::rxDuration, &En::call},
};

// The check boxes, each one bit of the current system.
struct FlagControl {
    // The check box's control id, matched by storeFlag.
    int control;
    // The bit of the system that commitAnalogEmergencyFlag writes.
    F flag;
    bool Va::*value;
    bool En::*enabled;
};
// Unlike kLists, every check box has an enable rule, so none of these pointers is null.
constexpr FlagControl kFlags[] = {
    {V::kLocalAlarm, F::LocalAlarm, &Va::localAlarm, &En::localAlarm},
    {V::kAutoCall, F::AutoCall, &Va::autoCall, &En::autoCall},
    {V::kBackgroundTone, F::BackgroundTone, &Va::backgroundTone, &En::backgroundTone},
};

using Row = form::Row<V>;
using Co = form::Coding;
// The one after-step every row below carries once its value has been stored.
constexpr unsigned kShow = 1;
// clang-format off
constexpr Row kRows[] = {
    {.control = V::kAlarmType, .after = kShow},
    {.control = V::kIdType, .after = kShow},
    {.control = V::kSignalingSystem, .after = kShow},
    {.control = V::kIdentity, .coding = Co::Text, .after = kShow, .special = &V::storeIdentity},
    {.control = V::kImpoliteRetries, .after = kShow},
    {.control = V::kPoliteRetries, .after = kShow},
    {.control = V::kAlarmMode, .after = kShow},
    {.control = V::kRevertChannel, .after = kShow, .special = &V::storeRevert},
    {.control = V::kLocalAlarm, .coding = Co::Check, .after = kShow, .special = &V::storeFlag},
    {.control = V::kAlarmDuration, .after = kShow},
    {.control = V::kAlarmCount, .after = kShow},
    {.control = V::kAutoCall, .coding = Co::Check, .after = kShow, .special = &V::storeFlag},
    {.control = V::kSquelchMode, .after = kShow},
    {.control = V::kCallCount, .after = kShow},
    {.control = V::kHotMicDuration, .after = kShow},
    {.control = V::kRxDuration, .after = kShow},
    {.control = V::kBackgroundTone, .coding = Co::Check, .after = kShow, .special = &V::storeFlag},
};
// clang-format on

// "%d" of first..last, then the "IDS_Infinite2" text for the last entry.
std::vector<std::string> withInfinite(int first, int last) {
    // For example, withInfinite(1, 14) gives 1 to 14 at positions 0 to 13 and the infinite text at
    // position 14.
    std::vector<std::string> items = numberItems(first, last);
    items.push_back(g_Setting.GetLangString("IDS_Infinite2"));
    return items;
}

// The four fixed systems: filling a row stores the default name of an empty one.
class AnalogEmergencyBinding : public ShowingListBinding {
  public:
    using ShowingListBinding::ShowingListBinding;

    // The returned name is unused; only the call's effect on the document is wanted here.
    void fillRow(int index) override { doc().GetEmergencyName(index); }
};

}  // namespace

// makeIdentityEdit is passed so the kIdentity slot is built as a CRadioEdit.
CEmergencyView::CEmergencyView(PageContext& ctx)
    : CDetailListView(ctx, kTemplate,
                      {.background = kFrame,
                       .grid = kGrid,
                       .nameEdit = kNameEdit,
                       .nameBytes = kNameBytes},  // the four systems stay: no Add, no Delete
                      kDetails, makeIdentityEdit) {
    // The binding calls ShowValues through this lambda, so the detail panel follows the list's
    // current system.
    bindList(std::make_unique<AnalogEmergencyBinding>(ListId::AnalogEmergencySystems, ctx,
                                                      [this] { ShowValues(); }),
             {
                 .headerSection = "Emergency_List",
                 .columns = {numberColumn(),
                             // Names may repeat; an empty one becomes the system's default name.
                             nameColumn(ListId::AnalogEmergencySystems,
                                        {.width = 110, .refresh = {PageId::ChannelEditor}})},
             });
    // Connected after the list is bound. Rows without a special handler reach store.
    binder_.connect(form_, kRows);
}

CEmergencyView::~CEmergencyView() = default;

void CEmergencyView::OnUpdate() {
    // Calls the page base directly rather than CDetailListView::OnUpdate, and loads the list
    // itself through LoadList below.
    CPageView::OnUpdate();
    // The list shows its current system as it loads: with no revert channels known yet, showing
    // would replace its revert channel.
    revert_ = analogEmergencyRevertChannels(doc());
    LoadList();
    {
        form::Binder<V>::Filling filling(binder_);
        fillItems(kAlarmType, langItemsUntilEmpty("EmergencyAlarmType"));
        fillItems(kIdType, langItemsUntilEmpty("IDType"));
        fillItems(kImpoliteRetries, numberItems(1, 15));
        // Polite retries run 1 to 14, then infinite; impolite retries above have no infinite
        // entry.
        fillItems(kPoliteRetries, withInfinite(1, 14));
        fillItems(kAlarmMode, langItemsUntilEmpty("DMREmergencyEmergencyMode"));
        fillItems(kAlarmDuration, numberItems(1, 255));
        // Alarm count and call count both end in the infinite entry after 254.
        fillItems(kAlarmCount, withInfinite(1, 254));
        fillItems(kSquelchMode, langItemsUntilEmpty("MonitorSquelchMode"));
        fillItems(kCallCount, withInfinite(1, 254));
        fillItems(kHotMicDuration, numberItems(10, 120, 10));
        fillItems(kRxDuration, numberItems(10, 120, 10));
    }
    // Runs after the fixed lists so ShowValues, at its end, finds every drop-down filled.
    LoadLinkLists();
}

// Fills the lists that depend on other data, then shows the current system once the filling block
// has closed.
void CEmergencyView::LoadLinkLists() {
    {
        form::Binder<V>::Filling filling(binder_);
        std::vector<std::string> systems;
        const std::string system = g_Setting.GetLangString("IDS_ZDC1200SYSTEM");
        // One entry per signalling system, numbered from 1: the language text, a space and the
        // number.
        for (int n = 1; n <= kZdc1200SystemCapacity; ++n)
            systems.push_back(system + " " + std::to_string(n));
        fillItems(kSignalingSystem, systems);
        // Recomputed here as well, so a reload picks up channel changes made since OnUpdate.
        revert_ = analogEmergencyRevertChannels(doc());
        std::vector<std::string> names;
        // Positions map straight onto revert_: position n is channel revert_[n], with no leading
        // entry as on the DMR page.
        for (int c : revert_) names.push_back(doc().GetChannelName(c));
        // With no channel to revert to, the list gets a single "IDS_NONE" entry so the drop-down
        // still has a position to show.
        if (names.empty()) names.push_back(g_Setting.GetLangString("IDS_NONE"));
        fillItems(kRevertChannel, names);
    }
    ShowValues();
}

void CEmergencyView::ShowValues() {
    const int i = current();
    // With no current system (index below zero) nothing is shown or enabled.
    if (i < 0) return;
    form::Binder<V>::Filling filling(binder_);
    const Va v = showAnalogEmergencySystem(doc(), i, revert_);
    for (const ListControl& l : kLists) {
        binder_.show(l.control, v.*l.value);
        // A null rule keeps the control enabled; otherwise the flag from the shown values decides.
        form_.item(l.control)->setEnabled(!l.enabled || v.enables.*l.enabled);
    }
    for (const FlagControl& f : kFlags) {
        // Each check box is shown as position 1 or 0.
        binder_.show(f.control, v.*f.value ? 1 : 0);
        form_.item(f.control)->setEnabled(v.enables.*f.enabled);
    }
    // Sets the edit's character mode and length and loads the stored identity text, all in one
    // call.
    form_.item<CRadioEdit>(kIdentity)->SetMode(kIdentityMode, kIdentityChars, v.identity);
    form_.item(kIdentity)->setEnabled(v.enables.identity);
    binder_.show(kRevertChannel, v.revertChannel);
    form_.item(kRevertChannel)->setEnabled(v.enables.revertChannel);
}

void CEmergencyView::store(int control, const form::Value& v) {
    // Linear search by control id. An id that is not in kLists stores nothing.
    for (const ListControl& l : kLists)
        if (l.control == control) commitAnalogEmergencyList(doc(), current(), l.field, v.number);
}

void CEmergencyView::storeIdentity(int, const form::Value& v) {
    // The identity text goes straight to the document rather than through a commit rule.
    doc().SetEmergencyIdText(current(), v.text);
}

void CEmergencyView::storeRevert(int, const form::Value& v) {
    // revert_ goes along so the rule can map the list position back to a channel.
    commitAnalogEmergencyRevert(doc(), current(), revert_, v.number);
}

void CEmergencyView::storeFlag(int control, const form::Value& v) {
    // Finds the check box's flag by control id; any nonzero value sets the bit.
    for (const FlagControl& f : kFlags)
        if (f.control == control)
            commitAnalogEmergencyFlag(doc(), current(), f.flag, v.number != 0);
}

}  // namespace cw
