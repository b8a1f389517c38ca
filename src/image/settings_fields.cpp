/*
 * Builds, at compile time, a table of settings rows, each tying a dialog and control id to a bit
 * range of the configuration image and a coding for how the control's number is stored. Small
 * constexpr row makers fill the SettingsField members each coding needs, buildTable adds the rows
 * dialog by dialog into a fixed Builder, and a static check keeps each dialog's rows adjacent.
 * Lookups return the whole table, one dialog's run or the row of one control. Reads and writes
 * pass the row and the image bytes to readFieldNumber and writeFieldNumber.
 */
#include "image/settings_fields.h"

#include <algorithm>
#include <array>

#include "image/byte_view.h"
#include "image/config_image.h"
#include "image/general_rules.h"
#include "image/list_settings_records.h"

namespace cw {

namespace {

using F = FieldCoding;

// --- row makers ------------------------------------------------------------------------------

constexpr SettingsField bitField(std::uint16_t dialog, std::uint16_t control, std::uint32_t at,
                                 std::uint8_t shift, std::uint8_t width, F coding) {
    // Value-initialised first, so members a coding does not use stay zero or null.
    SettingsField f{};
    f.dialog = dialog;
    f.control = control;
    f.offset = at;
    f.shift = shift;
    f.width = width;
    f.coding = coding;
    return f;
}

// Unpacks a BitField's byte, shift and width, narrowing shift and width to a byte.
constexpr SettingsField bitField(std::uint16_t dialog, std::uint16_t control, BitField at,
                                 F coding) {
    return bitField(dialog, control, at.byte, static_cast<std::uint8_t>(at.shift),
                    static_cast<std::uint8_t>(at.width), coding);
}

constexpr SettingsField flag(std::uint16_t dialog, std::uint16_t control, std::uint32_t at,
                             std::uint8_t bit) {
    return bitField(dialog, control, at, bit, 1, F::Flag);
}

constexpr SettingsField flag(std::uint16_t dialog, std::uint16_t control, BitField at) {
    return bitField(dialog, control, at, F::Flag);
}

// A whole byte, shift 0 and width 8, coded as a Position unless a coding is given.
constexpr SettingsField byteField(std::uint16_t dialog, std::uint16_t control, std::uint32_t at,
                                  F coding = F::Position) {
    return bitField(dialog, control, at, 0, 8, coding);
}

// A number edited with an up-down control: shown = (stored + bias) * unit.
constexpr SettingsField scaled(std::uint16_t dialog, std::uint16_t control, std::uint16_t upDown,
                               std::uint32_t at, std::int16_t unit = 1, std::int16_t bias = 0) {
    // Scaled rows also carry the up-down control and the unit and bias the field's read and write
    // use.
    SettingsField f = byteField(dialog, control, at, F::Scaled);
    f.upDown = upDown;
    f.unit = unit;
    f.bias = bias;
    return f;
}

constexpr SettingsField positionOr(std::uint16_t dialog, std::uint16_t control, std::uint32_t at,
                                   std::uint8_t shift, std::int16_t limit, std::int16_t fallback) {
    // Always a 4-bit nibble at `shift`; limit and fallback ride along for the PositionOr coding.
    SettingsField f = bitField(dialog, control, at, shift, 4, F::PositionOr);
    f.limit = limit;
    f.fallback = fallback;
    return f;
}

constexpr SettingsField capped(std::uint16_t dialog, std::uint16_t control, std::uint32_t at,
                               std::uint8_t shift, std::uint8_t width, std::int16_t limit) {
    // The fallback is the limit itself: a limit of 2 stores limit 2 and fallback 2.
    SettingsField f = bitField(dialog, control, at, shift, width, F::Capped);
    f.limit = limit;
    f.fallback = limit;
    return f;
}

constexpr SettingsField text(std::uint16_t dialog, std::uint16_t control, ByteField at) {
    // The ByteField's offset becomes the row's offset and its width the text size.
    SettingsField f = byteField(dialog, control, at.offset, F::Text);
    f.size = static_cast<std::uint16_t>(at.width);
    return f;
}

constexpr SettingsField radioId(std::uint16_t dialog, std::uint16_t control, std::uint32_t at) {
    // Id24 rows all take kMaxRadioId as their limit, converted to the signed limit member.
    SettingsField f = byteField(dialog, control, at, F::Id24);
    f.limit = static_cast<std::int32_t>(kMaxRadioId);
    return f;
}

// The data transmit server: entries 0, 1 and 2 store 0, 1 and 3.
constexpr std::uint8_t kDataServerValues[] = {0, 1, 3};

// BitField form of capped, used for the boot screen with limit 1.
constexpr SettingsField capped(std::uint16_t dialog, std::uint16_t control, BitField at,
                               std::int16_t limit) {
    return capped(dialog, control, at.byte, static_cast<std::uint8_t>(at.shift),
                  static_cast<std::uint8_t>(at.width), limit);
}

// Holds at most 200 rows; add writes the next row and counts it, so in a constant evaluation a
// 201st row would index past the array and fail the build.
struct Builder {
    std::array<SettingsField, 200> rows{};
    std::size_t n = 0;
    constexpr void add(const SettingsField& f) { rows[n++] = f; }
};

// --- the table -------------------------------------------------------------------------------

constexpr Builder buildTable() {
    // Rows go in dialog by dialog; the grouping check below fails if a dialog's rows are split.
    Builder t;

    // General parameters.
    constexpr std::uint16_t P = kParameterDialog;
    using RS = RadioSettings;
    using GS = GeneralSettings;
    t.add(radioId(P, param::kRadioId, RS::RadioDmrId));
    t.add(radioId(P, param::kMinIdEdit, RS::MinRadioId));
    t.add(radioId(P, param::kMaxIdEdit, RS::MaxRadioId));
    t.add(text(P, param::kAlias1, RS::RadioAlias1));
    t.add(text(P, param::kAlias2, RS::RadioAlias2));
    t.add(text(P, param::kRadioAlias, RS::RadioAlias));
    t.add(text(P, param::kWritePassword, RS::WritePassword));
    t.add(text(P, param::kReadPassword, RS::ReadPassword));
    t.add(text(P, param::kRadioPassword, RS::RadioPassword));
    // The current zone is a whole byte with its own ZoneNumber coding.
    t.add(byteField(P, param::kCurrentZone, GS::CurrentZone, F::ZoneNumber));
    t.add(flag(P, param::kScrambler, GS::Scrambler));
    t.add(bitField(P, param::kTailReversal, GS::TailReversal, F::Position));
    t.add(bitField(P, param::kChannelDisplayMode, GS::ChannelDisplayMode, F::SetForOne));
    t.add(flag(P, param::kAllowReset, GS::AllowReset));
    t.add(flag(P, param::kDisableLeds, GS::DisableLeds));
    t.add(flag(P, param::kKeypadLock, GS::KeypadLock));
    t.add(bitField(P, param::kVoiceOrBeep, GS::VoiceOrBeep, F::SetAboveZero));
    t.add(bitField(P, param::kBatterySave, GS::BatterySave, F::Position));
    t.add(byteField(P, param::kSquelchLevel, GS::SquelchLevel));
    t.add(flag(P, param::kPrivateCallMatch, GS::PrivateCallMatch));
    t.add(flag(P, param::kGroupCallMatch, GS::GroupCallMatch));
    t.add(bitField(P, param::kBandAMode, GS::BandAMode, F::SetAboveZero));
    t.add(bitField(P, param::kBandBMode, GS::BandBMode, F::SetAboveZero));
    t.add(byteField(P, param::kDualWatchHangTime, GS::DualWatchHangTime));
    t.add(byteField(P, param::kTimeZone, GS::TimeZone));
    // Scaled rows name both the edit and its spin control; this one passes unit 5 and bias 1.
    t.add(
        scaled(P, param::kKeypadLockDelay, param::kKeypadLockDelaySpin, GS::KeypadLockDelay, 5, 1));
    t.add(scaled(P, param::kCallHangTime, param::kCallHangTimeSpin, GS::CallHangTime, 5));
    t.add(scaled(P, param::kActivationWait, param::kActivationWaitSpin, GS::ActivationWait, 30, 9));
    t.add(
        scaled(P, param::kActivationRetries, param::kActivationRetriesSpin, GS::ActivationRetries));
    t.add(flag(P, param::kCallAlertDecode, GS::CallAlertDecode));
    t.add(flag(P, param::kRadioActivateDecode, GS::RadioActivateDecode));
    t.add(flag(P, param::kRadioCheckDecode, GS::RadioCheckDecode));
    t.add(flag(P, param::kRadioKillDecode, GS::RadioKillDecode));
    t.add(flag(P, param::kRemoteMonitorDecode, GS::RemoteMonitorDecode));
    t.add(byteField(P, param::kRemoteMonitorTime, GS::RemoteMonitorTime));
    t.add(scaled(P, param::kTxPreamble, param::kTxPreambleSpin, GS::TxPreamble, 60, 2));
    {
        // Mapped rows take their stored values from kDataServerValues, a namespace-scope array the
        // constexpr row can point at.
        SettingsField server = byteField(P, param::kDataServer, GS::DataServer, F::Mapped);
        server.values = kDataServerValues;
        t.add(server);
    }
    t.add(bitField(P, param::kSpeakerSelect, GS::SpeakerSelect, F::Position));
    t.add(bitField(P, param::kFanControl, GS::FanControl, F::Position));
    t.add(bitField(P, param::kBurstTone, GS::BurstTone, F::Position));
    t.add(byteField(P, param::kAutoPowerOff, GS::AutoPowerOff));
    t.add(bitField(P, param::kSingleBandMode, GS::SingleBandMode, F::SetAboveZero));
    t.add(flag(P, param::kSecondPrivateCallMatch, GS::SecondPrivateCallMatch));
    t.add(flag(P, param::kSecondGroupCallMatch, GS::SecondGroupCallMatch));
    t.add(bitField(P, param::kMainBand, GS::MainBand, F::SetAboveZero));
    t.add(bitField(P, param::kPanelKeyLock, GS::PanelKeyLock, F::SetAboveZero));
    t.add(flag(P, param::kScreenRed, GS::ScreenRed));
    t.add(flag(P, param::kScreenGreen, GS::ScreenGreen));
    t.add(flag(P, param::kScreenBlue, GS::ScreenBlue));
    // A whole byte, shift 0 and width 8, capped at 2.
    t.add(capped(P, param::kBacklightMode, GS::BacklightMode, 0, 8, 2));
    t.add(scaled(P, param::kBacklightTime, param::kBacklightTimeSpin, GS::BacklightTime));
    t.add(byteField(P, param::kVoxLevel, GS::VoxLevel));
    t.add(scaled(P, param::kVoxDelay, param::kVoxDelaySpin, GS::VoxDelay));
    t.add(flag(P, param::kVox, GS::Vox));
    t.add(byteField(P, param::kTxTimeout, GS::TxTimeout));
    t.add(scaled(P, param::kTimeoutPreAlert, param::kTimeoutPreAlertSpin, GS::TimeoutPreAlert));
    t.add(scaled(P, param::kTimeoutRekey, param::kTimeoutRekeySpin, GS::TimeoutRekey));
    t.add(scaled(P, param::kTimeoutReset, param::kTimeoutResetSpin, GS::TimeoutReset));
    // The three lock bytes share the FlagA5 coding with the user-assigned ID and power-on ID input
    // rows.
    t.add(byteField(P, param::kRadioLock, RS::RadioPasswordLock, F::FlagA5));
    t.add(byteField(P, param::kWriteLock, RS::WritePasswordLock, F::FlagA5));
    t.add(byteField(P, param::kReadLock, RS::ReadPasswordLock, F::FlagA5));
    t.add(capped(P, param::kBootScreen, GS::BootScreen, 1));
    t.add(bitField(P, param::kAliasPriority, GS::AliasPriority, F::SetForOne));
    t.add(flag(P, param::kAliasSwitch, GS::AliasSwitch));
    t.add(bitField(P, param::kAliasDataFormat, GS::AliasDataFormat, F::Position));
    t.add(byteField(P, param::kUserAssignedId, GS::UserAssignedId, F::FlagA5));
    t.add(byteField(P, param::kPowerOnIdInput, GS::PowerOnIdInput, F::FlagA5));
    t.add(flag(P, param::kGps, GS::Gps));
    t.add(bitField(P, param::kRecording, GS::Recording, F::NibbleA));
    t.add(bitField(P, param::kRecordSelect, GS::RecordSelect, F::Position));
    t.add(byteField(P, param::kRecordDelay, GS::RecordDelay));

    // Alerts.
    constexpr std::uint16_t A = kAlertDialog;
    // These literal control ids are the numbers settings_controls.h names in namespace alert, 1407
    // being kSideTone; bits 7 down to 1 of one byte, then three bits of the next.
    t.add(flag(A, 1407, 0x5050, 7));  // signalling side tone
    t.add(flag(A, 1408, 0x5050, 6));  // key beep
    t.add(flag(A, 1410, 0x5050, 5));  // short message alert
    t.add(flag(A, 1412, 0x5050, 4));  // group call alert
    t.add(flag(A, 1409, 0x5050, 3));  // private call alert
    t.add(flag(A, 1445, 0x5050, 2));  // call end tone
    t.add(flag(A, 1413, 0x5050, 1));  // call out tone
    t.add(flag(A, 1520, 0x5051, 7));  // voice announcement
    t.add(flag(A, 1521, 0x5051, 6));  // power-on tone
    t.add(flag(A, 1523, 0x5051, 4));  // low battery alert
    // Six alert rows: volume in the high nibble (position 0..5, else 3), tone in the low
    // nibble (position 0..4, else 0).
    for (std::uint16_t r = 0; r < 6; ++r) {
        // Controls come in pairs from 1652, one image byte per pair: for r = 2, volume control
        // 1656 and tone control 1657 both sit on byte 0x5054, at shift 4 and shift 0.
        t.add(positionOr(A, static_cast<std::uint16_t>(1652 + 2 * r), 0x5052u + r, 4, 5, 3));
        t.add(positionOr(A, static_cast<std::uint16_t>(1653 + 2 * r), 0x5052u + r, 0, 4, 0));
    }
    t.add(
        bitField(A, 1451, 0x5058, 4, 1, F::SetAboveZero));  // volume level: any entry but the first
    t.add(flag(A, 1443, 0x5080, 0));                        // vibration

    // Radio menu: the reset time, then one check box per menu item, k = control - 1906.
    constexpr std::uint16_t M = kMenuDialog;
    // The menu's reset time is a whole byte at control 1902, ahead of the check boxes from 1906.
    t.add(byteField(M, 1902, 0x5110));
    // A run maps controls 1906+firstK through 1906+lastK to consecutive bits from firstBit of the
    // byte at `at`.
    struct MenuRun {
        int firstK, lastK;
        std::uint32_t at;
        int firstBit;
    };
    // The runs cover k 0 to 60 without a gap, controls 1906 to 1966; k 60 lands on bit 6 of
    // 0x5107, after k 29..34 took bits 0..5 of that byte.
    constexpr MenuRun kMenuRuns[] = {
        {0, 2, 0x5100, 0},   {3, 3, 0x5102, 0},   {4, 11, 0x5103, 0},  {12, 19, 0x5104, 0},
        {20, 27, 0x5105, 0}, {28, 28, 0x5106, 0}, {29, 34, 0x5107, 0}, {35, 39, 0x5108, 0},
        {40, 45, 0x5109, 0}, {46, 49, 0x510A, 0}, {50, 51, 0x510B, 0}, {52, 59, 0x510C, 0},
        {60, 60, 0x5107, 6},
    };
    // Example: control 1914 is k 8 in run 4..11, so bit 8 - 4 = 4 of 0x5103.
    for (const MenuRun& run : kMenuRuns)
        for (int k = run.firstK; k <= run.lastK; ++k)
            t.add(flag(M, static_cast<std::uint16_t>(1906 + k), run.at,
                       static_cast<std::uint8_t>(run.firstBit + k - run.firstK)));

    // Keys.
    constexpr std::uint16_t K = kKeyDialog;
    // 1369 is keys::kKeypad in settings_controls.h.
    t.add(byteField(K, 1369, 0x5149));  // keypad default input type
    // Control 2824 + k, that is keys::kFunctionList0 + k, edits key k's byte at
    // keyFunctionCodeAddress(k).
    for (int k = 0; k < kProgrammableKeyCount; ++k)
        t.add(byteField(K, static_cast<std::uint16_t>(2824 + k), keyFunctionCodeAddress(k),
                        F::KeyFunction));
    // 1252 and 1196 are keys::kLongPress and kLongPressUpDown; unit 5, no bias.
    t.add(scaled(K, 1252, 1196, 0x5156, 5));  // long press duration, tenths

    // Bluetooth.
    constexpr std::uint16_t B = kBluetoothDialog;
    // 2031, 2033, 2035 and 2037 are bluetooth::kOn, kGain1, kGain2 and kSpeaker.
    t.add(flag(B, 2031, 0x5170, 0));
    t.add(byteField(B, 2033, 0x5171));
    t.add(byteField(B, 2035, 0x5172));
    t.add(byteField(B, 2037, 0x5173));

    // FM broadcast.
    constexpr std::uint16_t FM = kFmDialog;
    // Both FM switches are single bits of one byte with the SetForOne coding.
    t.add(bitField(FM, 2051, 0x5090, 2, 1, F::SetForOne));  // radio mode
    t.add(bitField(FM, 2053, 0x5090, 4, 1, F::SetForOne));  // step
    t.add(byteField(FM, 2055, 0x5091));                     // current FM channel

    // Lone worker.
    constexpr std::uint16_t L = kLoneWorkerDialog;
    // The on/off byte uses ByteBool; the two scaled times follow in the next bytes.
    t.add(byteField(L, 1142, 0x8B00, F::ByteBool));
    t.add(scaled(L, 1144, 1145, 0x8B01));  // response time, minutes
    t.add(scaled(L, 1147, 1148, 0x8B02));  // reminder time, seconds

    // Man down.
    constexpr std::uint16_t D = kManDownDialog;
    t.add(byteField(D, 1500, 0x8B05, F::ByteBool));
    t.add(scaled(D, 1502, 1503, 0x8B07));  // trigger entry delay, seconds
    t.add(byteField(D, 1505, 0x8B08));     // trigger exit delay
    t.add(scaled(D, 1508, 1509, 0x8B09));  // pre-alert time, seconds

    return t;
}

// Evaluated once at compile time; every lookup reads these rows.
constexpr Builder kTable = buildTable();
// Covers only the n rows added; the unused rest of the 200 is never handed out.
constexpr std::span<const SettingsField> kFields{kTable.rows.data(), kTable.n};

// For rows i < j of one dialog that are not adjacent, the row just before j must belong to that
// dialog too. Example: dialogs A, B, A give i 0, j 2 and row 1 is B, so the check fails.
constexpr bool groupedByDialog() {
    // A dialog's rows are one run, so settingsFieldsOf can hand out a sub-span.
    for (std::size_t i = 0; i < kTable.n; ++i)
        for (std::size_t j = i + 1; j < kTable.n; ++j)
            if (kTable.rows[j].dialog == kTable.rows[i].dialog && j > i + 1 &&
                kTable.rows[j - 1].dialog != kTable.rows[i].dialog)
                return false;
    return true;
}
static_assert(groupedByDialog());

}  // namespace

std::span<const SettingsField> settingsFields() {
    return kFields;
}

// Finds the dialog's first row, then the first later row of another dialog; the grouping check
// makes this the dialog's whole run. An unknown dialog ends both searches at the end, giving an
// empty span.
std::span<const SettingsField> settingsFieldsOf(std::uint16_t dialog) {
    const auto first =
        std::find_if(kFields.begin(), kFields.end(),
                     [dialog](const SettingsField& f) { return f.dialog == dialog; });
    const auto last = std::find_if(first, kFields.end(),
                                   [dialog](const SettingsField& f) { return f.dialog != dialog; });
    return {first, last};
}

// Linear scan returning the first row with this dialog and control, or nullptr when none matches.
const SettingsField* findSettingsField(std::uint16_t dialog, std::uint16_t control) {
    for (const SettingsField& f : kFields)
        if (f.dialog == dialog && f.control == control) return &f;
    return nullptr;
}

// Passes the raw image bytes and the row to readFieldNumber and returns its number unchanged.
int readSettingsField(const ConfigImage& image, const SettingsField& f) {
    return readFieldNumber(image.data(), f);
}

// Returns whatever writeFieldNumber reports for this row and value.
bool writeSettingsField(ConfigImage& image, const SettingsField& f, int value) {
    return writeFieldNumber(image.data(), f, value);
}

}  // namespace cw
