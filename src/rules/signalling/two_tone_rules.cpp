/*
 * Reads and writes the 2-tone system and list records in the document image, converting between
 * stored bytes and the units the pages edit. Each accessor finds its record through
 * CDMRDoc::listRecord and reads or writes one field with get and set. Timings go through kTimings,
 * which pairs each TwoToneTiming with its field, base and range. Setters either bring values into
 * range or ignore positions that fit no byte. showTwoToneDecodeRows writes its repairs into the
 * image before it reports what is enabled.
 */
#include "rules/signalling/two_tone_rules.h"

#include <algorithm>
#include <cassert>

#include "image/byte_view.h"
#include "image/dmr_doc.h"
#include "image/layout.h"
#include "image/list_records.h"

namespace cw {

namespace {

using S = TwoToneSystemRecord;
using L = TwoToneListEntry;
using T = TwoToneTiming;

// Five 20 ms units make one tenth of a second, so a byte of 35 reads as 7 tenths (0.7 s).
constexpr int kUnitsPerTenth = 5;  // the bytes count 20 ms

// clang-format off
constexpr std::array<TwoToneTimingSpec, 6> kTimings = {{
    // timing          field                   base min max  limit
    {T::PreCarrier,    S::PreCarrierTime,      0,   0,  50,  3},
    {T::FirstTone,     S::FirstToneDuration,   0,   5,  40,  3},
    {T::SecondTone,    S::SecondToneDuration,  0,   5,  40,  3},
    {T::LongTone,      S::LongToneDuration,    50,  50, 100, 4},
    {T::Interval,      S::IntervalTime,        0,   0,  20,  3},
    // The record keeps the polite wait time in a byte of its own, beside the interval's.
    {T::PoliteWait,    S::PoliteWaitTime,      0,   0,  50,  3},
}};
// clang-format on

const std::uint8_t* systemRecord(const CDMRDoc& doc, int system) {
    return doc.listRecord(ListId::TwoToneSystems, system);
}
std::uint8_t* systemRecord(CDMRDoc& doc, int system) {
    return doc.listRecord(ListId::TwoToneSystems, system);
}

// A decode row, whose fields are S::RowFormat, S::RowCallType and S::RowReply.
const std::uint8_t* decodeRow(const CDMRDoc& doc, int system, int row) {
    // S::DecodeRows holds each row's offset within the system record; callers keep `row` in
    // 0..kTwoToneDecodeRowCount-1.
    return systemRecord(doc, system) + S::DecodeRows[row];
}
std::uint8_t* decodeRow(CDMRDoc& doc, int system, int row) {
    return systemRecord(doc, system) + S::DecodeRows[row];
}

std::uint16_t clampTone(int tenths) {
    // The clamp happens in int before the cast, and 31068 fits in 16 bits: 100000 stores 31068,
    // and 0 stores 2885.
    return static_cast<std::uint16_t>(std::clamp(tenths, kTwoToneMinTone, kTwoToneMaxTone));
}

// The system count as the list page uses it, read without writing anything.
int systemCount(const CDMRDoc& doc) {
    // A count byte above kTwoToneSystemCapacity is read as the capacity, so list checks never
    // reach past the list's records.
    return std::min<int>(*doc.at(kTwoToneSystemCountAt), kTwoToneSystemCapacity);
}

const std::uint8_t* listRecord(const CDMRDoc& doc, int entry) {
    return doc.listRecord(ListId::TwoToneList, entry);
}
std::uint8_t* listRecord(CDMRDoc& doc, int entry) {
    return doc.listRecord(ListId::TwoToneList, entry);
}

SpanSettings tenthsSpan(int min, int max) {
    SpanSettings s;
    s.m_nKind = kSpanTenths;
    s.m_nMin = min;
    s.m_nMax = max;
    s.m_nStep = 1;
    s.m_bWrap = 1;
    return s;
}

}  // namespace

// --- systems ---------------------------------------------------------------------------------

std::span<const TwoToneTimingSpec> twoToneTimings() {
    return kTimings;
}

const TwoToneTimingSpec& twoToneTimingSpec(TwoToneTiming timing) {
    const auto i = static_cast<std::size_t>(timing);
    // The table is indexed by the enum's value, so its rows must stay in enum order; the assert
    // catches a misplaced row in debug builds.
    assert(i < kTimings.size() && kTimings[i].timing == timing);
    return kTimings[i];
}

int twoToneTimingTenths(const CDMRDoc& doc, int system, TwoToneTiming timing) {
    const TwoToneTimingSpec& t = twoToneTimingSpec(timing);
    // Integer division drops units that are no multiple of five. For the long tone, a byte of 77
    // reads as 77 / 5 + 50 = 65 tenths (6.5 s).
    return get(systemRecord(doc, system), t.field) / kUnitsPerTenth + t.base;
}

void setTwoToneTimingTenths(CDMRDoc& doc, int system, TwoToneTiming timing, int tenths) {
    const TwoToneTimingSpec& t = twoToneTimingSpec(timing);
    // Clamping first bounds the byte: a long tone of 120 tenths becomes 100 and stores (100 - 50)
    // x 5 = 250. No row can store more than 250, so the uint8 cast never wraps.
    const int v = std::clamp(tenths, t.min, t.max);
    set(systemRecord(doc, system), t.field,
        static_cast<std::uint8_t>((v - t.base) * kUnitsPerTenth));
}

int twoToneSystemTone(const CDMRDoc& doc, int system, int tone) {
    return get(systemRecord(doc, system), S::Tones[tone]);
}

void setTwoToneSystemTone(CDMRDoc& doc, int system, int tone, int tenths) {
    set(systemRecord(doc, system), S::Tones[tone], clampTone(tenths));
}

SpanSettings twoToneTimingSpan(TwoToneTiming timing) {
    const TwoToneTimingSpec& t = twoToneTimingSpec(timing);
    return tenthsSpan(t.min, t.max);
}

SpanSettings twoToneToneSpan() {
    return tenthsSpan(kTwoToneMinTone, kTwoToneMaxTone);
}

std::string tenthsText(int tenths) {
    return spanTenthsText(SpanSettings{}, tenths, false);
}

bool twoToneIdleReply(const CDMRDoc& doc, int system) {
    return get(systemRecord(doc, system), S::IdleReply) != 0;
}

void setTwoToneIdleReply(CDMRDoc& doc, int system, bool on) {
    set(systemRecord(doc, system), S::IdleReply, on ? 1 : 0);
}

TwoToneDecodeRow twoToneDecodeRow(const CDMRDoc& doc, int system, int row) {
    const std::uint8_t* r = decodeRow(doc, system, row);
    return {get(r, S::RowFormat), get(r, S::RowCallType), get(r, S::RowReply) != 0};
}

bool setTwoToneDecodeFormat(CDMRDoc& doc, int system, int row, int format) {
    // A position outside 0..255, such as -1 for no selection, writes nothing and returns true, so
    // no refusal message is shown.
    if (format < 0 || format > 0xFF) return true;
    if (format != 0) {
        // Format 0 (none) may stand in any number of rows, so only nonzero formats are checked
        // against the other rows.
        for (int k = 0; k < kTwoToneDecodeRowCount; ++k) {
            if (k != row && get(decodeRow(doc, system, k), S::RowFormat) == format) {
                set(decodeRow(doc, system, row), S::RowFormat, 0);
                return false;
            }
        }
    }
    set(decodeRow(doc, system, row), S::RowFormat, static_cast<std::uint8_t>(format));
    return true;
}

void setTwoToneDecodeCallType(CDMRDoc& doc, int system, int row, int callType) {
    if (callType < 0 || callType > 0xFF) return;
    set(decodeRow(doc, system, row), S::RowCallType, static_cast<std::uint8_t>(callType));
}

void setTwoToneDecodeReply(CDMRDoc& doc, int system, int row, bool on) {
    set(decodeRow(doc, system, row), S::RowReply, on ? 1 : 0);
}

TwoToneSystemShown showTwoToneDecodeRows(CDMRDoc& doc, int system) {
    TwoToneSystemShown shown;
    for (int k = 0; k < kTwoToneDecodeRowCount; ++k) {
        std::uint8_t* r = decodeRow(doc, system, k);
        const auto ki = static_cast<std::size_t>(k);
        // Each test reads the byte after the previous repair, so the repairs cascade: a row with
        // format 0 gets call type 0, which then clears its reply as well.
        shown.callTypeEnabled[ki] = get(r, S::RowFormat) != 0;
        if (get(r, S::RowFormat) == 0) set(r, S::RowCallType, 0);
        shown.replyEnabled[ki] = get(r, S::RowCallType) != 0;
        if (get(r, S::RowCallType) == 0) set(r, S::RowReply, 0);
        // The row is read back after the repairs, so the shown row matches what is now stored.
        shown.rows[ki] = twoToneDecodeRow(doc, system, k);
        shown.idleReplyEnabled = shown.idleReplyEnabled || shown.rows[ki].reply;
    }
    return shown;
}

// --- list ------------------------------------------------------------------------------------

int twoToneListFormat(const CDMRDoc& doc, int entry) {
    return get(listRecord(doc, entry), L::EncodeFormat);
}

void setTwoToneListFormat(CDMRDoc& doc, int entry, int format) {
    if (format < 0 || format > 0xFF) return;
    set(listRecord(doc, entry), L::EncodeFormat, static_cast<std::uint8_t>(format));
}

bool twoToneListToneBEditable(const CDMRDoc& doc, int entry) {
    return twoToneListFormat(doc, entry) != kTwoToneSingleToneFormat;
}

int twoToneListSystem(const CDMRDoc& doc, int entry) {
    return get(listRecord(doc, entry), L::System);
}

void setTwoToneListSystem(CDMRDoc& doc, int entry, int system) {
    // The bound is the clamped system count, so an entry can only be pointed at an existing system
    // record.
    if (system < 0 || system >= systemCount(doc)) return;
    set(listRecord(doc, entry), L::System, static_cast<std::uint8_t>(system));
}

std::string twoToneListSystemText(const CDMRDoc& doc, int entry) {
    const int s = twoToneListSystem(doc, entry);
    // An index read from the image may be at or above the system count; such an entry gets an
    // empty name instead of a name lookup.
    return s < systemCount(doc) ? doc.GetTwoToneSystemName(s) : std::string();
}

int twoToneListTone(const CDMRDoc& doc, int entry, bool toneB) {
    return get(listRecord(doc, entry), toneB ? L::ToneB : L::ToneA);
}

void setTwoToneListTone(CDMRDoc& doc, int entry, bool toneB, int tenths) {
    set(listRecord(doc, entry), toneB ? L::ToneB : L::ToneA, clampTone(tenths));
}

}  // namespace cw
