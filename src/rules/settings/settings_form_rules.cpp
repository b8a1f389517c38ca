/*
 * Implements the settings forms' rules that sit beside the field table: list contents built from
 * language texts or number ranges, and control-to-field lookups through findSettingsField. It also
 * covers the menu entry bits and hidden entries, the alert pair repairs, and the lone worker and
 * man down bounds. ShowAlertPair and the two Repair functions write corrected bytes back into the
 * image as they read it. The bounds they return are what narrow the reminder and pre-alert spins
 * on each show.
 */
#include "rules/settings/settings_form_rules.h"

#include <algorithm>

#include "image/byte_view.h"
#include "image/config_image.h"
#include "image/list_settings_records.h"
#include "rules/settings/general_rules.h"
#include "rules/settings/settings_fields.h"
#include "settings/lang_list.h"

namespace cw {

namespace {

// The identity record's function-present bits: bit 0, a vibrator.
constexpr BitField kVibratorPresent{0x10A0, 0, 1};
constexpr int kByteMax = 255;
constexpr int kPreAlertLimit = 6;
constexpr int kLastExitDelaySeconds = 254;

// Rows are {edit, up-down, min, max, chars}. The response runs 1..255 in three characters. The
// reminder's 255 is only its widest range, since RepairLoneWorker's bound replaces it.
constexpr FormSpin kLoneWorkerSpins[] = {
    {worker::kResponse, worker::kResponseSpin, 1, 255, 3},
    {worker::kReminder, worker::kReminderSpin, 0, 255, 3},  // narrowed on every show
};
// The entry delay runs 0..70 in two characters. The pre-alert gets one character, and
// RepairManDown's bound replaces its max.
constexpr FormSpin kManDownSpins[] = {
    {worker::kEntryDelay, worker::kEntryDelaySpin, 0, 70, 2},
    {worker::kPreAlert, worker::kPreAlertSpin, 0, kPreAlertLimit, 1},  // narrowed on every show
};

}  // namespace

// --- every form ------------------------------------------------------------------------------

std::vector<std::string> LangListEntries(const LangSource& lang, const char* section, int limit) {
    // Adapter that gives langItemsUntilEmpty a GetLangItem call and forwards it to
    // LangSource::item.
    struct Texts {
        const LangSource& lang;
        std::string GetLangItem(std::string_view s, int n) const { return lang.item(s, n); }
    } texts{lang};
    return langItemsUntilEmpty(texts, section, limit);
}

std::vector<std::string> NumberEntries(int first, int last, std::string lead, bool withLead) {
    std::vector<std::string> entries;
    // When the lead is taken it is position 0 and pushes every number up one position. If first is
    // above last, the result is only the lead, or nothing.
    if (withLead) entries.push_back(std::move(lead));
    for (int n = first; n <= last; ++n) entries.push_back(std::to_string(n));
    return entries;
}

std::optional<int> FormFieldValue(const ConfigImage& image, std::uint16_t dialog, int control) {
    const SettingsField* f = findSettingsField(dialog, static_cast<std::uint16_t>(control));
    if (!f) return std::nullopt;
    return readSettingsField(image, *f);
}

bool StoreFormField(ConfigImage& image, std::uint16_t dialog, int control, int value) {
    const SettingsField* f = findSettingsField(dialog, static_cast<std::uint16_t>(control));
    return f && writeSettingsField(image, *f, value);
}

// --- menu ------------------------------------------------------------------------------------

std::vector<std::string> MenuResetTimeEntries(const LangSource& lang) {
    // List position n stands for n seconds and position 0 for the off entry.
    return NumberEntries(1, menu::kMaxResetSeconds, lang.string("IDS_OFF"), true);
}

const SettingsField* MenuEntryField(int k) {
    if (k < 0 || k >= menu::kEntryCount) return nullptr;
    // Also null for 61 and 62, which no menu run in the table covers.
    return findSettingsField(kMenuDialog, static_cast<std::uint16_t>(menu::kFirstEntry + k));
}

std::optional<bool> MenuEntryTicked(const ConfigImage& image, int k) {
    const SettingsField* f = MenuEntryField(k);
    if (!f) return std::nullopt;
    return readSettingsField(image, *f) != 0;
}

bool IsHiddenMenuEntry(int k) {
    return k == 0 || k == 28 || k == 61 || k == 62;
}

bool IsHiddenMenuHeading(int id) {
    return id == 7101 || id == 7103 || id == 7106 || id == 7113 || id == 7114;
}

// --- alerts ----------------------------------------------------------------------------------

std::vector<std::string> AlertVolumeEntries(const LangSource& lang) {
    // Position 0 is the current-volume entry and positions 1..5 read "1".."5", up to kMaxVolume.
    return NumberEntries(1, alert::kMaxVolume, lang.string("IDS_CurrentVolume"), true);
}

std::vector<std::string> AlertToneEntries() {
    // Gives five entries at positions 0..4, so tone t is shown as t + 1.
    return NumberEntries(1, alert::kMaxTone + 1);
}

std::vector<std::string> VolumeLevelEntries(const LangSource& lang) {
    return LangListEntries(lang, "VolumeLevel");
}

AlertPair ShowAlertPair(ConfigImage& image, int j) {
    std::uint8_t* pair = image.at(AlertSettings::Pairs[j]);
    AlertPair p{static_cast<int>(get(pair, AlertPairByte::Volume)),
                static_cast<int>(get(pair, AlertPairByte::Tone))};
    // Example: a stored volume of 7 shows as 3 and 3 is written back. The tone check is separate,
    // so one call may rewrite both nibbles.
    if (p.volume > alert::kMaxVolume) {
        p.volume = alert::kRepairVolume;
        set(pair, AlertPairByte::Volume, static_cast<unsigned>(p.volume));
    }
    if (p.tone > alert::kMaxTone) {
        p.tone = alert::kRepairTone;
        set(pair, AlertPairByte::Tone, static_cast<unsigned>(p.tone));
    }
    return p;
}

bool VibrationAvailable(const ConfigImage& image) {
    return get(image.data(), kVibratorPresent) != 0;
}

// --- lone worker and man down ------------------------------------------------------------------

std::span<const FormSpin> LoneWorkerSpins() {
    return kLoneWorkerSpins;
}

std::span<const FormSpin> ManDownSpins() {
    return kManDownSpins;
}

int ReminderTimeMax(int responseMinutes) {
    if (responseMinutes <= 0) return kByteMax;
    // Example: 2 minutes give 119 seconds, while 5 minutes give 299, which is capped to 255.
    return std::min(responseMinutes * 60 - 1, kByteMax);
}

int RepairLoneWorker(ConfigImage& image) {
    const int response = get(image.data(), LoneWorkerSettings::Response);
    const int bound = ReminderTimeMax(response);
    std::uint8_t& reminder = ref(image.data(), LoneWorkerSettings::Reminder);
    // With a response of 0 the bound is 255 and nothing is cut. Example: response 1 and reminder
    // 90 give a bound of 59, and 59 is stored.
    if (response > 0 && reminder > bound) reminder = static_cast<std::uint8_t>(bound);
    return bound;
}

int PreAlertMax(int entryDelay) {
    return std::clamp(entryDelay, 0, kPreAlertLimit);
}

int RepairManDown(ConfigImage& image) {
    const int entry = get(image.data(), ManDownSettings::EntryDelay);
    std::uint8_t& preAlert = ref(image.data(), ManDownSettings::PreAlert);
    // The cut goes to the entry delay itself, not to 6. Entry 3 with pre-alert 5 stores 3, but
    // entry 10 with pre-alert 8 stays 8 while the returned bound is 6.
    if (preAlert > entry) preAlert = static_cast<std::uint8_t>(entry);
    return PreAlertMax(entry);
}

std::vector<std::string> ExitDelayEntries(const LangSource& lang) {
    // Gives 255 numbers at positions 0..254, so the infinite entry lands at position 255, the
    // value worker::kInfiniteExitDelay names.
    std::vector<std::string> entries = NumberEntries(0, kLastExitDelaySeconds);
    entries.push_back(lang.string("IDS_Infinite2"));
    return entries;
}

}  // namespace cw
