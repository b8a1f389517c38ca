/*
 * Reads and writes the DTMF system and phone list records of a CDMRDoc, driven by a constant table
 * of six timing specs. Each row gives the record byte of a timing and how its stored byte scales
 * to the shown number. The spin settings, the getter and the setter all reach a row through
 * dtmfTimingSpec, which indexes the table by the enum's value. The PTT ID and de-access setters
 * share setHalf, which drops positions the half cannot hold.
 */
#include "rules/signalling/dtmf_rules.h"

#include <algorithm>
#include <array>
#include <cassert>

#include "image/byte_view.h"
#include "image/dmr_doc.h"
#include "image/encodings.h"
#include "image/list_records.h"

namespace cw {

namespace {

using D = DtmfSystemRecord;
using T = DtmfTiming;

// clang-format off
constexpr std::array<DtmfTimingSpec, 6> kTimings = {{
    // timing                 field                   unit bias min  max   step off    limit
    {T::DigitDuration,        D::DigitDuration,       20,  1,   20,  3000, 20,  false, 4},
    {T::DigitInterval,        D::DigitInterval,       20,  1,   20,  3000, 20,  false, 4},
    {T::PauseDigitDuration,   D::PauseDigitDuration,  20,  1,   20,  3000, 20,  false, 4},
    {T::Pretime,              D::Pretime,             20,  0,   0,   5000, 20,  false, 4},
    {T::PttIdPause,           D::PttIdPause,          1,   0,   5,   75,   1,   true,  2},
    {T::LiveDialDuration,     D::LiveDialDuration,    25,  1,   25,  2500, 25,  false, 4},
}};
// clang-format on

constexpr char kDefaultPhoneNumber[] = "1234";

std::uint8_t* dtmfRecord(CDMRDoc& doc, int system) {
    return doc.listRecord(ListId::DtmfSystems, system);
}

void setHalf(CDMRDoc& doc, int system, BitField half, int entries, int position) {
    // A negative position (nothing selected), or one at or past the entry count, returns before
    // writing, so the record keeps its old value.
    if (position < 0 || position >= entries) return;
    set(dtmfRecord(doc, system), half, static_cast<unsigned>(position));
}

}  // namespace

std::span<const DtmfTimingSpec> dtmfTimings() {
    return kTimings;
}

const DtmfTimingSpec& dtmfTimingSpec(DtmfTiming timing) {
    const auto i = static_cast<std::size_t>(timing);
    // Rows must stay in DtmfTiming enumerator order, because the enum value is used directly as
    // the index; the assert catches a mismatch in debug builds.
    assert(i < kTimings.size() && kTimings[i].timing == timing);
    return kTimings[i];
}

SpanSettings dtmfTimingSpan(DtmfTiming timing, std::string offText) {
    const DtmfTimingSpec& t = dtmfTimingSpec(timing);
    SpanSettings s;
    s.m_nKind = kSpanInt;
    s.m_nMin = t.min;
    s.m_nMax = t.max;
    s.m_nStep = t.step;
    s.m_bWrap = 1;
    // Only the PTT ID pause sets offAtZero. Its stored 0 lies below its minimum of 5, so the spin
    // shows that 0 as the special text.
    if (t.offAtZero) {
        s.m_nSpecial = 0;
        s.m_strSpecial = std::move(offText);
        s.m_bSpecialOn = 1;
    }
    return s;
}

int dtmfTimingValue(const CDMRDoc& doc, int system, DtmfTiming timing) {
    const DtmfTimingSpec& t = dtmfTimingSpec(timing);
    const int b = get(doc.listRecord(ListId::DtmfSystems, system), t.field);
    // Example: a DigitDuration byte of 4 shows (4 + 1) × 20 = 100 ms. A PttIdPause byte of 0 shows
    // (0 + 0) × 1 = 0, the off state.
    return (b + t.bias) * t.unit;
}

void setDtmfTimingValue(CDMRDoc& doc, int system, DtmfTiming timing, int value) {
    const DtmfTimingSpec& t = dtmfTimingSpec(timing);
    // Example: DigitDuration 10 is clamped to 20 and stored as (20 − 1) / 20 = 0. A value of 100
    // is stored as 99 / 20 = 4, which reads back as 100. A PttIdPause of 0 skips the clamp and
    // stores 0.
    if (!(t.offAtZero && value == 0)) value = std::clamp(value, t.min, t.max);
    set(dtmfRecord(doc, system), t.field, static_cast<std::uint8_t>((value - t.bias) / t.unit));
}

int dtmfPttId(const CDMRDoc& doc, int system) {
    // The raw bit group is returned without a range check against kDtmfPttIdEntries.
    return static_cast<int>(get(doc.listRecord(ListId::DtmfSystems, system), D::PttIdMode));
}

void setDtmfPttId(CDMRDoc& doc, int system, int position) {
    setHalf(doc, system, D::PttIdMode, kDtmfPttIdEntries, position);
}

int dtmfDeAccess(const CDMRDoc& doc, int system) {
    return static_cast<int>(get(doc.listRecord(ListId::DtmfSystems, system), D::DeAccessButton));
}

void setDtmfDeAccess(CDMRDoc& doc, int system, int position) {
    setHalf(doc, system, D::DeAccessButton, kDtmfDeAccessEntries, position);
}

void setDtmfBotCodeText(CDMRDoc& doc, int system, std::string_view text) {
    set(dtmfRecord(doc, system), D::BotCode, text);
}

void setDtmfEotCodeText(CDMRDoc& doc, int system, std::string_view text) {
    set(dtmfRecord(doc, system), D::EotCode, text);
}

// An empty text is replaced by the default number before storing, so the entry never holds an
// empty number.
void setPhoneNumberText(CDMRDoc& doc, int entry, std::string_view text) {
    set(doc.listRecord(ListId::PhoneList, entry), PhoneListEntry::Number,
        text.empty() ? kDefaultPhoneNumber : text);
}

}  // namespace cw
