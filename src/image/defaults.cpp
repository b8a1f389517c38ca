// The content of a new image. Fixed bytes are tables of rows (place, bytes as hex); values that
// depend on the band limits, default names and codes go through the same accessors the pages
// use. Every byte not named here is 0.

#include "image/defaults.h"

#include <cstring>
#include <ctime>
#include <span>
#include <string_view>

#include "image/byte_view.h"
#include "image/channel_record.h"
#include "image/dmr_doc.h"
#include "image/encodings.h"
#include "image/layout.h"
#include "image/list_codes.h"
#include "image/list_records.h"
#include "image/list_settings_records.h"
#include "image/tone_word.h"
#include "platform/clock.h"
#include "platform/page_memory.h"
#include "settings/setting.h"

namespace cw {

namespace {

using R = ChannelRecord;

// Bytes at a place, written as hex pairs ("00 40 00 47").
struct ByteRow {
    std::uint32_t at;
    std::string_view hex;
};

// `count` bytes of one value from a place.
struct FillRow {
    std::uint32_t at;
    std::uint32_t count;
    std::uint8_t value;
};

void put(std::uint8_t* place, std::string_view hex) {
    auto nibble = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
    for (std::size_t i = 0; i + 1 < hex.size(); i += 3)
        *place++ = static_cast<std::uint8_t>(nibble(hex[i]) << 4 | nibble(hex[i + 1]));
}

void put(CDMRDoc& doc, std::span<const ByteRow> rows, std::uint32_t base = 0) {
    for (const auto& r : rows) put(doc.at(base + r.at), r.hex);
}

void fill(CDMRDoc& doc, std::span<const FillRow> rows, std::uint32_t base = 0) {
    for (const auto& r : rows) std::memset(doc.at(base + r.at), r.value, r.count);
}

void clearBits(std::uint8_t& b, unsigned mask) {
    b = static_cast<std::uint8_t>(b & ~mask);
}

// --- identity record -------------------------------------------------------------------------

constexpr ByteRow kIdentityBytes[] = {
    {0x1090, "0F 07 07 0F"}, {0x10A0, "07 07 07 0F"}, {0x10B0, "A5"},
    {0x10B3, "A3"},          {0x10D0, "A5 A7"},
};

// --- calibration block (offsets from its start) ----------------------------------------------

constexpr ByteRow kCalibrationBytes[] = {
    {0x00, "00 40 00 47"}, {0x0C, "0F 0F 80 00"}, {0x24, "00 01"}, {0x27, "00 02"},
    {0x4E, "7F 03"},       {0xCC, "60 13 40 17"}, {0x100, "36"},   {0x102, "2F"},
    {0x104, "33"},         {0x106, "6A"},         {0x108, "A0"},   {0x10A, "D6"},
    {0x10C, "0C"},         {0x10E, "4F"},         {0x110, "92"},   {0x200, "7F 7F 7F 0F 0F 08"},
    {0x20C, "1F 28 09"},
};

constexpr FillRow kCalibrationFills[] = {
    {0x16, 9, 0x7F},  {0x2A, 3, 0x7F},   {0x40, 14, 0x7F}, {0xA6, 8, 0x7F},  {0xB0, 3, 0x7F},
    {0xD0, 15, 0x7F}, {0x210, 12, 0x3F}, {0x280, 3, 0x7F}, {0x285, 2, 0x7F}, {0x2A0, 3, 0x7F},
};

// --- settings block --------------------------------------------------------------------------

constexpr ByteRow kSettingsBytes[] = {
    {0x5000, "01"},
    {0x5002, "05"},
    {0x500C, "01 30 05 14"},
    {0x5020, "37 08"},
    {0x5039, "08"},
    {0x503C, "03 02"},
    {0x5040, "25 28 01 08"},
    {0x5050, "FE F8 30 30 30 30 30 30"},
    {0x505C, "01"},
    {0x5070, "01 05 01 1E"},
    {0x5075, "0C"},
    {0x5110, "05"},
    {0x5154, "05 06 04 07 00 0C 00 0C 00 09 00 17 00 07 00"},  // key functions
    {0x51AB, "01"},
    {0x51B2, "01 00 00 DF FC FF"},  // radio ID range 1 .. 16,776,415
    {0x5200, "01"},
    // Bluetooth gains and recording.
    {0x5171, "02 02 00"},
    {0x5280, "A2"},
    {0x5290, "0F"},
    // Lone worker and man down.
    {0x8B01, "0A 0A"},
    {0x8B07, "0A 0A 05"},
    // VFO scan limits 136, 174, 400 and 470 MHz; scan back status.
    {0xBE01, "36 01 74 01 00 04 70 04"},
    {0xBF00, "A5"},
    // The low byte of FM channel 16's frequency word has always been 1 in a new image.
    {0x5600, "01"},
};

constexpr FillRow kSettingsFills[] = {
    {0x5100, 16, 0x7F},  // menu items
};

constexpr ByteRow kNetworkBytes[] = {
    // Network: console 192.168.10.1, server 192.168.10.2, mask 255.255.255.0, radio subnet 10,
    // service radio ID 1, seven service ports with their types, test interval 60 s,
    // registration delay, count and interval.
    {0x5430, "01 0A A8 C0 02 0A A8 C0 00 FF FF FF"},
    {0x5440, "0A"},
    {0x5450, "01 00 00"},
    {0x5453, "BA 0B 5F BB 0B 60 BC 0B 61 BD 0B 62 BE 0B 63 BF 0B 64 88 13 65"},
    {0x5468, "3C 00"},
    {0x5480, "06 0C 03"},
};

// --- APRS ------------------------------------------------------------------------------------

constexpr ByteRow kAprsBytes[] = {
    {0x570C, "4E"},                           // "N"
    {0x5716, "45 01"},                        // "E", report time
    {0x5718, "01 00 00"},                     // upload ID 1
    {0x572B, "0A"},       {0x574A, "FF FF"},  // no sub-audio tone
};

// --- 5-tone ----------------------------------------------------------------------------------

constexpr ByteRow kFiveToneBytes[] = {
    {0x25000, "01 01 01 01 01 01 01"},  // the seven counts
    {0x25010, "19 05 01 03"},           // timing
    {0x25434, "01"},                    // multicall position lockout positions
    {0x25473, "01"},
};

// User system tones in Hz.
constexpr std::uint16_t kUserSystemTones[16] = {815,  882,  954,  1032, 1117, 1209, 1308, 1415,
                                                1531, 1657, 1930, 2270, 2098, 2457, 1792, 2750};

}  // namespace

std::string programDateText(Clock& clock) {
    const std::time_t now = clock.wallTime();
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

// --- the whole image -------------------------------------------------------------------------

void CDMRDoc::InitDefaults() {
    InitDefaults(systemClock());
}

void CDMRDoc::InitDefaults(Clock& clock) {
    const BandLimits& b = bandLimits_;
    const std::string uhfLow = formatFreqUnits(b.uhfLow);
    const std::string uhfHigh = formatFreqUnits(b.uhfHigh);
    const std::string vhfLow = formatFreqUnits(b.vhfLow);
    const std::string vhfHigh = formatFreqUnits(b.vhfHigh);
    const std::string uhfMiddle = formatFreqUnits((b.uhfLow + b.uhfHigh) / 2);
    const std::string vhfMiddle = formatFreqUnits((b.vhfLow + b.vhfHigh) / 2);

    // 1. Zeroes (without faulting in 46 MB of pages); the version replies of a radio that has not
    // been read. Bit 3 of byte 0x20 makes the VHF band start at 108 MHz.
    zeroLargeBuffer(image_.bytes());
    std::memset(at(0x01), 0xFF, 2);
    std::memset(at(0x20), 0xFF, 4);

    // 2. Identity record.
    SetModelText("KT5510-256-V2");
    SetSerialText("12345678");
    SetFirmwareText("V1.00.00");
    SetDealerCodeText("ABC");
    SetIdentityFreqRange();
    put(*this, kIdentityBytes);
    SetHardwareIdText("0001-01-0001");

    // 3. Calibration block.
    put(*this, kCalibrationBytes, kCalibrationAt);
    fill(*this, kCalibrationFills, kCalibrationAt);
    SetCalibMHzText("20", 0x04);
    SetCalibMHzText("40", 0x08);
    const std::pair<std::uint32_t, const std::string*> calibrationFreqs[] = {
        {0x30, &uhfLow},  {0x34, &uhfMiddle}, {0x38, &uhfHigh},
        {0xC0, &vhfLow},  {0xC4, &vhfMiddle}, {0xC8, &vhfHigh},
        {0x180, &uhfLow}, {0x184, &uhfHigh},  {0x208, &vhfMiddle}};
    for (const auto& [offset, text] : calibrationFreqs)
        SetFreqText(*text, at(kCalibrationAt + offset));

    // 4. Channels.
    setChannelCount(1);
    for (int i = 0; i <= VFO_B_INDEX; ++i) InitChannel(i);

    // 5, 21. Settings block. The radio ID is set before the network values, which overwrite
    // the console address it writes.
    put(*this, kSettingsBytes);
    fill(*this, kSettingsFills);
    FreqToBcd(b.uhfLow, at(kUhfLowEdgeAt));
    FreqToBcd(b.uhfHigh, at(kUhfHighEdgeAt));
    FreqToBcd(b.vhfLow, at(kVhfLowEdgeAt));
    FreqToBcd(b.vhfHigh, at(kVhfHighEdgeAt));
    SetFixedText(programDateText(clock), kProgramDateSize, at(kProgramDateAt));
    SetRadioId(1);
    put(*this, kNetworkBytes);

    // 6. Zones: one zone holding channel 1; both sides on zone 1, channel position 1.
    *at(kZoneCountAt) = 1;
    setU16le(at(kCurrentChannelAAt), 1);
    setU16le(at(kCurrentChannelBAt), 1);
    *at(kCurrentZoneAAt) = 1;
    *at(kCurrentZoneBAt) = 1;
    SetZoneName(0, "");
    SetZoneMemberCount(0, 1);
    SetZoneMember(0, 0, 1);

    // 7. DTMF systems and the phone list (every entry the layout holds).
    *at(kDtmfSystemCountAt) = 1;
    for (int i = 0; i < kDtmfSystemCapacity; ++i) InitDtmfSystem(i);
    *at(kPhoneListCountAt) = 1;
    for (int i = 0; i < kPhoneListCapacity; ++i) InitPhoneEntry(i);

    // 8. ZDC1200. The contact count goes first, while contact 0 is still empty: the stored
    // number of type-1 contacts stays 0 until the count is set again.
    *at(kZdc1200SystemCountAt) = 1;
    for (int i = 0; i < kZdc1200SystemCapacity; ++i) InitZdc1200System(i);
    SetZdc1200ContactCount(1);
    for (int i = 0; i < kZdc1200ContactCapacity; ++i) InitZdc1200Contact(i);

    // 9. DMR contacts: slot 0 is the one used slot (a set bit marks a free slot).
    std::memset(at(kDmrContactSlotMapAt), 0xFF, kDmrContactSlotMapSize);
    *at(kDmrContactSlotMapAt) = 0xFE;
    UpdateDmrContactCount();
    SetDmrContactName(0, "");
    SetDmrContactId(0, 1);
    *at(dmrContactAddress(0) + 0x16) = 4;  // group call
    UpdateDmrContactTypeCounts();
    RebuildDmrContactIndex();
    RebuildDmrContactIdIndex();

    // 10. RX group lists: list 0 exists; every record gets its number before it, a default
    // name, no members and its number + 1 after the members.
    *at(kRxGroupMapByteAt) = 0;
    *at(kRxGroupUsedMapAt) = 0x01;
    for (int i = 0; i < kRxGroupCapacity; ++i) {
        std::uint8_t* rec = at(rxGroupAddress(i));
        rec[-1] = static_cast<std::uint8_t>(i);
        SetRxGroupListName(i, "");
        std::memset(rec + 0x0B, 0, 96);
        rec[0x6B] = static_cast<std::uint8_t>(i + 1);
    }

    // 11, 12. Quick text 0; DMR emergency systems.
    *at(kQuickTextCountAt) = 1;
    SetQuickText(0, "");
    *at(kDmrEmergencyCountAt) = 1;
    for (int i = 0; i < kDmrEmergencyCapacity; ++i) InitDmrEmergencySystem(i);

    // 13. Analog emergency systems.
    for (int i = 0; i < kAnalogEmergencyCapacity; ++i) {
        std::uint8_t* rec = at(analogEmergencyAddress(i));
        SetEmergencyName(i, "");
        std::memset(rec + 0x11, 0, 3);
        SetEmergencyIdText(i, "0001");
        put(rec + 0x16, "0F 05 00 00 00");
        clearBits(rec[0x1B], 0x01);
        put(rec + 0x1C, "0A 01");
        rec[0x1E] |= 0x01;
        put(rec + 0x1F, "00 01 01 01");
        clearBits(rec[0x23], 0x01);
    }

    // 14. The first encryption key. Its digits are a setting; without one they stay 0.
    std::uint8_t* key = at(encryptKeyAddress(0));
    set(key, EncryptKeyRecord::KeyId, 1);
    SetEncryptKeyName(0, "");
    set(key, EncryptKeyRecord::KeyType, 1);
    SetHexDigits(kDefaultKeyDigits, key + EncryptKeyRecord::KeyDigits.offset,
                 g_Setting.sDefaultEncryptKey);

    // 16. Scan lists.
    *at(kScanListCountAt) = 1;
    for (int i = 0; i < kScanListCapacity; ++i) InitScanList(i);

    // 17. FM broadcast channels: no frequency, empty names.
    for (int i = 0; i < kFmChannelCapacity; ++i) SetFixedText("", 14, at(fmChannelAddress(i) + 2));

    // 18. APRS.
    put(*this, kAprsBytes);
    clearBits(*at(0x5700), 0x06);
    SetFixedText("0.000000", 9, at(0x5703));
    SetFixedText("0.000000", 9, at(0x570D));
    SetFixedText("ZZ0ZZZ", 8, at(0x5730));
    SetFixedText("WIDE1", 6, at(0x5739));
    SetFixedText("WIDE2", 6, at(0x5740));
    SetFixedText("", 60, at(0x5790));
    clearBits(*at(0x574E), 0x03);
    for (std::uint32_t k = 0; k < 8; ++k) SetFreqText("400", at(0x5770 + 4 * k));

    // 19. Bluetooth off; 2-tone systems and list.
    clearBits(*at(kBluetoothAt), 0x01);
    *at(kTwoToneSystemCountAt) = 1;
    *at(kTwoToneListCountAt) = 1;
    for (int i = 0; i < kTwoToneSystemCapacity; ++i) Init2ToneSystem(i);
    for (int i = 0; i < kTwoToneListCapacity; ++i) Init2ToneListEntry(i);

    // 20. 5-tone.
    put(*this, kFiveToneBytes);
    for (int i = 0; i < kFiveToneSequenceCapacity; ++i) Init5ToneSequence(i);
    for (int i = 0; i < kPersonalityCapacity; ++i) InitPersonality(i);
    for (int i = 0; i < kFiveToneTelegramCapacity; ++i)
        put(at(fiveToneTelegramAddress(i)), "01 00 00 0A 00 00 00 00");
    for (int i = 0; i < kFiveToneDecodeCapacity; ++i) Init5ToneDecodeDefinition(i);
    for (int i = 0; i < kFiveToneCodeSystemCapacity; ++i)
        put(at(fiveToneCodeSystemAddress(i)), "00 0E 0A");
    for (int u = 0; u < kFiveToneUserSystemCapacity; ++u) {
        std::uint8_t* rec = at(fiveToneUserSystemAddress(u));
        set(rec, FiveToneUserSystemRecord::ToneDuration, 7);
        for (int k = 0; k < FiveToneUserSystemRecord::Tones.count; ++k)
            set(rec, FiveToneUserSystemRecord::Tones[k], kUserSystemTones[k]);
    }
    *at(kFiveToneContactCountAt) = 1;
    for (int i = 0; i < kFiveToneContactCapacity; ++i) {
        SetFiveToneContactName(i, "");
        SetFiveToneContactCodeText(i, "12345");
    }
    *at(kFiveToneStatusCountAt) = 1;
    for (int i = 0; i < kFiveToneStatusCapacity; ++i) {
        SetFiveToneStatusName(i, "");
        SetFiveToneStatusCodeText(i, "123");
    }

    // 22. DMR IDs.
    *at(kDmrIdCountAt) = 1;
    SetDmrIdValue(0, 1);
    SetDmrIdName(0, "");
}

// --- one record each -------------------------------------------------------------------------

namespace {

struct FieldValue {
    BitField field;
    unsigned value;
};

// The fields a default channel sets; its reserved bits and bytes 31 and 39 to 47 are kept.
constexpr FieldValue kChannelFields[] = {
    {R::RxOnly, 0},
    {R::Squelch, 0},
    {R::LoneWorker, 0},
    {R::PowerLevel, 2},
    {R::WideNarrow, 1},
    {R::AutoStartScan, 0},
    {R::AutoRoaming, 0},
    {R::ScanList, 0},
    {R::AutoDetectTxMode, 0},
    {R::DigitalTxAdmit, 0},
    {R::AnalogTxAdmit, 0},
    {R::EmergencyAlarmIndication, 0},
    {R::EmergencyAlarmAck, 0},
    {R::EmergencyCallIndication, 0},
    {R::EmergencySystem, 0},
    {R::AutoDetectResetTime, 0},
    {R::PrivateCallConfirmed, 0},
    {R::ShortDataSignificanceBit, 0},
    {R::AccessPolicy, 0},
    {R::DirectDualCapacity, 0},
    {R::Slot, 0},
    {R::ColorCode, 0},
    {R::Encryption, 0},
    {R::EncryptKey, 0},
    {R::DmrId, 0},
    {R::RxGroupList, 0},
    {R::AprsPttMode, 0},
    {R::OffsetDirection, 0},
    {R::Scrambler, 0},
    {R::Vox, 0},
    {R::DtmfSystem, 0},
    {R::PttIdDisplay, 0},
    {R::RxSquelchMode, 0},
    {R::MonitorSquelchMode, 0},
    {R::ChannelChangeSquelchMode, 0},
    {R::RxSignalingSystem, 0},
    {R::TxSignalingSystem, 0},
    {R::TalkAroundStatus, 0},
    {R::TalkAround, 0},
    {R::SignalingType, 0},
    {R::AprsReportMode, 0},
    {R::AprsReportChannel, 0},
    {R::SquelchLevel, 1},
    {R::AnalogAprsReportFreq, 0},
    {R::AutoResetTime, 10},
    {R::CallAnswerTime, 10},
    {R::StepFreq, 5},
    {R::AutoResetMode, 1},
};

}  // namespace

void CDMRDoc::InitChannel(int i) {
    // Channel 0 and VFO A start on UHF low, VFO B on VHF low; other channels have none.
    std::string freq;
    if (i == 0 || i == VFO_A_INDEX) freq = formatFreqUnits(bandLimits_.uhfLow);
    if (i > VFO_A_INDEX) freq = formatFreqUnits(bandLimits_.vhfLow);
    SetChannelFreqText(i, true, freq);
    SetChannelFreqText(i, false, freq);
    SetChannelType(i, 0);

    std::uint8_t* rec = channelRecord(i);
    for (const FieldValue& f : kChannelFields) setBits(rec, f.field, f.value);
    set(rec, R::RxTone, kNoTone);
    set(rec, R::TxTone, kNoTone);
    SetChannelOffsetFreqText(i, "0.00000");

    // VFO B has neither a contact word of its own here nor a name place.
    if (i <= VFO_A_INDEX) {
        setU16le(at(channelContactWordAddress(i)), 0);
        SetChannelName(i, "");
    }
}

void CDMRDoc::InitDtmfSystem(int i) {
    using D = DtmfSystemRecord;
    std::uint8_t* rec = at(dtmfSystemAddress(i));
    SetDtmfSystemName(i, "");
    // The six timings, DigitDuration to LiveDialDuration, side by side.
    std::memset(rec + D::DigitDuration.offset, 0,
                D::LiveDialDuration.offset - D::DigitDuration.offset + 1);
    set(rec, D::PttIdMode, 0);
    set(rec, D::DeAccessButton, 0);
    set(rec, D::BotCode, "1234");
    set(rec, D::EotCode, "5678");
}

void CDMRDoc::InitPhoneEntry(int i) {
    SetPhoneEntryName(i, "");
    set(at(phoneListAddress(i)), PhoneListEntry::Number, "1234");
}

void CDMRDoc::InitZdc1200System(int i) {
    using Z = Zdc1200SystemRecord;
    std::uint8_t* rec = at(zdc1200SystemAddress(i));
    SetZdc1200SystemName(i, "");
    SetZdc1200PrimaryIdText(i, "0001");
    SetZdc1200GroupIdText(i, "001");
    set(rec, Z::PreCarrierTime, 20);  // 500 ms
    set(rec, Z::PttIdType, 0);
    set(rec, Z::PttShortBeep, 0);
    set(rec, Z::PttIdDecode, 1);
    set(rec, Z::BitSyncLength, 5);
    set(rec, Z::PauseTime, 0);
}

void CDMRDoc::InitZdc1200Contact(int i) {
    std::uint8_t* rec = at(zdc1200ContactAddress(i));
    SetZdc1200ContactName(i, "");
    set(rec, Zdc1200ContactRecord::CallType, 1);
    set(rec, Zdc1200ContactRecord::System, 1);
    SetZdc1200ContactIdText(i, "E000");
}

void CDMRDoc::InitDmrEmergencySystem(int i) {
    using E = DmrEmergencySystem;
    std::uint8_t* rec = at(dmrEmergencyAddress(i));
    SetDmrEmergencyName(i, "");
    set(rec, E::AlarmType, 0);
    set(rec, E::AlarmMode, 1);
    set(rec, E::RevertChannel, 0);
    set(rec, E::ImpoliteCount, 15);
    set(rec, E::PoliteCount, 5);
    set(rec, E::HotMicDuration, 1);
    setBits(rec, E::AutoEmergencyCall, 0);
    set(rec, E::EmergencyCallCount, 1);
    set(rec, E::RxDuration, 1);
}

void CDMRDoc::InitScanList(int i) {
    using S = ScanListRecord;
    std::uint8_t* rec = at(scanListAddress(i));
    SetScanListName(i, "");
    set(rec, S::MemberCount, 1);  // the fixed head only
    set(rec, S::CtcssScanMode, 3);
    set(rec, S::ScanTxMode, 0);
    set(rec, S::DwellTime, 6);  // 3 s
    set(rec, S::Priority1Kind, 0);
    set(rec, S::Priority2Kind, 0);
    set(rec, S::DesignatedChannel, 1);
    set(rec, S::Priority1Channel, 0);
    set(rec, S::Priority2Channel, 0);
    set(rec, S::ChannelMark, 0);
    set(rec, S::TalkBack, 1);
    set(rec, S::PrioritySweepTime, 2);
    set(rec, S::MemberFlags, static_cast<std::uint16_t>(get(rec, S::MemberFlags) & ~1u));
    set(rec, S::Members[0], 1);
}

void CDMRDoc::Init2ToneSystem(int i) {
    using T = TwoToneSystemRecord;
    std::uint8_t* rec = at(twoToneSystemAddress(i));
    SetTwoToneSystemName(i, "");
    set(rec, T::PreCarrierTime, 0x19);
    set(rec, T::FirstToneDuration, 0x32);
    set(rec, T::SecondToneDuration, 0x96);
    set(rec, T::LongToneDuration, 0);
    set(rec, T::IntervalTime, 0);
    constexpr std::uint16_t kTones[4] = {3217, 9281, 6090, 20438};  // A-D, tenths of a hertz
    for (int k = 0; k < T::Tones.count; ++k) set(rec, T::Tones[k], kTones[k]);
    set(rec, T::IdleReply, 0);
    constexpr std::uint8_t kFormats[4] = {1, 13, 14, 9};
    for (int k = 0; k < T::DecodeRows.count; ++k) {
        std::uint8_t* row = rec + T::DecodeRows[k];
        set(row, T::RowFormat, kFormats[k]);
        set(row, T::RowCallType, 3);
        set(row, T::RowReply, 0);
    }
}

void CDMRDoc::Init2ToneListEntry(int i) {
    using L = TwoToneListEntry;
    std::uint8_t* rec = at(twoToneListAddress(i));
    SetTwoToneListName(i, "");
    set(rec, L::EncodeFormat, 0);
    set(rec, L::System, 0);
    set(rec, L::ToneA, 5000);   // 500.0 Hz
    set(rec, L::ToneB, 10000);  // 1,000.0 Hz
}

void CDMRDoc::InitPersonality(int i) {
    std::uint8_t* rec = at(personalityAddress(i));
    put(rec, "01 00 01 00 00");  // key-up mode, encode type, telegram 1, no de-key, system 0
    set(rec, PersonalityRecord::DecoderBits, 0);
}

void CDMRDoc::Init5ToneSequence(int i) {
    using Q = FiveToneSequenceRecord;
    std::uint8_t* rec = at(fiveToneSequenceAddress(i));
    set(rec, Q::SignalingType, 0);
    set(rec, Q::CodeSystem, 0);
    set(rec, Q::Pretime, 14);  // 140 ms
    set(rec, Q::FirstToneExtension, 0);
    set(rec, Q::Code, "12345");
}

void CDMRDoc::Init5ToneDecodeDefinition(int i) {
    using D = FiveToneDecodeRecord;
    std::uint8_t* rec = at(fiveToneDecodeAddress(i));
    set(rec, D::DecodeType, 0);
    set(rec, D::AutoAck, 0);
    set(rec, D::AutoResetTimer, 1);
    set(rec, D::CallAnswerTimer, 1);
    set(rec, D::CodeSystem, 0);
    for (int q = 0; q < D::Parts.count; ++q) {
        std::uint8_t* part = rec + D::Parts[q];
        set(part, D::PartType, 1);
        set(part, D::PartCode, "12345");
        set(part, D::PartGroupMask, 0);
    }
}

void CDMRDoc::InitRoamChannel(int i) {
    using C = RoamChannelRecord;
    std::uint8_t* rec = at(roamChannelAddress(i));
    SetRoamChannelName(i, "");
    set(rec, C::RxFreq, "440.00000");
    set(rec, C::TxFreq, "439.90000");
    set(rec, C::ColorCode, 0);
    set(rec, C::SlotOperation, 0);
}

}  // namespace cw
