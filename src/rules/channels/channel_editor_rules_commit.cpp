// What each control of the channel editor stores, and what the editor does afterwards.

#include <algorithm>

#include "image/channel_record.h"
#include "image/dmr_doc.h"
#include "image/encodings.h"
#include "platform/gbk_text.h"
#include "rules/channels/channel_editor_rules.h"

namespace cw {

namespace {

using R = ChannelRecord;
using S = AfterStep;
using namespace dch;

// After-step sets shared by the table. Unused slots stay None, so each array lists its steps in
// the order the editor takes them.
constexpr AfterSteps kShow{S::Show};
constexpr AfterSteps kShowSync{S::Show, S::Sync};
constexpr AfterSteps kReload{S::Reload};
constexpr AfterSteps kReloadSync{S::Reload, S::Sync};

// A value is stored only if it lies in 0..lowMask(width). With a mask of 15, both 16 and -1 are
// refused.
bool fits(BitField f, int value) {
    return value >= 0 && static_cast<unsigned>(value) <= lowMask(f.width);
}

// The lists with a rule of their own.
bool commitChannelType(CDMRDoc& doc, int ch, int position) {
    // Always reports a store, so the row's after-steps run for any non-negative position.
    doc.SetChannelType(ch, position);
    return true;
}
bool commitTalkAroundStatus(CDMRDoc& doc, int ch, int position) {
    // Any nonzero position stores 2, and position 0 stores 0.
    doc.SetChannelTalkAroundStatus(ch, position != 0 ? 2 : 0);
    return true;
}
bool commitSignalingType(CDMRDoc& doc, int ch, int position) {
    // The field is checked here as well as inside CommitSignalingType so that an over-wide
    // position returns false. The caller then shows the record again instead of running Reload.
    if (!fits(R::SignalingType, position)) return false;
    CommitSignalingType(doc, ch, position);
    return true;
}

// Row builders. field stores the position as a plain number, flag codes it as set-above-zero,
// zeroAbove sets the limit past which entries store 0, and click reacts to Clicked instead of
// SelChange. All of them default to a single Show afterwards.
constexpr DchHandler field(int control, BitField f, AfterSteps after = kShow) {
    return {control, Notice::SelChange, codedBits(f), after};
}
constexpr DchHandler flag(int control, BitField f, AfterSteps after = kShow) {
    return {control, Notice::SelChange, codedBits(f, FieldCoding::SetAboveZero), after};
}
constexpr DchHandler zeroAbove(int control, BitField f, int max) {
    CodedField coded = codedBits(f, FieldCoding::ZeroAbove);
    coded.limit = max;
    return {control, Notice::SelChange, coded, kShow};
}
constexpr DchHandler click(int control, BitField f, AfterSteps after = kShow) {
    return {control, Notice::Clicked, codedBits(f), after};
}
// Rows without a field are own-rule rows: the editor page handles them through its named commit
// functions, or `commit` handles them for specialList rows.
constexpr DchHandler special(int control, Notice notice, AfterSteps after) {
    return {control, notice, std::nullopt, after};
}
constexpr DchHandler specialList(int control, AfterSteps after,
                                 bool (*commit)(CDMRDoc&, int, int)) {
    return {control, Notice::SelChange, std::nullopt, after, commit};
}

// Looked up by linear search on control and notice, and the first matching row wins, so a later
// duplicate pair would never be reached. The alias row fills all five after-step slots, because a
// rename shows up on the zone, emergency and scan list pages.
constexpr DchHandler kHandlers[] = {
    special(kSelector, Notice::SelChange, kReloadSync),
    special(kAlias, Notice::KillFocus,
            {S::Reload, S::Sync, S::RefreshZones, S::RefreshDmrEmergency, S::RefreshScanLists}),
    special(kRxFreq, Notice::KillFocus, kReloadSync),
    special(kTxFreq, Notice::KillFocus, kReloadSync),
    special(kColorCode, Notice::KillFocus, kShowSync),
    special(kColorCodeSpin, Notice::DeltaPos, kShow),
    flag(kSlot, R::Slot),
    specialList(kChannelType, {S::Show, S::RefreshDmrEmergency, S::Sync}, commitChannelType),
    zeroAbove(kScanList, R::ScanList, 32),
    click(kAutoScan, R::AutoStartScan),
    click(kAutoRoam, R::AutoRoaming),
    click(kLoneWorker, R::LoneWorker, kReload),
    click(kTalkAround, R::TalkAround),
    specialList(kTalkAroundStatus, kShow, commitTalkAroundStatus),
    click(kVox, R::Vox),
    click(kRxOnly, R::RxOnly, {S::Show, S::Sync, S::RefreshDmrEmergency}),
    field(kRxGroup, R::RxGroupList, kShowSync),
    click(kAlarmIndication, R::EmergencyAlarmIndication),
    click(kAlarmAck, R::EmergencyAlarmAck),
    click(kCallIndication, R::EmergencyCallIndication),
    special(kTxContact, Notice::SelChange, {S::Show, S::RefreshDmrEmergency, S::Sync}),
    field(kEmergencySystem, R::EmergencySystem),
    field(kDetectResetTime, R::AutoDetectResetTime),
    field(kPower, R::PowerLevel, kShowSync),
    field(kDigitalAdmit, R::DigitalTxAdmit, kShowSync),
    field(kAccessPolicy, R::AccessPolicy),
    field(kAnalogAdmit, R::AnalogTxAdmit),
    flag(kPrivateCall, R::PrivateCallConfirmed, kShowSync),
    flag(kShortDataBit, R::ShortDataSignificanceBit, kShowSync),
    click(kEncrypt, R::Encryption),
    special(kEncryptKey, Notice::SelChange, kShow),
    field(kSquelchLevel, R::SquelchLevel),
    flag(kBandwidth, R::WideNarrow, kShowSync),
    field(kTxMode, R::AutoDetectTxMode),
    field(kAprsPttMode, R::AprsPttMode),
    special(kDecodeTone, Notice::KillFocus, kReload),
    special(kEncodeTone, Notice::KillFocus, kShow),
    click(kScrambler, R::Scrambler),
    field(kDtmfSystem, R::DtmfSystem),
    specialList(kSignalingType, kReload, commitSignalingType),
    field(kRxSignaling, R::RxSignalingSystem),
    field(kTxSignaling, R::TxSignalingSystem),
    flag(kSquelch, R::Squelch),
    field(kRxSquelchMode, R::RxSquelchMode),
    special(kMonitorSquelchMode, Notice::SelChange, kShow),
    field(kChannelChangeSquelch, R::ChannelChangeSquelchMode),
    special(kAutoResetTime, Notice::KillFocus, kShow),
    special(kAutoResetTimeSpin, Notice::DeltaPos, kShow),
    special(kCallAnswerTime, Notice::KillFocus, kShow),
    special(kCallAnswerTimeSpin, Notice::DeltaPos, kShow),
    field(kAutoResetMode, R::AutoResetMode),
    click(kDualCapacity, R::DirectDualCapacity),
    click(kPttIdDisplay, R::PttIdDisplay),
    field(kStepFreq, R::StepFreq),
    field(kDmrId, R::DmrId, kShowSync),
    field(kAprsReportMode, R::AprsReportMode),
    zeroAbove(kAprsChannel, R::AprsReportChannel, 7),
    zeroAbove(kAprsFreq, R::AnalogAprsReportFreq, 8),
    field(kOffsetDirection, R::OffsetDirection),
    special(kOffsetFreq, Notice::KillFocus, kReload),
};

}  // namespace

std::span<const DchHandler> DchHandlers() {
    return kHandlers;
}

const DchHandler* FindDchHandler(int control, Notice notice) {
    for (const DchHandler& h : kHandlers)
        if (h.control == control && h.notice == notice) return &h;
    return nullptr;
}

namespace {

const DchHandler* positionHandler(int control) {
    // A control is found through its SelChange row first, then its Clicked row, so lists and check
    // boxes share one path. Rows for KillFocus and DeltaPos are never returned here.
    const DchHandler* h = FindDchHandler(control, Notice::SelChange);
    return h ? h : FindDchHandler(control, Notice::Clicked);
}

bool storePosition(CDMRDoc& doc, int ch, const DchHandler& h, int position) {
    if (position < 0) return false;  // no selection: nothing to store
    // A coded row writes through writeFieldNumber, whose result tells whether the position fitted.
    // Otherwise only an own-rule list that has a commit stores anything.
    if (h.field) return writeFieldNumber(doc.channelRecord(ch), *h.field, position);
    return h.commit && h.commit(doc, ch, position);
}

}  // namespace

bool StoreChannelPosition(CDMRDoc& doc, int ch, int control, int position) {
    const DchHandler* h = positionHandler(control);
    return h && storePosition(doc, ch, *h, position);
}

AfterSteps CommitChannelPosition(CDMRDoc& doc, int ch, int control, int position) {
    const DchHandler* h = positionHandler(control);
    if (!h) return kAfterNothing;
    if (position < 0) return kAfterShow;  // no selection: nothing to store
    // Own-rule lists without a commit are the selector, TX contact, encryption key and monitor
    // squelch mode. The page stores these itself, so no step is returned. This check comes after
    // the no-selection test, so clearing one of these lists still yields Show.
    if (h->ownRule() && !h->commit) return kAfterNothing;
    // A refused store, such as position 16 into a field of mask 15, returns Show so that the
    // control goes back to the stored value.
    return storePosition(doc, ch, *h, position) ? h->after : kAfterShow;
}

NameCommit CommitChannelName(CDMRDoc& doc, int ch, std::string_view text,
                             ChannelEditorContext& ctx) {
    // channelNameAddress gives no address for VFOs or for channels past the name area, so their
    // names are ignored.
    if (!channelNameAddress(ch)) return NameCommit::Ignored;
    // Compare what the name field would hold. An empty text stands for the channel's default
    // name, which is unique by construction, so it needs no comparison.
    const std::string_view kept = text.substr(0, gbk::wholeCharPrefix(text, kChannelNameSize));
    if (!kept.empty()) {
        // Every channel below channelCount except this one is compared. A match refuses the name
        // before SetChannelName runs, so the record is left unchanged.
        for (int k = 0; k < doc.channelCount(); ++k) {
            if (k != ch && doc.GetChannelName(k) == kept) return NameCommit::Exists;
        }
    }
    ctx.SetChannelName(ch, text);
    return NameCommit::Stored;
}

void CommitChannelFreq(CDMRDoc& doc, int ch, bool receive, std::string_view text) {
    std::string t(text);
    // A nonzero result from CheckFreqText replaces the text with the limit text that
    // FormatBandLimit gives for that result.
    if (const int result = doc.CheckFreqText(t); result != 0) t = doc.FormatBandLimit(result);
    if (t.empty()) {
        const BandLimits& limits = doc.bandLimits();
        // An empty text falls back to the lower band edge: VHF for VFO B and any index above it,
        // UHF for channels and VFO A.
        t = formatFreqUnits(ch >= VFO_B_INDEX ? limits.vhfLow : limits.uhfLow);
    }
    doc.SetChannelFreqText(ch, receive, t);
}

void CommitOffsetFreq(CDMRDoc& doc, int ch, std::string_view text) {
    std::string t(text);
    // Uses the same pattern as the channel frequencies: an out-of-range offset becomes its limit
    // text, and an empty one becomes zero.
    if (const int result = CheckOffsetText(t); result != 0) t = FormatOffsetLimit(result);
    if (t.empty()) t = "0.00000";
    doc.SetChannelOffsetFreqText(ch, t);
}

void CommitDecodeTone(CDMRDoc& doc, int ch, std::string_view text) {
    // Read before the decode tone is written, because afterwards the test for "neither tone" could
    // no longer be made.
    const bool hadNeither =
        doc.FormatToneWord(ch, true).empty() && doc.FormatToneWord(ch, false).empty();
    doc.SetToneText(ch, true, text);
    if (hadNeither) doc.SetToneText(ch, false, text);
}

void CommitEncodeTone(CDMRDoc& doc, int ch, std::string_view text) {
    doc.SetToneText(ch, false, text);
}

void CommitColorCode(CDMRDoc& doc, int ch, int value) {
    // A colour code outside the field's range is dropped without notice; the row's Show step then
    // puts the stored code back.
    if (fits(R::ColorCode, value)) doc.setChannelBits(ch, R::ColorCode, value);
}

void CommitAutoResetTime(CDMRDoc& doc, int ch, int value) {
    doc.SetChannelAutoResetTime(ch, value);
}

void CommitCallAnswerTime(CDMRDoc& doc, int ch, int value) {
    doc.SetChannelCallAnswerTime(ch, value);
}

void CommitSignalingType(CDMRDoc& doc, int ch, int position) {
    if (!fits(R::SignalingType, position)) return;
    // The systems are cleared only on a real change, since their numbers belong to the old type.
    // Reselecting the same type keeps them.
    if (position != doc.GetChannelSignalingType(ch)) {
        doc.SetChannelRxSignalingSystem(ch, 0);
        doc.SetChannelTxSignalingSystem(ch, 0);
    }
    doc.setChannelBits(ch, R::SignalingType, position);
}

void CommitTxContact(CDMRDoc& doc, int ch, int position) {
    if (position < 0) return;
    // Position 0 means no contact; position p reads index entry p-1, so position 3 stores the slot
    // of entry 2.
    const int slot = position == 0 ? 0 : doc.GetDmrContactIndexEntry(position - 1);
    doc.SetChannelContact(ch, slot);
}

void CommitEncryptKey(CDMRDoc& doc, int ch, int keyNumber) {
    // A key number too wide for the field stores nothing.
    if (fits(R::EncryptKey, keyNumber)) doc.SetChannelEncryptKey(ch, keyNumber);
}

void CommitMonitorSquelchText(CDMRDoc& doc, int ch, std::string_view text,
                              ChannelEditorContext& ctx) {
    // Only language items 0 and 1 are compared, by exact text, and the first match's number is
    // stored. A text equal to neither changes nothing.
    for (int n = 0; n < 2; ++n) {
        if (ctx.GetLangItem("MonitorSquelchMode", n) == text) {
            doc.SetChannelMonitorSquelchMode(ch, n);
            return;
        }
    }
}

}  // namespace cw
