#pragma once
// The single records and short fixed lists of the radio's settings that the document's
// operations touch: radio IDs, aliases and passwords of the settings block, one-touch calls,
// network, FM channels, APRS and the emergency systems. Settings-block places are image
// offsets; record fields are offsets inside their record.

#include <cstdint>

#include "image/byte_view.h"
#include "image/encodings.h"

namespace cw {

// The general settings of the settings block (image offsets), each field once: a whole byte
// or a bit group of a byte.
struct GeneralSettings {
    static constexpr Field<U8> CurrentZone{0x5000};
    static constexpr BitField Scrambler{0x5002, 0, 1};
    static constexpr BitField TailReversal{0x5002, 2, 2};
    static constexpr BitField ChannelDisplayMode{0x5002, 4, 1};
    static constexpr BitField AllowReset{0x5002, 6, 1};
    static constexpr BitField DisableLeds{0x5003, 0, 1};
    static constexpr BitField KeypadLock{0x5003, 1, 1};
    static constexpr BitField VoiceOrBeep{0x5003, 2, 1};
    static constexpr BitField BatterySave{0x5003, 5, 3};
    static constexpr Field<U8> SquelchLevel{0x500C};
    static constexpr BitField PrivateCallMatch{0x500D, 0, 1};
    static constexpr BitField GroupCallMatch{0x500D, 1, 1};
    static constexpr BitField BandAMode{0x500D, 4, 1};
    static constexpr BitField BandBMode{0x500D, 5, 1};
    static constexpr Field<U8> DualWatchHangTime{0x500E};
    static constexpr Field<U8> TimeZone{0x500F};
    static constexpr Field<U8> KeypadLockDelay{0x5020};
    static constexpr Field<U8> CallHangTime{0x5039};
    static constexpr Field<U8> ActivationWait{0x503C};
    static constexpr Field<U8> ActivationRetries{0x503D};
    static constexpr BitField CallAlertDecode{0x5041, 3, 1};
    static constexpr BitField RadioActivateDecode{0x5041, 4, 1};
    static constexpr BitField RadioCheckDecode{0x5041, 5, 1};
    static constexpr BitField RadioKillDecode{0x5041, 6, 1};
    static constexpr BitField RemoteMonitorDecode{0x5041, 7, 1};
    static constexpr Field<U8> RemoteMonitorTime{0x5042};
    static constexpr Field<U8> TxPreamble{0x5043};
    static constexpr Field<U8> DataServer{0x5044};  // entries 0, 1, 2 store 0, 1, 3
    static constexpr BitField SpeakerSelect{0x5059, 0, 2};
    static constexpr BitField FanControl{0x5059, 2, 2};
    static constexpr BitField BurstTone{0x5059, 4, 4};
    static constexpr Field<U8> AutoPowerOff{0x505A};
    static constexpr BitField SingleBandMode{0x505B, 0, 1};
    static constexpr BitField SecondPrivateCallMatch{0x505B, 1, 1};
    static constexpr BitField SecondGroupCallMatch{0x505B, 2, 1};
    static constexpr BitField MainBand{0x505B, 3, 1};
    static constexpr BitField PanelKeyLock{0x505B, 4, 1};
    static constexpr BitField ScreenRed{0x505C, 0, 1};
    static constexpr BitField ScreenGreen{0x505C, 1, 1};
    static constexpr BitField ScreenBlue{0x505C, 2, 1};
    static constexpr Field<U8> BacklightMode{0x5070};
    static constexpr Field<U8> BacklightTime{0x5071};
    static constexpr Field<U8> VoxLevel{0x5072};
    static constexpr Field<U8> VoxDelay{0x5073};
    static constexpr BitField Vox{0x5074, 0, 1};
    static constexpr Field<U8> TxTimeout{0x5075};
    static constexpr Field<U8> TimeoutPreAlert{0x5076};
    static constexpr Field<U8> TimeoutRekey{0x5077};
    static constexpr Field<U8> TimeoutReset{0x5078};
    static constexpr BitField BootScreen{0x51AB, 0, 2};
    static constexpr BitField AliasPriority{0x51AB, 2, 1};
    static constexpr BitField AliasSwitch{0x51AB, 3, 1};
    static constexpr BitField AliasDataFormat{0x51AB, 4, 4};
    static constexpr Field<U8> UserAssignedId{0x51B0};
    static constexpr Field<U8> PowerOnIdInput{0x51B1};
    static constexpr BitField Gps{0x5200, 0, 1};
    static constexpr BitField Recording{0x5280, 4, 4};
    static constexpr BitField RecordSelect{0x5280, 0, 4};
    static constexpr Field<U8> RecordDelay{0x5290};
};

// Settings-block places (image offsets). The lock flags hold 0xA5 while their lock is on.
struct RadioSettings {
    static constexpr Field<U32le> RadioDmrId{0x5030};  // top byte 0
    static constexpr Field<GbkText<16>> RadioAlias1{0x5180};
    static constexpr Field<U8> RadioPasswordLock{0x5190};
    static constexpr Field<GbkText<8>> RadioPassword{0x5191};
    static constexpr Field<U8> WritePasswordLock{0x5199};
    static constexpr Field<U8> ReadPasswordLock{0x519A};
    static constexpr Field<GbkText<8>> WritePassword{0x519B};
    static constexpr Field<GbkText<8>> ReadPassword{0x51A3};
    static constexpr Field<U24le> MinRadioId{0x51B2};
    static constexpr Field<U24le> MaxRadioId{0x51B5};
    static constexpr Field<GbkText<16>> RadioAlias2{0x51C0};
    static constexpr Field<GbkText<16>> RadioAlias{0x51D0};
};

inline constexpr std::uint32_t kMaxRadioId = 16'776'415;

// The alert page's bytes (image offsets): one bit per tone switch, then six bytes that each
// hold an alert's volume and tone (AlertPairByte).
struct AlertSettings {
    static constexpr BitField SideTone{0x5050, 7, 1};
    static constexpr BitField KeyTone{0x5050, 6, 1};
    static constexpr BitField MessageTone{0x5050, 5, 1};
    static constexpr BitField GroupCallTone{0x5050, 4, 1};
    static constexpr BitField PrivateCallTone{0x5050, 3, 1};
    static constexpr BitField CallEndTone{0x5050, 2, 1};
    static constexpr BitField CallOutTone{0x5050, 1, 1};
    static constexpr BitField VoiceAnnouncement{0x5051, 7, 1};
    static constexpr BitField PowerOnTone{0x5051, 6, 1};
    static constexpr BitField LowBatteryAlarm{0x5051, 4, 1};
    static constexpr Rows<1, 6> Pairs{0x5052};
    static constexpr BitField VolumeLevel{0x5058, 4, 1};  // set for any entry but the first
    static constexpr BitField Vibration{0x5080, 0, 1};
};

// One alert's byte: the volume (0..5) in the high nibble, the tone (0..4) in the low one.
struct AlertPairByte {
    static constexpr BitField Volume{0, 4, 4};
    static constexpr BitField Tone{0, 0, 4};
};

// The FM broadcast settings (image offsets).
struct FmSettings {
    static constexpr BitField RadioMode{0x5090, 2, 1};
    static constexpr BitField Step{0x5090, 4, 1};
    static constexpr Field<U8> CurrentChannel{0x5091};
};

// The radio menu (image offsets): one bit per menu entry in the bytes of EntryBits, and the
// menu's reset time in seconds (0 off).
struct MenuSettings {
    static constexpr Array<U8, 13> EntryBits{0x5100};
    static constexpr Field<U8> ResetTime{0x5110};
};

// The keys page's own bytes (image offsets); the key functions follow at
// keyFunctionCodeAddress.
struct KeySettings {
    static constexpr Field<U8> KeypadInput{0x5149};  // the keypad's default input type
    static constexpr Field<U8> LongPress{0x5156};    // long press duration, tenths of a second
};

// Bluetooth (image offsets).
struct BluetoothSettings {
    static constexpr BitField On{0x5170, 0, 1};
    static constexpr Field<U8> Gain1{0x5171};
    static constexpr Field<U8> Gain2{0x5172};
    static constexpr Field<U8> Speaker{0x5173};
};

// Lone worker and man down (image offsets).
struct LoneWorkerSettings {
    static constexpr Field<U8> On{0x8B00};        // 1 on
    static constexpr Field<U8> Response{0x8B01};  // minutes
    static constexpr Field<U8> Reminder{0x8B02};  // seconds
};
struct ManDownSettings {
    static constexpr Field<U8> On{0x8B05};          // 1 on
    static constexpr Field<U8> EntryDelay{0x8B07};  // seconds
    static constexpr Field<U8> ExitDelay{0x8B08};   // seconds, 255 never
    static constexpr Field<U8> PreAlert{0x8B09};    // seconds
};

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
    static constexpr Field<U8> CallMode{0x00};  // 0 none
    static constexpr Field<U8> Target{0x01};    // 2-tone list entry or 5-tone telegram
    static constexpr Field<U8> CallType{0x02};
    static constexpr Field<U8> QuickText{0x03};  // 1-based, kept only for call type 3
};

