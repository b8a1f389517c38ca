#pragma once
// The rules of the small radio settings forms that the field table (settings_fields.h) cannot
// say by itself: the menu page's entries and their bits, the alert page's volume and tone
// nibbles with their repairs and the vibration capability, the lone worker and man down
// bounds with the cuts that showing writes back, and the fixed lists each form fills. The
// forms bind every control to its row of the field table and use these rules beside it.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "rules/settings/settings_controls.h"

namespace cw {

class ConfigImage;
struct LangSource;
struct SettingsField;

// --- every form ------------------------------------------------------------------------------

// The entries of a language list, read up to its first empty entry (at most `limit`).
std::vector<std::string> LangListEntries(const LangSource& lang, const char* section,
                                         int limit = 256);
// "%d" for first..last, after an optional leading entry.
std::vector<std::string> NumberEntries(int first, int last, std::string lead = {},
                                       bool withLead = false);

// The value a control of the dialog shows, or nothing when the control edits no field.
std::optional<int> FormFieldValue(const ConfigImage& image, std::uint16_t dialog, int control);
// Stores a control's value into its field; nothing for a control without one. A list without
// a selection stores nothing, except where the field names what it stores. Returns whether
// anything was stored.
bool StoreFormField(ConfigImage& image, std::uint16_t dialog, int control, int value);

// A spin field of a form: its edit, up-down, range and text limit (the step is 1 and every
// one wraps).
struct FormSpin {
    int edit;
    int upDown;
    int min;
    int max;
    int chars;
};

// --- menu ------------------------------------------------------------------------------------

namespace menu {
inline constexpr int kMaxResetSeconds = 60;
}  // namespace menu

// The reset-time list: the text of "IDS_OFF", then "%d" for 1 to 60.
std::vector<std::string> MenuResetTimeEntries(const LangSource& lang);
// The field of menu entry k (0..62), or null for the two entries without a bit (61, 62).
const SettingsField* MenuEntryField(int k);
// Whether entry k is offered, or nothing for an entry without a bit.
std::optional<bool> MenuEntryTicked(const ConfigImage& image, int k);
// Entries whose check box and label the form keeps hidden.
bool IsHiddenMenuEntry(int k);
// Headings of groups without visible entries, kept hidden.
bool IsHiddenMenuHeading(int id);

// --- alerts ----------------------------------------------------------------------------------

namespace alert {
inline constexpr int kMaxVolume = 5;
inline constexpr int kMaxTone = 4;
inline constexpr int kRepairVolume = 3;
inline constexpr int kRepairTone = 0;
}  // namespace alert

// The volume list: the text of "IDS_CurrentVolume", then "%d" for 1 to 5; the tone list:
// "%d" for 1 to 5; the volume level list: "VolumeLevel" up to its first empty entry.
std::vector<std::string> AlertVolumeEntries(const LangSource& lang);
std::vector<std::string> AlertToneEntries();
std::vector<std::string> VolumeLevelEntries(const LangSource& lang);

// Pair j (0..5) as it is shown: a volume above 5 is repaired to 3 and a tone above 4 to 0,
// each written back into its nibble.
struct AlertPair {
    int volume;
    int tone;
};
AlertPair ShowAlertPair(ConfigImage& image, int j);
// Whether the radio has a vibrator (the identity record's byte 0x10A0, bit 0).
bool VibrationAvailable(const ConfigImage& image);

// --- lone worker and man down ------------------------------------------------------------------

namespace worker {
inline constexpr int kInfiniteExitDelay = 255;
}  // namespace worker

std::span<const FormSpin> LoneWorkerSpins();
std::span<const FormSpin> ManDownSpins();

// The reminder time's upper bound for a response time of r minutes: r x 60 - 1, at most 255.
// A response time of 0 (only a loaded image holds one) bounds nothing: 255.
int ReminderTimeMax(int responseMinutes);
// Showing the lone worker page: a reminder time at or above the response time in seconds is
// cut to the bound and written back (never while the response time is 0). Returns the bound.
int RepairLoneWorker(ConfigImage& image);
// The pre-alert time's upper bound for a trigger entry delay of e seconds: the smaller of 6
// and e.
int PreAlertMax(int entryDelay);
// Showing the man down page: a pre-alert time above the entry delay is cut to it and
// written back. Returns the bound.
int RepairManDown(ConfigImage& image);
// The exit delay list: "%d" for 0 to 254, then the text of "IDS_Infinite2".
std::vector<std::string> ExitDelayEntries(const LangSource& lang);

}  // namespace cw
