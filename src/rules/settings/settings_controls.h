#pragma once
// Control ids of the radio settings forms, each defined once: the settings field table (which
// control edits which field), the forms' rules and the forms themselves all name them from
// here. The ids are the dialog templates' own, so the language file's resource texts find
// their controls by them.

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
inline constexpr int kGroup = 1400;
inline constexpr int kPairCount = 6;
inline constexpr int kFirstVolume = 1652;  // volume list of pair j: kFirstVolume + 2j
inline constexpr int kFirstTone = 1653;    // tone list of pair j: kFirstTone + 2j
inline constexpr int kVibration = 1443;
inline constexpr int kVolumeLevel = 1451;
}  // namespace alert

// The radio menu page (template 210).
namespace menu {
inline constexpr int kGroup = 1900;
inline constexpr int kResetTimeLabel = 1901;
inline constexpr int kResetTime = 1902;
inline constexpr int kFirstEntry = 1906;  // check box of entry k: kFirstEntry + k
inline constexpr int kFirstLabel = 2200;  // label of entry k: kFirstLabel + k
inline constexpr int kEntryCount = 63;
inline constexpr int kFirstHeading = 7100;
inline constexpr int kHeadingCount = 15;
}  // namespace menu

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

// The FM broadcast page (template 298).
namespace fm {
inline constexpr int kGrid = 2040;
inline constexpr int kFrequencyEditor = 2041;
inline constexpr int kNameEditor = 2042;
inline constexpr int kMode = 2051;
inline constexpr int kStep = 2053;
inline constexpr int kCurrent = 2055;
}  // namespace fm

// The lone worker (template 221) and man down (template 233) pages.
namespace worker {
inline constexpr int kLoneGroup = 1141;
inline constexpr int kLoneOn = 1142;
inline constexpr int kResponse = 1144;
inline constexpr int kResponseSpin = 1145;
inline constexpr int kReminder = 1147;
inline constexpr int kReminderSpin = 1148;
inline constexpr int kDownGroup = 1511;
inline constexpr int kDownOn = 1500;
inline constexpr int kEntryDelay = 1502;
inline constexpr int kEntryDelaySpin = 1503;
inline constexpr int kExitDelay = 1505;
inline constexpr int kPreAlert = 1508;
inline constexpr int kPreAlertSpin = 1509;
}  // namespace worker

}  // namespace cw
