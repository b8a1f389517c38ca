/*
 * Builds, at compile time, the one table that ties each settings control to the bits it edits, and
 * answers lookups on it. Small row makers turn a field's location and coding into a SettingsField
 * row. buildTable adds the rows dialog by dialog into a fixed-capacity Builder, and kFields
 * exposes only the filled rows. A static_assert checks that each dialog's rows form one run, which
 * settingsFieldsOf needs to return a sub-span. Reads and writes pass the row straight to
 * readFieldNumber and writeFieldNumber over the image bytes, so the row's coding decides every
 * conversion.
 */
#include "rules/settings/settings_fields.h"

#include <algorithm>
#include <array>

#include "image/byte_view.h"
#include "image/config_image.h"
#include "image/list_settings_records.h"
#include "rules/settings/general_rules.h"
#include "rules/settings/settings_controls.h"
#include "rules/settings/settings_form_rules.h"

namespace cw {

namespace {

using F = FieldCoding;

// --- row makers ------------------------------------------------------------------------------

constexpr SettingsField bitField(int dialog, int control, BitField at, F coding) {
    // Starts from a value-initialised row, so every coding parameter this maker does not set
    // (up-down, unit, bias, limit, fallback, values, size) keeps its default. The other makers
    // build on this and set only what their coding needs.
    SettingsField f{};
    f.dialog = static_cast<std::uint16_t>(dialog);
    f.control = static_cast<std::uint16_t>(control);
    f.offset = at.byte;
    f.shift = static_cast<std::uint8_t>(at.shift);
    f.width = static_cast<std::uint8_t>(at.width);
    f.coding = coding;
    return f;
}

constexpr SettingsField flag(int dialog, int control, BitField at) {
    return bitField(dialog, control, at, F::Flag);
}

// Takes the whole byte at `at`, coded as a list position unless the caller names another coding.
constexpr SettingsField byteField(int dialog, int control, Field<U8> at, F coding = F::Position) {
    return bitField(dialog, control, wholeByte(at), coding);
}

// A number edited with an up-down control: shown = (stored + bias) * unit.
constexpr SettingsField scaled(int dialog, int control, int upDown, Field<U8> at,
                               std::int16_t unit = 1, std::int16_t bias = 0) {
    // Example with the rule above: the keypad lock delay row (unit 5, bias 1) shows a stored 0 as
    // 5 and a stored 3 as 20.
    SettingsField f = byteField(dialog, control, at, F::Scaled);
    f.upDown = static_cast<std::uint16_t>(upDown);
    f.unit = unit;
    f.bias = bias;
    return f;
}

// At every call here, limit gets the largest valid position and fallback gets what a list without
// a selection stores.
constexpr SettingsField positionOr(int dialog, int control, BitField at, std::int16_t limit,
                                   std::int16_t fallback) {
    SettingsField f = bitField(dialog, control, at, F::PositionOr);
    f.limit = limit;
    f.fallback = fallback;
    return f;
}

constexpr SettingsField capped(int dialog, int control, BitField at, std::int16_t limit) {
    // The fallback is the limit itself, so the backlight mode row gets 2 for both and the boot
    // screen row gets 1 for both.
    SettingsField f = bitField(dialog, control, at, F::Capped);
    f.limit = limit;
    f.fallback = limit;
    return f;
}

constexpr SettingsField text(int dialog, int control, ByteField at) {
    // The bit part is a full byte at the field's start. size carries the field's length in bytes,
    // taken from the ByteField's width.
    SettingsField f = bitField(dialog, control, {at.offset, 0, 8}, F::Text);
    f.size = static_cast<std::uint16_t>(at.width);
    return f;
}

// A radio ID kept in the low 24 bits of its field.
template <class Coding>
constexpr SettingsField radioId(int dialog, int control, Field<Coding> at) {
    // Only the field's offset is used, whatever its Coding. limit carries kMaxRadioId for the Id24
    // coding.
    SettingsField f = bitField(dialog, control, {at.offset, 0, 8}, F::Id24);
    f.limit = static_cast<std::int32_t>(kMaxRadioId);
    return f;
}

// The data transmit server: entries 0, 1 and 2 store 0, 1 and 3.
constexpr std::uint8_t kDataServerValues[] = {0, 1, 3};

// A row store that works during constant evaluation. add writes rows[n++], so a 201st row would
// index past the array, and that makes the constexpr evaluation of kTable fail to compile. Growing
// the table past 200 rows needs a larger array.
struct Builder {
    std::array<SettingsField, 200> rows{};
    std::size_t n = 0;
    constexpr void add(const SettingsField& f) { rows[n++] = f; }
};

// --- the table -------------------------------------------------------------------------------

constexpr Builder buildTable() {
    // Rows must stay grouped dialog by dialog. A row added into another dialog's run makes the
    // static_assert on groupedByDialog fail.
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
    t.add(
        scaled(P, param::kKeypadLockDelay, param::kKeypadLockDelaySpin, GS::KeypadLockDelay, 5, 1));
    t.add(scaled(P, param::kCallHangTime, param::kCallHangTimeSpin, GS::CallHangTime, 5));
    // Example with the scaled rule (unit 30, bias 9): stored 0 shows as 270 and stored 1 as 300.
    t.add(scaled(P, param::kActivationWait, param::kActivationWaitSpin, GS::ActivationWait, 30, 9));
    t.add(
        scaled(P, param::kActivationRetries, param::kActivationRetriesSpin, GS::ActivationRetries));
    t.add(flag(P, param::kCallAlertDecode, GS::CallAlertDecode));
    t.add(flag(P, param::kRadioActivateDecode, GS::RadioActivateDecode));
    t.add(flag(P, param::kRadioCheckDecode, GS::RadioCheckDecode));
    t.add(flag(P, param::kRadioKillDecode, GS::RadioKillDecode));
    t.add(flag(P, param::kRemoteMonitorDecode, GS::RemoteMonitorDecode));
    t.add(byteField(P, param::kRemoteMonitorTime, GS::RemoteMonitorTime));
    // Example: unit 60 and bias 2 show a stored 0 as 120 and a stored 1 as 180.
    t.add(scaled(P, param::kTxPreamble, param::kTxPreambleSpin, GS::TxPreamble, 60, 2));
    {
        // This row is built in its own block because values can only be set after byteField
        // returns. It points at the namespace-scope array, so the pointer is still a constant
        // expression.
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
    t.add(capped(P, param::kBacklightMode, wholeByte(GS::BacklightMode), 2));
    t.add(scaled(P, param::kBacklightTime, param::kBacklightTimeSpin, GS::BacklightTime));
    t.add(byteField(P, param::kVoxLevel, GS::VoxLevel));
    t.add(scaled(P, param::kVoxDelay, param::kVoxDelaySpin, GS::VoxDelay));
    t.add(flag(P, param::kVox, GS::Vox));
    t.add(byteField(P, param::kTxTimeout, GS::TxTimeout));
    t.add(scaled(P, param::kTimeoutPreAlert, param::kTimeoutPreAlertSpin, GS::TimeoutPreAlert));
    t.add(scaled(P, param::kTimeoutRekey, param::kTimeoutRekeySpin, GS::TimeoutRekey));
    t.add(scaled(P, param::kTimeoutReset, param::kTimeoutResetSpin, GS::TimeoutReset));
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
    using AS = AlertSettings;
    t.add(flag(A, alert::kSideTone, AS::SideTone));
    t.add(flag(A, alert::kKeyTone, AS::KeyTone));
    t.add(flag(A, alert::kMessageTone, AS::MessageTone));
    t.add(flag(A, alert::kGroupCallTone, AS::GroupCallTone));
    t.add(flag(A, alert::kPrivateCallTone, AS::PrivateCallTone));
    t.add(flag(A, alert::kCallEndTone, AS::CallEndTone));
    t.add(flag(A, alert::kCallOutTone, AS::CallOutTone));
    t.add(flag(A, alert::kVoiceAnnouncement, AS::VoiceAnnouncement));
    t.add(flag(A, alert::kPowerOnTone, AS::PowerOnTone));
    t.add(flag(A, alert::kLowBatteryAlarm, AS::LowBatteryAlarm));
    // The alert pairs: a volume that is no position stores 3, a tone that is none stores 0.
    for (int r = 0; r < AS::Pairs.count; ++r) {
        // The two lists of a pair are neighbours, each reached through inRow on the pair's row.
        // Pair 2, for example, uses volume list 1656 and tone list 1657.
        t.add(positionOr(A, alert::kFirstVolume + 2 * r, inRow(AS::Pairs[r], AlertPairByte::Volume),
                         alert::kMaxVolume, alert::kRepairVolume));
        t.add(positionOr(A, alert::kFirstTone + 2 * r, inRow(AS::Pairs[r], AlertPairByte::Tone),
                         alert::kMaxTone, alert::kRepairTone));
    }
    t.add(bitField(A, alert::kVolumeLevel, AS::VolumeLevel, F::SetAboveZero));
    t.add(flag(A, alert::kVibration, AS::Vibration));

    // Radio menu: the reset time, then one check box per menu entry k (control kFirstEntry + k),
    // runs of entries on consecutive bits of one byte of the entry bits.
    constexpr std::uint16_t M = kMenuDialog;
    t.add(byteField(M, menu::kResetTime, MenuSettings::ResetTime));
    struct MenuRun {
        int firstK, lastK;
        int byte;  // of MenuSettings::EntryBits
        int firstBit;
    };
    // Each run is {firstK, lastK, byte, firstBit}. Byte 1 of EntryBits is never used, and entries
    // 61 and 62 fall in no run, so they get no row.
    constexpr MenuRun kMenuRuns[] = {
        {0, 2, 0, 0},    {3, 3, 2, 0},    {4, 11, 3, 0},  {12, 19, 4, 0}, {20, 27, 5, 0},
        {28, 28, 6, 0},  {29, 34, 7, 0},  {35, 39, 8, 0}, {40, 45, 9, 0}, {46, 49, 10, 0},
        {50, 51, 11, 0}, {52, 59, 12, 0}, {60, 60, 7, 6},
    };
    // Entry k of a run lands on bit firstBit + (k - firstK). Example: k = 31 in run {29, 34, 7, 0}
    // gives EntryBits[7] bit 2. k = 60 gives byte 7 bit 6, above bits 0..5 that entries 29..34
    // take.
    for (const MenuRun& run : kMenuRuns)
        for (int k = run.firstK; k <= run.lastK; ++k)
            t.add(flag(M, menu::kFirstEntry + k,
                       bitsOf(MenuSettings::EntryBits[run.byte],
                              static_cast<unsigned>(run.firstBit + k - run.firstK))));

    // Keys.
    constexpr std::uint16_t K = kKeyDialog;
    t.add(byteField(K, keys::kKeypad, KeySettings::KeypadInput));
    // A key's function code has no named field. Its address comes from keyFunctionCodeAddress(k)
    // and is wrapped as a one-byte field.
    for (int k = 0; k < kProgrammableKeyCount; ++k)
        t.add(byteField(K, keys::kFunctionList0 + k, Field<U8>{keyFunctionCodeAddress(k)},
                        F::KeyFunction));
    t.add(scaled(K, keys::kLongPress, keys::kLongPressUpDown, KeySettings::LongPress, 5));

    // Bluetooth.
    constexpr std::uint16_t B = kBluetoothDialog;
    t.add(flag(B, bluetooth::kOn, BluetoothSettings::On));
    t.add(byteField(B, bluetooth::kGain1, BluetoothSettings::Gain1));
    t.add(byteField(B, bluetooth::kGain2, BluetoothSettings::Gain2));
    t.add(byteField(B, bluetooth::kSpeaker, BluetoothSettings::Speaker));

    // FM broadcast.
    constexpr std::uint16_t FM = kFmDialog;
    t.add(bitField(FM, fm::kMode, FmSettings::RadioMode, F::SetForOne));
    t.add(bitField(FM, fm::kStep, FmSettings::Step, F::SetForOne));
    t.add(byteField(FM, fm::kCurrent, FmSettings::CurrentChannel));

    // Lone worker: response time in minutes, reminder time in seconds.
    constexpr std::uint16_t L = kLoneWorkerDialog;
    using LW = LoneWorkerSettings;
    t.add(byteField(L, worker::kLoneOn, LW::On, F::ByteBool));
    t.add(scaled(L, worker::kResponse, worker::kResponseSpin, LW::Response));
    t.add(scaled(L, worker::kReminder, worker::kReminderSpin, LW::Reminder));

    // Man down: entry delay, exit delay and pre-alert time in seconds.
    constexpr std::uint16_t D = kManDownDialog;
    using MD = ManDownSettings;
    t.add(byteField(D, worker::kDownOn, MD::On, F::ByteBool));
    t.add(scaled(D, worker::kEntryDelay, worker::kEntryDelaySpin, MD::EntryDelay));
    // The exit delay has no up-down because it is a list position. Position 255 is the infinite
    // entry that ExitDelayEntries appends.
    t.add(byteField(D, worker::kExitDelay, MD::ExitDelay));
    t.add(scaled(D, worker::kPreAlert, worker::kPreAlertSpin, MD::PreAlert));

    return t;
}

// This is evaluated once at compile time. kFields views only the n filled rows and never the
// unused tail of the 200.
constexpr Builder kTable = buildTable();
constexpr std::span<const SettingsField> kFields{kTable.rows.data(), kTable.n};

// For every pair of same-dialog rows more than one apart, the row just before the later one must
// share their dialog. Applied to each pair, this forces every row between them to share it, so
// each dialog's rows are contiguous. The quadratic scan costs nothing at run time.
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

std::span<const SettingsField> settingsFieldsOf(std::uint16_t dialog) {
    // Finds the first row of the dialog, then the first row after it that has another dialog. An
    // unknown dialog gives first == end and so an empty span. Because of the grouping, the span is
    // the dialog's whole run.
    const auto first =
        std::find_if(kFields.begin(), kFields.end(),
                     [dialog](const SettingsField& f) { return f.dialog == dialog; });
    const auto last = std::find_if(first, kFields.end(),
                                   [dialog](const SettingsField& f) { return f.dialog != dialog; });
    return {first, last};
}

const SettingsField* findSettingsField(std::uint16_t dialog, std::uint16_t control) {
    // Linear scan that returns the first match. If two rows shared both dialog and control, the
    // later one would never be found.
    for (const SettingsField& f : kFields)
        if (f.dialog == dialog && f.control == control) return &f;
    return nullptr;
}

int readSettingsField(const ConfigImage& image, const SettingsField& f) {
    // The row's offsets count from the image's start, so the whole buffer is passed with no base
    // added.
    return readFieldNumber(image.data(), f);
}

bool writeSettingsField(ConfigImage& image, const SettingsField& f, int value) {
    return writeFieldNumber(image.data(), f, value);
}

}  // namespace cw
