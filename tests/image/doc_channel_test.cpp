/*
 * Checks how CDMRDoc reads and writes channel records, the contact word stored beside each record,
 * the channel count and the channel name tables. Each setter test fills a window of three record
 * lengths around one record with a pattern. It builds the expected bytes by applying setBits to a
 * copy, calls the document's setter and compares the whole window, so bits outside the field and
 * neighbouring records are checked as well. The layout test checks that the declared fields and
 * the reserved bits together cover each bit of a record exactly once. The fixtures keep one
 * document for a whole test, so each case refills its bytes before it writes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "image/channel_record.h"
#include "image/dmr_doc.h"
#include "image/encodings.h"

namespace {

using namespace cw;
using R = ChannelRecord;
using Bytes = std::vector<std::uint8_t>;

// Indices on both sides of every block change, and both VFOs.
const int kIndices[] = {0, 83, 84, 168, 169, 1023, VFO_A_INDEX, VFO_B_INDEX};

// A window around a record: the record and 48 bytes either side (for VFO B it reaches the
// tag byte of its block), so a write that strays shows.
Bytes window(const CDMRDoc& doc, int i) {
    // The window starts one record length before the record, so its middle third is the record
    // itself; callers use want.data() + R::kSize to reach it.
    const std::uint32_t at = ChannelAddress(i) - R::kSize;
    return Bytes(doc.at(at), doc.at(at) + 3 * R::kSize);
}

// Writes exactly the range that window() reads, so every byte compared afterwards started as a
// known pattern.
void fillAround(CDMRDoc& doc, int i, std::uint8_t pattern) {
    std::memset(doc.at(ChannelAddress(i) - R::kSize), pattern, 3 * R::kSize);
}

// One row of the setter table: valueToStored pairs the value passed to the setter with the raw
// value expected in the field afterwards, which also encodes any clamp or default the setter
// applies.
struct SetterCase {
    const char* name;
    std::function<void(CDMRDoc&, int, int)> set;
    std::function<int(CDMRDoc&, int)> get;  // may be empty: the field has no getter
    BitField field;
    std::vector<std::pair<int, unsigned>> valueToStored;
};

// Wraps each member function in a lambda so that all rows can hold their accessors as the same
// std::function types.
#define SETTER(fn) [](CDMRDoc& d, int i, int v) { d.fn(i, v); }
#define GETTER(fn) [](CDMRDoc& d, int i) { return d.fn(i); }

// kOneBit: any nonzero input, negative included, stores 1. kPositiveOnly: only inputs above 0
// store 1, so -1 stores 0.
const std::vector<std::pair<int, unsigned>> kOneBit = {{1, 1}, {0, 0}, {5, 1}, {-1, 1}};
const std::vector<std::pair<int, unsigned>> kPositiveOnly = {{1, 1}, {0, 0}, {-1, 0}, {7, 1}};

// A field without a clamp keeps the value's low bits and nothing spills over.
std::vector<std::pair<int, unsigned>> masked(unsigned width) {
    // Example: width 2 gives mask 3, so 3 stores 3, 0x1FF keeps only its low bits (3) and -1 also
    // stores 3.
    const unsigned mask = lowMask(width);
    return {{0, 0}, {1, 1}, {int(mask), mask}, {0x1FF, mask}, {-1, mask}};
}

// Clamped fields differ from masked ones: Type maps 3 and -1 to 0, ScanList maps anything above 32
// or below 0 to 0, and the two time fields map 0, 256 and -3 to 10. Rows with an empty getter are
// checked only through their bytes.
std::vector<SetterCase> setterCases() {
    return {
        {"Type",
         SETTER(SetChannelType),
         GETTER(GetChannelType),
         R::ChannelType,
         {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {-1, 0}}},
        {"RxOnly", SETTER(SetChannelRxOnly), GETTER(GetChannelRxOnly), R::RxOnly, kOneBit},
        {"LoneWorker", SETTER(SetChannelLoneWorker), GETTER(GetChannelLoneWorker), R::LoneWorker,
         kOneBit},
        {"PowerLevel", SETTER(SetChannelPowerLevel), GETTER(GetChannelPowerLevel), R::PowerLevel,
         masked(2)},
        {"WideNarrow", SETTER(SetChannelWideNarrow), GETTER(GetChannelWideNarrow), R::WideNarrow,
         kPositiveOnly},
        {"AutoStartScan", SETTER(SetChannelAutoStartScan), GETTER(GetChannelAutoStartScan),
         R::AutoStartScan, kOneBit},
        {"AutoRoaming", SETTER(SetChannelAutoRoaming), GETTER(GetChannelAutoRoaming),
         R::AutoRoaming, kOneBit},
        {"ScanList",
         SETTER(SetChannelScanList),
         GETTER(GetChannelScanList),
         R::ScanList,
         {{0, 0}, {5, 5}, {32, 32}, {33, 0}, {-1, 0}}},
        {"AutoDetectTxMode", SETTER(SetChannelAutoDetectTxMode), GETTER(GetChannelAutoDetectTxMode),
         R::AutoDetectTxMode, masked(2)},
        {"DigitalTxAdmit", SETTER(SetChannelDigitalTxAdmit), {}, R::DigitalTxAdmit, masked(3)},
        {"EmergencyAlarmIndication",
         SETTER(SetChannelEmergencyAlarmIndication),
         {},
         R::EmergencyAlarmIndication,
         kOneBit},
        {"EmergencyAlarmAck",
         SETTER(SetChannelEmergencyAlarmAck),
         {},
         R::EmergencyAlarmAck,
         kOneBit},
        {"EmergencyCallIndication",
         SETTER(SetChannelEmergencyCallIndication),
         {},
         R::EmergencyCallIndication,
         kOneBit},
        {"PrivateCallConfirmed", SETTER(SetChannelPrivateCallConfirmed),
         GETTER(GetChannelPrivateCallConfirmed), R::PrivateCallConfirmed, kOneBit},
        {"ShortDataSignificanceBit", SETTER(SetChannelShortDataSignificanceBit),
         GETTER(GetChannelShortDataSignificanceBit), R::ShortDataSignificanceBit, kOneBit},
        {"AccessPolicy", SETTER(SetChannelAccessPolicy), GETTER(GetChannelAccessPolicy),
         R::AccessPolicy, masked(2)},
        {"DirectDualCapacity", SETTER(SetChannelDirectDualCapacity),
         GETTER(GetChannelDirectDualCapacity), R::DirectDualCapacity, kOneBit},
        {"Slot", SETTER(SetChannelSlot), GETTER(GetChannelSlot), R::Slot, kPositiveOnly},
        {"Encryption", SETTER(SetChannelEncryption), GETTER(GetChannelEncryption), R::Encryption,
         kOneBit},
        {"EncryptKey", SETTER(SetChannelEncryptKey), GETTER(GetChannelEncryptKey), R::EncryptKey,
         masked(6)},
        {"DmrId", SETTER(SetChannelDmrId), GETTER(GetChannelDmrId), R::DmrId, masked(8)},
        {"RxGroupList", SETTER(SetChannelRxGroupList), GETTER(GetChannelRxGroupList),
         R::RxGroupList, masked(6)},
        {"AprsPttMode", SETTER(SetChannelAprsPttMode), {}, R::AprsPttMode, masked(2)},
        {"OffsetDirection", SETTER(SetChannelOffsetDirection), GETTER(GetChannelOffsetDirection),
         R::OffsetDirection, masked(2)},
        {"Scrambler", SETTER(SetChannelScrambler), GETTER(GetChannelScrambler), R::Scrambler,
         kOneBit},
        {"Vox", SETTER(SetChannelVox), {}, R::Vox, kOneBit},
        {"PttIdDisplay", SETTER(SetChannelPttIdDisplay), GETTER(GetChannelPttIdDisplay),
         R::PttIdDisplay, kOneBit},
        {"RxSquelchMode", SETTER(SetChannelRxSquelchMode), GETTER(GetChannelRxSquelchMode),
         R::RxSquelchMode, masked(3)},
        {"MonitorSquelchMode", SETTER(SetChannelMonitorSquelchMode),
         GETTER(GetChannelMonitorSquelchMode), R::MonitorSquelchMode, masked(3)},
        {"RxSignalingSystem", SETTER(SetChannelRxSignalingSystem),
         GETTER(GetChannelRxSignalingSystem), R::RxSignalingSystem, masked(4)},
        {"TxSignalingSystem", SETTER(SetChannelTxSignalingSystem),
         GETTER(GetChannelTxSignalingSystem), R::TxSignalingSystem, masked(4)},
        {"TalkAroundStatus",
         SETTER(SetChannelTalkAroundStatus),
         {},
         R::TalkAroundStatus,
         masked(2)},
        {"TalkAround", SETTER(SetChannelTalkAround), {}, R::TalkAround, kOneBit},
        {"AutoResetTime",
         SETTER(SetChannelAutoResetTime),
         GETTER(GetChannelAutoResetTime),
         R::AutoResetTime,
         {{1, 1}, {255, 255}, {0, 10}, {256, 10}, {-3, 10}}},
        {"CallAnswerTime",
         SETTER(SetChannelCallAnswerTime),
         GETTER(GetChannelCallAnswerTime),
         R::CallAnswerTime,
         {{1, 1}, {255, 255}, {0, 10}, {256, 10}}},
        {"StepFreq", SETTER(SetChannelStepFreq), GETTER(GetChannelStepFreq), R::StepFreq,
         masked(4)},
    };
}

// The fields tile the record: no two share a bit, and the bits no field covers are exactly the
// reserved ones, which no accessor may touch.
TEST(ChannelRecordLayout, FieldsTileTheRecordAroundTheReservedBits) {
    // Every bit-level field of the record, including those without a setter in the table above.
    // Each one gives a byte, a shift and a width.
    const BitField bitFields[] = {R::ChannelType,
                                  R::RxOnly,
                                  R::Squelch,
                                  R::LoneWorker,
                                  R::PowerLevel,
                                  R::WideNarrow,
                                  R::AutoStartScan,
                                  R::AutoRoaming,
                                  R::ScanList,
                                  R::AutoDetectTxMode,
                                  R::DigitalTxAdmit,
                                  R::AnalogTxAdmit,
                                  R::EmergencyAlarmIndication,
                                  R::EmergencyAlarmAck,
                                  R::EmergencyCallIndication,
                                  R::EmergencySystem,
                                  R::AutoDetectResetTime,
                                  R::PrivateCallConfirmed,
                                  R::ShortDataSignificanceBit,
                                  R::AccessPolicy,
                                  R::DirectDualCapacity,
                                  R::Slot,
                                  R::ColorCode,
                                  R::Encryption,
                                  R::EncryptKey,
                                  R::DmrId,
                                  R::RxGroupList,
                                  R::AprsPttMode,
                                  R::OffsetDirection,
                                  R::Scrambler,
                                  R::Vox,
                                  R::DtmfSystem,
                                  R::PttIdDisplay,
                                  R::RxSquelchMode,
                                  R::MonitorSquelchMode,
                                  R::ChannelChangeSquelchMode,
                                  R::RxSignalingSystem,
                                  R::TxSignalingSystem,
                                  R::TalkAroundStatus,
                                  R::TalkAround,
                                  R::SignalingType,
                                  R::AprsReportMode,
                                  R::AprsReportChannel,
                                  R::SquelchLevel,
                                  R::AnalogAprsReportFreq,
                                  R::AutoResetTime,
                                  R::CallAnswerTime,
                                  R::StepFreq,
                                  R::AutoResetMode};
    // Multi-byte fields are claimed whole, from offset for width bytes.
    const ByteField byteFields[] = {R::RxFreq, R::TxFreq, R::RxTone, R::TxTone, R::OffsetFreq};

    // Collects, for each byte of the record, the bits that some field has claimed so far.
    std::uint8_t used[R::kSize] = {};
    // EXPECT rather than ASSERT on the overlap, so that every doubly claimed byte is reported. The
    // ASSERT on the range only leaves this lambda.
    auto claim = [&](std::uint32_t byte, std::uint8_t mask) {
        ASSERT_LT(byte, R::kSize);
        EXPECT_EQ(used[byte] & mask, 0) << "byte " << byte << " claimed twice";
        used[byte] |= mask;
    };
    // Example: width 3 and shift 2 give lowMask(3) << 2 = 0x1C.
    for (const auto& f : bitFields)
        claim(f.byte, static_cast<std::uint8_t>(lowMask(f.width) << f.shift));
    for (const auto& f : byteFields) {
        for (std::uint32_t k = 0; k < f.width; ++k) claim(f.offset + k, 0xFF);
    }

    // Bits that no field may cover. Byte 13 at 0xC9 leaves 0x36 for its fields.
    std::uint8_t reserved[R::kSize] = {};
    reserved[12] = 0xF0;
    reserved[13] = 0xC9;  // bits 7, 6, 3, 0
    reserved[14] = 0xC0;
    reserved[15] = 0x40;
    reserved[17] = 0xC0;
    reserved[18] = 0xCF;
    reserved[26] = 0x88;
    reserved[31] = 0xFF;
    reserved[34] = 0x08;
    for (std::uint32_t k = 39; k < R::kSize; ++k) reserved[k] = 0xFF;
    // Comparing the complement checks both directions: no field reaches into a reserved bit, and
    // no non-reserved bit is left unclaimed.
    for (std::uint32_t k = 0; k < R::kSize; ++k) {
        EXPECT_EQ(static_cast<std::uint8_t>(~used[k]), reserved[k]) << "byte " << k;
    }
}

class ChannelSetters : public ::testing::Test {
  protected:
    CDMRDoc doc;
};

// Two complementary patterns make every untouched bit appear both as 0 and as 1. The refill before
// each value keeps the previous write from leaking into the next expectation.
TEST_F(ChannelSetters, EachChangesOnlyItsOwnBits) {
    for (const auto& c : setterCases()) {
        for (int i : kIndices) {
            for (std::uint8_t pattern : {std::uint8_t{0xA5}, std::uint8_t{0x5A}}) {
                for (const auto& [value, stored] : c.valueToStored) {
                    fillAround(doc, i, pattern);
                    Bytes want = window(doc, i);
                    // Points at the middle third of the expected window, the record itself.
                    std::uint8_t* rec = want.data() + R::kSize;
                    setBits(rec, c.field, stored);

                    c.set(doc, i, value);
                    ASSERT_EQ(window(doc, i), want) << c.name << " index " << i << " pattern "
                                                    << int(pattern) << " value " << value;
                    // Getters return the stored raw value, not the value passed in, so a clamped
                    // input reads back as its replacement.
                    if (c.get) {
                        EXPECT_EQ(c.get(doc, i), int(stored)) << c.name;
                    }
                }
            }
        }
    }
}

// The type is mirrored in the low two bits of the contact word's first byte: 0xA5 with type 2
// becomes 0xA6, and type 3 is written as 0 (0xA4), as in the record.
TEST_F(ChannelSetters, TypeIsRepeatedInTheContactWordAndClearedByAContactWrite) {
    for (int i : kIndices) {
        std::uint8_t* w = doc.at(channelContactWordAddress(i));
        w[0] = 0xA5;
        w[1] = 0x5A;
        doc.SetChannelType(i, 2);
        // Type bits are 2 and the rest of the byte is kept.
        EXPECT_EQ(w[0], 0xA6) << i;  // type bits 2, the rest kept
        EXPECT_EQ(w[1], 0x5A);
        doc.SetChannelType(i, 3);
        EXPECT_EQ(w[0], 0xA4) << i;
        doc.SetChannelType(i, 2);
        // A contact write replaces the whole word: 0x123 puts 1 in bits 7-4 of the first byte
        // (0x10) and 0x23 in the second, which drops the mirrored type bits.
        doc.SetChannelContact(i, 0x123);
        EXPECT_EQ(w[0], 0x10) << i;
        EXPECT_EQ(w[1], 0x23);
        EXPECT_EQ(doc.GetChannelType(i), 2);  // the record keeps its type
    }
}

// The contact is read as the first byte's high nibble above the second byte: 0x12, 0x34 reads
// 0x134, and the 0x2 in the low nibble is ignored.
TEST_F(ChannelSetters, ContactWordIgnoresItsLowBitsOnRead) {
    std::uint8_t* w = doc.at(channelContactWordAddress(7));
    w[0] = 0x12;
    w[1] = 0x34;
    EXPECT_EQ(doc.GetChannelContact(7), 0x134);
    doc.SetChannelContact(VFO_A_INDEX, 800);
    EXPECT_EQ(doc.GetChannelContact(VFO_A_INDEX), 800);
    EXPECT_EQ(doc.at(0x1EFFA)[0], 0x30);  // 800 = 0x320: high nibble 3 in bits 7-4
    EXPECT_EQ(doc.at(0x1EFFA)[1], 0x20);
}

// Some getters write their repaired value back and others only return it. This test tells them
// apart by reading the raw bytes after each call.
TEST_F(ChannelSetters, GettersRepairWhatTheyMust) {
    const int i = 169;
    std::uint8_t* rec = doc.channelRecord(i);
    // 40 is above the largest scan list (32) that the setter accepts.
    setBits(rec, R::ScanList, 40);
    EXPECT_EQ(doc.GetChannelScanList(i), 0);
    EXPECT_EQ(bits(rec, R::ScanList), 0u);  // written back

    rec[R::AutoResetTime.byte] = 0;
    rec[R::CallAnswerTime.byte] = 0;
    // A time of 0 reads as 10, the same default the setter uses.
    EXPECT_EQ(doc.GetChannelAutoResetTime(i), 10);
    EXPECT_EQ(doc.GetChannelCallAnswerTime(i), 10);
    EXPECT_EQ(rec[R::AutoResetTime.byte], 10);
    EXPECT_EQ(rec[R::CallAnswerTime.byte], 10);

    // Read as 0 but not written back.
    rec[R::AprsReportChannel.byte] = 8;
    rec[R::AnalogAprsReportFreq.byte] = 9;
    // 8 and 9 read as 0 while 7 and 8 pass through, so each field has its own upper limit.
    EXPECT_EQ(doc.GetChannelAprsReportChannel(i), 0);
    EXPECT_EQ(doc.GetChannelAnalogAprsReportFreq(i), 0);
    EXPECT_EQ(rec[R::AprsReportChannel.byte], 8);
    EXPECT_EQ(rec[R::AnalogAprsReportFreq.byte], 9);
    rec[R::AprsReportChannel.byte] = 7;
    rec[R::AnalogAprsReportFreq.byte] = 8;
    EXPECT_EQ(doc.GetChannelAprsReportChannel(i), 7);
    EXPECT_EQ(doc.GetChannelAnalogAprsReportFreq(i), 8);

    // Unlike SetChannelType, which stores 3 as 0, the getter returns 3 unchanged.
    setBits(rec, R::ChannelType, 3);  // never written by the program, returned as stored
    EXPECT_EQ(doc.GetChannelType(i), 3);
}

// Covers fields that have no setter in the table. Each byte is chosen so that exactly that field's
// bits are nonzero, for example 0x10 in byte 8 reads as squelch 1.
TEST_F(ChannelSetters, GettersWithoutSettersReadTheirBits) {
    std::uint8_t* rec = doc.channelRecord(VFO_B_INDEX);
    std::memset(rec, 0, R::kSize);
    rec[8] = 0x10;   // squelch
    rec[10] = 0x05;  // analog TX admit
    rec[14] = 0x0C;  // colour code 12
    rec[23] = 0x03;  // DTMF system 3
    rec[24] = 0x01;  // channel change squelch mode
    rec[26] = 0x02;  // signalling type 2
    rec[27] = 0x04;  // APRS report mode
    rec[34] = 0x06;  // auto reset mode
    EXPECT_EQ(doc.GetChannelSquelch(VFO_B_INDEX), 1);
    EXPECT_EQ(doc.GetChannelAnalogTxAdmit(VFO_B_INDEX), 5);
    EXPECT_EQ(doc.GetChannelColorCode(VFO_B_INDEX), 12);
    EXPECT_EQ(doc.GetChannelDtmfSystem(VFO_B_INDEX), 3);
    EXPECT_EQ(doc.GetChannelChangeSquelchMode(VFO_B_INDEX), 1);
    EXPECT_EQ(doc.GetChannelSignalingType(VFO_B_INDEX), 2);
    EXPECT_EQ(doc.GetChannelAprsReportMode(VFO_B_INDEX), 4);
    EXPECT_EQ(doc.GetChannelAutoResetMode(VFO_B_INDEX), 6);
}

TEST_F(ChannelSetters, FrequenciesAndTonesLandInTheirBytes) {
    for (int i : kIndices) {
        fillAround(doc, i, 0x5A);
        Bytes want = window(doc, i);
        std::uint8_t* rec = want.data() + R::kSize;
        const std::uint8_t rx[] = {0x00, 0x00, 0x55, 0x14}, tx[] = {0x00, 0x00, 0x50, 0x43},
                           off[] = {0x00, 0x00, 0x50, 0x00};
        std::memcpy(rec + 0, rx, 4);
        std::memcpy(rec + 4, tx, 4);
        std::memcpy(rec + 35, off, 4);
        rec[19] = 0x70, rec[20] = 0x06;  // 67.0 Hz decode
        rec[21] = 0x54, rec[22] = 0xC7;  // D754I encode

        EXPECT_TRUE(doc.SetChannelFreqText(i, true, "145.5"));
        EXPECT_TRUE(doc.SetChannelFreqText(i, false, "435"));
        EXPECT_TRUE(doc.SetChannelOffsetFreqText(i, "5"));
        doc.SetToneText(i, true, "67");
        doc.SetToneText(i, false, "D754i");
        ASSERT_EQ(window(doc, i), want) << i;

        EXPECT_EQ(doc.GetChannelFreqText(i, true), "145.50000");
        EXPECT_EQ(doc.GetChannelFreqText(i, false), "435.00000");
        EXPECT_EQ(doc.GetChannelOffsetFreqText(i), "5.00000");
        EXPECT_EQ(doc.FormatToneWord(i, true), "67.0");
        EXPECT_EQ(doc.FormatToneWord(i, false), "D754I");

        // A value that is not a valid frequency makes the call return false and leaves the stored
        // digits as they were. The empty string is accepted and reads back as empty.
        EXPECT_FALSE(doc.SetChannelFreqText(i, true, "1455"));  // refused, value kept
        EXPECT_EQ(doc.GetChannelFreqText(i, true), "145.50000");
        EXPECT_TRUE(doc.SetChannelFreqText(i, true, ""));
        EXPECT_EQ(doc.GetChannelFreqText(i, true), "");
        doc.SetToneText(i, true, "");
        EXPECT_EQ(doc.FormatToneWord(i, true), "");
    }
}

// A stored count of 0 or above 1024 reads as 1 and is written back as 1. Counts from 1 to 1024
// pass through unchanged.
TEST_F(ChannelSetters, CountReadRule) {
    struct Case {
        std::uint16_t stored;
        int read;
        std::uint16_t after;
    };
    const Case cases[] = {{0, 1, 1}, {1025, 1, 1}, {0xFFFF, 1, 1}, {1024, 1024, 1024}, {7, 7, 7}};
    for (const auto& c : cases) {
        setU16le(doc.at(kChannelCountAt), c.stored);
        EXPECT_EQ(doc.channelCount(), c.read) << c.stored;
        EXPECT_EQ(u16le(doc.at(kChannelCountAt)), c.after);
    }
}

// --- names -------------------------------------------------------------------------------------

class ChannelNames : public ::testing::Test {
  protected:
    CDMRDoc doc;
};

// Names are 16-byte slots in several tables. Index 249 sits at 0x4000 + 249×16 = 0x4F90, index 250
// starts a new table at 0x1C000, and 1004 is at 0x37000 + 254×16 = 0x37FE0.
TEST_F(ChannelNames, StoredInTheirTableAndCutAtAWholeCharacter) {
    const struct {
        int i;
        std::uint32_t at;
    } slots[] = {{0, 0x4000},    {249, 0x4F90},  {250, 0x1C000}, {600, 0x1D000 + 16 * 100},
                 {750, 0x37000}, {1004, 0x37FE0}};
    for (const auto& s : slots) {
        EXPECT_TRUE(doc.storeChannelName(s.i, "Name" + std::to_string(s.i)));
        EXPECT_EQ(GetFixedText(16, doc.at(s.at)), "Name" + std::to_string(s.i));
        EXPECT_EQ(doc.GetChannelName(s.i), "Name" + std::to_string(s.i));
    }
    // 15 ASCII bytes and a double-byte character: the character does not fit and is left out.
    EXPECT_TRUE(doc.storeChannelName(3, std::string(15, 'x') + "\xC4\xE3"));
    EXPECT_EQ(doc.GetChannelName(3), std::string(15, 'x'));
}

// Indices from 1005 through VFO B have no name slot. Store returns false, the read is empty, and
// copy-next writes nothing.
TEST_F(ChannelNames, ChannelsWithoutASlotNeverTouchTheTagOrTheLocalContacts) {
    // Fill from the last name block to past the first local contacts with a pattern.
    const std::uint32_t from = 0x37000, to = 0x39000;
    // The pattern covers the last name table, its tag byte at 0x37FFF and the bytes that follow,
    // so any stray write there changes the comparison.
    std::memset(doc.at(from), 0x41, to - from);
    const Bytes before(doc.at(from), doc.at(from) + (to - from));

    for (int i = 1005; i <= VFO_B_INDEX; ++i) {
        EXPECT_FALSE(doc.storeChannelName(i, "Stray")) << i;
        EXPECT_FALSE(doc.storeChannelName(i, "")) << i;
        EXPECT_EQ(doc.GetChannelName(i), "") << i;  // even with text bytes behind the rule
        doc.CopyNextChannelName(i);
    }
    EXPECT_EQ(Bytes(doc.at(from), doc.at(from) + (to - from)), before);
}

// Copies from the first slot of one table (0x1C000) into the last slot of another (0x4F90). A full
// 16-character name shows that nothing is cut.
TEST_F(ChannelNames, CopyNextMovesWholeNamesAcrossBlocks) {
    const std::string full(16, 'N');
    doc.storeChannelName(250, full);
    doc.CopyNextChannelName(249);
    EXPECT_EQ(doc.GetChannelName(249), full);

    // The name after 1,004 has no place and reads empty: the last slot becomes empty too,
    // and the slot's neighbours (0x37FF0 on, the tag byte) are left alone.
    std::memset(doc.at(0x37FF0), 0x41, 16);
    doc.storeChannelName(1004, "Last");
    doc.CopyNextChannelName(1004);
    EXPECT_EQ(doc.GetChannelName(1004), "");
    EXPECT_EQ(Bytes(doc.at(0x37FE0), doc.at(0x37FF0)), Bytes(16, 0));
    EXPECT_EQ(Bytes(doc.at(0x37FF0), doc.at(0x38000)), Bytes(16, 0x41));
}

// Records 83 and 84 lie in different blocks. Record 84 is filled with 1..kSize, and the 48 bytes
// at 0x3FD0 after record 83 must be left as they were once the record has been copied down.
TEST_F(ChannelNames, CopyNextChannelMovesTheWholeRecordAcrossABlockEnd) {
    std::uint8_t* next = doc.channelRecord(84);
    for (std::uint32_t k = 0; k < R::kSize; ++k) next[k] = static_cast<std::uint8_t>(k + 1);
    const Bytes afterRecord83(doc.at(0x3FD0), doc.at(0x3FD0) + 48);
    doc.CopyNextChannel(83);
    EXPECT_EQ(Bytes(doc.channelRecord(83), doc.channelRecord(83) + R::kSize),
              Bytes(next, next + R::kSize));
    EXPECT_EQ(Bytes(doc.at(0x3FD0), doc.at(0x3FD0) + 48), afterRecord83);
}

}  // namespace