// One of the network's services: its port and its type.
struct NetworkService {
    static constexpr Field<U16le> Port{0x00};
    static constexpr Field<U8> Type{0x02};
};

// Network settings (image offsets).
struct NetworkSettings {
    static constexpr Field<U32le> ConsoleIp{0x5430};  // first octet in the top byte
    static constexpr Field<U32le> ServerIp{0x5434};
    static constexpr Field<U32le> SubnetMask{0x5438};
    static constexpr BitField ForwardToPc{0x543C, 0, 2};  // 2 on, 0 off
    static constexpr Field<U8> RadioSubnet{0x5440};       // 1..126, else reads as 10
    static constexpr Field<U24le> ServiceRadioId{0x5450};
    static constexpr Rows<3, 7> Services{0x5453};        // NetworkService
    static constexpr Field<U16le> TestInterval{0x5468};  // seconds
    // The RRS registration timings, each in units of its own.
    static constexpr Field<U8> RrsDelay{0x5480};
    static constexpr Field<U8> RrsCount{0x5481};
    static constexpr Field<U8> RrsInterval{0x5482};
};

inline constexpr int kRadioSubnetMin = 1;
inline constexpr int kRadioSubnetMax = 126;
inline constexpr int kRadioSubnetDefault = 10;

struct FmChannelRecord {
    static constexpr Field<U16le> Frequency{0x00};  // 10 kHz units
    static constexpr Field<GbkText<14>> Name{0x02};
};

