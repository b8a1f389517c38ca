// Showing one channel in the editor: the value of every control, the entries of the lists that
// depend on the record, the enabled states, and the repairs that showing writes back.

#include <algorithm>

#include "image/channel_record.h"
#include "image/dmr_doc.h"
#include "image/embedded_info.h"
#include "image/encodings.h"
#include "image/list_table.h"
#include "platform/gbk_text.h"
#include "rules/channels/channel_editor_rules.h"

namespace cw {

namespace {

using R = ChannelRecord;

// Builds the control list in show order. Controls are kept by index, since adding one may
// move the others.
class ShowBuilder {
  public:
    // Each caller fills the returned reference at once, because the next add may reallocate the
    // vector and leave an earlier reference dangling.
    ControlShow& add(int id) {
        show_.controls.push_back(ControlShow{});
        show_.controls.back().id = id;
        return show_.controls.back();
    }
    void position(int id, int pos) { add(id).position = pos; }
    // Any nonzero value shows as checked. A bit field holding 2 or 3 therefore still gives
    // position 1.
    void check(int id, int on) { add(id).position = on != 0 ? 1 : 0; }
    // The frequency texts pass 9 and the tone texts pass 5. Other texts keep the default 0.
    void text(int id, std::string t, int maxLength = 0) {
        ControlShow& c = add(id);
        c.text = std::move(t);
        c.maxLength = maxLength;
    }
    // A list filled here: a position beyond its entries shows no selection.
    void list(int id, std::vector<std::string> entries, int pos) {
        ControlShow& c = add(id);
        // The range test reads entries.size() before the vector is moved into the control. With 2
        // entries, pos 2 and pos -1 both become -1.
        c.position = pos >= 0 && pos < static_cast<int>(entries.size()) ? pos : -1;
        c.entries = std::move(entries);
    }

    // This moves the whole show out of the builder, so it is called once, after the last control
    // is added.
    ChannelShow take() { return std::move(show_); }

  private:
    ChannelShow show_;
};

// The size test makes a text shorter than the prefix fail. An empty prefix matches any text.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && gbk::equalsNoCase(text.substr(0, prefix.size()), prefix);
}

}  // namespace

// This is a linear search that returns the first control with the id, or null. The mutable
// overload below lets the enable pass change a control already built.
const ControlShow* ChannelShow::find(int id) const {
    for (const ControlShow& c : controls)
        if (c.id == id) return &c;
    return nullptr;
}

ControlShow* ChannelShow::find(int id) {
    for (ControlShow& c : controls)
        if (c.id == id) return &c;
    return nullptr;
}

// Callers must ask only for ids the show holds, since the result of find is dereferenced without a
// test.
const ControlShow& ChannelShow::at(int id) const {
    return *find(id);
}

std::vector<std::string> RxSquelchModeEntries(ChannelEditorContext& ctx, bool hasDecodeTone,
                                              bool hasRxSignaling) {
    // Without receive signalling only the first entry is offered, which matches ShowChannelValues
    // storing mode 0 in that case. With a decode tone the other section is used, and up to 4
    // entries are offered.
    if (!hasDecodeTone) return LangListFixed(ctx, "SquelchMode", hasRxSignaling ? 2 : 1);
    return LangListFixed(ctx, "SquelchMode1", hasRxSignaling ? 4 : 1);
}

// Entries from index 1 are tried before entry 0, so when the item text is a prefix of entries 0
// and 1, 1 is returned. If nothing matches, including when the list is empty, the result is -1.
int FindMonitorSquelchEntry(std::span<const std::string> entries, std::string_view itemText) {
    for (std::size_t k = 1; k < entries.size(); ++k)
        if (startsWithNoCase(entries[k], itemText)) return static_cast<int>(k);
    if (!entries.empty() && startsWithNoCase(entries[0], itemText)) return 0;
    return -1;
}

