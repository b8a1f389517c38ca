#pragma once
// The single records and short fixed lists of the radio's settings that the document's
// operations touch: radio IDs, aliases and passwords of the settings block, one-touch calls,
// network, FM channels, APRS and the emergency systems. Settings-block places are image
// offsets; record fields are offsets inside their record.

#include <cstdint>

#include "image/byte_view.h"

namespace cw {

// Settings-block places (image offsets).
struct RadioSettings {
    static constexpr Field<U32le> RadioDmrId{0x5030};     // top byte 0
    static constexpr std::uint32_t RadioAlias1 = 0x5180;  // 16-byte text
    static constexpr std::uint32_t RadioPasswordLock = 0x5190;
    static constexpr std::uint32_t RadioPassword = 0x5191;  // 8-byte text
    static constexpr std::uint32_t WritePasswordLock = 0x5199;
    static constexpr std::uint32_t ReadPasswordLock = 0x519A;
    static constexpr std::uint32_t WritePassword = 0x519B;  // 8-byte text
    static constexpr std::uint32_t ReadPassword = 0x51A3;   // 8-byte text
    static constexpr Field<U24le> MinRadioId{0x51B2};
    static constexpr Field<U24le> MaxRadioId{0x51B5};
    static constexpr std::uint32_t RadioAlias2 = 0x51C0;  // 16-byte text
    static constexpr std::uint32_t RadioAlias = 0x51D0;   // 16-byte text
    static constexpr std::uint32_t kAliasWidth = 16;
    static constexpr std::uint32_t kPasswordWidth = 8;
};

inline constexpr std::uint32_t kMaxRadioId = 16'776'415;

// Programmable keys: one KeyFunctionCode per key.
inline constexpr int kProgrammableKeyCount = 18;
inline constexpr int kKeyFunctionCount = 37;  // entries of the language list "KEYFUNC"
constexpr std::uint32_t keyFunctionCodeAddress(int k) {
    // The long press duration sits between keys 1 and 2.
    return k < 2 ? 0x5154u + static_cast<std::uint32_t>(k)
                 : 0x5155u + static_cast<std::uint32_t>(k);
}

// The call mode of a one-touch call, the entry of the language list "CallMode" it shows. The
// keys page, its "CallMode" list and the reference repair all go by this one definition; a
// stored mode of 4 or more is found only in a damaged file.
enum class OneTouchCallMode : std::uint8_t { None = 0, Dmr = 1, TwoTone = 2, FiveTone = 3 };
inline constexpr int kOneTouchCallModeCount = 4;

struct OneTouchEntry {
    static constexpr std::uint32_t CallMode = 0x00;  // 0 none
    static constexpr std::uint32_t Target = 0x01;    // 2-tone list entry or 5-tone telegram
    static constexpr std::uint32_t CallType = 0x02;
    static constexpr std::uint32_t QuickText = 0x03;  // 1-based, kept only for call type 3
};

// Network settings (image offsets).
struct NetworkSettings {
    static constexpr Field<U32le> ConsoleIp{0x5430};  // first octet in the top byte
    static constexpr std::uint32_t ServerIp = 0x5434;
    static constexpr std::uint32_t SubnetMask = 0x5438;
    static constexpr BitField ForwardToPc{0, 0, 2};  // in byte 0x543C
    static constexpr std::uint32_t ForwardToPcAt = 0x543C;
    static constexpr std::uint32_t RadioSubnet = 0x5440;  // 1..126, else reads as 10
    static constexpr Field<U24le> ServiceRadioId{0x5450};
    static constexpr std::uint32_t ServicePorts = 0x5453;  // 7 x (u16 port, type byte)
    static constexpr Field<U16le> TestInterval{0x5468};    // seconds
};

inline constexpr int kRadioSubnetMin = 1;
inline constexpr int kRadioSubnetMax = 126;
inline constexpr int kRadioSubnetDefault = 10;

struct FmChannelRecord {
    static constexpr Field<U16le> Frequency{0x00};  // 10 kHz units
    static constexpr ByteField Name{0x02, 14};
};

// APRS (image offsets).
struct AprsRecord {
    static constexpr std::uint32_t Flags = 0x5700;  // bit 1 call type, bit 2 fixed beacon
    static constexpr ByteField Latitude{0x5703, 9};
    static constexpr std::uint32_t NorthSouth = 0x570C;
    static constexpr ByteField Longitude{0x570D, 9};
    static constexpr std::uint32_t EastWest = 0x5716;
    static constexpr Field<U24le> TargetId{0x5718};
    static constexpr std::uint32_t ReportChannels = 0x571B;  // 8 x u16
    static constexpr ByteField CallSign{0x5730, 8};
    static constexpr ByteField Path1{0x5739, 6};
    static constexpr ByteField Path2{0x5740, 6};
    static constexpr std::uint32_t Tone = 0x574A;           // ToneWord: low byte first
    static constexpr std::uint32_t TxFrequencies = 0x5770;  // 8 x FreqBcd
    static constexpr ByteField Description{0x5790, 60};
    static constexpr int kTxFrequencyCount = 8;
};

struct DmrEmergencySystem {
    static constexpr ByteField Name{0x00, 10};
    static constexpr std::uint32_t AlarmType = 0x0A;
    static constexpr std::uint32_t AlarmMode = 0x0B;
    static constexpr Field<U16le> RevertChannel{0x0C};  // 1-based, 0 none
    static constexpr std::uint32_t ImpoliteCount = 0x0E;
    static constexpr std::uint32_t PoliteCount = 0x0F;
    static constexpr std::uint32_t HotMicDuration = 0x10;
    static constexpr BitField AutoEmergencyCall{0x11, 0, 1};
    static constexpr std::uint32_t EmergencyCallCount = 0x12;
    static constexpr std::uint32_t RxDuration = 0x13;
};

struct AnalogEmergencySystem {
    static constexpr ByteField Name{0x00, 16};
    static constexpr std::uint32_t NameEnd = 0x10;  // the name's terminating zero
    static constexpr std::uint32_t AlarmType = 0x11;
    static constexpr std::uint32_t AlarmIdType = 0x12;
    static constexpr std::uint32_t SignalingSystem = 0x13;
    static constexpr Field<U16le> AlarmId{0x14};  // four digits A-E
    static constexpr std::uint32_t ImpoliteCount = 0x16;
    static constexpr std::uint32_t PoliteCount = 0x17;
    static constexpr std::uint32_t AlarmMode = 0x18;
    static constexpr Field<U16le> RevertChannel{0x19};
    static constexpr BitField LocalAlarm{0x1B, 0, 1};
    static constexpr std::uint32_t AlarmDuration = 0x1C;
    static constexpr std::uint32_t AlarmCount = 0x1D;
    static constexpr BitField AutoEmergencyCall{0x1E, 0, 1};
    static constexpr std::uint32_t SquelchMode = 0x1F;
    static constexpr std::uint32_t EmergencyCallCount = 0x20;
    static constexpr std::uint32_t HotMicDuration = 0x21;
    static constexpr std::uint32_t RxDuration = 0x22;
    static constexpr BitField BackgroundTone{0x23, 0, 1};
};

}  // namespace cw
