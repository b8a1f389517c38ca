/*
 * Reads and writes the FM channel records of the config image, each found through
 * fmChannelAddress. A frequency is kept as 16 bits in 10 kHz units: it is multiplied up to kHz for
 * display, and typed text is parsed back through the span-step reader and divided down again. The
 * editor's opening text is passed back at commit, so an unchanged cell stores nothing. The name
 * and list helpers only forward to the record's Name field or build fixed entry lists.
 */
#include "rules/settings/fm_rules.h"

#include "image/byte_view.h"
#include "image/config_image.h"
#include "image/encodings.h"
#include "image/layout.h"
#include "image/list_settings_records.h"
#include "rules/settings/settings_form_rules.h"
#include "settings/span_step.h"

namespace cw {

namespace {

constexpr std::uint16_t kNoFrequency = 0xFFFF;
constexpr int kKhzPerUnit = 10;

std::uint8_t* record(ConfigImage& image, int i) {
    return image.at(fmChannelAddress(i));
}
const std::uint8_t* record(const ConfigImage& image, int i) {
    return image.at(fmChannelAddress(i));
}

}  // namespace

std::uint16_t FmFrequency(const ConfigImage& image, int i) {
    return get(record(image, i), FmChannelRecord::Frequency);
}

std::string FmFrequencyText(std::uint16_t value) {
    // Both 0 and kNoFrequency mean "no frequency", so either shows as an empty cell rather than a
    // number.
    if (value == 0 || value == kNoFrequency) return {};
    // The units are turned into kHz before formatting: a stored 9580 becomes 95800 kHz.
    return spanMsText(value * kKhzPerUnit);
}

std::string FmEditorText(const ConfigImage& image, int i) {
    return FmFrequencyText(FmFrequency(image, i));
}

bool CommitFmFrequencyText(ConfigImage& image, int i, std::string_view opened,
                           std::string_view text) {
    // Returning here keeps an empty cell empty: opening and leaving the editor of a channel stored
    // as 0xFFFF does not overwrite it with 0.
    if (text == opened) return false;
    SpanSettings range;
    range.m_nKind = kSpanMs;
    range.m_nMin = 0;
    range.m_nMax = fm::kMaxKhz;
    range.m_nStep = 1;
    // The range holds the result to 0..fm::kMaxKhz, so at most 200000 / 10 = 20000 units are
    // stored, well within 16 bits.
    const int khz = spanStepMs(range, text);
    set(record(image, i), FmChannelRecord::Frequency,
        static_cast<std::uint16_t>(khz / kKhzPerUnit));
    return true;
}

std::string FmChannelName(const ConfigImage& image, int i) {
    return get(record(image, i), FmChannelRecord::Name);
}

void SetFmChannelName(ConfigImage& image, int i, std::string_view text) {
    set(record(image, i), FmChannelRecord::Name, text);
}

std::vector<std::string> FmModeEntries(const LangSource& lang) {
    return LangListEntries(lang, "FMMode");
}

std::vector<std::string> FmStepEntries() {
    return {"100K", "50K"};
}

std::vector<std::string> FmCurrentChannelEntries() {
    return NumberEntries(1, kFmChannelCapacity);
}

}  // namespace cw
