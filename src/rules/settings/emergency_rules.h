#pragma once
// The DMR and analog emergency pages' rules that need no window: which channels a system may
// revert to, which detail controls the alarm settings enable, what a system shows (with the
// repairs showing writes), the field commits, names, and the DMR list's Add and Delete.
//
// A drop-down position of -1 (no selection) stores nothing.

#include <string>
#include <string_view>
#include <vector>

namespace cw {

class CDMRDoc;

// --- DMR emergency systems -----------------------------------------------------------------

// A channel a DMR system may revert to: it transmits (not receive-only), its channel type is
// 1 and its transmit contact is a group call.
bool dmrEmergencyChannelQualifies(const CDMRDoc& doc, int channel);
// The qualifying channels (indexes from 0) in channel order; the channel count is repaired.
std::vector<int> dmrEmergencyRevertChannels(CDMRDoc& doc);

// Which detail controls the alarm type t, alarm mode m, automatic-call bit a and call count c
// enable.
struct DmrEmergencyEnables {
    bool alarmMode = false;
    bool revertChannel = false;
    bool retries = false;  // impolite and polite
    bool autoCall = false;
    bool callCount = false;  // and the hot-microphone duration
    bool rxDuration = false;
};
DmrEmergencyEnables dmrEmergencyEnables(int alarmType, int alarmMode, bool autoCall, int callCount);

// What system i shows: list positions (-1: no entry), after the show repairs: the revert
// channels' repair, a revert channel the list does not hold stored as 0, and alarm type 3 with
// mode 3 setting the automatic call.
struct DmrEmergencyValues {
    int alarmType = 0;
    int alarmMode = 0;      // position: the stored mode - 1
    int revertChannel = 0;  // position: 0 = none, k + 1 = qualifying channel k
    int impoliteRetries = 0;
    int politeRetries = 0;
    bool autoCall = false;
    int callCount = 0;
    int hotMicDuration = 0;
    int rxDuration = 0;
    DmrEmergencyEnables enables;
};
DmrEmergencyValues showDmrEmergencySystem(CDMRDoc& doc, int i, const std::vector<int>& qualifying);

// The drop-downs that store a position (+ 1 where the field counts from 1).
enum class DmrEmergencyList {
    AlarmType,
    AlarmMode,
    ImpoliteRetries,
    PoliteRetries,
    CallCount,
    HotMicDuration,
    RxDuration,
};
void commitDmrEmergencyList(CDMRDoc& doc, int i, DmrEmergencyList list, int position);
// Position 0 stores 0 (none), position p the qualifying channel p - 1 counted from 1.
void commitDmrEmergencyRevert(CDMRDoc& doc, int i, const std::vector<int>& qualifying,
                              int position);
void commitDmrEmergencyAutoCall(CDMRDoc& doc, int i, bool on);

// Name: the name of another system in use is refused ("IDS_NAME_EXIST"); an empty name
// stores the default name.
const char* commitDmrEmergencyName(CDMRDoc& doc, int i, std::string_view text);

// Systems are added and deleted by the list's one Add and Delete (list_edit.h): a new system
// gets its defaults; channels that named a deleted system name none, later ones move down.

// --- analog emergency systems ----------------------------------------------------------------

// The channels an analog system may revert to: every channel that is not receive-only.
std::vector<int> analogEmergencyRevertChannels(CDMRDoc& doc);

// Which detail controls the alarm type t, identity type d and alarm mode m enable.
struct AnalogEmergencyEnables {
    bool idType = false;
    bool identity = false;  // the signalling system and the identity
    bool alarmMode = false;
    bool retries = false;
    bool revertChannel = false;
    bool localAlarm = false;
    bool alarmDuration = false;  // and the alarm count
    bool autoCall = false;
    bool call = false;  // squelch mode, call count, hot-microphone and receive durations
    bool backgroundTone = false;
};
AnalogEmergencyEnables analogEmergencyEnables(int alarmType, int idType, int alarmMode);

struct AnalogEmergencyValues {
    int alarmType = 0;
    int idType = 0;
    int signalingSystem = 0;
    std::string identity;
    int impoliteRetries = 0;
    int politeRetries = 0;
    int alarmMode = 0;
    int revertChannel = 0;  // position in the revert-channel list
    bool localAlarm = false;
    int alarmDuration = 0;
    int alarmCount = 0;
    bool autoCall = false;
    int squelchMode = 0;
    int callCount = 0;
    int hotMicDuration = 0;
    int rxDuration = 0;
    bool backgroundTone = false;
    AnalogEmergencyEnables enables;
};
// What system i shows. A revert channel the list does not hold (0 included) is replaced by
// the first listed channel; with an empty list 0 is stored.
AnalogEmergencyValues showAnalogEmergencySystem(CDMRDoc& doc, int i,
                                                const std::vector<int>& revertChannels);

enum class AnalogEmergencyList {
    AlarmType,
    IdType,
    SignalingSystem,
    ImpoliteRetries,
    PoliteRetries,
    AlarmMode,
    AlarmDuration,
    AlarmCount,
    SquelchMode,
    CallCount,
    HotMicDuration,
    RxDuration,
};
void commitAnalogEmergencyList(CDMRDoc& doc, int i, AnalogEmergencyList list, int position);
void commitAnalogEmergencyRevert(CDMRDoc& doc, int i, const std::vector<int>& revertChannels,
                                 int position);
enum class AnalogEmergencyFlag { LocalAlarm, AutoCall, BackgroundTone };
void commitAnalogEmergencyFlag(CDMRDoc& doc, int i, AnalogEmergencyFlag flag, bool on);

}  // namespace cw