// APRS (image offsets).
struct AprsRecord {
    static constexpr BitField CallType{0x5700, 1, 1};
    static constexpr BitField FixedBeacon{0x5700, 2, 1};
    static constexpr Field<GbkText<9>> Latitude{0x5703};
    static constexpr Field<U8> NorthSouth{0x570C};  // 'N' or 'S'
    static constexpr Field<GbkText<9>> Longitude{0x570D};
    static constexpr Field<U8> EastWest{0x5716};        // 'E' or 'W'
    static constexpr Field<U8> AutoReportTime{0x5717};  // 30 s units, 0 off
    static constexpr Field<U24le> TargetId{0x5718};
    static constexpr Array<U16le, 8> ReportChannels{0x571B};
    static constexpr Field<U8> PttInterval{0x572B};
    static constexpr Field<GbkText<8>> CallSign{0x5730};
    static constexpr Field<U8> Ssid{0x5738};
    static constexpr Field<GbkText<6>> Path1{0x5739};
    static constexpr Field<U8> Path1Number{0x573F};
    static constexpr Field<GbkText<6>> Path2{0x5740};
    static constexpr Field<U8> Path2Number{0x5746};
    static constexpr Field<U8> SymbolTable{0x5747};
    static constexpr Field<U8> Symbol{0x5748};
    static constexpr Field<U8> TxDelay{0x5749};     // 50 ms units
    static constexpr Field<U16le> Tone{0x574A};     // ToneWord
    static constexpr Field<U8> PreCarrier{0x574C};  // 50 ms units
    static constexpr Field<U8> Power{0x574D};
    static constexpr BitField Bandwidth{0x574E, 0, 1};
    static constexpr BitField SideTone{0x574E, 1, 1};
    static constexpr Array<FreqBcd, 8> TxFrequency{0x5770};
    static constexpr Field<GbkText<60>> Description{0x5790};
    static constexpr int kTxFrequencyCount = TxFrequency.count;
};

struct DmrEmergencySystem {
    static constexpr Field<GbkText<10>> Name{0x00};
    static constexpr Field<U8> AlarmType{0x0A};
    static constexpr Field<U8> AlarmMode{0x0B};
    static constexpr Field<U16le> RevertChannel{0x0C};  // 1-based, 0 none
    static constexpr Field<U8> ImpoliteCount{0x0E};
    static constexpr Field<U8> PoliteCount{0x0F};
    static constexpr Field<U8> HotMicDuration{0x10};
    static constexpr BitField AutoEmergencyCall{0x11, 0, 1};
    static constexpr Field<U8> EmergencyCallCount{0x12};
    static constexpr Field<U8> RxDuration{0x13};
};

struct AnalogEmergencySystem {
    static constexpr Field<GbkText<16>> Name{0x00};
    static constexpr Field<U8> NameEnd{0x10};  // the name's terminating zero
    static constexpr Field<U8> AlarmType{0x11};
    static constexpr Field<U8> AlarmIdType{0x12};
    static constexpr Field<U8> SignalingSystem{0x13};
    static constexpr Field<U16le> AlarmId{0x14};  // four digits A-E
    static constexpr Field<U8> ImpoliteCount{0x16};
    static constexpr Field<U8> PoliteCount{0x17};
    static constexpr Field<U8> AlarmMode{0x18};
    static constexpr Field<U16le> RevertChannel{0x19};
    static constexpr BitField LocalAlarm{0x1B, 0, 1};
    static constexpr Field<U8> AlarmDuration{0x1C};
    static constexpr Field<U8> AlarmCount{0x1D};
    static constexpr BitField AutoEmergencyCall{0x1E, 0, 1};
    static constexpr Field<U8> SquelchMode{0x1F};
    static constexpr Field<U8> EmergencyCallCount{0x20};
    static constexpr Field<U8> HotMicDuration{0x21};
    static constexpr Field<U8> RxDuration{0x22};
    static constexpr BitField BackgroundTone{0x23, 0, 1};
};

}  // namespace cw
