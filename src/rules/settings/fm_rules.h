#pragma once
// The FM broadcast page's rules, kept apart from its widgets: the twenty fixed channels'
// frequencies (16 bits in 10 kHz units, 0 and 0xFFFF meaning none) as the grid and the
// frequency editor show them and as a typed text stores them, the names, and the receiver
// mode, tuning step and current channel lists.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rules/settings/settings_controls.h"

namespace cw {

class ConfigImage;
struct LangSource;

namespace fm {
inline constexpr int kMaxKhz = 200000;
inline constexpr int kFrequencyChars = 7;
inline constexpr int kNameBytes = 14;
}  // namespace fm

// The stored 16-bit frequency of channel i (0..19).
std::uint16_t FmFrequency(const ConfigImage& image, int i);
// A frequency as the grid shows it: "%d.%03d" MHz, or empty for 0 and 0xFFFF.
std::string FmFrequencyText(std::uint16_t value);
// The text the frequency editor opens with: the cell's frequency, or empty for a channel
// without one (so that looking at the cell never stores a frequency).
std::string FmEditorText(const ConfigImage& image, int i);
// Leaving the frequency editor of channel i: a text unchanged from what it opened with
// stores nothing; any other is read as MHz, rounded to the whole kHz, held to 0..200 MHz
// (text that is not a number reads as 0) and stored in whole 10 kHz units. Returns whether
// anything was stored.
bool CommitFmFrequencyText(ConfigImage& image, int i, std::string_view opened,
                           std::string_view text);

// The 14-byte name of channel i; an empty text stores an empty name.
std::string FmChannelName(const ConfigImage& image, int i);
void SetFmChannelName(ConfigImage& image, int i, std::string_view text);

// The mode list ("FMMode" up to its first empty entry), the step list
// ("100K", "50K") and the current channel list ("%d" 1 to 20).
std::vector<std::string> FmModeEntries(const LangSource& lang);
std::vector<std::string> FmStepEntries();
std::vector<std::string> FmCurrentChannelEntries();

}  // namespace cw
