#pragma once
// The records of the lists that group channels, the contact lists and the signalling lists:
// every field's one place inside its record. Where the records lie in the image is layout.h's
// business; how a list counts and names its entries is list_table.h's.

#include <array>
#include <cstdint>

#include "image/byte_view.h"
#include "image/encodings.h"

namespace cw {

// --- zones, scan lists, roaming ------------------------------------------------------------

struct ZoneRecord {
    static constexpr Field<GbkText<16>> Name{0x00};
    static constexpr Field<U8> MemberCount{0x10};     // 1..64
    static constexpr Array<U16le, 64> Members{0x11};  // channel numbers 1..1,024
    static constexpr int kMaxMembers = Members.count;
};

struct ScanListRecord {
    static constexpr Field<GbkText<10>> Name{0x00};
    static constexpr Field<U8> MemberCount{0x0B};  // 1..16, the fixed head included
    static constexpr BitField CtcssScanMode{0x0C, 0, 4};
    static constexpr BitField ScanTxMode{0x0C, 4, 4};
    static constexpr Field<U8> DwellTime{0x0D};  // 0.5 s units
    static constexpr BitField Priority1Kind{0x0E, 0, 4};
    static constexpr BitField Priority2Kind{0x0E, 4, 4};
    static constexpr Field<U16le> DesignatedChannel{0x0F};
    static constexpr Field<U16le> Priority1Channel{0x11};
    static constexpr Field<U16le> Priority2Channel{0x13};
    static constexpr BitField ChannelMark{0x15, 0, 1};
    static constexpr BitField TalkBack{0x15, 1, 1};
    static constexpr BitField PrioritySweepTime{0x15, 2, 6};
    static constexpr Field<U16le> MemberFlags{0x16};  // bit j for member j
    static constexpr Array<U16le, 16> Members{0x18};
    static constexpr int kMaxMembers = Members.count;
};

struct RoamChannelRecord {
    static constexpr Field<GbkText<16>> Name{0x00};
    static constexpr Field<FreqBcd> RxFreq{0x10};
    static constexpr Field<FreqBcd> TxFreq{0x14};
    static constexpr BitField ColorCode{0x18, 0, 4};
    static constexpr BitField SlotOperation{0x19, 0, 4};
};

struct RoamZoneRecord {
    static constexpr Field<GbkText<16>> Name{0x00};
    static constexpr Field<U8> MemberCount{0x10};  // 1..16
    static constexpr Array<U8, 16> Members{0x11};  // roaming channels 1..150
    static constexpr int kMaxMembers = Members.count;
};

// --- DMR contacts and RX group lists ---------------------------------------------------------

struct DmrContactRecord {
    static constexpr Field<GbkText<12>> Name{0x02};
    static constexpr Field<U24le> CallId{0x13};
    static constexpr Field<U8> CallType{0x16};  // 3 private, 4 group, 5 all call
};

inline constexpr int kDmrCallPrivate = 3;
inline constexpr int kDmrCallGroup = 4;
inline constexpr int kDmrCallAll = 5;

// A display index entry: slot number (1..800, 0 = none) in bits 11-0, the slot's call type
// in bits 15-12.
struct DmrContactIndexEntry {
    static constexpr unsigned kSlotMask = 0x0FFF;
    static constexpr unsigned kTypeShift = 12;
};

struct RxGroupRecord {
    static constexpr Field<GbkText<10>> Name{0x00};
    static constexpr Array<U24le, 32> Members{0x0B};  // call IDs; 0 ends the list
    static constexpr int kMaxMembers = Members.count;
};

// --- quick texts, keys, DMR IDs, local contacts ----------------------------------------------

struct QuickTextRecord {
    static constexpr Field<U8> Length{0x00};  // above 128 reads as 128
    static constexpr Field<GbkText<128>> Text{0x01};
};

struct EncryptKeyRecord {
    static constexpr Field<U8> KeyId{0x00};  // 1..255; 0 ends the list from record 1 on
    static constexpr Field<GbkText<10>> Name{0x01};
    static constexpr Field<U8> KeyType{0x0B};        // 1..3
    static constexpr ByteField KeyDigits{0x0C, 32};  // up to 64 hex digits, high nibble first
};

struct DmrIdRecord {
    static constexpr Field<U24le> Id{0x00};
    static constexpr Field<GbkText<12>> Name{0x03};
};

struct LocalContactRecord {
    static constexpr std::uint32_t kSize = 92;
    static constexpr Field<GbkText<16>> Name{0x00};
    static constexpr Field<U24le> Id{0x10};  // the all call has 0xFFFFFF
    static constexpr BitField CallType{0x13, 0, 2};
    static constexpr BitField CallAlert{0x13, 2, 2};
    static constexpr Field<GbkText<8>> Column5Text{0x14};
    static constexpr Array<GbkText<16>, 4> ColumnTexts{0x1C};  // grid columns 6 to 9
};

inline constexpr std::uint32_t kAllCallId = 0xFFFFFF;

// --- DTMF, phone list, ZDC1200 ---------------------------------------------------------------

struct DtmfSystemRecord {
    static constexpr Field<GbkText<16>> Name{0x00};
    static constexpr Field<U8> DigitDuration{0x11};
    static constexpr Field<U8> DigitInterval{0x12};
    static constexpr Field<U8> PauseDigitDuration{0x13};
    static constexpr Field<U8> Pretime{0x14};
    static constexpr Field<U8> PttIdPause{0x15};
    static constexpr Field<U8> LiveDialDuration{0x16};
    static constexpr BitField PttIdMode{0x1A, 0, 4};
    static constexpr BitField DeAccessButton{0x1A, 4, 4};
    static constexpr Field<DtmfCode> BotCode{0x1B};
    static constexpr Field<DtmfCode> EotCode{0x2B};
};

struct PhoneListEntry {
    static constexpr Field<GbkText<16>> Name{0x00};
    static constexpr Field<DtmfCode> Number{0x11};
};

struct Zdc1200SystemRecord {
    static constexpr Field<GbkText<16>> Name{0x00};
    static constexpr Field<U16le> PrimaryId{0x11};  // four digits A-E
    static constexpr Field<U16le> GroupId{0x13};    // 0xE then three digits
    static constexpr Field<U8> PreCarrierTime{0x15};
    static constexpr BitField PttIdType{0x16, 0, 2};
    static constexpr BitField PttShortBeep{0x16, 2, 1};
    static constexpr BitField PttIdDecode{0x16, 3, 1};
    static constexpr Field<U8> BitSyncLength{0x17};
    static constexpr Field<U8> PauseTime{0x18};
};

struct Zdc1200ContactRecord {
    static constexpr Field<GbkText<12>> Name{0x00};
    static constexpr Field<U16le> ContactId{0x0D};  // four digits 0-F
    static constexpr Field<U8> CallType{0x10};      // 0..2
    static constexpr Field<U8> System{0x11};        // 1..4
};

// --- 2-tone and 5-tone -------------------------------------------------------------------------

struct TwoToneSystemRecord {
    static constexpr Field<GbkText<32>> Name{0x00};
    static constexpr Field<U8> PreCarrierTime{0x21};  // 20 ms units
    static constexpr Field<U8> FirstToneDuration{0x22};
    static constexpr Field<U8> SecondToneDuration{0x23};
    static constexpr Field<U8> LongToneDuration{0x24};
    static constexpr Field<U8> IntervalTime{0x25};
    static constexpr Field<U8> PoliteWaitTime{0x26};
    static constexpr Array<U16le, 4> Tones{0x27};  // tenths of a hertz (A to D)
    static constexpr BitField IdleReply{0x2F, 0, 1};
    static constexpr Rows<3, 4> DecodeRows{0x31};
    // Within a decode row.
    static constexpr Field<U8> RowFormat{0x00};
    static constexpr Field<U8> RowCallType{0x01};
    static constexpr BitField RowReply{0x02, 0, 1};
};

struct TwoToneListEntry {
    static constexpr Field<GbkText<32>> Name{0x00};
    static constexpr Field<U8> EncodeFormat{0x20};
    static constexpr Field<U8> System{0x21};    // 0-based
    static constexpr Field<U16le> ToneA{0x22};  // tenths of a hertz
    static constexpr Field<U16le> ToneB{0x24};
};

struct FiveToneSequenceRecord {
    static constexpr Field<U8> SignalingType{0x00};
    static constexpr Field<U8> CodeSystem{0x01};  // 0-based
    static constexpr Field<U8> Pretime{0x02};     // 10 ms units, 14..255
    static constexpr Field<U8> FirstToneExtension{0x03};
    static constexpr Field<FiveToneCode<16>> Code{0x04};
};

struct FiveToneTelegramRecord {
    static constexpr Field<U8> FirstSequence{0x00};   // 1..32
    static constexpr Field<U8> SecondSequence{0x01};  // 0 none
    static constexpr Field<U8> ThirdSequence{0x02};   // 0 none
    static constexpr Field<U8> HoldTime{0x03};
    static constexpr BitField AckExpected{0x04, 0, 3};
    static constexpr BitField Repeat{0x04, 3, 1};
    static constexpr Field<U8> CodeSystemType{0x05};
};

// A decode definition holds three sequence parts of 20 bytes from +0x04.
struct FiveToneDecodeRecord {
    static constexpr Field<U8> DecodeType{0x00};  // 0..6
    static constexpr Field<U8> AutoAck{0x01};     // 0 none, 1..16
    static constexpr BitField AutoResetTimer{0x02, 0, 1};
    static constexpr BitField CallAnswerTimer{0x02, 1, 1};
    static constexpr Field<U8> CodeSystem{0x03};  // 0-based
    static constexpr Rows<20, 3> Parts{0x04};
    // Within a part.
    static constexpr Field<U8> PartType{0x00};
    static constexpr Field<FiveToneCode<17>> PartCode{0x01};
    static constexpr Field<U16le> PartGroupMask{0x12};
};

struct FiveToneAutoAckRecord {
    static constexpr Field<U8> Telegram{0x00};  // 0-based
    static constexpr Field<U8> Delay{0x01};
    static constexpr BitField ChannelFree{0x02, 0, 1};
};

struct FiveToneCodeSystemRecord {
    static constexpr Field<U8> Type{0x00};  // 0..8 standards, 9 a user system
    static constexpr Field<U8> RepeatTone{0x01};
    static constexpr Field<U8> GroupTone{0x02};
};

struct FiveToneUserSystemRecord {
    static constexpr Field<U8> ToneDuration{0x00};  // 10 ms units, 2..255
    static constexpr Field<U8> Standard{0x01};
    static constexpr Array<U16le, 16> Tones{0x04};  // Hz, tones 0-9 then A-F
};

struct PersonalityRecord {
    static constexpr Field<U8> KeyUpMode{0x00};
    static constexpr Field<U8> KeyUpEncodeType{0x01};
    static constexpr Field<U8> KeyUpTelegram{0x02};   // 1..32
    static constexpr Field<U8> DeKeyTelegram{0x03};   // 0 none
    static constexpr Field<U8> CodeSystem{0x04};      // 0-based
    static constexpr Field<U16le> DecoderBits{0x0E};  // bit j = decode definition j
};

struct FiveToneContactRecord {
    static constexpr Field<GbkText<32>> Name{0x00};
    static constexpr Field<FiveToneCode<9>> Code{0x20};
};

struct FiveToneStatusRecord {
    static constexpr Field<GbkText<32>> Name{0x00};
    static constexpr Field<FiveToneCode<4>> Code{0x20};
};

// The 5-tone signalling configuration (image offsets).
struct FiveToneTimingSettings {
    static constexpr Field<U8> SequenceTimeout{0x25010};  // 20 ms units
    static constexpr Field<U8> AckExpectedDuration{0x25011};
    static constexpr Field<U8> TelegramRepeatTimes{0x25012};
    static constexpr Field<U8> CarrierDetectWait{0x25013};  // 20 ms units
    static constexpr Field<U8> KeyboardInputDataType{0x25014};
};

// Multicall: an Address group and a Status group of the same shape, each described by its
// places in the image. Range k of a group follows the one before it: an enable byte (bit 0),
// then the minimum code, then the maximum code, both codeWidth bytes.
struct MulticallGroup {
    std::uint32_t flags;           // bit 0 selection keypad, bit 1 general lockout digit
    std::uint32_t generalDigit;    // 0..9
    std::uint32_t positionFlags;   // bit 0 position lockout digit
    std::uint32_t positionDigit;   // 0..9
    std::uint32_t position;        // 1..positions
    std::uint32_t groupPositions;  // bit p - 1: position p
    int positions;                 // 8 or 3
    std::uint32_t ranges;          // range 0's enable byte
    std::uint32_t codeWidth;       // 9 or 4 bytes
    static constexpr int kRangeCount = 3;
};

inline constexpr MulticallGroup kMulticallAddress{.flags = 0x25430,
                                                  .generalDigit = 0x25431,
                                                  .positionFlags = 0x25432,
                                                  .positionDigit = 0x25433,
                                                  .position = 0x25434,
                                                  .groupPositions = 0x25435,
                                                  .positions = 8,
                                                  .ranges = 0x25436,
                                                  .codeWidth = 9};
inline constexpr MulticallGroup kMulticallStatus{.flags = 0x2546F,
                                                 .generalDigit = 0x25470,
                                                 .positionFlags = 0x25471,
                                                 .positionDigit = 0x25472,
                                                 .position = 0x25473,
                                                 .groupPositions = 0x25474,
                                                 .positions = 3,
                                                 .ranges = 0x25475,
                                                 .codeWidth = 4};

constexpr std::uint32_t multicallRangeSize(const MulticallGroup& g) {
    return 1 + 2 * g.codeWidth;
}
constexpr std::uint32_t multicallRangeEnable(const MulticallGroup& g, int k) {
    return g.ranges + multicallRangeSize(g) * static_cast<std::uint32_t>(k);
}
constexpr std::uint32_t multicallRangeMin(const MulticallGroup& g, int k) {
    return multicallRangeEnable(g, k) + 1;
}
constexpr std::uint32_t multicallRangeMax(const MulticallGroup& g, int k) {
    return multicallRangeMin(g, k) + g.codeWidth;
}
// The Status group begins where the Address group's last range ends.
static_assert(multicallRangeEnable(kMulticallAddress, MulticallGroup::kRangeCount) ==
              kMulticallStatus.flags);

// The reference 5-tone standards: tone frequencies in Hz for the tones 0-9 and A-F, then the
// tone duration in 10 ms units. Standards 8 to 19 hold nothing.
inline constexpr int kFiveToneStandardCount = 20;
using FiveToneStandard = std::array<std::uint16_t, 17>;
inline constexpr std::size_t kFiveToneStandardDuration = 16;  // the place of the duration
inline constexpr std::array<FiveToneStandard, kFiveToneStandardCount> FiveToneStandardTable = {{
    {2400, 1060, 1160, 1270, 1400, 1530, 1670, 1830, 2000, 2200, 2800, 810, 970, 885, 2600, 930, 7},
    {2400, 1060, 1160, 1270, 1400, 1530, 1670, 1830, 2000, 2200, 885, 810, 2800, 2600, 970, 930, 7},
    {2200, 970, 1060, 1160, 1270, 1400, 1530, 1670, 1830, 2000, 885, 810, 2600, 2800, 2400, 930, 7},
    {1981, 1124, 1197, 1275, 1358, 1446, 1540, 1610, 1747, 1860, 2400, 930, 2247, 991, 2110, 873,
     4},
    {1981, 1124, 1197, 1275, 1358, 1446, 1540, 1640, 1747, 1860, 2400, 930, 2247, 991, 2110, 873,
     7},
    {1981, 1124, 1197, 1275, 1358, 1446, 1540, 1640, 1747, 1860, 2400, 930, 2247, 991, 2110, 873,
     10},
    {1981, 1124, 1197, 1275, 1358, 1446, 1540, 1640, 1747, 1860, 1055, 930, 2247, 991, 2110, 873,
     4},
    {600, 741, 882, 1023, 1164, 1305, 1446, 1587, 1728, 1869, 2151, 2433, 2010, 2292, 459, 1091, 4},
}};

}  // namespace cw
