// Showing a channel in the editor: the repairs it writes back (record and contact word bytes
// before and after, per case), and what it puts into the controls.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "image/channel_record.h"
#include "image/dmr_doc.h"
#include "rules/channels/channel_editor_rules.h"
#include "support/channel_editor_fake.h"

namespace {

using namespace cw;
using namespace cw::dch;
using R = ChannelRecord;
using Bytes = std::vector<std::uint8_t>;
using test::FakeEditorContext;

// Copies the whole channel record (R::kSize bytes) so that a test can compare it byte by byte.
Bytes record(const CDMRDoc& doc, int ch) {
    return Bytes(doc.channelRecord(ch), doc.channelRecord(ch) + R::kSize);
}
// The channel's two-byte contact word, read from its own address rather than from the record.
Bytes word(const CDMRDoc& doc, int ch) {
    const std::uint8_t* w = doc.at(channelContactWordAddress(ch));
    return Bytes(w, w + 2);
}

// A plain channel: two UHF frequencies, no tones, times set, contact slot 9 (index entry 2 of
// the fake) and the reserved bytes patterned so that a stray write shows.
void plainChannel(CDMRDoc& d, int ch, int type) {
    // Receive and transmit frequencies differ, so the dual-capacity and VFO cases can show when
    // the transmit bytes 4 to 7 are overwritten.
    d.SetChannelFreqText(ch, true, "400.12500");
    d.SetChannelFreqText(ch, false, "410.12500");
    d.SetToneText(ch, true, "");
    d.SetToneText(ch, false, "");
    d.SetChannelAutoResetTime(ch, 30);
    d.SetChannelCallAnswerTime(ch, 20);
    // Slot 9 is the third entry of the default index {5, 2, 9}, so a digital channel's contact is
    // found and kept.
    d.SetChannelContact(ch, 9);
    d.SetChannelType(ch, type);
    std::uint8_t* r = d.channelRecord(ch);
    // Byte 31 and bytes 39 to 47 carry a marker pattern that no repair should touch. Any write to
    // them breaks the whole-record comparison.
    r[31] = 0xA5;
    std::memset(r + 39, 0x5A, 9);
}

using Setup = void (*)(CDMRDoc&, int ch);

// One show-repair scenario. The baseline record is snapshotted before setup runs, so every byte
// that setup writes must be undone by the repair unless changed lists it.
struct RepairCase {
    const char* name;
    int channel;
    int type;
    Setup setup;
    // Byte offset in the record mapped to its expected value after showing. A value may equal the
    // baseline, which records that the setup's write was undone.
    std::map<int, std::uint8_t> changed;     // record byte -> value after showing
    std::optional<Bytes> wordAfter;          // contact word after showing; unchanged when empty
    // Written into the image by test::setDmrContacts before the channel is built.
    std::vector<int> contactIndex{5, 2, 9};  // DMR contact slots in name order
    // Stored as the ZDC1200 system count; the ZDC cases lower it to 2 to put system 3 out of
    // range.
    int zdcCount = 4;
    // Passed to ShowChannelValues as the size of the key table, so a key above 3 is out of range.
    int keyCount = 3;
};

void PrintTo(const RepairCase& c, std::ostream* os) {
    *os << c.name;
}

// Expected contact word of every analog case and of every case where the digital contact is
// dropped.
const Bytes kNoContact{0x00, 0x00};

// clang-format off
std::vector<RepairCase> repairCases() {
    // Bytes 0 to 3 follow the receive frequency and bytes 4 to 7 the transmit frequency. Cases
    // that end with equal frequencies show 4 to 7 taking the same bytes that "400.12500" gives
    // when written as the transmit frequency.
    return {
        {"PlainDigitalChannelStaysAsItIs", 3, 1, [](CDMRDoc&, int) {}, {}, std::nullopt},
        {"PlainAnalogChannelLosesOnlyItsContact", 3, 0, [](CDMRDoc&, int) {}, {}, kNoContact},
        {"VfoGetsNoScanListAndTransmitsOnItsReceiveFrequency", VFO_A_INDEX, 1,
         [](CDMRDoc& d, int ch) { d.SetChannelScanList(ch, 5); },
         {{9, 0x00}, {4, 0x00}, {5, 0x25}, {6, 0x01}, {7, 0x40}}, std::nullopt},
        {"VfoBKeepsTheBitsBesideItsScanList", VFO_B_INDEX, 1,
         [](CDMRDoc& d, int ch) { d.SetChannelAutoStartScan(ch, 1); },
         {{9, 0x80}, {4, 0x00}, {5, 0x25}, {6, 0x01}, {7, 0x40}}, std::nullopt},
        {"AirBandChannelLosesItsTransmitFrequency", 100, 1,
         [](CDMRDoc& d, int ch) { d.SetChannelFreqText(ch, true, "135.99999"); },
         {{0, 0x99}, {1, 0x99}, {2, 0x59}, {3, 0x13}, {4, 0xFF}, {5, 0xFF}, {6, 0xFF}, {7, 0xFF}},
         std::nullopt},
        {"ChannelAt136MHzKeepsIt", 100, 1,
         [](CDMRDoc& d, int ch) { d.SetChannelFreqText(ch, true, "136.00000"); },
         {{0, 0x00}, {1, 0x00}, {2, 0x60}, {3, 0x13}}, std::nullopt},
        {"EmptyReceiveFrequencyCountsAsAirBand", 3, 1,
         [](CDMRDoc& d, int ch) { d.SetChannelFreqText(ch, true, ""); },
         {{0, 0xFF}, {1, 0xFF}, {2, 0xFF}, {3, 0xFF}, {4, 0xFF}, {5, 0xFF}, {6, 0xFF}, {7, 0xFF}},
         std::nullopt},
        {"ContactMissingFromTheIndexIsCleared", 3, 1,
         [](CDMRDoc& d, int ch) { d.SetChannelContact(ch, 7); }, {}, kNoContact},
        {"ContactFoundKeepsTheTypeBits", 3, 1, [](CDMRDoc&, int) {}, {}, Bytes{0x01, 0x09}, {9}},
        {"DamagedIndexEntryNamesNoContact", 3, 1,
         [](CDMRDoc& d, int) { setU16le(d.at(kDmrContactIndexAt + 4), 0x09FF); },  // slot 2559
         {}, kNoContact},
        {"EncryptKeyBeyondTheKeyTableBecomesNone", 3, 1,
         [](CDMRDoc& d, int ch) { d.SetChannelEncryption(ch, 1); d.SetChannelEncryptKey(ch, 4); },
         {{15, 0x80}}, std::nullopt},
        {"EncryptKeyInTheTableStays", 3, 1,
         [](CDMRDoc& d, int ch) { d.SetChannelEncryption(ch, 1); d.SetChannelEncryptKey(ch, 3); },
         {{15, 0x83}}, std::nullopt},
        {"BandwidthOfADigitalChannelBecomesNarrow", 3, 1,
         [](CDMRDoc& d, int ch) { d.SetChannelWideNarrow(ch, 1); }, {{8, 0x40}}, std::nullopt},
        {"BandwidthOfAnAnalogChannelStays", 3, 0,
         [](CDMRDoc& d, int ch) { d.SetChannelWideNarrow(ch, 1); }, {{8, 0x01}}, kNoContact},
        // Receive system 3 of 2 goes; with it the receive squelch mode.
        {"Zdc1200SystemsBeyondTheCountBecomeNone", 3, 0,
         [](CDMRDoc& d, int ch) {
             // Transmit system 2 is within the count of 2 and survives; byte 25 keeps it.
             d.setChannelBits(ch, R::SignalingType, 1);
             d.SetChannelRxSignalingSystem(ch, 3);
             d.SetChannelTxSignalingSystem(ch, 2);
             d.SetChannelRxSquelchMode(ch, 1);
         },
         {{25, 0x02}, {26, 0x01}}, kNoContact, {5, 2, 9}, 2},
        {"Zdc1200SystemsInRangeStay", 3, 0,
         [](CDMRDoc& d, int ch) {
             // System 2 of 2 is in range, so the receive squelch mode written here survives in
             // byte 24.
             d.setChannelBits(ch, R::SignalingType, 1);
             d.SetChannelRxSignalingSystem(ch, 2);
             d.SetChannelTxSignalingSystem(ch, 2);
             d.SetChannelRxSquelchMode(ch, 1);
         },
         {{24, 0x10}, {25, 0x22}, {26, 0x01}}, kNoContact, {5, 2, 9}, 2},
        {"DtmfTypeSystemsAreNotChecked", 3, 0,
         [](CDMRDoc& d, int ch) {
             // Signalling type 2 skips the range check, so system 9 stays on both sides even
             // though only zdcCount systems exist.
             d.setChannelBits(ch, R::SignalingType, 2);
             d.SetChannelRxSignalingSystem(ch, 9);
             d.SetChannelTxSignalingSystem(ch, 9);
         },
         {{25, 0x99}, {26, 0x02}}, kNoContact},
        {"MonitorSquelchWithoutDecodeToneFallsBack", 3, 0,
         [](CDMRDoc& d, int ch) { d.SetChannelMonitorSquelchMode(ch, 1); }, {}, kNoContact},
        {"MonitorSquelchWithDecodeToneStays", 3, 0,
         [](CDMRDoc& d, int ch) {
             // With a decode tone set, monitor squelch mode 1 stays. Bytes 19 and 20 change
             // because of the tone.
             d.SetToneText(ch, true, "67.0");
             d.SetChannelMonitorSquelchMode(ch, 1);
         },
         {{19, 0x70}, {20, 0x06}, {24, 0x02}}, kNoContact},
        {"DualCapacityNeedsDigitalAndEqualFrequencies", 3, 1,
         [](CDMRDoc& d, int ch) { d.SetChannelDirectDualCapacity(ch, 1); }, {}, std::nullopt},
        {"DualCapacityStaysOnEqualDigitalFrequencies", 3, 1,
         [](CDMRDoc& d, int ch) {
             // Equal frequencies on a digital channel keep dual capacity, which stays visible in
             // byte 14.
             d.SetChannelFreqText(ch, false, "400.12500");
             d.SetChannelDirectDualCapacity(ch, 1);
         },
         {{4, 0x00}, {5, 0x25}, {6, 0x01}, {7, 0x40}, {14, 0x20}}, std::nullopt},
        {"DualCapacityOfAnAnalogChannelGoes", 3, 0,
         [](CDMRDoc& d, int ch) {
             // Same frequencies on an analog channel: the transmit bytes change but byte 14
             // returns to its baseline, and the contact is dropped as on any analog channel.
             d.SetChannelFreqText(ch, false, "400.12500");
             d.SetChannelDirectDualCapacity(ch, 1);
         },
         {{4, 0x00}, {5, 0x25}, {6, 0x01}, {7, 0x40}}, kNoContact},
        {"GettersRepairScanListAndTimes", 3, 1,
         [](CDMRDoc& d, int ch) {
             // Scan list 40 is stored back as 0. The two zero times are stored back as 10, visible
             // in bytes 32 and 33.
             d.setChannelBits(ch, R::ScanList, 40);
             d.setChannelBits(ch, R::AutoResetTime, 0);
             d.setChannelBits(ch, R::CallAnswerTime, 0);
         },
         {{9, 0x00}, {32, 10}, {33, 10}}, std::nullopt},
    };
}
// clang-format on

class ShowRepairs : public ::testing::TestWithParam<RepairCase> {
  protected:
    // Each parameter gets a fresh, empty document, so no case sees another's writes.
    CDMRDoc doc;
    FakeEditorContext ctx{doc};
};

TEST_P(ShowRepairs, WritesExactlyTheRepairBytes) {
    const RepairCase& c = GetParam();
    // 200 channels in use, so both channel 3 and channel 100 are valid.
    setU16le(doc.at(kChannelCountAt), 200);
    test::setDmrContacts(doc, c.contactIndex);
    *doc.at(kZdc1200SystemCountAt) = static_cast<std::uint8_t>(c.zdcCount);
    plainChannel(doc, c.channel, c.type);
    // Taken before setup, since the expected contact word defaults to the word as it stood then.
    const Bytes wordBefore = word(doc, c.channel);
    Bytes expected = record(doc, c.channel);  // as the plain channel stands
    c.setup(doc, c.channel);
    // Only the bytes listed in changed differ from the snapshot; every other byte must come back
    // unchanged.
    for (auto [at, value] : c.changed) expected[static_cast<std::size_t>(at)] = value;

    ShowChannelValues(doc, c.channel, ctx, c.keyCount);

    EXPECT_EQ(record(doc, c.channel), expected);
    EXPECT_EQ(word(doc, c.channel), c.wordAfter.value_or(wordBefore));
    // Showing runs the document's reference repair exactly once.
    EXPECT_EQ(ctx.fixCalls, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShowRepairs, ::testing::ValuesIn(repairCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// --- what the controls show -----------------------------------------------------------------

class ShowControls : public ::testing::Test {
  protected:
    ShowControls() {
        // 20 channels in use and the default three-row contact index. Each test builds its channel
        // with plainChannel.
        setU16le(doc.at(kChannelCountAt), 20);
        test::setDmrContacts(doc, {5, 2, 9});
    }
    ChannelShow show(int ch, int keyCount = 3) { return ShowChannelValues(doc, ch, ctx, keyCount); }

    CDMRDoc doc;
    FakeEditorContext ctx{doc};
};

// A receive frequency of 136 MHz or more offers Analog and Digital with the stored type selected.
// Below that (135.99999) the only entry is AM, and the list is disabled.
TEST_F(ShowControls, ChannelTypeListFollowsTheReceiveFrequency) {
    plainChannel(doc, 3, 1);
    ChannelShow s = show(3);
    EXPECT_EQ(s.at(kChannelType).entries, (std::vector<std::string>{"Analog", "Digital"}));
    EXPECT_EQ(s.at(kChannelType).position, 1);
    EXPECT_TRUE(s.at(kChannelType).enabled);

    doc.SetChannelFreqText(3, true, "135.99999");
    s = show(3);
    EXPECT_EQ(s.at(kChannelType).entries, (std::vector<std::string>{"AM"}));
    EXPECT_EQ(s.at(kChannelType).position, 0);
    EXPECT_FALSE(s.at(kChannelType).enabled);
}

TEST_F(ShowControls, StoredTypeTwoShowsNoTypeAndClosesBothGroups) {
    plainChannel(doc, 3, 2);
    doc.SetChannelWideNarrow(3, 1);
    const ChannelShow s = show(3);
    // Type 2 matches no entry, so the position is -1. Showing also writes the bandwidth back to 0.
    EXPECT_EQ(s.at(kChannelType).position, -1);
    EXPECT_FALSE(s.at(kDecodeTone).enabled);
    EXPECT_FALSE(s.at(kColorCode).enabled);
    EXPECT_EQ(doc.GetChannelWideNarrow(3), 0);
}

// A VFO shows no name and its offset. The transmit text equals the receive frequency because
// showing makes a VFO transmit on its receive frequency.
TEST_F(ShowControls, VfoShowsNoNameAndItsOffset) {
    plainChannel(doc, VFO_A_INDEX, 0);
    doc.SetChannelOffsetFreqText(VFO_A_INDEX, "5.00000");
    const ChannelShow s = show(VFO_A_INDEX);
    EXPECT_EQ(s.at(kAlias).text, "");
    EXPECT_FALSE(s.at(kAlias).enabled);
    EXPECT_EQ(s.at(kOffsetFreq).text, "5.00000");
    EXPECT_EQ(s.at(kTxFreq).text, "400.12500");
    EXPECT_TRUE(s.at(kOffsetFreq).enabled);
    EXPECT_TRUE(s.at(kStepFreq).enabled);
    // Nine characters, the length of a frequency such as "400.12500".
    EXPECT_EQ(s.at(kRxFreq).maxLength, 9);
}

TEST_F(ShowControls, ChannelShowsItsNameAndNoOffset) {
    plainChannel(doc, 3, 0);
    doc.storeChannelName(3, "Sixteen chars ok");
    doc.SetChannelOffsetFreqText(3, "5.00000");
    const ChannelShow s = show(3);
    EXPECT_EQ(s.at(kAlias).text, "Sixteen chars ok");  // longer than the edit's limit
    EXPECT_TRUE(s.at(kAlias).enabled);
    // A channel's offset is neither shown nor editable, even when the image holds one.
    EXPECT_EQ(s.at(kOffsetFreq).text, "");
    EXPECT_FALSE(s.at(kOffsetFreq).enabled);
}

TEST_F(ShowControls, ChannelWithoutNameSlotShowsNoName) {
    // 1024 channels, so that channel 1010 is in use; it lies above 1004 and has no name place.
    setU16le(doc.at(kChannelCountAt), 1024);
    plainChannel(doc, 1010, 1);
    const ChannelShow s = show(1010);
    EXPECT_EQ(s.at(kAlias).text, "");
    EXPECT_FALSE(s.at(kAlias).enabled);
    EXPECT_FALSE(s.at(kOffsetFreq).enabled);  // still a channel, not a VFO
}

TEST_F(ShowControls, TonesShowTheNoneTextWhenUnset) {
    plainChannel(doc, 3, 0);
    doc.SetToneText(3, false, "D023N");
    const ChannelShow s = show(3);
    // An empty decode tone shows as "None". Five characters fit a code such as "D023N".
    EXPECT_EQ(s.at(kDecodeTone).text, "None");
    EXPECT_EQ(s.at(kEncodeTone).text, "D023N");
    EXPECT_EQ(s.at(kDecodeTone).maxLength, 5);
}

// Without a tone the list starts with Carrier, and a receive signalling system adds Signalling.
// With a tone, a system offers the three tone and signalling combinations. In both cases squelch
// mode 1 lands at position 1.
TEST_F(ShowControls, RxSquelchModeEntriesFollowToneAndSignalling) {
    struct Case {
        const char* tone;
        int rxSystem;
        std::vector<std::string> entries;
        int position;
    };
    const Case cases[] = {
        {"", 0, {"Carrier"}, 0},
        {"", 1, {"Carrier", "Signalling"}, 1},
        {"67.0", 0, {"Tone"}, 0},
        {"67.0", 1, {"Tone", "Tone or Signalling", "Tone and Signalling", "Signalling"}, 1},
    };
    for (const Case& c : cases) {
        plainChannel(doc, 3, 0);
        doc.setChannelBits(3, R::SignalingType, 1);
        doc.SetToneText(3, true, c.tone);
        doc.SetChannelRxSignalingSystem(3, c.rxSystem);
        doc.SetChannelRxSquelchMode(3, 1);
        const ChannelShow s = show(3);
        EXPECT_EQ(s.at(kRxSquelchMode).entries, c.entries) << c.tone << " " << c.rxSystem;
        EXPECT_EQ(s.at(kRxSquelchMode).position, c.position) << c.tone << " " << c.rxSystem;
    }
}

// The list holds only language items 0 and 1. The stored mode 3 has no entry of its own, so its
// text "TONE" is matched without regard to case as the start of an entry. The stored value is left
// at 3.
TEST_F(ShowControls, MonitorSquelchModeIsFoundByTextPrefixWithoutCase) {
    ctx.lang[{"MonitorSquelchMode", 0}] = "Carrier squelch";
    ctx.lang[{"MonitorSquelchMode", 1}] = "Tone squelch";
    ctx.lang[{"MonitorSquelchMode", 3}] = "TONE";
    plainChannel(doc, 3, 0);
    doc.SetToneText(3, true, "67.0");
    doc.SetChannelMonitorSquelchMode(3, 3);  // item 3 "TONE" begins entry 1
    ChannelShow s = show(3);
    EXPECT_EQ(s.at(kMonitorSquelchMode).entries,
              (std::vector<std::string>{"Carrier squelch", "Tone squelch"}));
    EXPECT_EQ(s.at(kMonitorSquelchMode).position, 1);
    EXPECT_EQ(doc.GetChannelMonitorSquelchMode(3), 3);

    const std::vector<std::string> entries{"Carrier", "Tone"};
    EXPECT_EQ(FindMonitorSquelchEntry(entries, "carr"), 0);
    // "Tones" is longer than "Tone", so it cannot begin it.
    EXPECT_EQ(FindMonitorSquelchEntry(entries, "Tones"), -1);
    // Both entries match the empty text, and the result here is the second.
    EXPECT_EQ(FindMonitorSquelchEntry(entries, ""), 1);  // an empty item begins every entry
}

TEST_F(ShowControls, TxContactSelectsTheIndexRowOfItsSlot) {
    plainChannel(doc, 3, 1);
    test::setDmrContacts(doc, {5, 2, 9});
    // Slot 9 is index row 3, and position 3 counts from the "None" entry at 0.
    EXPECT_EQ(show(3).at(kTxContact).position, 3);
    test::setDmrContacts(doc, {9, 4});
    doc.SetDmrContactIndexEntry(1, 9);              // a damaged index naming slot 9 twice
    EXPECT_EQ(show(3).at(kTxContact).position, 1);  // the first matching row
}

// The DTMF label and list show only when the radio's kHasDtmf function bit is set. The position is
// then the stored system, here 2.
TEST_F(ShowControls, DtmfListIsShownOnlyForARadioWithDtmf) {
    plainChannel(doc, 3, 0);
    doc.setChannelBits(3, R::SignalingType, 2);
    doc.setChannelBits(3, R::DtmfSystem, 2);
    ChannelShow s = show(3);
    EXPECT_FALSE(s.at(kDtmfSystem).visible);
    EXPECT_FALSE(s.at(kDtmfSystemLabel).visible);

    doc.SetFunctionBit(kHasDtmf, true);
    s = show(3);
    EXPECT_TRUE(s.at(kDtmfSystem).visible);
    EXPECT_TRUE(s.at(kDtmfSystemLabel).visible);
    EXPECT_TRUE(s.at(kDtmfSystem).enabled);
    EXPECT_EQ(s.at(kDtmfSystem).position, 2);
}

// The encode tone stays enabled while the transmit-side controls close. The receive-only list sits
// at position 1.
TEST_F(ShowControls, RxOnlyClosesTransmitControlsButNotTheEncodeTone) {
    plainChannel(doc, 3, 0);
    doc.SetChannelRxOnly(3, 1);
    const ChannelShow s = show(3);
    for (int id : {kTxFreq, kPower, kAnalogAdmit, kAlarmAck, kTalkAround})
        EXPECT_FALSE(s.at(id).enabled) << id;
    EXPECT_TRUE(s.at(kEncodeTone).enabled);
    EXPECT_EQ(s.at(kRxOnly).position, 1);
}

// Each control shows the stored value. Talk-around status 2 shows at position 1, and the times 30
// and 20 come from plainChannel.
TEST_F(ShowControls, ValuesOfTheSimpleFields) {
    plainChannel(doc, 3, 1);
    doc.SetChannelDmrId(3, 7);
    doc.setChannelBits(3, R::ColorCode, 12);
    doc.setChannelBits(3, R::TalkAroundStatus, 2);
    doc.setChannelBits(3, R::AprsReportChannel, 9);  // reads as 0
    doc.SetChannelPowerLevel(3, 2);
    const ChannelShow s = show(3);
    EXPECT_EQ(s.at(kDmrId).position, 7);
    EXPECT_EQ(s.at(kColorCode).text, "12");
    EXPECT_EQ(s.at(kTalkAroundStatus).position, 1);
    EXPECT_EQ(s.at(kAprsChannel).position, 0);
    EXPECT_EQ(s.at(kPower).position, 2);
    EXPECT_EQ(s.at(kAutoResetTime).text, "30");
    EXPECT_EQ(s.at(kCallAnswerTime).text, "20");
    // The APRS PTT entries appear without any language items set in this fixture.
    EXPECT_EQ(s.at(kAprsPttMode).entries, (std::vector<std::string>{"Off", "Start", "End"}));
}

}  // namespace
