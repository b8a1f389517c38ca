/*
 * Drives the ZDC1200 systems page: a named list of systems and, for the current system, two ID
 * edits, PTT ID settings, pre-carrier and pause spin edits and a bit-sync list. kRows binds each
 * detail control to one store method that writes the current system through the document or the
 * zdc1200 rule functions. OnUpdate refills the lists and the pause edit's language-dependent
 * settings, reloads the list, resets the pre-carrier settings and shows the current system.
 * ShowValues reads one Zdc1200SystemValues snapshot and sets every control from it.
 */
#include "pages/signalling/zdc1200_system_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <string>

#include "image/dmr_doc.h"
#include "image/list_table.h"
#include "rules/signalling/zdc1200_system_rules.h"
#include "settings/lang_list.h"
#include "settings/setting.h"
#include "shell/page_ops.h"
#include "widgets/control_makers.h"
#include "widgets/edit_radio.h"
#include "widgets/edit_span.h"
#include "widgets/qt_text.h"

namespace cw {

namespace {

using V = CZdc1200SystemView;
using K = ControlKind;

// Passed through namedListControls as the name editor's byte limit.
constexpr int kNameBytes = 16;
// Given to SetMode for both ID edits.
constexpr int kIdMode = 6;  // CRadioEdit: digits and A-E
// Character counts given to SetMode for the primary and the group ID edit.
constexpr int kPrimaryIdDigits = 4;
constexpr int kGroupIdDigits = 3;
// numberItems is called with 0 and kBitSyncEntries - 1, so each item's list index equals the
// number it shows.
constexpr int kBitSyncEntries = 97;  // "0" to "96"

// clang-format off
constexpr ControlSpec kControls[] = {
    {V::kFrame, K::GroupBox, 0, 0, {8, 8, 190, 400}, "Systems"},
    {V::kGrid, K::Custom, kNoText, V::kFrame, {16, 28, 174, 320}},
    {V::kNameEdit, K::Custom, kNoText, V::kFrame, {16, 28, 125, 18}, "", true},
    {V::kAdd, K::Button, 0, V::kFrame, {16, 364, 80, 28}, "Add"},
    {V::kDelete, K::Button, 0, V::kFrame, {106, 364, 80, 28}, "Delete"},
    {V::kDetails, K::GroupBox, kNoText, 0, {206, 8, 330, 400}, ""},
    {3720, K::Label, 0, V::kDetails, {216, 36, 150, 20}, "Primary ID"},
    {V::kPrimaryId, K::Custom, kNoText, V::kDetails, {376, 34, 150, 24}},
    {3722, K::Label, 0, V::kDetails, {216, 76, 150, 20}, "Group ID"},
    {V::kGroupId, K::Custom, kNoText, V::kDetails, {376, 74, 150, 24}},
    {3730, K::Label, 0, V::kDetails, {216, 116, 150, 20}, "PTT ID"},
    {V::kPttIdType, K::DropList, kNoText, V::kDetails, {376, 114, 150, 24}},
    {3732, K::Label, 0, V::kDetails, {216, 156, 150, 20}, "PTT ID Decode"},
    {V::kPttIdDecode, K::CheckBox, kNoText, V::kDetails, {376, 156, 150, 20}},
    {3714, K::Label, 0, V::kDetails, {216, 196, 150, 20}, "PTT Short Beep"},
    {V::kShortBeep, K::CheckBox, kNoText, V::kDetails, {376, 196, 150, 20}},
    {3724, K::Label, 0, V::kDetails, {216, 236, 150, 20}, "Pre-Carrier Time (ms)"},
    {V::kPreCarrier, K::Custom, kNoText, V::kDetails, {376, 234, 130, 24}},
    {V::kPreCarrierSpin, K::Custom, kNoText, V::kDetails, {506, 234, 20, 24}},
    {3727, K::Label, 0, V::kDetails, {216, 276, 150, 20}, "Pause Time (s)"},
    {V::kPause, K::Custom, kNoText, V::kDetails, {376, 274, 130, 24}},
    {V::kPauseSpin, K::Custom, kNoText, V::kDetails, {506, 274, 20, 24}},
    {3708, K::Label, 0, V::kDetails, {216, 316, 150, 20}, "Bit Sync Length"},
    {V::kBitSync, K::DropList, kNoText, V::kDetails, {376, 314, 150, 24}},
};
// clang-format on
constexpr DialogTemplate kTemplate{196, "ZDC1200 Systems", 544, 416, kControls};

// The ID edits take capitals; the pre-carrier edit steps in 25 ms.
ControlFactory ownControls() {
    // The pause edit starts with empty span settings, which OnUpdate replaces once the off text is
    // known; the pre-carrier settings are set here and set again in OnUpdate.
    return controlFactory({
        {V::kPrimaryId, radioEdit(true)},
        {V::kGroupId, radioEdit(true)},
        {V::kPreCarrier, spanEdit(zdc1200PreCarrierSpin(), byteLimit(4))},
        {V::kPause, spanEdit({}, byteLimit(2))},
        {V::kPreCarrierSpin, widget<CUpDown>()},
        {V::kPauseSpin, widget<CUpDown>()},
    });
}

// One row per detail control: how it shows and commits, and the store it runs.
using Row = form::Row<V>;
using Co = form::Coding;
constexpr unsigned kShow = 1;
// clang-format off
constexpr Row kRows[] = {
    {.control = V::kPrimaryId, .coding = Co::Text, .after = kShow, .special = &V::storePrimaryId},
    {.control = V::kGroupId, .coding = Co::Text, .after = kShow, .special = &V::storeGroupId},
    {.control = V::kPttIdType, .coding = Co::Index, .after = kShow, .special = &V::storePttIdType},
    {.control = V::kPttIdDecode, .coding = Co::Check, .after = kShow,
     .special = &V::storePttIdDecode},
    {.control = V::kShortBeep, .coding = Co::Check, .after = kShow, .special = &V::storeShortBeep},
    {.control = V::kPreCarrier, .coding = Co::Int, .upDown = V::kPreCarrierSpin, .after = kShow,
     .special = &V::storePreCarrier},
    {.control = V::kPause, .coding = Co::Int, .upDown = V::kPauseSpin, .after = kShow,
     .special = &V::storePause},
    {.control = V::kBitSync, .coding = Co::Index, .after = kShow, .special = &V::storeBitSync},
};
// clang-format on

}  // namespace

// Names are stored through commitZdc1200SystemName instead of a unique-name check, and each name
// change refreshes the ZDC1200 contact page.
CZdc1200SystemView::CZdc1200SystemView(PageContext& ctx)
    : CDetailListView(ctx, kTemplate, namedListControls<CZdc1200SystemView>(kNameBytes), kDetails,
                      ownControls()) {
    // Add and Delete as the list's row has them (the contacts' renumbering).
    bindList({.list = ListId::Zdc1200Systems,
              .headerSection = "MDC1200System_List",
              .name = {.store = commitZdc1200SystemName, .refresh = {PageId::Zdc1200Contacts}}});

    // Connected after the base constructor has created every control kRows names.
    binder_.connect(form_, kRows);
}

CZdc1200SystemView::~CZdc1200SystemView() = default;

void CZdc1200SystemView::OnUpdate() {
    CPageView::OnUpdate();
    {
        // The inner braces end the Filling scope before LoadList, so only the list fills and the
        // pause settings fall inside it.
        form::Binder<V>::Filling filling(binder_);
        fillItems(kPttIdType, langItemsUntilEmpty("PttIdType"));
        fillItems(kBitSync, numberItems(0, kBitSyncEntries - 1));
        // The off text comes from the language, which may have changed.
        static_cast<SpanSettings&>(*form_.item<CSpanEdit>(kPause)) =
            zdc1200PauseSpin(g_Setting.GetLangString("IDS_OFF"));
    }
    // The systems list is reloaded before the current system is shown.
    LoadList();
    // Assigned through the SpanSettings base, so only the span settings of the existing edit are
    // replaced.
    static_cast<SpanSettings&>(*form_.item<CSpanEdit>(kPreCarrier)) = zdc1200PreCarrierSpin();
    ShowValues();
}

void CZdc1200SystemView::ShowValues() {
    const int i = current();
    // With no current system the controls keep whatever they last showed; nothing is read or
    // written.
    if (i < 0) return;
    form::Binder<V>::Filling filling(binder_);
    // One call reads every value, so the controls below all show the same snapshot.
    const Zdc1200SystemValues v = showZdc1200System(doc(), i);
    captionDetails(i);
    // SetMode sets the edit's mode, its character count and its text in one call.
    form_.item<CRadioEdit>(kPrimaryId)->SetMode(kIdMode, kPrimaryIdDigits, v.primaryId);
    form_.item<CRadioEdit>(kGroupId)->SetMode(kIdMode, kGroupIdDigits, v.groupId);
    binder_.show(kPttIdType, v.pttIdType);
    binder_.show(kPreCarrier, v.preCarrierMs);
    binder_.show(kShortBeep, v.shortBeep ? 1 : 0);
    binder_.show(kPttIdDecode, v.idDecode ? 1 : 0);
    binder_.show(kBitSync, v.bitSync);
    // The pause edit shows the off text for 0.
    form_.item<CSpanEdit>(kPause)->SetInt(1, v.pauseSeconds);
}

void CZdc1200SystemView::storePrimaryId(int, const form::Value& v) {
    // Passes the edit's text to the document for the current system.
    doc().SetZdc1200PrimaryIdText(current(), v.text);
}

void CZdc1200SystemView::storeGroupId(int, const form::Value& v) {
    doc().SetZdc1200GroupIdText(current(), v.text);
}

void CZdc1200SystemView::storePttIdType(int, const form::Value& v) {
    commitZdc1200PttIdType(doc(), current(), v.number);
}

void CZdc1200SystemView::storePttIdDecode(int, const form::Value& v) {
    commitZdc1200PttIdDecode(doc(), current(), v.number != 0);
}

void CZdc1200SystemView::storeShortBeep(int, const form::Value& v) {
    commitZdc1200PttShortBeep(doc(), current(), v.number != 0);
}

void CZdc1200SystemView::storePreCarrier(int, const form::Value& v) {
    storeZdc1200PreCarrier(doc(), current(), v.number);
}

// A value of 0 is the one the pause edit shows as the off text.
void CZdc1200SystemView::storePause(int, const form::Value& v) {
    storeZdc1200Pause(doc(), current(), v.number);
}

void CZdc1200SystemView::storeBitSync(int, const form::Value& v) {
    // The list index is stored as the bit-sync value, since index and shown number are equal.
    commitZdc1200BitSync(doc(), current(), v.number);
}

}  // namespace cw
