#pragma once
// The map of the configuration image: where every area lies, how big its records are and how
// many fit. Field layouts inside the records live with their accessors; this file fixes only
// places. Every place is an offset from the start of the image. Most lists are packed per
// 4,096-byte block so that no record crosses a block end and the block's last byte stays free
// for the radio's sector tag.

#include <array>
#include <cstdint>
#include <optional>

namespace cw {

// --- geometry ------------------------------------------------------------------------------

inline constexpr std::uint32_t IMAGE_SIZE = 46'780'416;  // 0x2C9D000
inline constexpr std::uint32_t kBlockSize = 4096;
inline constexpr std::uint32_t kBlockCount = IMAGE_SIZE / kBlockSize;
static_assert(kBlockCount == 11'421 && kBlockCount * kBlockSize == IMAGE_SIZE);

constexpr std::uint32_t blockOf(std::uint32_t offset) {
    return offset >> 12;
}
constexpr std::uint32_t blockStart(std::uint32_t block) {
    return block * kBlockSize;
}
// The last byte of a block: in the radio it names the block its sector holds.
constexpr std::uint32_t blockTagAddress(std::uint32_t block) {
    return block * kBlockSize + kBlockSize - 1;
}

// --- transfer ------------------------------------------------------------------------------

// Blocks 2 to 55 travel to and from the radio by their tags, except 13 and 36, which hold
// nothing. Block 2 (calibration) goes to the radio only when asked for; blocks 0 and 1 travel
// by their own frames; the local contact area from block 56 on only when chosen.
inline constexpr std::uint32_t kFirstTransferBlock = 2;
inline constexpr std::uint32_t kLastTransferBlock = 55;
inline constexpr std::uint32_t kCalibrationBlock = 2;
inline constexpr std::array<std::uint32_t, 2> kUntransferredBlocks = {13, 36};
constexpr bool isTransferredBlock(std::uint32_t block) {
    return block >= kFirstTransferBlock && block <= kLastTransferBlock && block != 13 &&
           block != 36;
}

// --- block 0: version replies --------------------------------------------------------------

inline constexpr std::array<std::uint32_t, 3> kVersionReplyAt = {0x0000, 0x0010, 0x0020};
inline constexpr std::uint32_t kVersionReplySize = 10;
// Bit 3 of byte 0x20: the radio's VHF band starts at 108 MHz.
inline constexpr std::uint32_t kVhf108FlagAt = 0x20;
inline constexpr std::uint8_t kVhf108FlagMask = 0x08;

// --- block 1: identity and feature record --------------------------------------------------

inline constexpr std::uint32_t kEmbeddedInfoAt = 0x1010;
inline constexpr std::uint32_t kEmbeddedInfoSize = 256;

// --- block 2: calibration ------------------------------------------------------------------

inline constexpr std::uint32_t kCalibrationAt = 0x2000;
inline constexpr std::uint32_t kCalibrationSize = 768;

// --- channels ------------------------------------------------------------------------------

inline constexpr int CHANNEL_CAPACITY = 1024;
inline constexpr int VFO_A_INDEX = 1024;
inline constexpr int VFO_B_INDEX = 1025;

inline constexpr std::uint32_t kChannelCountAt = 0x3000;  // u16; 0 or above 1,024 reads as 1
inline constexpr std::uint32_t kChannelRecordSize = 48;
inline constexpr std::uint32_t kChannelsAt = 0x3010;  // channels 0..83
inline constexpr int kChannelsInFirstBlock = 84;
inline constexpr std::uint32_t kMoreChannelsAt = 0xF000;  // channels 84..1023, 85 per block
inline constexpr int kChannelsPerBlock = 85;
inline constexpr std::uint32_t kVfoAAt = 0x1BF9F;
inline constexpr std::uint32_t kVfoBAt = 0x1BFCF;

// Channel i, 0 to 1,025; any index above 1,024 is VFO B.
constexpr std::uint32_t ChannelAddress(int i) {
    if (i < kChannelsInFirstBlock) return kChannelsAt + kChannelRecordSize * i;
    if (i < CHANNEL_CAPACITY) {
        const auto k = static_cast<std::uint32_t>(i - kChannelsInFirstBlock);
        return kMoreChannelsAt + (k / kChannelsPerBlock) * kBlockSize +
               (k % kChannelsPerBlock) * kChannelRecordSize;
    }
    return i == VFO_A_INDEX ? kVfoAAt : kVfoBAt;
}

// Channel names: four blocks of their own. The fourth block holds the names of channels 750
// to 1,004 only: a slot for channel 1,005 would cover the block's tag byte and the slots after
// it the local contact header. Channels 1,005 to 1,023 and the VFOs have no name place.
inline constexpr std::uint32_t kChannelNameSize = 16;
inline constexpr int kChannelNameSlots = 1005;
inline constexpr std::array<std::uint32_t, 4> kChannelNameBlockAt = {0x4000, 0x1C000, 0x1D000,
                                                                     0x37000};
inline constexpr int kChannelNamesPerBlock = 250;

// The place of channel n's name, or nothing for a channel without a name slot.
constexpr std::optional<std::uint32_t> channelNameAddress(int n) {
    if (n < 0 || n >= kChannelNameSlots) return std::nullopt;
    const int block = n < 750 ? n / kChannelNamesPerBlock : 3;
    return kChannelNameBlockAt[block] + kChannelNameSize * (n - block * kChannelNamesPerBlock);
}

// One transmit-contact word per channel; the VFOs' words sit at the end of the block.
inline constexpr std::uint32_t kChannelContactWordsAt = 0x1E000;
inline constexpr std::uint32_t kVfoAContactWordAt = 0x1EFFA;
inline constexpr std::uint32_t kVfoBContactWordAt = 0x1EFFC;
constexpr std::uint32_t channelContactWordAddress(int i) {
    if (i < CHANNEL_CAPACITY) return kChannelContactWordsAt + 2u * static_cast<std::uint32_t>(i);
    return i == VFO_A_INDEX ? kVfoAContactWordAt : kVfoBContactWordAt;
}

// One-touch contact words: list 1 (5 words, with the one-touch entries) then list 2 (10).
inline constexpr std::uint32_t kOneTouchContactWordsAt = 0x1E800;
inline constexpr std::uint32_t kOneTouchContactWords2At = 0x1E80A;
inline constexpr int kOneTouchContactWordCount = 15;
constexpr std::uint32_t oneTouchContactWordAddress(int e) {
    return kOneTouchContactWordsAt + 2u * static_cast<std::uint32_t>(e);
}

// --- settings block 0x5000-0x52FF -----------------------------------------------------------

inline constexpr std::uint32_t kSettingsAt = 0x5000;
inline constexpr std::uint32_t kSettingsSize = 0x300;
inline constexpr std::uint32_t kParameterBytesAt = 0x5000;  // parameter bytes 0x5000-0x504F
inline constexpr std::uint32_t kParameterBytesSize = 0x50;
inline constexpr std::uint32_t kUhfLowEdgeAt = 0x5004;  // FreqBcd band edges
inline constexpr std::uint32_t kUhfHighEdgeAt = 0x5008;
inline constexpr std::uint32_t kVhfLowEdgeAt = 0x5024;
inline constexpr std::uint32_t kVhfHighEdgeAt = 0x5028;
inline constexpr std::uint32_t kProgramDateAt = 0x5010;
inline constexpr std::uint32_t kProgramDateSize = 12;
inline constexpr std::uint32_t kAlertTonesAt = 0x5050;  // 0x5050-0x5080
inline constexpr std::uint32_t kAlertTonesEnd = 0x5081;
inline constexpr std::uint32_t kFmBroadcastModeAt = 0x5090;
inline constexpr std::uint32_t kCurrentFmChannelAt = 0x5091;
inline constexpr std::uint32_t kMenuBitsAt = 0x5100;  // 0x5100-0x5108
inline constexpr std::uint32_t kMenuBitsSize = 9;
inline constexpr std::uint32_t kMenuResetTimeAt = 0x5110;
inline constexpr std::uint32_t kKeyFunctionCodesAt = 0x5149;  // 0x5149-0x5166
inline constexpr std::uint32_t kKeyFunctionCodesSize = 0x5167 - 0x5149;
inline constexpr std::uint32_t kBluetoothAt = 0x5170;  // 0x5170-0x5173
inline constexpr std::uint32_t kBluetoothSize = 4;
inline constexpr std::uint32_t kAliasesPasswordsAt = 0x5180;  // aliases, passwords, ID range
inline constexpr std::uint32_t kAliasesPasswordsSize = 0x51E0 - 0x5180;
inline constexpr std::uint32_t kGpsAt = 0x5200;
inline constexpr std::uint32_t kRecordingAt = 0x5280;
inline constexpr std::uint32_t kRecording2At = 0x5290;

inline constexpr std::uint32_t kNetworkSettingsAt = 0x5430;  // 0x5430-0x5482
inline constexpr std::uint32_t kNetworkSettingsSize = 0x5483 - 0x5430;
inline constexpr std::uint32_t kAprsAt = 0x5700;  // 0x5700-0x57FF
inline constexpr std::uint32_t kAprsSize = 0x100;

// --- zones ---------------------------------------------------------------------------------

inline constexpr std::uint32_t kZoneCountAt = 0x6000;        // byte; 0 or above 250 reads as 1
inline constexpr std::uint32_t kCurrentChannelAAt = 0x6001;  // u16, 1-based member position
inline constexpr std::uint32_t kCurrentChannelBAt = 0x6003;
inline constexpr std::uint32_t kCurrentZoneAAt = 0x6005;
inline constexpr std::uint32_t kCurrentZoneBAt = 0x6007;
inline constexpr int kZoneCapacity = 250;
inline constexpr std::uint32_t kZoneRecordSize = 145;
constexpr std::uint32_t zoneAddress(int z) {
    if (z < 28) return 0x6010 + kZoneRecordSize * z;
    const auto k = static_cast<std::uint32_t>(z - 28);
    return 0x2B000 + (k / 28) * kBlockSize + (k % 28) * kZoneRecordSize;
}

// --- DMR contacts --------------------------------------------------------------------------

inline constexpr std::uint32_t kDmrContactCountAt = 0x7000;       // u16 used slots
inline constexpr std::uint32_t kDmrGroupContactCountAt = 0x7002;  // u16
inline constexpr std::uint32_t kDmrAllCallCountAt = 0x7004;       // byte
inline constexpr std::uint32_t kDmrContactSlotMapAt = 0x7010;     // 800 bits, clear = used
inline constexpr std::uint32_t kDmrContactSlotMapSize = 100;
inline constexpr std::uint32_t kDmrContactIndexAt = 0x7100;    // 800 x u16, by name
inline constexpr std::uint32_t kDmrContactIdIndexAt = 0x7740;  // 800 x u16, by ID
inline constexpr std::uint32_t kDmrContactIndexSize = 1600;
inline constexpr int kDmrContactCapacity = 800;
inline constexpr std::uint32_t kDmrContactRecordSize = 24;
// 170 slots per block, 16 spare bytes before each block end.
constexpr std::uint32_t dmrContactAddress(int s) {
    const auto u = static_cast<std::uint32_t>(s);
    return 0x1F000 + kDmrContactRecordSize * u + 16 * (u / 170);
}

// --- RX group lists ------------------------------------------------------------------------

inline constexpr std::uint32_t kRxGroupUsedMapAt = 0x8000;  // u32, bit set = list exists
inline constexpr std::uint32_t kRxGroupMapByteAt = 0x8004;
inline constexpr int kRxGroupCapacity = 32;
inline constexpr std::uint32_t kRxGroupRecordSize = 109;
constexpr std::uint32_t rxGroupAddress(int g) {
    if (g < 14) return 0x8011 + kRxGroupRecordSize * g;
    return 0xC001 + kRxGroupRecordSize * static_cast<std::uint32_t>(g - 14);
}

// --- emergency, keys, lone worker (block 8) ------------------------------------------------

inline constexpr int kDmrEmergencyCapacity = 8;
inline constexpr std::uint32_t kDmrEmergencyRecordSize = 20;
inline constexpr std::uint32_t kDmrEmergencyCountAt = 0x86F0;
constexpr std::uint32_t dmrEmergencyAddress(int i) {
    return 0x8620 + kDmrEmergencyRecordSize * i;
}

inline constexpr int kAnalogEmergencyCapacity = 4;
inline constexpr std::uint32_t kAnalogEmergencyRecordSize = 48;
constexpr std::uint32_t analogEmergencyAddress(int i) {
    return 0x8700 + kAnalogEmergencyRecordSize * i;
}

// No stored count: 1 plus the run of non-zero key IDs from record 1 on.
inline constexpr int kEncryptKeyCapacity = 16;
inline constexpr std::uint32_t kEncryptKeyRecordSize = 44;
constexpr std::uint32_t encryptKeyAddress(int i) {
    return 0x8800 + kEncryptKeyRecordSize * i;
}

inline constexpr std::uint32_t kLoneWorkerAt = 0x8B00;  // 0x8B00-0x8B02
inline constexpr std::uint32_t kManDownAt = 0x8B03;     // 0x8B03-0x8B09
inline constexpr std::uint32_t kLoneWorkerManDownSize = 10;

// --- 2-tone (block 9) ----------------------------------------------------------------------

inline constexpr std::uint32_t kTwoToneSystemCountAt = 0x9000;  // counts read as stored
inline constexpr std::uint32_t kTwoToneListCountAt = 0x9001;
inline constexpr int kTwoToneSystemCapacity = 15;
inline constexpr std::uint32_t kTwoToneSystemRecordSize = 65;
constexpr std::uint32_t twoToneSystemAddress(int i) {
    return 0x9010 + kTwoToneSystemRecordSize * i;
}
inline constexpr int kTwoToneListCapacity = 32;
inline constexpr std::uint32_t kTwoToneListRecordSize = 40;
constexpr std::uint32_t twoToneListAddress(int i) {
    return 0x9400 + kTwoToneListRecordSize * i;
}

// --- quick texts (block 10) ----------------------------------------------------------------

inline constexpr std::uint32_t kQuickTextCountAt = 0xA000;
inline constexpr int kQuickTextCapacity = 20;
inline constexpr std::uint32_t kQuickTextRecordSize = 129;
constexpr std::uint32_t quickTextAddress(int i) {
    return 0xA010 + kQuickTextRecordSize * i;
}

// --- scan lists (block 11) -----------------------------------------------------------------

inline constexpr std::uint32_t kScanListCountAt = 0xB000;
inline constexpr int kScanListCapacity = 32;
inline constexpr std::uint32_t kScanListRecordSize = 57;
constexpr std::uint32_t scanListAddress(int i) {
    return 0xB001 + kScanListRecordSize * i;
}
inline constexpr std::uint32_t kScanRecoveryModeAt = 0xBE00;
// VFO scan limits, 16-bit BCD MHz.
inline constexpr std::uint32_t kVfoScanVhfLowAt = 0xBE01;
inline constexpr std::uint32_t kVfoScanVhfHighAt = 0xBE03;
inline constexpr std::uint32_t kVfoScanUhfLowAt = 0xBE05;
inline constexpr std::uint32_t kVfoScanUhfHighAt = 0xBE07;
inline constexpr std::uint32_t kScanBackStatusAt = 0xBF00;  // 0xA5

// --- DTMF and phone list (block 14) --------------------------------------------------------

inline constexpr std::uint32_t kDtmfSystemCountAt = 0xE000;
inline constexpr int kDtmfSystemCapacity = 4;
inline constexpr std::uint32_t kDtmfSystemRecordSize = 80;
constexpr std::uint32_t dtmfSystemAddress(int i) {
    return 0xE010 + kDtmfSystemRecordSize * i;
}

// The block holds 74 entries before its tag byte; a 75th would cover it.
inline constexpr std::uint32_t kPhoneListCountAt = 0xE200;
inline constexpr int kPhoneListCapacity = 74;
inline constexpr std::uint32_t kPhoneListRecordSize = 48;
constexpr std::uint32_t phoneListAddress(int i) {
    return 0xE210 + kPhoneListRecordSize * i;
}

// --- 5-tone (blocks 37 to 42) --------------------------------------------------------------

// One count byte per list, read as stored.
inline constexpr std::uint32_t kPersonalityCountAt = 0x25000;
inline constexpr std::uint32_t kFiveToneSequenceCountAt = 0x25001;
inline constexpr std::uint32_t kFiveToneTelegramCountAt = 0x25002;
inline constexpr std::uint32_t kFiveToneDecodeCountAt = 0x25003;
inline constexpr std::uint32_t kFiveToneAutoAckCountAt = 0x25004;
inline constexpr std::uint32_t kFiveToneCodeSystemCountAt = 0x25005;
inline constexpr std::uint32_t kFiveToneUserSystemCountAt = 0x25006;
inline constexpr std::uint32_t kFiveToneTimingAt = 0x25010;  // 0x25010-0x25014
inline constexpr std::uint32_t kFiveToneTimingSize = 5;

inline constexpr int kFiveToneSequenceCapacity = 32;
inline constexpr std::uint32_t kFiveToneSequenceRecordSize = 24;
constexpr std::uint32_t fiveToneSequenceAddress(int i) {
    return 0x25020 + kFiveToneSequenceRecordSize * i;
}
inline constexpr int kFiveToneTelegramCapacity = 32;
inline constexpr std::uint32_t kFiveToneTelegramRecordSize = 8;
constexpr std::uint32_t fiveToneTelegramAddress(int i) {
    return 0x25330 + kFiveToneTelegramRecordSize * i;
}
inline constexpr std::uint32_t kMulticallAt = 0x25430;  // 0x25430-0x2548F
inline constexpr std::uint32_t kMulticallSize = 0x60;
inline constexpr int kFiveToneDecodeCapacity = 16;
inline constexpr std::uint32_t kFiveToneDecodeRecordSize = 64;
constexpr std::uint32_t fiveToneDecodeAddress(int i) {
    return 0x254A0 + kFiveToneDecodeRecordSize * i;
}
inline constexpr int kFiveToneAutoAckCapacity = 16;
inline constexpr std::uint32_t kFiveToneAutoAckRecordSize = 4;
constexpr std::uint32_t fiveToneAutoAckAddress(int i) {
    return 0x258A0 + kFiveToneAutoAckRecordSize * i;
}
inline constexpr int kFiveToneCodeSystemCapacity = 8;
inline constexpr std::uint32_t kFiveToneCodeSystemRecordSize = 4;
constexpr std::uint32_t fiveToneCodeSystemAddress(int i) {
    return 0x258E0 + kFiveToneCodeSystemRecordSize * i;
}
inline constexpr int kFiveToneUserSystemCapacity = 2;
inline constexpr std::uint32_t kFiveToneUserSystemRecordSize = 36;
constexpr std::uint32_t fiveToneUserSystemAddress(int i) {
    return 0x25910 + kFiveToneUserSystemRecordSize * i;
}
inline constexpr int kPersonalityCapacity = 64;
inline constexpr std::uint32_t kPersonalityRecordSize = 16;
constexpr std::uint32_t personalityAddress(int i) {
    return 0x25A10 + kPersonalityRecordSize * i;
}

inline constexpr std::uint32_t kFiveToneContactCountAt = 0x26000;
inline constexpr int kFiveToneContactCapacity = 200;
inline constexpr std::uint32_t kFiveToneContactRecordSize = 44;
constexpr std::uint32_t fiveToneContactAddress(int c) {
    if (c < 92) return 0x26010 + kFiveToneContactRecordSize * c;
    const auto k = static_cast<std::uint32_t>(c - 92);
    return 0x27000 + (k / 92) * kBlockSize + (k % 92) * kFiveToneContactRecordSize;
}

// The first block holds entries 0 to 100; in the second the first record place stays unused.
inline constexpr std::uint32_t kFiveToneStatusCountAt = 0x29000;
inline constexpr int kFiveToneStatusCapacity = 200;
inline constexpr std::uint32_t kFiveToneStatusRecordSize = 40;
constexpr std::uint32_t fiveToneStatusAddress(int t) {
    if (t <= 100) return 0x29010 + kFiveToneStatusRecordSize * t;
    const auto k = static_cast<std::uint32_t>(t - 100);
    return 0x2A000 + (k / 100) * kBlockSize + (k % 100) * kFiveToneStatusRecordSize;
}

// --- ZDC1200 (block 51) --------------------------------------------------------------------

inline constexpr std::uint32_t kZdc1200SystemCountAt = 0x33000;
inline constexpr int kZdc1200SystemCapacity = 4;
inline constexpr std::uint32_t kZdc1200SystemRecordSize = 32;
constexpr std::uint32_t zdc1200SystemAddress(int i) {
    return 0x33010 + kZdc1200SystemRecordSize * i;
}
inline constexpr std::uint32_t kZdc1200ContactCountAt = 0x33100;  // u16
inline constexpr std::uint32_t kZdc1200Type1CountAt = 0x33102;    // u16
inline constexpr int kZdc1200ContactCapacity = 180;
inline constexpr std::uint32_t kZdc1200ContactRecordSize = 20;
constexpr std::uint32_t zdc1200ContactAddress(int i) {
    return 0x33110 + kZdc1200ContactRecordSize * i;
}

// --- roaming (blocks 52, 53) ---------------------------------------------------------------

inline constexpr std::uint32_t kRoamZoneCountAt = 0x34000;
inline constexpr std::uint32_t kAutoRoamingAt = 0x34001;  // bit 0
inline constexpr std::uint32_t kRoamingRangeAt = 0x34002;
inline constexpr std::uint32_t kCurrentRoamZoneAt = 0x34003;
inline constexpr int kRoamZoneCapacity = 64;
inline constexpr std::uint32_t kRoamZoneRecordSize = 33;
constexpr std::uint32_t roamZoneAddress(int i) {
    return 0x34010 + kRoamZoneRecordSize * i;
}

inline constexpr std::uint32_t kRoamChannelCountAt = 0x35FF0;
inline constexpr int kRoamChannelCapacity = 150;
inline constexpr std::uint32_t kRoamChannelRecordSize = 26;
constexpr std::uint32_t roamChannelAddress(int i) {
    return 0x35000 + kRoamChannelRecordSize * i;
}

// --- DMR IDs (block 54) --------------------------------------------------------------------

inline constexpr std::uint32_t kDmrIdCountAt = 0x36000;
inline constexpr int kDmrIdCapacity = 250;
inline constexpr std::uint32_t kDmrIdRecordSize = 16;
constexpr std::uint32_t dmrIdAddress(int i) {
    return 0x36010 + kDmrIdRecordSize * i;
}

// --- settings-block lists ------------------------------------------------------------------

inline constexpr int kOneTouchCapacity = 5;
inline constexpr std::uint32_t kOneTouchRecordSize = 5;
constexpr std::uint32_t oneTouchAddress(int i) {
    return 0x5300 + kOneTouchRecordSize * i;
}

inline constexpr int kFmChannelCapacity = 20;
inline constexpr std::uint32_t kFmChannelRecordSize = 16;
constexpr std::uint32_t fmChannelAddress(int i) {
    return 0x5500 + kFmChannelRecordSize * i;
}

// --- local contacts (block 56 to the end) --------------------------------------------------

inline constexpr std::uint32_t kLocalContactAreaAt = 0x38000;
inline constexpr std::uint32_t kLocalContactFirstBlock = kLocalContactAreaAt / kBlockSize;
inline constexpr std::uint32_t kLocalContactCountAt = 0x38000;  // u32; 0 allowed
inline constexpr std::uint32_t kLocalContactHeaderSize = 16;
inline constexpr int kLocalContactMax = 500'000;
inline constexpr std::uint32_t kLocalContactRecordSize = 92;
constexpr std::uint32_t localContactAddress(int r) {
    if (r < 44) return 0x38010 + kLocalContactRecordSize * r;
    const auto k = static_cast<std::uint32_t>(r - 44);
    return 0x39000 + (k / 44) * kBlockSize + (k % 44) * kLocalContactRecordSize;
}

// --- the table of every list -----------------------------------------------------------------

// One row per list of records: lets tests and tools walk every record place.
struct ListLayout {
    const char* name;
    int capacity;
    std::uint32_t recordSize;
    std::uint32_t (*address)(int);
};

inline constexpr ListLayout kListLayouts[] = {
    {"channels", VFO_B_INDEX + 1, kChannelRecordSize, &ChannelAddress},
    {"channel names", kChannelNameSlots, kChannelNameSize,
     [](int n) { return *channelNameAddress(n); }},
    {"channel contact words", VFO_B_INDEX + 1, 2, &channelContactWordAddress},
    {"one-touch contact words", kOneTouchContactWordCount, 2, &oneTouchContactWordAddress},
    {"zones", kZoneCapacity, kZoneRecordSize, &zoneAddress},
    {"DMR contacts", kDmrContactCapacity, kDmrContactRecordSize, &dmrContactAddress},
    {"RX group lists", kRxGroupCapacity, kRxGroupRecordSize, &rxGroupAddress},
    {"DMR emergency systems", kDmrEmergencyCapacity, kDmrEmergencyRecordSize, &dmrEmergencyAddress},
    {"analog emergency systems", kAnalogEmergencyCapacity, kAnalogEmergencyRecordSize,
     &analogEmergencyAddress},
    {"encryption keys", kEncryptKeyCapacity, kEncryptKeyRecordSize, &encryptKeyAddress},
    {"2-tone systems", kTwoToneSystemCapacity, kTwoToneSystemRecordSize, &twoToneSystemAddress},
    {"2-tone list", kTwoToneListCapacity, kTwoToneListRecordSize, &twoToneListAddress},
    {"quick texts", kQuickTextCapacity, kQuickTextRecordSize, &quickTextAddress},
    {"scan lists", kScanListCapacity, kScanListRecordSize, &scanListAddress},
    {"DTMF systems", kDtmfSystemCapacity, kDtmfSystemRecordSize, &dtmfSystemAddress},
    {"phone list", kPhoneListCapacity, kPhoneListRecordSize, &phoneListAddress},
    {"5-tone sequences", kFiveToneSequenceCapacity, kFiveToneSequenceRecordSize,
     &fiveToneSequenceAddress},
    {"5-tone telegrams", kFiveToneTelegramCapacity, kFiveToneTelegramRecordSize,
     &fiveToneTelegramAddress},
    {"5-tone decode definitions", kFiveToneDecodeCapacity, kFiveToneDecodeRecordSize,
     &fiveToneDecodeAddress},
    {"5-tone auto-acknowledge", kFiveToneAutoAckCapacity, kFiveToneAutoAckRecordSize,
     &fiveToneAutoAckAddress},
    {"5-tone code systems", kFiveToneCodeSystemCapacity, kFiveToneCodeSystemRecordSize,
     &fiveToneCodeSystemAddress},
    {"5-tone user systems", kFiveToneUserSystemCapacity, kFiveToneUserSystemRecordSize,
     &fiveToneUserSystemAddress},
    {"personalities", kPersonalityCapacity, kPersonalityRecordSize, &personalityAddress},
    {"5-tone contacts", kFiveToneContactCapacity, kFiveToneContactRecordSize,
     &fiveToneContactAddress},
    {"5-tone status list", kFiveToneStatusCapacity, kFiveToneStatusRecordSize,
     &fiveToneStatusAddress},
    {"ZDC1200 systems", kZdc1200SystemCapacity, kZdc1200SystemRecordSize, &zdc1200SystemAddress},
    {"ZDC1200 contacts", kZdc1200ContactCapacity, kZdc1200ContactRecordSize,
     &zdc1200ContactAddress},
    {"roaming zones", kRoamZoneCapacity, kRoamZoneRecordSize, &roamZoneAddress},
    {"roaming channels", kRoamChannelCapacity, kRoamChannelRecordSize, &roamChannelAddress},
    {"DMR IDs", kDmrIdCapacity, kDmrIdRecordSize, &dmrIdAddress},
    {"one-touch entries", kOneTouchCapacity, kOneTouchRecordSize, &oneTouchAddress},
    {"FM channels", kFmChannelCapacity, kFmChannelRecordSize, &fmChannelAddress},
    {"local contacts", kLocalContactMax, kLocalContactRecordSize, &localContactAddress},
};

// Areas that are not lists of records: counts, headers, maps and single records.
struct FixedArea {
    const char* name;
    std::uint32_t at;
    std::uint32_t size;
};

inline constexpr FixedArea kFixedAreas[] = {
    {"version reply 1", kVersionReplyAt[0], kVersionReplySize},
    {"version reply 2", kVersionReplyAt[1], kVersionReplySize},
    {"version reply 3", kVersionReplyAt[2], kVersionReplySize},
    {"identity record", kEmbeddedInfoAt, kEmbeddedInfoSize},
    {"calibration", kCalibrationAt, kCalibrationSize},
    {"channel count", kChannelCountAt, 2},
    {"settings block", kSettingsAt, kSettingsSize},
    {"network", kNetworkSettingsAt, kNetworkSettingsSize},
    {"APRS", kAprsAt, kAprsSize},
    {"zone header", kZoneCountAt, 9},
    {"DMR contact counts", kDmrContactCountAt, 5},
    {"DMR contact slot map", kDmrContactSlotMapAt, kDmrContactSlotMapSize},
    {"DMR contact index", kDmrContactIndexAt, kDmrContactIndexSize},
    {"DMR contact ID index", kDmrContactIdIndexAt, kDmrContactIndexSize},
    {"RX group map", kRxGroupUsedMapAt, 5},
    {"DMR emergency count", kDmrEmergencyCountAt, 1},
    {"lone worker and man down", kLoneWorkerAt, kLoneWorkerManDownSize},
    {"2-tone counts", kTwoToneSystemCountAt, 2},
    {"quick text count", kQuickTextCountAt, 1},
    {"scan list count", kScanListCountAt, 1},
    {"scan recovery and VFO scan limits", kScanRecoveryModeAt, 9},
    {"scan back status", kScanBackStatusAt, 1},
    {"DTMF system count", kDtmfSystemCountAt, 1},
    {"phone list count", kPhoneListCountAt, 1},
    {"5-tone counts and timing", kPersonalityCountAt,
     kFiveToneTimingAt + kFiveToneTimingSize - kPersonalityCountAt},
    {"multicall", kMulticallAt, kMulticallSize},
    {"5-tone contact count", kFiveToneContactCountAt, 1},
    {"5-tone status count", kFiveToneStatusCountAt, 1},
    {"ZDC1200 system count", kZdc1200SystemCountAt, 1},
    {"ZDC1200 contact counts", kZdc1200ContactCountAt, 4},
    {"roaming zone header", kRoamZoneCountAt, 4},
    {"roaming channel count", kRoamChannelCountAt, 1},
    {"DMR ID count", kDmrIdCountAt, 1},
    {"local contact header", kLocalContactAreaAt, kLocalContactHeaderSize},
};

}  // namespace cw
