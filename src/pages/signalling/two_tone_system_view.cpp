/*
 * Drives the 2-tone systems page: a named list of systems and, for the current system, spin edits
 * for its six timings and its tones, the idle reply box and the decode rows. ownControls creates
 * the spin edits with their up-downs, and kRows binds every detail control to one store method
 * through a form binder connected in the constructor. An edit runs its row's store, which writes
 * the current system through the two-tone rule setters; ShowValues then reads everything back,
 * including which decode and idle-reply controls are enabled. With no current system each store
 * does nothing and the panel is emptied and disabled.
 */
#include "pages/signalling/two_tone_system_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "image/dmr_doc.h"
#include "image/list_table.h"
#include "rules/signalling/two_tone_rules.h"
#include "settings/lang_list.h"
#include "shell/page_ops.h"
#include "widgets/control_makers.h"
#include "widgets/edit_span.h"
#include "widgets/qt_text.h"

namespace cw {

namespace {

using V = C2TSystemView;
using K = ControlKind;
using T = TwoToneTiming;

// Passed through namedListControls as the name editor's byte limit.
constexpr int kNameBytes = 16;

// clang-format off
constexpr ControlSpec kControls[] = {
    {V::kFrame, K::GroupBox, 0, 0, {8, 8, 190, 420}, "2-Tone Systems"},
    {V::kGrid, K::Custom, kNoText, V::kFrame, {16, 28, 174, 348}},
    {V::kNameEdit, K::Custom, kNoText, V::kFrame, {16, 28, 125, 18}, "", true},
    {V::kAdd, K::Button, 0, V::kFrame, {16, 388, 80, 28}, "Add"},
    {V::kDelete, K::Button, 0, V::kFrame, {106, 388, 80, 28}, "Delete"},
    {V::kDetails, K::GroupBox, kNoText, 0, {206, 8, 560, 420}, ""},
    {2306, K::Label, 0, V::kDetails, {216, 36, 150, 20}, "Pre-carrier Time [s]"},
    {V::kPreCarrier, K::Custom, kNoText, V::kDetails, {370, 34, 80, 24}},
    {V::kPreCarrierSpin, K::Custom, kNoText, V::kDetails, {450, 34, 20, 24}},
    {2309, K::Label, 0, V::kDetails, {216, 70, 150, 20}, "First Tone Duration [s]"},
    {V::kFirstTone, K::Custom, kNoText, V::kDetails, {370, 68, 80, 24}},
    {V::kFirstToneSpin, K::Custom, kNoText, V::kDetails, {450, 68, 20, 24}},
    {2312, K::Label, 0, V::kDetails, {216, 104, 150, 20}, "Second Tone Duration [s]"},
    {V::kSecondTone, K::Custom, kNoText, V::kDetails, {370, 102, 80, 24}},
    {V::kSecondToneSpin, K::Custom, kNoText, V::kDetails, {450, 102, 20, 24}},
    {2315, K::Label, 0, V::kDetails, {216, 138, 150, 20}, "Long Tone Duration [s]"},
    {V::kLongTone, K::Custom, kNoText, V::kDetails, {370, 136, 80, 24}},
    {V::kLongToneSpin, K::Custom, kNoText, V::kDetails, {450, 136, 20, 24}},
    {2318, K::Label, 0, V::kDetails, {216, 172, 150, 20}, "Interval Time [s]"},
    {V::kInterval, K::Custom, kNoText, V::kDetails, {370, 170, 80, 24}},
    {V::kIntervalSpin, K::Custom, kNoText, V::kDetails, {450, 170, 20, 24}},
    {2321, K::Label, 0, V::kDetails, {216, 206, 150, 20}, "Polite Wait Time [s]"},
    {V::kPoliteWait, K::Custom, kNoText, V::kDetails, {370, 204, 80, 24}},
    {V::kPoliteWaitSpin, K::Custom, kNoText, V::kDetails, {450, 204, 20, 24}},
    {2324, K::Label, 0, V::kDetails, {500, 36, 120, 20}, "Tone A [Hz]"},
    {V::kToneA, K::Custom, kNoText, V::kDetails, {630, 34, 100, 24}},
    {V::kToneASpin, K::Custom, kNoText, V::kDetails, {730, 34, 20, 24}},
    {2327, K::Label, 0, V::kDetails, {500, 70, 120, 20}, "Tone B [Hz]"},
    {V::kToneB, K::Custom, kNoText, V::kDetails, {630, 68, 100, 24}},
    {V::kToneBSpin, K::Custom, kNoText, V::kDetails, {730, 68, 20, 24}},
    {2330, K::Label, 0, V::kDetails, {500, 104, 120, 20}, "Tone C [Hz]"},
    {V::kToneC, K::Custom, kNoText, V::kDetails, {630, 102, 100, 24}},
    {V::kToneCSpin, K::Custom, kNoText, V::kDetails, {730, 102, 20, 24}},
    {2333, K::Label, 0, V::kDetails, {500, 138, 120, 20}, "Tone D [Hz]"},
    {V::kToneD, K::Custom, kNoText, V::kDetails, {630, 136, 100, 24}},
    {V::kToneDSpin, K::Custom, kNoText, V::kDetails, {730, 136, 20, 24}},
    {2336, K::Label, 0, V::kDetails, {500, 172, 120, 20}, "Idle Reply"},
    {V::kIdleReply, K::CheckBox, kNoText, V::kDetails, {630, 172, 20, 20}},
    {2338, K::Label, 0, V::kDetails, {320, 250, 150, 20}, "Decode Format"},
    {2339, K::Label, 0, V::kDetails, {490, 250, 170, 20}, "Call Type"},
    {2340, K::Label, 0, V::kDetails, {680, 250, 70, 20}, "Reply"},
    {2341, K::Label, 0, V::kDetails, {216, 282, 100, 20}, "Decode 1"},
    {V::decodeFormat(0), K::DropList, kNoText, V::kDetails, {320, 280, 150, 24}},
    {V::decodeCallType(0), K::DropList, kNoText, V::kDetails, {490, 280, 170, 24}},
    {V::decodeReply(0), K::CheckBox, kNoText, V::kDetails, {690, 282, 20, 20}},
    {2345, K::Label, 0, V::kDetails, {216, 316, 100, 20}, "Decode 2"},
    {V::decodeFormat(1), K::DropList, kNoText, V::kDetails, {320, 314, 150, 24}},
    {V::decodeCallType(1), K::DropList, kNoText, V::kDetails, {490, 314, 170, 24}},
    {V::decodeReply(1), K::CheckBox, kNoText, V::kDetails, {690, 316, 20, 20}},
    {2349, K::Label, 0, V::kDetails, {216, 350, 100, 20}, "Decode 3"},
    {V::decodeFormat(2), K::DropList, kNoText, V::kDetails, {320, 348, 150, 24}},
    {V::decodeCallType(2), K::DropList, kNoText, V::kDetails, {490, 348, 170, 24}},
    {V::decodeReply(2), K::CheckBox, kNoText, V::kDetails, {690, 350, 20, 20}},
    {2353, K::Label, 0, V::kDetails, {216, 384, 100, 20}, "Decode 4"},
    {V::decodeFormat(3), K::DropList, kNoText, V::kDetails, {320, 382, 150, 24}},
    {V::decodeCallType(3), K::DropList, kNoText, V::kDetails, {490, 382, 170, 24}},
    {V::decodeReply(3), K::CheckBox, kNoText, V::kDetails, {690, 384, 20, 20}},
};
// clang-format on
constexpr DialogTemplate kTemplate{238, "2-Tone Systems", 774, 436, kControls};

// The spin edits: each timing and each tone with its up-down.
struct SpinControl {
    // Control id of the spin edit.
    int edit;
    // Control id of the up-down paired with that edit.
    int spin;
};
// Pairs a timing with its edit and up-down, so one table drives control creation, the binder rows
// and the lookup in storeTiming.
struct TimingControl {
    T timing;
    SpinControl c;
};
// The order here is also the order of the timing rows in kRows.
constexpr TimingControl kTimingControls[] = {
    {T::PreCarrier, {V::kPreCarrier, V::kPreCarrierSpin}},
    {T::FirstTone, {V::kFirstTone, V::kFirstToneSpin}},
    {T::SecondTone, {V::kSecondTone, V::kSecondToneSpin}},
    {T::LongTone, {V::kLongTone, V::kLongToneSpin}},
    {T::Interval, {V::kInterval, V::kIntervalSpin}},
    {T::PoliteWait, {V::kPoliteWait, V::kPoliteWaitSpin}},
};
// Tones A to D.
constexpr SpinControl kToneControls[kTwoToneSystemTones] = {
    {V::kToneA, V::kToneASpin},
    {V::kToneB, V::kToneBSpin},
    {V::kToneC, V::kToneCSpin},
    {V::kToneD, V::kToneDSpin},
};

// Linear search by edit id; returns nullptr for any control that is not a timing edit, which
// storeTiming then ignores.
const TimingControl* timingOf(int control) {
    for (const TimingControl& t : kTimingControls)
        if (t.c.edit == control) return &t;
    return nullptr;
}
// Returns the tone index of a tone edit (0 for tone A), or -1 when the control is not one.
int toneOf(int control) {
    for (int k = 0; k < kTwoToneSystemTones; ++k)
        if (kToneControls[k].edit == control) return k;
    return -1;
}
// The decode row a format list, call type list or reply box belongs to.
int decodeRowOf(int control) {
    // A row's three controls sit at offsets 0, 1 and 2 within a step of kDecodeRowStep, so integer
    // division maps all three to the same row: decodeReply(2) is 2344 + 8 = 2352, and (2352 -
    // 2342) / 4 = 2.
    return (control - V::kDecodeFormat1) / V::kDecodeRowStep;
}

// Each timing and each tone has its spin edit and up-down.
ControlFactory ownControls() {
    // Each spin edit is followed by its up-down; timing edits take their span and text limit from
    // that timing's spec, while tone edits share the tone span and kTwoToneToneTextLimit.
    std::vector<ControlRow> rows;
    for (const TimingControl& t : kTimingControls) {
        rows.push_back({t.c.edit, spanEdit(twoToneTimingSpan(t.timing),
                                           byteLimit(twoToneTimingSpec(t.timing).textLimit))});
        rows.push_back({t.c.spin, widget<CUpDown>()});
    }
    for (const SpinControl& t : kToneControls) {
        rows.push_back({t.edit, spanEdit(twoToneToneSpan(), byteLimit(kTwoToneToneTextLimit))});
        rows.push_back({t.spin, widget<CUpDown>()});
    }
    return controlFactory(std::move(rows));
}

// One row per detail control; each stores at once and the system is shown again.
using Row = form::Row<V>;
using Co = form::Coding;
constexpr unsigned kShow = 1;
// Six timings, one row per tone, the idle reply box and three rows per decode row; rows() writes
// exactly this many, and a loop writing one more would fail the constant evaluation of kRows.
constexpr std::size_t kRowCount = 6 + kTwoToneSystemTones + 1 + 3 * kTwoToneDecodeRowCount;

constexpr std::array<Row, kRowCount> rows() {
    // Value-initialised, so any field a row leaves unset, such as upDown on the check and list
    // rows, is zero; setDetailsEnabled reads upDown == 0 as no up-down.
    std::array<Row, kRowCount> r{};
    std::size_t n = 0;
    for (const TimingControl& t : kTimingControls)
        r[n++] = {.control = t.c.edit,
                  .coding = Co::Tenths,
                  .upDown = t.c.spin,
                  .after = kShow,
                  .special = &V::storeTiming};
    for (const SpinControl& t : kToneControls)
        r[n++] = {.control = t.edit,
                  .coding = Co::Tenths,
                  .upDown = t.spin,
                  .after = kShow,
                  .special = &V::storeTone};
    r[n++] = {.control = V::kIdleReply,
              .coding = Co::Check,
              .after = kShow,
              .special = &V::storeIdleReply};
    // Within each decode row the order is format, call type, reply.
    for (int k = 0; k < kTwoToneDecodeRowCount; ++k) {
        r[n++] = {.control = V::decodeFormat(k),
                  .coding = Co::Index,
                  .after = kShow,
                  .special = &V::storeDecodeFormat};
        r[n++] = {.control = V::decodeCallType(k),
                  .coding = Co::Index,
                  .after = kShow,
                  .special = &V::storeDecodeCallType};
        r[n++] = {.control = V::decodeReply(k),
                  .coding = Co::Check,
                  .after = kShow,
                  .special = &V::storeDecodeReply};
    }
    return r;
}
constexpr std::array<Row, kRowCount> kRows = rows();

}  // namespace

C2TSystemView::C2TSystemView(PageContext& ctx)
    : CDetailListView(ctx, kTemplate, namedListControls<C2TSystemView>(kNameBytes), kDetails,
                      ownControls()) {
    // Add and Delete as the list's row has them (the channels' repair and the 2-tone list entries'
    // systems).
    bindList(
        {.list = ListId::TwoToneSystems,
         .headerSection = "2TSystem_List",
         .name = {.uniqueName = true, .refresh = {PageId::ChannelEditor, PageId::TwoToneList}}});
    // Connected after the base constructor has built every control kRows names, including the own
    // spin edits.
    binder_.connect(form_, kRows);
}

C2TSystemView::~C2TSystemView() = default;

void C2TSystemView::fillLists() {
    // The Filling object lives until the method returns, so its scope covers every fillItems call
    // below.
    form::Binder<V>::Filling filling(binder_);
    // Both item lists are read once from their language sections, up to the first empty item, and
    // reused for every decode row.
    const std::vector<std::string> formats = langItemsUntilEmpty("2TSystemDecodeFormat");
    const std::vector<std::string> callTypes = langItemsUntilEmpty("2TSystemCallType");
    for (int k = 0; k < kTwoToneDecodeRowCount; ++k) {
        fillItems(decodeFormat(k), formats);
        fillItems(decodeCallType(k), callTypes);
    }
}

// Walks kRows, so it reaches every bound control and its up-down, but not the name list or the
// details caption.
void C2TSystemView::setDetailsEnabled(bool on) const {
    for (const Row& r : kRows) {
        form_.item(r.control)->setEnabled(on);
        if (r.upDown) form_.item(r.upDown)->setEnabled(on);
    }
}

void C2TSystemView::ShowValues() {
    form::Binder<V>::Filling filling(binder_);
    const int i = current();
    // Enables the whole panel first; the call type, reply and idle reply controls are then
    // disabled again per row below, so this call has to come before those setEnabled calls.
    setDetailsEnabled(i >= 0);
    if (i < 0) {
        // No system: nothing shown, and nothing that a commit could store.
        setControlCaption(form_.item(kDetails), QString());
        for (const Row& r : kRows) {
            // Span edits are cleared to blank text; lists show -1, no selection, and check boxes
            // show 0, unchecked.
            if (r.coding == form::Coding::Tenths)
                form_.item<CSpanEdit>(r.control)->clear();
            else
                binder_.show(r.control, r.coding == form::Coding::Index ? -1 : 0);
        }
        return;
    }
    CDMRDoc& d = doc();
    captionDetails(i);
    for (const TimingControl& t : kTimingControls)
        binder_.show(t.c.edit, twoToneTimingTenths(d, i, t.timing));
    for (int k = 0; k < kTwoToneSystemTones; ++k)
        binder_.show(kToneControls[k].edit, twoToneSystemTone(d, i, k));
    // Read once and used for all the decode rows and the idle reply box below.
    const TwoToneSystemShown shown = showTwoToneDecodeRows(d, i);
    for (int k = 0; k < kTwoToneDecodeRowCount; ++k) {
        // Makes the row index unsigned for indexing shown's per-row arrays.
        const auto ki = static_cast<std::size_t>(k);
        binder_.show(decodeFormat(k), shown.rows[ki].format);
        // Each row's enabled state is set before its value is shown.
        form_.item(decodeCallType(k))->setEnabled(shown.callTypeEnabled[ki]);
        binder_.show(decodeCallType(k), shown.rows[ki].callType);
        form_.item(decodeReply(k))->setEnabled(shown.replyEnabled[ki]);
        binder_.show(decodeReply(k), shown.rows[ki].reply ? 1 : 0);
    }
    form_.item(kIdleReply)->setEnabled(shown.idleReplyEnabled);
    binder_.show(kIdleReply, twoToneIdleReply(d, i) ? 1 : 0);
}

void C2TSystemView::storeTiming(int control, const form::Value& v) {
    // Ignores edits from controls that are not timing edits and edits made with no current system;
    // v.number carries the tenths from the Tenths coding.
    if (const TimingControl* t = timingOf(control); t && current() >= 0)
        setTwoToneTimingTenths(doc(), current(), t->timing, v.number);
}

void C2TSystemView::storeTone(int control, const form::Value& v) {
    if (const int k = toneOf(control); k >= 0 && current() >= 0)
        setTwoToneSystemTone(doc(), current(), k, v.number);
}

// The control id is not needed since there is one idle reply box; any nonzero check value stores
// true.
void C2TSystemView::storeIdleReply(int, const form::Value& v) {
    if (current() >= 0) setTwoToneIdleReply(doc(), current(), v.number != 0);
}

void C2TSystemView::storeDecodeFormat(int control, const form::Value& v) {
    if (current() < 0) return;
    // A false return means the setter refused the format; the user gets the warning, and the
    // ShowValues that follows each store shows the format that is actually stored.
    if (!setTwoToneDecodeFormat(doc(), current(), decodeRowOf(control), v.number))
        ctx().messageBoxKey(this, "IDS_Can_not_select_this_item", {}, MsgButtons::Ok,
                            MsgIcon::Warning);
}

void C2TSystemView::storeDecodeCallType(int control, const form::Value& v) {
    // decodeRowOf picks which decode row this call type list belongs to.
    if (current() >= 0) setTwoToneDecodeCallType(doc(), current(), decodeRowOf(control), v.number);
}

void C2TSystemView::storeDecodeReply(int control, const form::Value& v) {
    if (current() >= 0)
        setTwoToneDecodeReply(doc(), current(), decodeRowOf(control), v.number != 0);
}

}  // namespace cw