// Besides building the controls, this writes repairs back into the record, and it reads the enable
// facts only after them. keyCount is the encryption key count the load step returned, so positions
// agree with the key list it built.
ChannelShow ShowChannelValues(CDMRDoc& doc, int ch, ChannelEditorContext& ctx, int keyCount) {
    using namespace dch;
    ShowBuilder b;
    // Indexes from VFO_A_INDEX up are the two VFOs. They have no alias, no scan list and no stored
    // transmit frequency of their own.
    const bool vfo = ch >= VFO_A_INDEX;

    // The document's reference repair runs before any field is read, so every position below comes
    // from the repaired record.
    ctx.FixChannelReferences();

    const int type = doc.GetChannelType(ch);
    // A type other than 0 or 1 sets neither flag and shows no selection in the two-entry type
    // list.
    const bool analog = type == 0;
    const bool digital = type == 1;

    // Channel type: an AM receive frequency (empty, or in the air band) allows nothing else.
    const std::string rx = doc.GetChannelFreqText(ch, true);
    // The AM list has a single entry, so position 0 is shown whatever the stored type is.
    const bool am = IsAmFreqText(rx);
    if (am)
        b.list(kChannelType, {"AM"}, 0);
    else
        b.list(kChannelType, LangListFixed(ctx, "Channel Type", 2), type);

    b.text(kAlias, vfo ? std::string() : doc.GetChannelName(ch));
    b.text(kColorCode, std::to_string(doc.GetChannelColorCode(ch)));
    b.position(kDmrId, doc.GetChannelDmrId(ch));
    b.position(kSlot, doc.GetChannelSlot(ch));

    // Forcing 0 before the read makes a VFO show no scan list, and it also leaves the scanListSet
    // fact false.
    if (vfo) doc.SetChannelScanList(ch, 0);
    const int scanList = doc.GetChannelScanList(ch);
    b.position(kScanList, scanList);
    b.check(kAutoScan, doc.GetChannelAutoStartScan(ch));
    b.check(kAutoRoam, doc.GetChannelAutoRoaming(ch));
    b.check(kRxOnly, doc.GetChannelRxOnly(ch));
    b.text(kRxFreq, rx, 9);

    // Transmit and offset frequency: a VFO transmits on its receive frequency plus the offset;
    // a channel has no offset, and an AM channel does not transmit.
    if (!vfo) {
        // A non-VFO channel shows an empty offset. For a VFO the receive text is stored as its
        // transmit text before the offset is shown.
        if (am) doc.SetChannelFreqText(ch, false, "");
        b.text(kOffsetFreq, std::string(), 9);
    } else {
        doc.SetChannelFreqText(ch, false, rx);
        b.text(kOffsetFreq, doc.GetChannelOffsetFreqText(ch), 9);
    }
    // The transmit text is read again after the writes above, so the shown and compared value
    // includes them.
    const std::string tx = doc.GetChannelFreqText(ch, false);
    b.text(kTxFreq, tx, 9);
    // This flag is used twice: for the dual capacity repair and for the enable facts.
    const bool equalFreqs = CompareFreqText(tx, rx) == 0;

    b.position(kOffsetDirection, doc.GetChannelOffsetDirection(ch));
    b.check(kLoneWorker, doc.GetChannelLoneWorker(ch));
    b.position(kDigitalAdmit, doc.channelBits(ch, R::DigitalTxAdmit));
    b.position(kAccessPolicy, doc.GetChannelAccessPolicy(ch));
    b.position(kAnalogAdmit, doc.GetChannelAnalogTxAdmit(ch));
    b.list(kAprsPttMode, LangListUntilEmpty(ctx, "Analog APRS PTT Mode"),
           doc.channelBits(ch, R::AprsPttMode));
    b.check(kTalkAround, doc.channelBits(ch, R::TalkAround));
    b.position(kTalkAroundStatus, doc.channelBits(ch, R::TalkAroundStatus) != 0 ? 1 : 0);
    b.check(kVox, doc.channelBits(ch, R::Vox));
    b.position(kRxGroup, doc.GetChannelRxGroupList(ch));

    // This value is kept for the enable facts as well as shown.
    const int alarmIndication = doc.channelBits(ch, R::EmergencyAlarmIndication);
    b.check(kAlarmIndication, alarmIndication);
    b.check(kAlarmAck, doc.channelBits(ch, R::EmergencyAlarmAck));
    b.check(kCallIndication, doc.channelBits(ch, R::EmergencyCallIndication));

    // TX contact: an analog channel has none; otherwise the contact must be in the index.
    if (analog) doc.SetChannelContact(ch, 0);
    {
        // The search looks for the stored contact slot in the contact index. Position k+1 is used
        // because row 0 of the load's contact list is IDS_NONE. For example, a match at k=2 shows
        // row 3. A slot the index lacks is stored as 0 and shows none.
        const int contact = doc.GetChannelContact(ch);
        const int count = doc.GetDmrContactCount();
        int pos = 0;
        for (int k = 0; k < count; ++k) {
            if (doc.GetDmrContactIndexEntry(k) == contact) {
                pos = k + 1;
                break;
            }
        }
        if (pos == 0) doc.SetChannelContact(ch, 0);
        b.position(kTxContact, pos);
    }

    b.position(kEmergencySystem, doc.channelBits(ch, R::EmergencySystem));
    b.position(kDetectResetTime, doc.channelBits(ch, R::AutoDetectResetTime));
    b.position(kPower, doc.GetChannelPowerLevel(ch));
    b.position(kPrivateCall, doc.GetChannelPrivateCallConfirmed(ch) != 0 ? 1 : 0);
    b.position(kShortDataBit, doc.GetChannelShortDataSignificanceBit(ch) != 0 ? 1 : 0);
    const int encryption = doc.GetChannelEncryption(ch);
    b.check(kEncrypt, encryption);

    // Encryption key: position p of the key table stands for key p.
    {
        const int key = doc.GetChannelEncryptKey(ch);
        // Row p of the load's key list is key p, after IDS_NONE at row 0. With keyCount 4, key 5
        // or 0 shows none and stores 0.
        int pos = key >= 1 && key <= keyCount ? key : 0;
        if (pos == 0) doc.SetChannelEncryptKey(ch, 0);
        b.position(kEncryptKey, pos);
    }

    const std::string decodeTone = doc.FormatToneWord(ch, true);
    const std::string encodeTone = doc.FormatToneWord(ch, false);
    const std::string none = ctx.GetLangString("IDS_NONE");
    // An empty tone word means no tone and shows the IDS_NONE text. The emptiness of decodeTone
    // also chooses the squelch mode entries below.
    b.text(kDecodeTone, decodeTone.empty() ? none : decodeTone, 5);
    b.text(kEncodeTone, encodeTone.empty() ? none : encodeTone, 5);

    // A channel that is not analog has its bandwidth forced to 0.
    if (!analog) doc.SetChannelWideNarrow(ch, 0);
    b.position(kBandwidth, doc.GetChannelWideNarrow(ch));
    b.position(kTxMode, doc.GetChannelAutoDetectTxMode(ch));
    b.check(kScrambler, doc.GetChannelScrambler(ch));
    b.position(kSquelchLevel, doc.channelBits(ch, R::SquelchLevel));

    const int signalingType = doc.GetChannelSignalingType(ch);
    b.list(kSignalingType, LangListFixed(ctx, "OPTSIGNAL", 3), signalingType);

    // Signalling systems name ZDC1200 systems for type 1; a number beyond them becomes none.
    int rxSignaling = 0;
    {
        // Only type 1 reads the two system fields. For other types both show 0 and the stored
        // fields are left as they are. With 3 ZDC1200 systems, a field of 5 is stored and shown as
        // 0, while 3 shows row 3.
        const int zdcCount = signalingType == 1 ? doc.listCount(ListId::Zdc1200Systems) : 0;
        const BitField fields[] = {R::RxSignalingSystem, R::TxSignalingSystem};
        const int ids[] = {kRxSignaling, kTxSignaling};
        for (int k = 0; k < 2; ++k) {
            int pos = 0;
            if (signalingType == 1) {
                pos = doc.channelBits(ch, fields[k]);
                if (pos > zdcCount) {
                    doc.setChannelBits(ch, fields[k], 0);
                    pos = 0;
                }
            }
            // The receive position is kept because receive signalling decides the squelch mode
            // entries below.
            if (k == 0) rxSignaling = pos;
            b.position(ids[k], pos);
        }
    }

    b.position(kDtmfSystem, doc.GetChannelDtmfSystem(ch));
    b.position(kSquelch, doc.GetChannelSquelch(ch) != 0 ? 1 : 0);

    // Receive squelch mode: its entries depend on the decode tone and the receive signalling.
    {
        const bool hasDecodeTone = !decodeTone.empty();
        const bool hasRxSignaling = rxSignaling != 0;
        int pos = 0;
        // With receive signalling the stored mode is shown as it is, and the list rule hides an
        // out-of-range value. Without it, the mode is reset to 0.
        if (hasRxSignaling)
            pos = doc.GetChannelRxSquelchMode(ch);
        else
            doc.SetChannelRxSquelchMode(ch, 0);
        b.list(kRxSquelchMode, RxSquelchModeEntries(ctx, hasDecodeTone, hasRxSignaling), pos);

        // Monitor squelch mode: the second entry only with a decode tone; chosen by text.
        std::vector<std::string> entries{ctx.GetLangItem("MonitorSquelchMode", 0)};
        if (hasDecodeTone) entries.push_back(ctx.GetLangItem("MonitorSquelchMode", 1));
        // The stored mode is matched by its language text rather than by number. A mode of 1 with
        // no decode tone finds only entry 0. If the text is not a prefix match there, the result
        // is -1, and the mode is stored as 0.
        const std::string item =
            ctx.GetLangItem("MonitorSquelchMode", doc.GetChannelMonitorSquelchMode(ch));
        int monitor = FindMonitorSquelchEntry(entries, item);
        if (monitor < 0) {
            monitor = 0;
            doc.SetChannelMonitorSquelchMode(ch, 0);
        }
        b.list(kMonitorSquelchMode, std::move(entries), monitor);
    }

    b.position(kChannelChangeSquelch, doc.GetChannelChangeSquelchMode(ch));
    b.text(kAutoResetTime, std::to_string(doc.GetChannelAutoResetTime(ch)));
    b.text(kCallAnswerTime, std::to_string(doc.GetChannelCallAnswerTime(ch)));
    b.position(kAutoResetMode, doc.GetChannelAutoResetMode(ch));

    // Dual capacity survives only on a digital channel whose transmit and receive texts compare
    // equal. Otherwise it is cleared before being shown.
    if (!(digital && equalFreqs)) doc.SetChannelDirectDualCapacity(ch, 0);
    b.check(kDualCapacity, doc.GetChannelDirectDualCapacity(ch));
    b.check(kPttIdDisplay, doc.GetChannelPttIdDisplay(ch));
    b.position(kStepFreq, doc.GetChannelStepFreq(ch));
    b.position(kAprsReportMode, doc.GetChannelAprsReportMode(ch));
    b.position(kAprsChannel, doc.GetChannelAprsReportChannel(ch));
    b.position(kAprsFreq, doc.GetChannelAnalogAprsReportFreq(ch));

    // Enabled states, from the record as it stands after the repairs above.
    ChannelEnableFacts facts;
    facts.channelType = type;
    // Receive-only is read again rather than taken from the shown check, so the facts see the
    // record as it stands.
    facts.rxOnly = doc.GetChannelRxOnly(ch) != 0;
    facts.equalFreqs = equalFreqs;
    facts.vfo = vfo;
    facts.hasNameSlot = channelNameAddress(ch).has_value();
    facts.am = am;
    facts.signalingType = signalingType;
    facts.hasDtmf = doc.GetFunctionBit(kHasDtmf);
    facts.alarmIndication = alarmIndication != 0;
    facts.scanListSet = scanList != 0;
    facts.encryption = encryption != 0;

    ChannelShow show = b.take();
    // A control that the enable rules name but the builder never added is appended with only its
    // id and the enable states. Its value fields keep their defaults.
    for (const ControlEnable& e : ChannelEditorEnables(facts)) {
        ControlShow* c = show.find(e.id);
        if (!c) {
            show.controls.push_back(ControlShow{});
            c = &show.controls.back();
            c->id = e.id;
        }
        c->enabled = e.enabled;
        c->visible = e.visible;
    }
    return show;
}

}  // namespace cw
