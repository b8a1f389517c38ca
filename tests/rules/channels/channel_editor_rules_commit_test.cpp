// What each control of the channel editor stores: the table handlers write exactly their field
// (every other bit around the record kept, over several byte patterns), and the special
// handlers follow their own rules.

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "image/channel_record.h"
#include "image/dmr_doc.h"
#include "rules/channels/channel_editor_rules.h"
#include "support/channel_editor_fake.h"

namespace cw {
namespace {

// The controls the table handlers store, by name: each row's case says which field it is.
const std::map<int, std::string> kControlNames = {
    {dch::kAccessPolicy, "AccessPolicy"},
    {dch::kAlarmAck, "AlarmAck"},
    {dch::kAlarmIndication, "AlarmIndication"},
    {dch::kAnalogAdmit, "AnalogAdmit"},
    {dch::kAprsChannel, "AprsChannel"},
    {dch::kAprsFreq, "AprsFreq"},
    {dch::kAprsPttMode, "AprsPttMode"},
    {dch::kAprsReportMode, "AprsReportMode"},
    {dch::kAutoResetMode, "AutoResetMode"},
    {dch::kAutoRoam, "AutoRoam"},
    {dch::kAutoScan, "AutoScan"},
    {dch::kBandwidth, "Bandwidth"},
    {dch::kCallIndication, "CallIndication"},
    {dch::kChannelChangeSquelch, "ChannelChangeSquelch"},
    {dch::kDetectResetTime, "DetectResetTime"},
    {dch::kDigitalAdmit, "DigitalAdmit"},
    {dch::kDmrId, "DmrId"},
    {dch::kDtmfSystem, "DtmfSystem"},
    {dch::kDualCapacity, "DualCapacity"},
    {dch::kEmergencySystem, "EmergencySystem"},
    {dch::kEncrypt, "Encrypt"},
    {dch::kLoneWorker, "LoneWorker"},
    {dch::kOffsetDirection, "OffsetDirection"},
    {dch::kPower, "Power"},
    {dch::kPrivateCall, "PrivateCall"},
    {dch::kPttIdDisplay, "PttIdDisplay"},
    {dch::kRxGroup, "RxGroup"},
    {dch::kRxOnly, "RxOnly"},
    {dch::kRxSignaling, "RxSignaling"},
    {dch::kRxSquelchMode, "RxSquelchMode"},
    {dch::kScanList, "ScanList"},
    {dch::kScrambler, "Scrambler"},
    {dch::kShortDataBit, "ShortDataBit"},
    {dch::kSlot, "Slot"},
    {dch::kSquelch, "Squelch"},
    {dch::kSquelchLevel, "SquelchLevel"},
    {dch::kStepFreq, "StepFreq"},
    {dch::kTalkAround, "TalkAround"},
    {dch::kTxMode, "TxMode"},
    {dch::kTxSignaling, "TxSignaling"},
    {dch::kVox, "Vox"},
};

// Controls missing from the map still get a usable name, built from their number, for test names
// and messages.
std::string controlName(int control) {
    const auto it = kControlNames.find(control);
    return it != kControlNames.end() ? it->second : "Control" + std::to_string(control);
}

}  // namespace

// Found by argument-dependent lookup in namespace cw, so gtest prints a handler parameter by
// control name and number instead of as raw bytes.
void PrintTo(const DchHandler& h, std::ostream* os) {
    *os << controlName(h.control) << " (control " << h.control << ")";
}
}  // namespace cw

