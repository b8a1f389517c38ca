// The channel editor's enabling matrix, its channel selector and the language list helpers.

#include "rules/channels/channel_editor_rules.h"

#include <cstdio>

#include "image/layout.h"
#include "settings/lang_list.h"

namespace cw {

// Returns one row per control. Only the DTMF system list and its label take their visibility from
// a fact (hasDtmf); every other row is visible. Channel types 2 and 3 are neither analog nor
// digital, so every row gated on either type is disabled for them.
std::vector<ControlEnable> ChannelEditorEnables(const ChannelEnableFacts& f) {
    using namespace dch;
    const bool analog = f.channelType == 0;
    const bool digital = f.channelType == 1;
    const bool tx = !f.rxOnly;
    // A channel's transmit frequency follows its AM receive frequency (it is cleared); a VFO's
    // always equals its receive frequency.
    const bool txFreq = !f.vfo && !f.am && tx;
    const bool colorCode = digital;
    const bool autoResetTime = analog;
    // Rows are in form order; the second value is the enabled state, the third the visibility.
    // Example: an analog channel that can transmit, with signalling type 1, enables both
    // signalling lists and disables every digital row.
    return {
        // group 1853: every channel type
        {kAlias, f.hasNameSlot && !f.vfo, true},
        {kRxFreq, true, true},
        {kTxFreq, txFreq, true},
        {kOffsetDirection, f.vfo, true},
        {kOffsetFreq, f.vfo, true},
        {kChannelType, !f.am, true},
        {kScanList, !f.vfo, true},
        {kAlarmIndication, true, true},
        {kAlarmAck, f.alarmIndication && tx, true},
        {kCallIndication, true, true},
        {kEmergencySystem, true, true},
        {kRxOnly, true, true},
        {kLoneWorker, true, true},
        {kPower, tx, true},
        {kVox, true, true},
        {kTalkAroundStatus, true, true},
        {kTalkAround, tx && !f.equalFreqs, true},
        {kStepFreq, f.vfo, true},
        {kAprsReportMode, true, true},
        {kAprsChannel, true, true},
        {kAprsFreq, true, true},
        // group 1855: analog
        {kDecodeTone, analog, true},
        {kEncodeTone, analog, true},
        {kBandwidth, analog, true},
        {kAnalogAdmit, analog && tx, true},
        {kRxSquelchMode, analog, true},
        {kSquelchLevel, analog, true},
        {kSignalingType, analog, true},
        {kRxSignaling, analog && f.signalingType == 1, true},
        {kTxSignaling, analog && f.signalingType == 1, true},
        {kDtmfSystemLabel, true, f.hasDtmf},
        {kDtmfSystem, analog && f.signalingType == 2, f.hasDtmf},
        {kAutoResetTime, autoResetTime, true},
        {kAutoResetTimeSpin, autoResetTime, true},
        {kAprsPttMode, analog, true},
        // group 1854: digital
        {kDigitalAdmit, digital && tx, true},
        {kPrivateCall, digital, true},
        {kShortDataBit, digital, true},
        {kSlot, digital, true},
        {kColorCode, colorCode, true},
        {kColorCodeSpin, colorCode, true},
        {kDmrId, digital, true},
        {kEncrypt, digital, true},
        {kEncryptKey, digital && f.encryption, true},
        {kTxContact, digital && tx, true},
        {kRxGroup, digital, true},
        {kDualCapacity, digital && f.equalFreqs, true},
        {kAutoRoam, digital, true},
        // hidden controls
        {kAutoScan, f.scanListSet, true},
        {kPttIdDisplay, analog, true},
        {kSquelch, analog, true},
        {kTxMode, true, true},
        {kDetectResetTime, true, true},
        {kAccessPolicy, true, true},
        {kScrambler, true, true},
        {kMonitorSquelchMode, true, true},
        {kChannelChangeSquelch, true, true},
        {kCallAnswerTime, true, true},
        {kCallAnswerTimeSpin, true, true},
        {kAutoResetMode, true, true},
    };
}

// --- selector --------------------------------------------------------------------------------

int SelectorChannel(int count, int position) {
    // Positions past the channels map to the two VFO indices: with count 5, position 5 gives
    // VFO_A_INDEX and 6 gives VFO_B_INDEX; any other position passes through unchanged.
    if (position == count) return VFO_A_INDEX;
    if (position == count + 1) return VFO_B_INDEX;
    return position;
}

int SelectorPosition(int count, int channel) {
    if (channel == VFO_A_INDEX) return count;
    // Any index at or above VFO_B_INDEX selects the last entry. With count 5, VFO_B_INDEX gives
    // position 6, the reverse of SelectorChannel.
    if (channel >= VFO_B_INDEX) return count + 1;
    return channel;
}

std::string SelectorEntryText(int channel, std::string_view name) {
    char number[16];
    // Numbers are shown from 1: channel 0 named "Home" gives "1: Home". The 16-byte buffer fits
    // any int with its separator.
    std::snprintf(number, sizeof number, "%d: ", channel + 1);
    std::string text(number);
    text.append(name);
    return text;
}

// --- language lists --------------------------------------------------------------------------

std::vector<std::string> LangListUntilEmpty(ChannelEditorContext& ctx, std::string_view section,
                                            int maxItems) {
    // Forwards unchanged to langItemsUntilEmpty, so the editor rules need only a
    // ChannelEditorContext; LangListFixed does the same with langItemsFixed.
    return langItemsUntilEmpty(ctx, section, maxItems);
}

std::vector<std::string> LangListFixed(ChannelEditorContext& ctx, std::string_view section,
                                       int count) {
    return langItemsFixed(ctx, section, count);
}

}  // namespace cw
