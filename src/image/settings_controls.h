#pragma once
// Control ids of the radio settings forms that both the settings field table (which control
// edits which field) and the forms themselves use. The ids are the dialog templates' own, so
// the language file's resource texts find their controls by them.

namespace cw {

// The alert page (template 157): the tone switches, one check box per alert bit.
namespace alert {
inline constexpr int kSideTone = 1407;
inline constexpr int kKeyTone = 1408;
inline constexpr int kPrivateCallTone = 1409;
inline constexpr int kMessageTone = 1410;
inline constexpr int kGroupCallTone = 1412;
inline constexpr int kCallOutTone = 1413;
inline constexpr int kCallEndTone = 1445;
inline constexpr int kVoiceAnnouncement = 1520;
inline constexpr int kPowerOnTone = 1521;
inline constexpr int kLowBatteryAlarm = 1523;
}  // namespace alert

// The keys page (template 168): the function list of programmable key k is kFunctionList0 + k.
namespace keys {
inline constexpr int kFunctionList0 = 2824;
inline constexpr int kLongPress = 1252;
inline constexpr int kLongPressUpDown = 1196;
inline constexpr int kKeypad = 1369;
}  // namespace keys

// The Bluetooth page (template 297).
namespace bluetooth {
inline constexpr int kLabel = 2030;
inline constexpr int kOn = 2031;
inline constexpr int kGain1 = 2033;
inline constexpr int kGain2 = 2035;
inline constexpr int kSpeaker = 2037;
}  // namespace bluetooth

}  // namespace cw