namespace {

using namespace cw;
using namespace cw::dch;
using R = ChannelRecord;
using Bytes = std::vector<std::uint8_t>;
using test::FakeEditorContext;

// The record with 48 bytes either side, so that a write that strays shows.
Bytes window(const CDMRDoc& doc, int ch) {
    // Starts one record size before the channel's record and spans three record sizes: the record
    // with a record's width of neighbours on each side.
    const std::uint8_t* at = doc.at(ChannelAddress(ch) - R::kSize);
    return Bytes(at, at + 3 * R::kSize);
}

void fillAround(CDMRDoc& doc, int ch, std::uint8_t pattern) {
    // Covers the same three-record span that window reads, so any byte a handler touches outside
    // its field shows up in the comparison.
    std::memset(doc.at(ChannelAddress(ch) - R::kSize), pattern, 3 * R::kSize);
}

// The window with `field` of the record set to `value`.
Bytes withField(Bytes w, BitField field, unsigned value) {
    // Field offsets count from the start of the record, which begins kSize bytes into the window.
    setBits(w.data() + R::kSize, field, value);
    return w;
}

bool contains(const AfterSteps& steps, AfterStep step) {
    for (AfterStep s : steps)
        if (s == step) return true;
    return false;
}

class TableHandlers : public ::testing::TestWithParam<DchHandler> {
  protected:
    CDMRDoc doc;
};

TEST_P(TableHandlers, WriteExactlyTheirField) {
    const DchHandler& h = GetParam();
    // Rows come from tableRows, which keeps only handlers without their own rule; each of them
    // must carry a coded field, and the ASSERT stops the test before a null field is dereferenced.
    ASSERT_TRUE(h.field);
    const CodedField& f = *h.field;
    const BitField bitsOf{f.offset, f.shift, f.width};
    // The largest value the field's width holds (width 3 gives 7), so mask + 1 is the first value
    // that does not fit.
    const int mask = static_cast<int>(lowMask(f.width));
    struct Value {
        int given;
        int stored;  // -1: nothing stored
    };
    std::vector<Value> values;
    // Position stores the index as given while it fits the width, SetAboveZero stores 1 for any
    // positive value, ZeroAbove stores up to its limit and 0 above it; in every coding -1 (no
    // selection) stores nothing.
    switch (f.coding) {
        case FieldCoding::Position:
            values = {{0, 0}, {1, 1}, {mask, mask}, {mask + 1, -1}, {-1, -1}};
            break;
        case FieldCoding::SetAboveZero:
            values = {{0, 0}, {1, 1}, {2, 1}, {-1, -1}};
            break;
        case FieldCoding::ZeroAbove:
            values = {{0, 0}, {f.limit, f.limit}, {f.limit + 1, 0}, {-1, -1}};
            break;
        default:
            FAIL() << "control " << h.control << " has a coding this table does not cover";
    }
    // Both an ordinary channel and the VFO B record are checked.
    for (int ch : {100, VFO_B_INDEX}) {
        // 0x00 and 0xFF show every neighbouring bit both clear and set; 0xA5 and 0x5A give mixed
        // patterns in which adjacent bits differ.
        for (std::uint8_t pattern : {0x00, 0xFF, 0xA5, 0x5A}) {
            for (const Value& v : values) {
                // Refilled for each value so that one value's write cannot carry into the next
                // check.
                fillAround(doc, ch, pattern);
                const Bytes before = window(doc, ch);
                const AfterSteps after = CommitChannelPosition(doc, ch, h.control, v.given);
                const Bytes expected =
                    v.stored < 0 ? before
                                 : withField(before, bitsOf, static_cast<unsigned>(v.stored));
                EXPECT_EQ(window(doc, ch), expected) << "control " << h.control << " value "
                                                     << v.given << " pattern " << int(pattern);
                // A value that stores nothing only redraws with kAfterShow; a stored value runs
                // the row's own after steps.
                EXPECT_EQ(after, v.stored < 0 ? kAfterShow : h.after) << "control " << h.control;
            }
        }
    }
}

// Handlers with their own rule are covered by the SpecialHandlers tests instead.
std::vector<DchHandler> tableRows() {
    std::vector<DchHandler> rows;
    for (const DchHandler& h : DchHandlers())
        if (!h.ownRule()) rows.push_back(h);
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Rows, TableHandlers, ::testing::ValuesIn(tableRows()),
                         [](const auto& info) { return controlName(info.param.control); });

TEST(HandlerTable, OneRowPerNotificationAndTheSyncRule) {
    // A control may have rows for several notices, but each (control, notice) pair appears once.
    std::set<std::pair<int, int>> seen;
    for (const DchHandler& h : DchHandlers())
        EXPECT_TRUE(seen.insert({h.control, int(h.notice)}).second) << h.control;
    // The channel list follows the fields it shows, but not the tones.
    for (int id : {kPower, kBandwidth, kRxGroup, kDmrId, kChannelType, kTxContact, kRxOnly})
        EXPECT_TRUE(
            contains(FindDchHandler(id, id == kRxOnly ? Notice::Clicked : Notice::SelChange)->after,
                     AfterStep::Sync))
            << id;
    // Tone edits run their own after steps but never Sync.
    for (int id : {kDecodeTone, kEncodeTone})
        EXPECT_FALSE(contains(FindDchHandler(id, Notice::KillFocus)->after, AfterStep::Sync)) << id;
    EXPECT_EQ(FindDchHandler(kAlias, Notice::KillFocus)->after,
              (AfterSteps{AfterStep::Reload, AfterStep::Sync, AfterStep::RefreshZones,
                          AfterStep::RefreshDmrEmergency, AfterStep::RefreshScanLists}));
}

// --- special handlers ----------------------------------------------------------------------

class SpecialHandlers : public ::testing::Test {
  protected:
    // Ten channels in use, so the duplicate-name check ignores channel 12 further down.
    SpecialHandlers() { setU16le(doc.at(kChannelCountAt), 10); }
    std::string name(int ch) { return doc.GetChannelName(ch); }
    Bytes word(int ch) {
        const std::uint8_t* w = doc.at(channelContactWordAddress(ch));
        return Bytes(w, w + 2);
    }

