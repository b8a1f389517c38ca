// The channel editor's enabling matrix: for each combination of the facts that decide it, the
// controls that end disabled (every other control of the form stays enabled) and hidden.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "image/layout.h"
#include "rules/channels/channel_editor_rules.h"

namespace {

using namespace cw;
using namespace cw::dch;
using Ids = std::set<int>;

// Union by value: a is a copy, b's ids are merged into it and duplicates collapse. This lets a
// case add kRxSignaling on top of kAnalogOnly, which already holds it, without changing the
// expected set.
Ids operator+(Ids a, const Ids& b) {
    a.insert(b.begin(), b.end());
    return a;
}

// Controls that only an analog channel uses. Every digital case, and the stored type 2 case,
// expects all of them disabled.
const Ids kAnalogOnly = {kDecodeTone,    kEncodeTone,   kBandwidth,     kAnalogAdmit,
                         kRxSquelchMode, kSquelchLevel, kSignalingType, kRxSignaling,
                         kTxSignaling,   kDtmfSystem,   kAutoResetTime, kAutoResetTimeSpin,
                         kAprsPttMode,   kPttIdDisplay, kSquelch};
// Controls that only a digital channel uses. Each analog case expects all of them disabled, while
// encryption off keeps kEncryptKey closed on its own in the plain digital cases.
const Ids kDigitalOnly = {kDigitalAdmit,  kPrivateCall,  kShortDataBit, kSlot,       kColorCode,
                          kColorCodeSpin, kDmrId,        kEncrypt,      kEncryptKey, kTxContact,
                          kRxGroup,       kDualCapacity, kAutoRoam};
// Offset direction, offset frequency and step are disabled in every case except the two VFO cases,
// which leave this set out.
const Ids kVfoOnly = {kOffsetDirection, kOffsetFreq, kStepFreq};
// Off on a plain channel whose alarm indication, scan list and encryption are all off.
const Ids kPlainOff = {kAlarmAck, kAutoScan};

// The default facts are the analog baseline. The AnalogChannel case shows that they mean type 0,
// not a VFO, with a name slot (kAlias stays enabled) and signalling type 0.
ChannelEnableFacts analog() {
    return ChannelEnableFacts{};
}
// Channel type 1 is the digital baseline; every other fact keeps its default.
ChannelEnableFacts digital() {
    ChannelEnableFacts f;
    f.channelType = 1;
    return f;
}
// Takes the base facts by value, lets the lambda edit that copy and returns it, so each case
// states only the facts it changes.
template <typename F>
ChannelEnableFacts with(ChannelEnableFacts f, F change) {
    change(f);
    return f;
}

// One row of the matrix. Any control found in neither set must come back enabled and visible.
struct Case {
    const char* name;
    ChannelEnableFacts facts;
    Ids disabled;
    Ids hidden;
};

// Lets gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// Hidden in every case except the two where the radio has DTMF and the signalling type is 2.
const Ids kNoDtmf = {kDtmfSystemLabel, kDtmfSystem};

std::vector<Case> cases() {
    // The two plain digital cases differ only in equalFreqs. Equal frequencies close kTalkAround
    // and open kDualCapacity, and distinct ones do the reverse. On analog, signalling type 0
    // closes receive, transmit and DTMF signalling, type 1 opens receive and transmit, and type 2
    // opens only DTMF.
    return {
        {"AnalogChannel", analog(),
         kDigitalOnly + kVfoOnly + kPlainOff + Ids{kRxSignaling, kTxSignaling, kDtmfSystem},
         kNoDtmf},
        {"DigitalChannelEqualFreqs", with(digital(), [](auto& f) { f.equalFreqs = true; }),
         kAnalogOnly + kVfoOnly + kPlainOff + Ids{kEncryptKey, kTalkAround}, kNoDtmf},
        {"DigitalChannelDistinctFreqs", digital(),
         kAnalogOnly + kVfoOnly + kPlainOff + Ids{kEncryptKey, kDualCapacity}, kNoDtmf},
        {"DigitalRxOnlyWithAlarmAndEncryption",
         with(digital(),
              [](auto& f) {
                  // Receive-only closes the transmit controls and kAlarmAck even though alarm
                  // indication is on. Encryption on opens kEncryptKey, which is missing from the
                  // expected set.
                  f.rxOnly = true;
                  f.alarmIndication = true;
                  f.encryption = true;
              }),
         kAnalogOnly + kVfoOnly +
             Ids{kTxFreq, kPower, kDigitalAdmit, kAlarmAck, kTxContact, kTalkAround, kDualCapacity,
                 kAutoScan},
         kNoDtmf},
        // The encode tone stays enabled on a receive-only analog channel.
        {"AnalogRxOnly", with(analog(), [](auto& f) { f.rxOnly = true; }),
         kDigitalOnly + kVfoOnly + kPlainOff +
             Ids{kRxSignaling, kTxSignaling, kDtmfSystem, kTxFreq, kPower, kAnalogAdmit,
                 kTalkAround},
         kNoDtmf},
        {"AnalogAlarmIndicationAndScanList",
         with(analog(),
              [](auto& f) {
                  // With alarm indication and a scan list set, kPlainOff is dropped, so both
                  // kAlarmAck and kAutoScan open.
                  f.alarmIndication = true;
                  f.scanListSet = true;
              }),
         kDigitalOnly + kVfoOnly + Ids{kRxSignaling, kTxSignaling, kDtmfSystem}, kNoDtmf},
        // A VFO: no name, no scan list, the transmit frequency follows; offset and step open.
        {"VfoAnalog",
         with(analog(),
              [](auto& f) {
                  // kVfoOnly is absent from the expected set, so offset and step open. kAlias,
                  // kScanList and kTxFreq close.
                  f.vfo = true;
                  f.hasNameSlot = false;
                  f.equalFreqs = true;
              }),
         kDigitalOnly + kPlainOff +
             Ids{kAlias, kScanList, kTxFreq, kTalkAround, kRxSignaling, kTxSignaling, kDtmfSystem},
         kNoDtmf},
        {"VfoDigital",
         with(digital(),
              [](auto& f) {
                  // Equal frequencies on a digital VFO leave kDualCapacity open, as on a digital
                  // channel.
                  f.vfo = true;
                  f.hasNameSlot = false;
                  f.equalFreqs = true;
              }),
         kAnalogOnly + kPlainOff + Ids{kAlias, kScanList, kTxFreq, kTalkAround, kEncryptKey},
         kNoDtmf},
        // Channels 1,005 and up have no name place: the alias is closed like a VFO's.
        {"ChannelWithoutNameSlot", with(digital(), [](auto& f) { f.hasNameSlot = false; }),
         kAnalogOnly + kVfoOnly + kPlainOff + Ids{kAlias, kEncryptKey, kDualCapacity}, kNoDtmf},
        {"AmChannel",
         with(analog(),
              [](auto& f) {
                  // An AM channel also locks its type list (kChannelType), besides the transmit
                  // frequency and talk-around.
                  f.am = true;
                  f.equalFreqs = true;
              }),
         kDigitalOnly + kVfoOnly + kPlainOff +
             Ids{kChannelType, kTxFreq, kTalkAround, kRxSignaling, kTxSignaling, kDtmfSystem},
         kNoDtmf},
        // Stored type 2 is neither analog nor digital: both groups close.
        {"TypeTwo", with(analog(), [](auto& f) { f.channelType = 2; }),
         kAnalogOnly + kDigitalOnly + kVfoOnly + kPlainOff, kNoDtmf},
        {"AnalogZdc1200Signalling", with(analog(), [](auto& f) { f.signalingType = 1; }),
         kDigitalOnly + kVfoOnly + kPlainOff + Ids{kDtmfSystem}, kNoDtmf},
        {"AnalogDtmfSignallingWithDtmfRadio",
         with(analog(),
              [](auto& f) {
                  // DTMF signalling on a DTMF radio: nothing is hidden and kDtmfSystem is enabled,
                  // while receive and transmit signalling close.
                  f.signalingType = 2;
                  f.hasDtmf = true;
              }),
         kDigitalOnly + kVfoOnly + kPlainOff + Ids{kRxSignaling, kTxSignaling},
         {}},
        {"AnalogDtmfSignallingWithoutDtmfRadio",
         with(analog(), [](auto& f) { f.signalingType = 2; }),
         kDigitalOnly + kVfoOnly + kPlainOff + Ids{kRxSignaling, kTxSignaling}, kNoDtmf},
        {"DigitalDtmfSignallingWithDtmfRadio",
         with(digital(),
              [](auto& f) {
                  // On a digital channel the DTMF controls are visible, yet kDtmfSystem stays
                  // disabled because kAnalogOnly holds it.
                  f.signalingType = 2;
                  f.hasDtmf = true;
              }),
         kAnalogOnly + kVfoOnly + kPlainOff + Ids{kEncryptKey, kDualCapacity},
         {}},
    };
}

// Runs the same check once per entry of cases().
class EnablingMatrix : public ::testing::TestWithParam<Case> {};

TEST_P(EnablingMatrix, DisablesAndHidesExactlyTheListedControls) {
    const Case& c = GetParam();
    Ids disabled, hidden, seen;
    // Each control may appear at most once in the enables list; the seen set reports any repeat.
    for (const ControlEnable& e : ChannelEditorEnables(c.facts)) {
        EXPECT_TRUE(seen.insert(e.id).second) << "control " << e.id << " listed twice";
        // Enabled and visible are tracked apart, so one control can be both disabled and hidden.
        // For example, kDtmfSystem in AnalogChannel is disabled and in kNoDtmf.
        if (!e.enabled) disabled.insert(e.id);
        if (!e.visible) hidden.insert(e.id);
    }
    // Exact set equality: an extra disabled control fails just like a missing one.
    EXPECT_EQ(disabled, c.disabled);
    EXPECT_EQ(hidden, c.hidden);
}

// Each test is named after Case::name. This is why the names use only letters and digits, as gtest
// requires.
INSTANTIATE_TEST_SUITE_P(Facts, EnablingMatrix, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Checks that the enables list reaches every control with a handler. Its membership is taken from
// the analog facts alone.
TEST(EnablingMatrixForm, CoversEveryControlThatHasAHandler) {
    Ids listed;
    for (const ControlEnable& e : ChannelEditorEnables(analog())) listed.insert(e.id);
    for (const DchHandler& h : DchHandlers()) {
        if (h.control == kSelector) continue;  // the selector is never disabled
        EXPECT_TRUE(listed.count(h.control)) << "control " << h.control;
    }
}

// Selector positions run over the channels first, then VFO A and VFO B.
TEST(Selector, ChannelsThenTheTwoVfos) {
    // Five channels: positions 0..4, VFO A at 5, VFO B at 6.
    EXPECT_EQ(SelectorChannel(5, 0), 0);
    EXPECT_EQ(SelectorChannel(5, 4), 4);
    // The position equal to the channel count (5) is VFO A, and the next one (6) is VFO B.
    EXPECT_EQ(SelectorChannel(5, 5), VFO_A_INDEX);
    EXPECT_EQ(SelectorChannel(5, 6), VFO_B_INDEX);
    // Position and channel round-trip for the first and last channel and for both VFOs.
    for (int ch : {0, 4, VFO_A_INDEX, VFO_B_INDEX})
        EXPECT_EQ(SelectorChannel(5, SelectorPosition(5, ch)), ch);
    // With 1024 channels, VFO B sits at position 1024 + 1 = 1025.
    EXPECT_EQ(SelectorPosition(1024, VFO_B_INDEX), 1025);
    // Entry text is the 1-based number, a colon, a space and the name. An empty name keeps the
    // trailing space, as in "1024: ".
    EXPECT_EQ(SelectorEntryText(0, "Home"), "1: Home");
    EXPECT_EQ(SelectorEntryText(1023, ""), "1024: ");
}

}  // namespace
