/*
 * Edits the DTMF encode system list: a grid of names with a hidden in-place name edit, Add and
 * Delete, beside a detail panel for the selected system. ownControls makes the custom widgets, and
 * kRows ties each detail control to a store method through binder_, so an edit writes into the
 * document at current(). fillLists rebuilds the timing spans and drop-list entries from the
 * language, and ShowValues loads every detail control from the document. Both set their controls
 * while a form::Binder Filling object is in scope.
 */
#include "pages/signalling/dtmf_encode_system_view.h"

#include <string>
#include <utility>
#include <vector>

#include "image/dmr_doc.h"
#include "image/list_table.h"
#include "rules/signalling/dtmf_rules.h"
#include "settings/lang_list.h"
#include "settings/setting.h"
#include "shell/page_ops.h"
#include "widgets/control_makers.h"
#include "widgets/edit_radio.h"
#include "widgets/edit_span.h"

namespace cw {

namespace {

using V = CDtmfEncodeSystemView;
using K = ControlKind;
using T = DtmfTiming;

// Byte limit of a system name, passed to the name list's in-place edit.
constexpr int kNameBytes = 16;
constexpr int kCodeMode = 2;  // CRadioEdit: digits, A to F and P
// Character limit given to the BOT and EOT code edits on every ShowValues.
constexpr int kCodeChars = 16;

// clang-format off
constexpr ControlSpec kControls[] = {
    {V::kFrame, K::GroupBox, 0, 0, {8, 8, 200, 372}, "DTMF Systems"},
    {V::kGrid, K::Custom, kNoText, V::kFrame, {16, 28, 184, 300}},
    {V::kNameEdit, K::Custom, kNoText, V::kFrame, {16, 28, 140, 18}, "", true},
    {V::kAdd, K::Button, 0, V::kFrame, {16, 340, 84, 28}, "Add"},
    {V::kDelete, K::Button, 0, V::kFrame, {112, 340, 84, 28}, "Delete"},
    {V::kDetails, K::GroupBox, kNoText, 0, {216, 8, 380, 372}, ""},
    {2906, K::Label, 0, V::kDetails, {226, 36, 220, 20}, "Digit Duration [ms]"},
    {V::kDigitDuration, K::Custom, kNoText, V::kDetails, {456, 34, 110, 24}},
    {V::kDigitDurationSpin, K::Custom, kNoText, V::kDetails, {566, 34, 20, 24}},
    {2909, K::Label, 0, V::kDetails, {226, 72, 220, 20}, "Digit Interval Duration [ms]"},
    {V::kDigitInterval, K::Custom, kNoText, V::kDetails, {456, 70, 110, 24}},
    {V::kDigitIntervalSpin, K::Custom, kNoText, V::kDetails, {566, 70, 20, 24}},
    {2912, K::Label, 0, V::kDetails, {226, 108, 220, 20}, "Pause Digit Duration [ms]"},
    {V::kPauseDigit, K::Custom, kNoText, V::kDetails, {456, 106, 110, 24}},
    {V::kPauseDigitSpin, K::Custom, kNoText, V::kDetails, {566, 106, 20, 24}},
    {2915, K::Label, 0, V::kDetails, {226, 144, 220, 20}, "Pretime [ms]"},
    {V::kPretime, K::Custom, kNoText, V::kDetails, {456, 142, 110, 24}},
    {V::kPretimeSpin, K::Custom, kNoText, V::kDetails, {566, 142, 20, 24}},
    {2918, K::Label, 0, V::kDetails, {226, 180, 220, 20}, "PTT ID Pause Time [s]"},
    {V::kPttIdPause, K::Custom, kNoText, V::kDetails, {456, 178, 110, 24}},
    {V::kPttIdPauseSpin, K::Custom, kNoText, V::kDetails, {566, 178, 20, 24}},
    {2921, K::Label, 0, V::kDetails, {226, 216, 220, 20}, "Live Dial Digit Duration [ms]"},
    {V::kLiveDial, K::Custom, kNoText, V::kDetails, {456, 214, 110, 24}},
    {V::kLiveDialSpin, K::Custom, kNoText, V::kDetails, {566, 214, 20, 24}},
    {2924, K::Label, 0, V::kDetails, {226, 252, 220, 20}, "PTT ID"},
    {V::kPttId, K::DropList, kNoText, V::kDetails, {456, 250, 130, 24}},
    {2926, K::Label, 0, V::kDetails, {226, 288, 220, 20}, "PTT ID Start (BOT)"},
    {V::kBotCode, K::Custom, kNoText, V::kDetails, {456, 286, 130, 24}},
    {2930, K::Label, 0, V::kDetails, {226, 324, 220, 20}, "PTT ID End (EOT)"},
    {V::kEotCode, K::Custom, kNoText, V::kDetails, {456, 322, 130, 24}},
    // The de-access code button stays hidden, as its template has it.
    {V::kDeAccessLabel, K::Label, 0, V::kDetails, {226, 352, 220, 20}, "De-access Code Button",
     true},
    {V::kDeAccess, K::DropList, kNoText, V::kDetails, {456, 350, 130, 24}, "", true},
};
// clang-format on
constexpr DialogTemplate kTemplate{270, "DTMF Encode Systems", 604, 388, kControls};

// The spin edit of each timing, with its up-down.
struct TimingControl {
    // The timing the rules read or write for this edit and up-down pair.
    T timing;
    int edit;
    int spin;
};
constexpr TimingControl kTimingControls[] = {
    {T::DigitDuration, V::kDigitDuration, V::kDigitDurationSpin},
    {T::DigitInterval, V::kDigitInterval, V::kDigitIntervalSpin},
    {T::PauseDigitDuration, V::kPauseDigit, V::kPauseDigitSpin},
    {T::Pretime, V::kPretime, V::kPretimeSpin},
    {T::PttIdPause, V::kPttIdPause, V::kPttIdPauseSpin},
    {T::LiveDialDuration, V::kLiveDial, V::kLiveDialSpin},
};

// Linear search by edit id only; an up-down id or any other control gives nullptr, and storeTiming
// then stores nothing.
const TimingControl* timingOf(int control) {
    for (const TimingControl& t : kTimingControls)
        if (t.edit == control) return &t;
    return nullptr;
}

// The code edits take capitals; each timing has its spin edit and up-down.
ControlFactory ownControls() {
    // Two code rows, then an edit and an up-down per timing: 2 + 6 × 2 = 14 rows.
    std::vector<ControlRow> rows{{V::kBotCode, radioEdit(true)}, {V::kEotCode, radioEdit(true)}};
    for (const TimingControl& t : kTimingControls) {
        // Each timing edit's byte limit comes from its own rule spec, so it can differ per timing.
        rows.push_back({t.edit, spanEdit({}, byteLimit(dtmfTimingSpec(t.timing).textLimit))});
        rows.push_back({t.spin, widget<CUpDown>()});
    }
    return controlFactory(std::move(rows));
}

// One row per detail control; each stores at once and the system is shown again.
using Row = form::Row<V>;
using Co = form::Coding;
// The only after-action used on this page; every row below carries it.
constexpr unsigned kShow = 1;
// clang-format off
constexpr Row kRows[] = {
    {.control = V::kDigitDuration, .coding = Co::Int, .upDown = V::kDigitDurationSpin,
     .after = kShow, .special = &V::storeTiming},
    {.control = V::kDigitInterval, .coding = Co::Int, .upDown = V::kDigitIntervalSpin,
     .after = kShow, .special = &V::storeTiming},
    {.control = V::kPauseDigit, .coding = Co::Int, .upDown = V::kPauseDigitSpin, .after = kShow,
     .special = &V::storeTiming},
    {.control = V::kPretime, .coding = Co::Int, .upDown = V::kPretimeSpin, .after = kShow,
     .special = &V::storeTiming},
    {.control = V::kPttIdPause, .coding = Co::Int, .upDown = V::kPttIdPauseSpin, .after = kShow,
     .special = &V::storeTiming},
    {.control = V::kLiveDial, .coding = Co::Int, .upDown = V::kLiveDialSpin, .after = kShow,
     .special = &V::storeTiming},
    {.control = V::kPttId, .coding = Co::Index, .after = kShow, .special = &V::storePttId},
    {.control = V::kDeAccess, .coding = Co::Index, .after = kShow, .special = &V::storeDeAccess},
    {.control = V::kBotCode, .coding = Co::Text, .after = kShow, .special = &V::storeBotCode},
    {.control = V::kEotCode, .coding = Co::Text, .after = kShow, .special = &V::storeEotCode},
};
// clang-format on

}  // namespace

// The base gets the 16-byte name controls, kDetails as the detail group box, and the factory for
// the page's own widgets.
CDtmfEncodeSystemView::CDtmfEncodeSystemView(PageContext& ctx)
    : CDetailListView(ctx, kTemplate, namedListControls<CDtmfEncodeSystemView>(kNameBytes),
                      kDetails, ownControls()) {
    // Name column 140 wide with unique names; PageId::ChannelEditor is in its refresh set.
    bindList({.list = ListId::DtmfSystems,
              .headerSection = "Phone_System_List",
              .name = {.width = 140, .uniqueName = true, .refresh = {PageId::ChannelEditor}}});
    // Connects each control named in kRows to its store method on this view.
    binder_.connect(form_, kRows);
}

CDtmfEncodeSystemView::~CDtmfEncodeSystemView() = default;

void CDtmfEncodeSystemView::fillLists() {
    // The guard lives to the end of the method, covering every control set below.
    form::Binder<V>::Filling filling(binder_);
    // The off text comes from the language, which may have changed.
    const std::string off = g_Setting.GetLangString("IDS_OFF");
    // Assigns only the SpanSettings base of each CSpanEdit, replacing its settings with the
    // timing's rule span built with the current off text.
    for (const TimingControl& t : kTimingControls)
        static_cast<SpanSettings&>(*form_.item<CSpanEdit>(t.edit)) = dtmfTimingSpan(t.timing, off);
    // Exactly the entries the byte's halves hold, even an empty one.
    fillItems(kPttId, langItemsFixed("DtmfAccessCodeButton", kDtmfPttIdEntries));
    // Both drop lists take a fixed entry table looked up under its own language section.
    fillItems(kDeAccess, langItemsFixed("DtmfDeAccessCodeButton", kDtmfDeAccessEntries));
}

void CDtmfEncodeSystemView::ShowValues() {
    // current() is negative when no system is selected; the panel then keeps whatever it last
    // showed.
    const int i = current();
    if (i < 0) return;
    form::Binder<V>::Filling filling(binder_);
    CDMRDoc& d = doc();
    captionDetails(i);
    // SetInt's first argument is 1 for a timing whose spec has offAtZero and 0 otherwise; the
    // value itself comes from the document for system i.
    for (const TimingControl& t : kTimingControls)
        form_.item<CSpanEdit>(t.edit)->SetInt(dtmfTimingSpec(t.timing).offAtZero ? 1 : 0,
                                              dtmfTimingValue(d, i, t.timing));
    binder_.show(kPttId, dtmfPttId(d, i));
    binder_.show(kDeAccess, dtmfDeAccess(d, i));
    // SetMode sets the mode and 16-character limit again and loads the stored code text for system
    // i.
    form_.item<CRadioEdit>(kBotCode)->SetMode(kCodeMode, kCodeChars, d.GetDtmfBotCodeText(i));
    form_.item<CRadioEdit>(kEotCode)->SetMode(kCodeMode, kCodeChars, d.GetDtmfEotCodeText(i));
}

void CDtmfEncodeSystemView::storeTiming(int control, const form::Value& v) {
    // Stores only when the control is a timing edit and a system is selected; v.number is passed
    // as it is to setDtmfTimingValue.
    if (const TimingControl* t = timingOf(control); t && current() >= 0)
        setDtmfTimingValue(doc(), current(), t->timing, v.number);
}

// The control id is ignored; the selected index is stored for the current system.
void CDtmfEncodeSystemView::storePttId(int, const form::Value& v) {
    if (current() >= 0) setDtmfPttId(doc(), current(), v.number);
}

void CDtmfEncodeSystemView::storeDeAccess(int, const form::Value& v) {
    if (current() >= 0) setDtmfDeAccess(doc(), current(), v.number);
}

// The BOT and EOT stores pass v.text for the current system, again only when one is selected.
void CDtmfEncodeSystemView::storeBotCode(int, const form::Value& v) {
    if (current() >= 0) setDtmfBotCodeText(doc(), current(), v.text);
}

void CDtmfEncodeSystemView::storeEotCode(int, const form::Value& v) {
    if (current() >= 0) setDtmfEotCodeText(doc(), current(), v.text);
}

}  // namespace cw