    CDMRDoc doc;
    FakeEditorContext ctx{doc};
};

TEST_F(SpecialHandlers, ChannelTypeAlsoWritesTheContactWordTypeBits) {
    doc.SetChannelContact(4, 0x123);
    // Besides the record's type field, type 1 also rewrites the low byte of the contact word.
    EXPECT_EQ(CommitChannelPosition(doc, 4, kChannelType, 1),
              (AfterSteps{AfterStep::Show, AfterStep::RefreshDmrEmergency, AfterStep::Sync}));
    EXPECT_EQ(doc.GetChannelType(4), 1);
    EXPECT_EQ(*doc.at(channelContactWordAddress(4)), 0x11);
    // Nothing stored: the type stays 1 and only Show follows.
    EXPECT_EQ(CommitChannelPosition(doc, 4, kChannelType, -1), kAfterShow);  // no selection
    EXPECT_EQ(doc.GetChannelType(4), 1);
}

TEST_F(SpecialHandlers, TalkAroundStatusStoresZeroOrTwo) {
    std::uint8_t* r = doc.channelRecord(4);
    // Value 1 is stored as 2 in the two bits at positions 5 and 6: 0x9F becomes 0xDF, and
    // committing 0 gives back 0x9F with the other bits untouched.
    r[26] = 0x9F;
    CommitChannelPosition(doc, 4, kTalkAroundStatus, 1);
    EXPECT_EQ(r[26], 0xDF);
    CommitChannelPosition(doc, 4, kTalkAroundStatus, 0);
    EXPECT_EQ(r[26], 0x9F);
}

TEST_F(SpecialHandlers, SignalingTypeChangeClearsBothSystems) {
    doc.setChannelBits(4, R::SignalingType, 1);
    doc.SetChannelRxSignalingSystem(4, 3);
    doc.SetChannelTxSignalingSystem(4, 2);
    // The type is already 1, so byte 25 keeps 0x32, the receive system 3 and the transmit system
    // 2, and the only step is Reload.
    EXPECT_EQ(CommitChannelPosition(doc, 4, kSignalingType, 1), (AfterSteps{AfterStep::Reload}));
    EXPECT_EQ(doc.channelRecord(4)[25], 0x32);  // same type: systems kept

    // 0x98 plus the type bits that hold 1; after type 2 the byte reads 0x9A, so only the type bits
    // changed while byte 25 was cleared.
    doc.channelRecord(4)[26] |= 0x98;  // neighbouring bits of the type byte
    CommitChannelPosition(doc, 4, kSignalingType, 2);
    EXPECT_EQ(doc.channelRecord(4)[25], 0x00);
    EXPECT_EQ(doc.channelRecord(4)[26], 0x9A);
}

TEST_F(SpecialHandlers, NameRefusesADuplicateAndDefaultsAnEmptyOne) {
    doc.storeChannelName(2, "Base");
    doc.storeChannelName(6, "Depot");
    // A refused name leaves the old one; a channel's own current name is no duplicate, and an
    // empty name is stored as "Default".
    EXPECT_EQ(CommitChannelName(doc, 2, "Depot", ctx), NameCommit::Exists);
    EXPECT_EQ(name(2), "Base");
    EXPECT_EQ(CommitChannelName(doc, 2, "Base", ctx), NameCommit::Stored);  // its own name
    EXPECT_EQ(CommitChannelName(doc, 2, "", ctx), NameCommit::Stored);
    EXPECT_EQ(name(2), "Default");

    // Only the channels in use count.
    doc.storeChannelName(12, "Spare");
    // Channel 12 lies beyond the ten channels in use, so its name does not block this one.
    EXPECT_EQ(CommitChannelName(doc, 2, "Spare", ctx), NameCommit::Stored);
    EXPECT_EQ(name(2), "Spare");

    // A text longer than the field compares as what the field would keep.
    EXPECT_EQ(CommitChannelName(doc, 3, "Depot", ctx), NameCommit::Exists);
    doc.storeChannelName(6, "0123456789abcdef");
    EXPECT_EQ(CommitChannelName(doc, 3, "0123456789abcdefXYZ", ctx), NameCommit::Exists);
}

TEST_F(SpecialHandlers, NameOfAChannelWithoutNamePlaceIsIgnored) {
    // With 1024 channels in use, channels 1005 and 1023 and both VFOs have no name place: each
    // commit is Ignored, the name stays empty and the bytes from 0x37FF0 to 0x38010 are unchanged.
    setU16le(doc.at(kChannelCountAt), 1024);
    const Bytes tagArea(doc.at(0x37FF0), doc.at(0x38010));
    for (int ch : {1005, 1023, VFO_A_INDEX, VFO_B_INDEX}) {
        EXPECT_EQ(CommitChannelName(doc, ch, "Roof", ctx), NameCommit::Ignored) << ch;
        EXPECT_EQ(name(ch), "");
    }
    EXPECT_EQ(Bytes(doc.at(0x37FF0), doc.at(0x38010)), tagArea);
}

TEST_F(SpecialHandlers, FrequenciesAreHeldToTheBands) {
    struct Case {
        int channel;
        const char* typed;
        const char* stored;
    };
    // Each typed value is checked for both receive and transmit: above UHF it drops to 480,
    // between the bands it rises to 400, below all bands it rises to 136, and empty text gives 400
    // except on VFO B, which gives 136.
    const Case cases[] = {
        {4, "435.5", "435.50000"},      {4, "490", "480.00000"},         // above UHF high
        {4, "300", "400.00000"},                                         // between the bands
        {4, "", "400.00000"},                                            // empty: UHF low
        {VFO_A_INDEX, "", "400.00000"}, {VFO_B_INDEX, "", "136.00000"},  // VFO B: VHF low
        {4, "50", "136.00000"},                                          // below the lowest band
    };
    for (const Case& c : cases) {
        for (bool receive : {true, false}) {
            CommitChannelFreq(doc, c.channel, receive, c.typed);
            EXPECT_EQ(doc.GetChannelFreqText(c.channel, receive), c.stored)
                << c.channel << " '" << c.typed << "' " << receive;
        }
    }
    // Text with more integer digits than a frequency has keeps the old value.
    CommitChannelFreq(doc, 4, true, "4350");
    EXPECT_EQ(doc.GetChannelFreqText(4, true), "136.00000");
}

TEST_F(SpecialHandlers, OffsetIsHeldBelow100MHz) {
    // 120.5 is held to 99.99, and empty text stores 0.
    CommitOffsetFreq(doc, VFO_A_INDEX, "120.5");
    EXPECT_EQ(doc.GetChannelOffsetFreqText(VFO_A_INDEX), "99.99000");
    CommitOffsetFreq(doc, VFO_A_INDEX, "5");
    EXPECT_EQ(doc.GetChannelOffsetFreqText(VFO_A_INDEX), "5.00000");
    CommitOffsetFreq(doc, VFO_A_INDEX, "");
    EXPECT_EQ(doc.GetChannelOffsetFreqText(VFO_A_INDEX), "0.00000");
}

TEST_F(SpecialHandlers, DecodeToneAlsoSetsTheEncodeToneOfAChannelWithoutTones) {
    doc.SetToneText(4, true, "");
    doc.SetToneText(4, false, "");
    // With both tones empty the decode tone is copied to the encode side; an existing encode tone
    // such as D023N is kept.
    CommitDecodeTone(doc, 4, "67.0");
    EXPECT_EQ(doc.FormatToneWord(4, true), "67.0");
    EXPECT_EQ(doc.FormatToneWord(4, false), "67.0");

    doc.SetToneText(5, true, "");
    doc.SetToneText(5, false, "D023N");
    CommitDecodeTone(doc, 5, "67.0");
    EXPECT_EQ(doc.FormatToneWord(5, true), "67.0");
    EXPECT_EQ(doc.FormatToneWord(5, false), "D023N");

    // Only the encode tone is cleared; the decode tone of the same channel stays.
    CommitEncodeTone(doc, 5, "None");  // the none text shown in the box stores no tone
    EXPECT_EQ(doc.FormatToneWord(5, false), "");
    EXPECT_EQ(doc.FormatToneWord(5, true), "67.0");
}

TEST_F(SpecialHandlers, NumberEditsKeepTheirNeighbours) {
    std::uint8_t* r = doc.channelRecord(4);
    // The colour code sits in the low four bits of byte 14: 15 gives 0xFF, 0 gives back 0xF0, and
    // 16 does not fit and writes nothing.
    r[14] = 0xF0;
    CommitColorCode(doc, 4, 15);
    EXPECT_EQ(r[14], 0xFF);
    CommitColorCode(doc, 4, 0);
    EXPECT_EQ(r[14], 0xF0);
    CommitColorCode(doc, 4, 16);  // outside the field: nothing stored
    EXPECT_EQ(r[14], 0xF0);

    CommitAutoResetTime(doc, 4, 255);
    CommitCallAnswerTime(doc, 4, 0);
    EXPECT_EQ(r[32], 255);
    EXPECT_EQ(r[33], 10);
}

TEST_F(SpecialHandlers, TxContactTakesTheSlotOfTheChosenIndexRow) {
    // Contacts are placed in slots 5, 6 and 700, then index row 2 is overwritten to point at slot
    // 1023; choice n reads index entry n - 1, and choice 0 means no contact.
    test::setDmrContacts(doc, {5, 6, 700});
    setU16le(doc.at(kDmrContactIndexAt + 2), 0x03FF);  // row 2 damaged: slot 1023
    doc.SetChannelType(4, 1);
    CommitTxContact(doc, 4, 3);
    EXPECT_EQ(word(4), (Bytes{0x20, 0xBC}));  // slot 700, type bits cleared
    // Choice 2 reads entry 1, the damaged row: the entry is set to 0 and the contact word is
    // cleared.
    CommitTxContact(doc, 4, 2);               // the damaged row: emptied, no contact
    EXPECT_EQ(doc.GetDmrContactIndexEntry(1), 0);
    EXPECT_EQ(word(4), (Bytes{0x00, 0x00}));
    CommitTxContact(doc, 4, 1);
    EXPECT_EQ(doc.GetChannelContact(4), 5);
    CommitTxContact(doc, 4, 0);
    EXPECT_EQ(word(4), (Bytes{0x00, 0x00}));
}

TEST_F(SpecialHandlers, EncryptKeyAndMonitorSquelch) {
    std::uint8_t* r = doc.channelRecord(4);
    r[15] = 0xC0;
    // The key number goes into the low bits of byte 15, so 0xC0 becomes 0xC3.
    CommitEncryptKey(doc, 4, 3);
    EXPECT_EQ(r[15], 0xC3);

    r[24] = 0xF1;
    // "Tone" sets bit 1 of byte 24 (0xF1 to 0xF3), an unknown text leaves the byte alone, and
    // "Carrier" clears the bit again.
    CommitMonitorSquelchText(doc, 4, "Tone", ctx);
    EXPECT_EQ(r[24], 0xF3);
    CommitMonitorSquelchText(doc, 4, "Nothing like it", ctx);
    EXPECT_EQ(r[24], 0xF3);
    CommitMonitorSquelchText(doc, 4, "Carrier", ctx);
    EXPECT_EQ(r[24], 0xF1);
}

}  // namespace
