#pragma once
// The general parameter page's rules, kept apart from its widgets: what each control shows of
// the settings block, the repairs that showing writes back, which controls are enabled, the
// entries of every drop-down list, the spin fields' ranges, what each change stores, the three
// radio ID edits and the three password locks. The page only moves these results into its
// widgets and its widgets' values back in here.
//
// The fields themselves (offset, bits, encoding, control) are the rows of the settings field
// table (settings_fields.h); this file adds the page's own rules beside them.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "image/byte_view.h"

namespace cw {

class CDMRDoc;
struct SettingsField;

namespace param {

// Control ids of template 153 with a rule of their own.
inline constexpr int kBasicGroup = 1392;
inline constexpr int kRadioId = 4401;
inline constexpr int kMinIdEdit = 4406;
inline constexpr int kMaxIdEdit = 4417;
inline constexpr int kAlias1 = 1301;
inline constexpr int kAlias2 = 1304;
inline constexpr int kRadioAlias = 1314;
inline constexpr int kBootScreen = 1336;
inline constexpr int kCurrentZone = 1312;
inline constexpr int kBatterySave = 5203;
inline constexpr int kDataServer = 1621;
inline constexpr int kTxPreamble = 4403;
inline constexpr int kTxPreambleSpin = 4404;
inline constexpr int kBacklightMode = 1438;
inline constexpr int kBacklightTime = 1440;
inline constexpr int kBacklightTimeSpin = 1441;
inline constexpr int kUserAssignedId = 4453;
inline constexpr int kRecording = 4485;
inline constexpr int kRecordSelect = 4489;
inline constexpr int kRecordDelay = 4490;
inline constexpr int kGps = 4443;

// The other controls of the form, each bound to its field.
inline constexpr int kScrambler = 2137;
inline constexpr int kTailReversal = 1307;
inline constexpr int kChannelDisplayMode = 1339;
inline constexpr int kAllowReset = 4458;
inline constexpr int kDisableLeds = 5068;
inline constexpr int kKeypadLock = 5208;
inline constexpr int kVoiceOrBeep = 1332;
inline constexpr int kSquelchLevel = 2174;
inline constexpr int kPrivateCallMatch = 4446;
inline constexpr int kGroupCallMatch = 4448;
inline constexpr int kBandAMode = 1333;
inline constexpr int kBandBMode = 1337;
inline constexpr int kDualWatchHangTime = 1335;
inline constexpr int kTimeZone = 5123;
inline constexpr int kKeypadLockDelay = 5210;
inline constexpr int kKeypadLockDelaySpin = 5211;
inline constexpr int kCallHangTime = 4409;
inline constexpr int kCallHangTimeSpin = 4410;
inline constexpr int kActivationWait = 4412;
inline constexpr int kActivationWaitSpin = 4413;
inline constexpr int kActivationRetries = 4415;
inline constexpr int kActivationRetriesSpin = 4416;
inline constexpr int kCallAlertDecode = 4426;
inline constexpr int kRadioActivateDecode = 4442;
inline constexpr int kRadioCheckDecode = 4427;
inline constexpr int kRadioKillDecode = 4423;
inline constexpr int kRemoteMonitorDecode = 4424;
inline constexpr int kRemoteMonitorTime = 4421;
inline constexpr int kSpeakerSelect = 4461;
inline constexpr int kFanControl = 4463;
inline constexpr int kBurstTone = 4465;
inline constexpr int kAutoPowerOff = 4467;
inline constexpr int kSingleBandMode = 4469;
inline constexpr int kSecondPrivateCallMatch = 4471;
inline constexpr int kSecondGroupCallMatch = 4473;
inline constexpr int kMainBand = 4475;
inline constexpr int kPanelKeyLock = 4477;
inline constexpr int kScreenRed = 4479;
inline constexpr int kScreenGreen = 4481;
inline constexpr int kScreenBlue = 4483;
inline constexpr int kVoxLevel = 1643;
inline constexpr int kVoxDelay = 1640;
inline constexpr int kVoxDelaySpin = 1641;
inline constexpr int kVox = 1632;
inline constexpr int kTxTimeout = 5048;
inline constexpr int kTimeoutPreAlert = 5050;
inline constexpr int kTimeoutPreAlertSpin = 5051;
inline constexpr int kTimeoutRekey = 5053;
inline constexpr int kTimeoutRekeySpin = 5054;
inline constexpr int kTimeoutReset = 5056;
inline constexpr int kTimeoutResetSpin = 5057;
inline constexpr int kAliasPriority = 1320;
inline constexpr int kAliasSwitch = 1316;  // bit 3 of the alias byte
inline constexpr int kAliasDataFormat = 1322;
inline constexpr int kPowerOnIdInput = 4455;

// Labels.
inline constexpr int kRadioIdLabel = 4400;

// The password locks (group 1334).
inline constexpr int kWriteLock = 1347;
inline constexpr int kWritePassword = 1349;
inline constexpr int kReadLock = 1351;
inline constexpr int kReadPassword = 1382;
inline constexpr int kRadioLock = 1352;
inline constexpr int kRadioPassword = 1383;

// The confirmation dialog (template 235).
inline constexpr int kAffirmDialog = 235;
inline constexpr int kAffirmEdit = 1551;
inline constexpr int kAffirmGroup = 1550;
inline constexpr int kAffirmOk = 1;
inline constexpr int kAffirmCancel = 2;

inline constexpr int kPasswordChars = 8;
inline constexpr int kRadioIdChars = 8;
inline constexpr int kAliasChars = 16;

}  // namespace param

// Language lookups as the page makes them (the settings object's in the program).
struct LangSource {
    std::function<std::string(std::string_view section, int n)> item;
    std::function<std::string(std::string_view key)> string;
};
LangSource programLangSource();

// --- drop-down lists ---------------------------------------------------------------------------

// The entries of one fixed list of the page, as the set-up fills it: a language section read
// up to its first empty item, or numbers built with a format. A list bound to a bit group gets
// at most as many entries as its bits hold, so no choice can reach the neighbouring bits.
std::vector<std::string> ParameterListEntries(int control, const LangSource& lang);
// The lists that the set-up fills, in its order (the current-zone list is filled on reload).
std::span<const int> ParameterLists();

// The current-zone list: "%d: %s" per zone; the zone count is read with the repair (0 or above
// 250 becomes 1 and is written back).
std::vector<std::string> CurrentZoneEntries(CDMRDoc& doc);

// --- spin fields -------------------------------------------------------------------------------

struct ParameterSpin {
    int edit;
    int upDown;
    int min;  // in shown units (tenths for the two tenths fields)
    int max;
    int step;
    int chars;
    bool tenths;
};
std::span<const ParameterSpin> ParameterSpins();
const ParameterSpin* FindParameterSpin(int edit);
// The TX preamble's lower bound for the stored battery save mode: 240 ms in mode 2, 420 ms in
// mode 3, else 120 ms.
int TxPreambleMin(const CDMRDoc& doc);

// --- showing ---------------------------------------------------------------------------------

// The repairs showing the values writes back, in the page's order: the TX preamble against
// the battery save mode, a backlight mode above 2, the zone count and the current zone.
void RepairParameterValues(CDMRDoc& doc);

// The value a bound control shows: a list position, 0/1 for a check box, or the number a spin
// edit shows (tenths for the tenths fields). Null for a control that is no field of the page.
std::optional<int> ParameterValue(const CDMRDoc& doc, int control);

// The enabled state the values give to the controls that have a rule: the backlight time and
// its up-down (backlight mode 2), the minimum and maximum ID edits (user-assigned ID on), the
// recording lists (recording on) and the password edits (their lock on).
struct ControlState {
    int id;
    bool enabled;
};
std::vector<ControlState> ParameterEnables(const CDMRDoc& doc);
// The capability bit of the radio's first information reply (image byte 0x0001, bit 2): the
// boot screen list and the three alias edits are enabled only with it, at set-up.
bool HasAliasCapability(const CDMRDoc& doc);
inline constexpr int kCapabilityControls[] = {param::kBootScreen, param::kAlias1, param::kAlias2,
                                              param::kRadioAlias};

// --- storing ---------------------------------------------------------------------------------

// Stores a list position, a check box state or a spin edit's value into the control's field by
// its coding (backlight mode above 2 as 2, data transmit server 2 and above as 3, boot screen
// above 1 as 1, current zone outside 1..250 as 1). A list without a selection stores nothing.
// Returns whether anything was stored.
bool CommitParameterValue(CDMRDoc& doc, int control, int value);

// The edits' texts: the aliases and passwords (fixed texts) and the three radio IDs.
std::string ParameterText(const CDMRDoc& doc, int control);
// Stores an edit's text by its field's coding; returns whether anything was stored.
bool CommitParameterText(CDMRDoc& doc, int control, std::string_view text);

// The three radio ID edits (4401, 4406, 4417): reads the text's leading digits (none: 0; too
// many digits are simply too large) and stores a number within 1..16,776,415 through the
// document's setter; refuses any other, storing nothing. The radio ID edit first compares the
// number with the stored ID: its setter also rewrites the radio's IP address, so the stored ID
// entered again (or merely tabbed through) is neither stored nor refused.
enum class RadioIdEntry { Stored, Unchanged, Refused };
RadioIdEntry CommitRadioIdText(CDMRDoc& doc, int control, std::string_view text);

// --- password locks ----------------------------------------------------------------------------

struct PasswordLock {
    int check;
    int edit;
    Field<U8> flag;      // 0xA5 on, 0 off, anything else reads as off
    ByteField password;  // fixed text
};
std::span<const PasswordLock> PasswordLocks();
const PasswordLock* FindLockByCheck(int check);
const PasswordLock* FindLockByEdit(int edit);

bool IsLockOn(const CDMRDoc& doc, const PasswordLock& lock);
std::string LockPassword(const CDMRDoc& doc, const PasswordLock& lock);
// Switching a lock on or off writes 0xA5 or 0 and empties its password either way.
void ClickLock(CDMRDoc& doc, const PasswordLock& lock, bool on);
// Whether leaving the edit with `text` asks for a confirmation (the text differs from the
// stored password, byte for byte).
bool PasswordNeedsConfirmation(const CDMRDoc& doc, const PasswordLock& lock, std::string_view text);
void StorePassword(CDMRDoc& doc, const PasswordLock& lock, std::string_view text);
// A text the password edits take: digits only, at most 8.
bool IsPasswordText(std::string_view text);

}  // namespace cw
