/*
 * Implements the general page's rules by pairing control ids with rows of the settings field table
 * and with this file's constant tables: the drop-down lists, the spins, the password locks and the
 * radio ID setters, each searched by control id. All state lives in the document's image. Showing
 * calls RepairParameterValues, which writes its fixes back before the values are read. Storing
 * goes through the field's coding, except that the radio IDs go through the document's setters.
 * The zone count repair is shared by the current-zone list and the repairs, so both write to the
 * document.
 */
#include "rules/settings/general_rules.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "image/byte_view.h"
#include "image/dmr_doc.h"
#include "image/encodings.h"
#include "image/layout.h"
#include "image/list_settings_records.h"
#include "rules/settings/network_rules.h"
#include "rules/settings/settings_fields.h"
#include "settings/setting.h"

namespace cw {

namespace {

using namespace param;
using RS = RadioSettings;

// Used when a list's field is 8 bits or wider, or has no row in the table.
constexpr int kMaxListEntries = 256;
// Only this exact flag byte counts as a lock that is on.
constexpr std::uint8_t kLockOn = 0xA5;
constexpr std::uint32_t kCapabilityAt = 0x0001;
constexpr unsigned kCapabilityBit = 2;

// Returns a reference without checking the lookup; it is called only with kBatterySave,
// kTxPreamble, kBacklightMode and kCurrentZone.
const SettingsField& fieldOf(int control) {
    return *findSettingsField(kParameterDialog, control);
}

// --- the fixed lists -----------------------------------------------------------------------------

// Entries built from numbers: `first` .. `last` by `step`, each through `format`, after an
// optional leading language text.
struct NumberList {
    const char* leadKey;  // nullptr: none
    int first;
    int last;
    // The list has (last - first) / step + 1 numbers: the dual watch hang time gives 0 ms to 6500
    // ms in 14 entries.
    int step;
    std::string (*format)(int n);
};

std::string plain(int n) {
    return std::to_string(n);
}
std::string milliseconds(int n) {
    return std::to_string(n) + " ms";
}
// Each step is half an hour: 1 gives "0.5" and 24 gives "12.0", after the leading "IDS_OFF" entry.
std::string halfHours(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%0.1f", n * 0.5);
    return text;
}
// Tenths are built with integer division: 14 gives "1.4", and the record delay runs from "0.0" to
// "5.0" in steps of 0.2.
std::string tenthsText(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%d.%d", n / 10, n % 10);
    return text;
}

// Rows with a section leave `numbers` empty. Rows without one rely on `numbers` alone.
struct ParamList {
    int control;
    const char* section;  // a language list, or nullptr for `numbers`
    NumberList numbers;
};

// In the order the set-up fills them.
constexpr ParamList kLists[] = {
    {kVoiceOrBeep, "VoiceBeepTone", {}},
    {kBatterySave, "BatterySaveMode", {}},
    {kDataServer, "DataTransmitServer", {}},
    {kVoxLevel, nullptr, {nullptr, 1, 9, 1, plain}},
    {kBacklightMode, "Backlight", {}},
    {kTailReversal, "TailReversal", {}},
    {kTxTimeout, nullptr, {"IDS_Infinite", 15, 495, 5, plain}},
    {kSquelchLevel, "CarrierSquelchLevel", {}},
    {kRemoteMonitorTime, nullptr, {nullptr, 10, 120, 10, plain}},
    {kBandAMode, "DoubleHomeChannelMode", {}},
    {kBandBMode, "DoubleHomeChannelMode", {}},
    {kDualWatchHangTime, nullptr, {nullptr, 0, 6500, 500, milliseconds}},
    {kBootScreen, "BootScreen", {}},
    {kChannelDisplayMode, "ChannelDisplayMode", {}},
    {kSpeakerSelect, "SpeakerSelect", {}},
    {kFanControl, "FANControl", {}},
    {kBurstTone, "BurstTone", {}},
    {kAutoPowerOff, nullptr, {"IDS_OFF", 1, 24, 1, halfHours}},
    {kSingleBandMode, "SingleMode", {}},
    {kMainBand, "MainBand", {}},
    {kPanelKeyLock, "PanelKeyLocked", {}},
    {kAliasPriority, "AliasShowPriority", {}},
    {kAliasDataFormat, "AliasDataFormat", {}},
    {kTimeZone, "GPSTimeZone", {}},
    {kRecordSelect, "Record Select", {}},
    {kRecordDelay, nullptr, {nullptr, 0, 50, 2, tenthsText}},
};

// Built at compile time from kLists, so ParameterLists hands out the ids in the same order without
// a second table to keep in step.
constexpr std::array<int, std::size(kLists)> kListControls = [] {
    std::array<int, std::size(kLists)> ids{};
    for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = kLists[i].control;
    return ids;
}();

// How many entries a list may offer: as many as the field's bits hold.
int entryLimit(int control) {
    // A 3-bit field gives at most 8 entries. Only language-section lists are capped this way;
    // number lists are not.
    const SettingsField* f = findSettingsField(kParameterDialog, control);
    if (!f || f->width >= 8) return kMaxListEntries;
    return 1 << f->width;
}

// The TX preamble's 120 ms minimum is the base case; TxPreambleMin raises it for battery save
// modes 2 and 3.
constexpr ParameterSpin kSpins[] = {
    {kKeypadLockDelay, kKeypadLockDelaySpin, 5, 300, 5, 3,
     false},  // keypad auto-lock delay, seconds
    {kTxPreamble, kTxPreambleSpin, 120, 8640, 60, 4,
     false},  // TX preamble, ms (lower bound by battery save)
    {kCallHangTime, kCallHangTimeSpin, 0, 600, 5, 4, true},           // call hang time, tenths
    {kActivationWait, kActivationWaitSpin, 300, 4800, 30, 4, false},  // activation wait time, ms
    {kActivationRetries, kActivationRetriesSpin, 1, 8, 1, 1, false},  // activation retransmissions
    {kBacklightTime, kBacklightTimeSpin, 3, 60, 1, 2, false},         // backlight time, seconds
    {kVoxDelay, kVoxDelaySpin, 3, 50, 1, 3, true},                    // VOX delay, tenths
    {kTimeoutPreAlert, kTimeoutPreAlertSpin, 0, 10, 1, 2, false},     // time-out pre-alert, seconds
    {kTimeoutRekey, kTimeoutRekeySpin, 0, 60, 1, 2, false},           // time-out re-key, seconds
    {kTimeoutReset, kTimeoutResetSpin, 0, 255, 1, 3, false},          // time-out reset, seconds
};

constexpr PasswordLock kLocks[] = {
    {kWriteLock, kWritePassword, RS::WritePasswordLock, RS::WritePassword},
    {kReadLock, kReadPassword, RS::ReadPasswordLock, RS::ReadPassword},
    {kRadioLock, kRadioPassword, RS::RadioPasswordLock, RS::RadioPassword},
};

// Reads the raw bits of the battery save field directly, rather than through readSettingsField.
int batterySaveMode(const CDMRDoc& doc) {
    const SettingsField& f = fieldOf(kBatterySave);
    return static_cast<int>(bits(*doc.at(f.offset), f.shift, f.width));
}

// The zone count with its repair: 0 or above 250 becomes 1 and is written back.
int repairedZoneCount(CDMRDoc& doc) {
    // This is a reference into the image, so the repair is written back into the document.
    std::uint8_t& count = *doc.at(kZoneCountAt);
    if (count == 0 || count > kZoneCapacity) count = 1;
    return count;
}

// The document's setter of each radio ID edit: the radio ID's also writes the radio's IP
// address, so that edit stores only an ID that differs from the stored one.
struct RadioIdEdit {
    // The edit's control id, the document setter it calls, and whether the value is compared with
    // the stored ID first.
    int control;
    void (CDMRDoc::*set)(std::uint32_t);
    bool onlyChanges;
};
constexpr RadioIdEdit kRadioIdEdits[] = {
    {kRadioId, &CDMRDoc::SetRadioId, true},
    {kMinIdEdit, &CDMRDoc::SetMinRadioId, false},
    {kMaxIdEdit, &CDMRDoc::SetMaxRadioId, false},
};

}  // namespace

// The lambdas capture nothing and consult the global settings object each time they are called.
LangSource programLangSource() {
    return {[](std::string_view section, int n) { return g_Setting.GetLangItem(section, n); },
            [](std::string_view key) { return g_Setting.GetLangString(key); }};
}

// --- lists -------------------------------------------------------------------------------------

std::span<const int> ParameterLists() {
    return kListControls;
}

std::vector<std::string> ParameterListEntries(int control, const LangSource& lang) {
    std::vector<std::string> entries;
    const auto row = std::find_if(std::begin(kLists), std::end(kLists),
                                  [control](const ParamList& l) { return l.control == control; });
    // A control without a row gets an empty list.
    if (row == std::end(kLists)) return entries;
    if (row->section) {
        const int limit = entryLimit(control);
        // Reading stops at the first empty item or at the bit limit, whichever comes first. A
        // 2-bit field never gets more than 4 entries.
        for (int n = 0; n < limit; ++n) {
            std::string item = lang.item(row->section, n);
            if (item.empty()) break;
            entries.push_back(std::move(item));
        }
        return entries;
    }
    const NumberList& nl = row->numbers;
    // A lead entry takes position 0 and shifts the numbers by one: the TX timeout lists
    // "IDS_Infinite" and then 97 values, so position 1 is "15".
    if (nl.leadKey) entries.push_back(lang.string(nl.leadKey));
    for (int n = nl.first; n <= nl.last; n += nl.step) entries.push_back(nl.format(n));
    return entries;
}

std::vector<std::string> CurrentZoneEntries(CDMRDoc& doc) {
    // The count is repaired first, and this repair is why the document is not const here.
    const int count = repairedZoneCount(doc);
    std::vector<std::string> entries;
    entries.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        entries.push_back(std::to_string(i + 1) + ": " + doc.GetZoneName(i));
    return entries;
}

// --- spins ---------------------------------------------------------------------------------------

std::span<const ParameterSpin> ParameterSpins() {
    return kSpins;
}

const ParameterSpin* FindParameterSpin(int edit) {
    for (const ParameterSpin& s : kSpins)
        if (s.edit == edit) return &s;
    return nullptr;
}

// Any mode other than 2 or 3, out-of-range values included, gives 120 ms.
int TxPreambleMin(const CDMRDoc& doc) {
    switch (batterySaveMode(doc)) {
        case 2:
            return 240;
        case 3:
            return 420;
        default:
            return 120;
    }
}

// --- showing -------------------------------------------------------------------------------------

void RepairParameterValues(CDMRDoc& doc) {
    // The TX preamble may not be shorter than the battery save mode needs.
    std::uint8_t& preamble = *doc.at(fieldOf(kTxPreamble).offset);
    const int mode = batterySaveMode(doc);
    // The stored byte counts 60 ms steps from 120 ms: stored 0 shows 120 ms, 2 shows 240 ms and 5
    // shows 420 ms. For example, mode 2 with a stored 1 (180 ms) is raised to 2.
    const int shownMs = (preamble + 2) * 60;
    if (mode == 2 && shownMs < 240) preamble = 2;
    if (mode == 3 && shownMs < 420) preamble = 5;

    std::uint8_t& backlight = *doc.at(fieldOf(kBacklightMode).offset);
    if (backlight > 2) backlight = 2;

    // The zone count is repaired before the current zone is checked against it: with 3 zones, a
    // current zone of 5 becomes 1.
    const int zones = repairedZoneCount(doc);
    std::uint8_t& zone = *doc.at(fieldOf(kCurrentZone).offset);
    if (zone == 0 || zone > kZoneCapacity || zone > zones) zone = 1;
}

std::optional<int> ParameterValue(const CDMRDoc& doc, int control) {
    const SettingsField* f = findSettingsField(kParameterDialog, control);
    // Text fields and unknown controls give null, so callers can tell "no number" from the value
    // 0.
    if (!f || f->holdsText()) return std::nullopt;
    return readSettingsField(doc.image(), *f);
}

std::vector<ControlState> ParameterEnables(const CDMRDoc& doc) {
    // The backlight byte is compared whole with 2, the same byte that the repair caps at 2.
    const bool timed = *doc.at(fieldOf(kBacklightMode).offset) == 2;
    // A null optional never equals 1, so a control without a field leaves its dependents disabled.
    const bool userId = ParameterValue(doc, kUserAssignedId) == 1;
    const bool recording = ParameterValue(doc, kRecording) == 1;
    std::vector<ControlState> states = {
        {kBacklightTime, timed}, {kBacklightTimeSpin, timed}, {kMinIdEdit, userId},
        {kMaxIdEdit, userId},    {kRecordSelect, recording},  {kRecordDelay, recording},
    };
    // One state per lock is appended after the fixed ones: the password edit follows its lock
    // flag.
    for (const PasswordLock& lock : kLocks) states.push_back({lock.edit, IsLockOn(doc, lock)});
    return states;
}

bool HasAliasCapability(const CDMRDoc& doc) {
    return bits(*doc.at(kCapabilityAt), kCapabilityBit, 1) != 0;
}

// --- storing ---------------------------------------------------------------------------------

bool CommitParameterValue(CDMRDoc& doc, int control, int value) {
    const SettingsField* f = findSettingsField(kParameterDialog, control);
    if (!f || f->holdsText()) return false;
    // A negative value means "no selection" for every coding except Scaled, whose negative values
    // are still passed on to be stored.
    if (value < 0 && f->coding != FieldCoding::Scaled) return false;  // no selection
    return writeSettingsField(doc.image(), *f, value);
}

std::string ParameterText(const CDMRDoc& doc, int control) {
    const SettingsField* f = findSettingsField(kParameterDialog, control);
    return f && f->holdsText() ? readField(doc.image().data(), *f).text : std::string();
}

bool CommitParameterText(CDMRDoc& doc, int control, std::string_view text) {
    const SettingsField* f = findSettingsField(kParameterDialog, control);
    // The number part is -1 because only the text is written for a text field.
    return f && f->holdsText() && writeField(doc.image().data(), *f, {-1, std::string(text)});
}

RadioIdEntry CommitRadioIdText(CDMRDoc& doc, int control, std::string_view text) {
    const SettingsField* f = findSettingsField(kParameterDialog, control);
    const auto edit =
        std::find_if(std::begin(kRadioIdEdits), std::end(kRadioIdEdits),
                     [control](const RadioIdEdit& e) { return e.control == control; });
    // The control must be both a field of the page and one of the three radio ID edits.
    if (!f || edit == std::end(kRadioIdEdits)) return RadioIdEntry::Refused;
    const std::int64_t id = ReadDecimalSaturated(text);
    // The comparison comes before the range check, so retyping the stored radio ID returns
    // Unchanged and never reaches the setter.
    if (edit->onlyChanges && id == readField(doc.image().data(), *f).number)
        return RadioIdEntry::Unchanged;
    // An entry of 0, which is what text without digits reads as, is refused, as is anything above
    // the field's limit.
    if (id < 1 || id > f->limit) return RadioIdEntry::Refused;
    (doc.*edit->set)(static_cast<std::uint32_t>(id));
    return RadioIdEntry::Stored;
}

// --- password locks ------------------------------------------------------------------------------

std::span<const PasswordLock> PasswordLocks() {
    return kLocks;
}

const PasswordLock* FindLockByCheck(int check) {
    for (const PasswordLock& l : kLocks)
        if (l.check == check) return &l;
    return nullptr;
}

const PasswordLock* FindLockByEdit(int edit) {
    for (const PasswordLock& l : kLocks)
        if (l.edit == edit) return &l;
    return nullptr;
}

bool IsLockOn(const CDMRDoc& doc, const PasswordLock& lock) {
    return get(doc.image().data(), lock.flag) == kLockOn;
}

std::string LockPassword(const CDMRDoc& doc, const PasswordLock& lock) {
    return GetFixedText(lock.password.width, doc.at(lock.password.offset));
}

void ClickLock(CDMRDoc& doc, const PasswordLock& lock, bool on) {
    set(doc.image().data(), lock.flag, on ? kLockOn : 0);
    SetFixedText("", lock.password.width, doc.at(lock.password.offset));
}

bool PasswordNeedsConfirmation(const CDMRDoc& doc, const PasswordLock& lock,
                               std::string_view text) {
    // The comparison is against the stored fixed text, so any difference at all asks for
    // confirmation.
    return text != LockPassword(doc, lock);
}

void StorePassword(CDMRDoc& doc, const PasswordLock& lock, std::string_view text) {
    SetFixedText(text, lock.password.width, doc.at(lock.password.offset));
}

bool IsPasswordText(std::string_view text) {
    // An empty text passes, since it has no characters to fail the digit test. "1234" passes,
    // while "12a" or nine digits fail.
    return text.size() <= static_cast<std::size_t>(param::kPasswordChars) &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace cw
