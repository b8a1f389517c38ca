#pragma once
// The 2-tone system and 2-tone list pages' rules that need no window: the timings of a system
// in tenths of a second, the tones in tenths of a hertz, the idle reply and the four decode
// rows with their one-row-per-format rule and the repairs showing a system writes, and the
// list entries' encode format, system and tones.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "image/byte_view.h"
#include "settings/span_step.h"

namespace cw {

class CDMRDoc;

// --- systems ---------------------------------------------------------------------------------

enum class TwoToneTiming : std::uint8_t {
    PreCarrier,
    FirstTone,
    SecondTone,
    LongTone,
    Interval,
    PoliteWait,
};

// One timing: its byte in the record, kept in 20 ms units; the edit shows byte / 5 + base
// tenths of a second (integer division: a byte that is no multiple of 5 shows rounded down)
// and stores (tenths - base) x 5.
struct TwoToneTimingSpec {
    TwoToneTiming timing;
    Field<U8> field;
    int base;  // tenths added to what the byte holds (the long tone counts from 5.0 s)
    int min;   // tenths
    int max;
    int textLimit;
};

std::span<const TwoToneTimingSpec> twoToneTimings();
const TwoToneTimingSpec& twoToneTimingSpec(TwoToneTiming timing);

int twoToneTimingTenths(const CDMRDoc& doc, int system, TwoToneTiming timing);
// Stores a value in tenths, first brought into the edit's range.
void setTwoToneTimingTenths(CDMRDoc& doc, int system, TwoToneTiming timing, int tenths);

// Tones, in tenths of a hertz: 288.5 to 3106.8 Hz.
inline constexpr int kTwoToneMinTone = 2885;
inline constexpr int kTwoToneMaxTone = 31068;
inline constexpr int kTwoToneToneTextLimit = 6;
inline constexpr int kTwoToneSystemTones = 4;  // A to D

int twoToneSystemTone(const CDMRDoc& doc, int system, int tone);
// Stores a tone brought into 2885..31068.
void setTwoToneSystemTone(CDMRDoc& doc, int system, int tone, int tenths);

// The spin settings of the timing and tone edits: tenths, step one tenth, wrap on.
SpanSettings twoToneTimingSpan(TwoToneTiming timing);
SpanSettings twoToneToneSpan();

// A number of tenths as "%d.%d" (whole units, tenths).
std::string tenthsText(int tenths);

bool twoToneIdleReply(const CDMRDoc& doc, int system);
void setTwoToneIdleReply(CDMRDoc& doc, int system, bool on);

// Decode rows: a format (0 none; a position in "2TSystemDecodeFormat"), a call type (a
// position in "2TSystemCallType") and a reply flag.
inline constexpr int kTwoToneDecodeRowCount = 4;

struct TwoToneDecodeRow {
    int format = 0;
    int callType = 0;
    bool reply = false;
};
TwoToneDecodeRow twoToneDecodeRow(const CDMRDoc& doc, int system, int row);

// A decode format chosen in a row. A format other than 0 stands in at most one row of a
// system: when another row holds it already, the row's format becomes 0 and the result is
// false (the page then shows its message). No selection (a negative position) stores
// nothing and is no refusal.
bool setTwoToneDecodeFormat(CDMRDoc& doc, int system, int row, int format);
// No selection stores nothing.
void setTwoToneDecodeCallType(CDMRDoc& doc, int system, int row, int callType);
void setTwoToneDecodeReply(CDMRDoc& doc, int system, int row, bool on);

// What showing system `system` writes and enables: a row without a format gets call type 0,
// a row with call type 0 loses its reply flag (both written into the image); the call type
// list of a row is enabled while its format is not 0, its reply box while its call type is
// not 0, and the idle reply box while any row's reply flag is set (the idle reply bit itself
// is left as stored).
struct TwoToneSystemShown {
    std::array<TwoToneDecodeRow, kTwoToneDecodeRowCount> rows;
    std::array<bool, kTwoToneDecodeRowCount> callTypeEnabled{};
    std::array<bool, kTwoToneDecodeRowCount> replyEnabled{};
    bool idleReplyEnabled = false;
};
TwoToneSystemShown showTwoToneDecodeRows(CDMRDoc& doc, int system);

// --- list ------------------------------------------------------------------------------------

// Encode format 1 sends tone A alone: tone B is shown greyed and cannot be edited.
inline constexpr int kTwoToneSingleToneFormat = 1;

int twoToneListFormat(const CDMRDoc& doc, int entry);
// No selection stores nothing.
void setTwoToneListFormat(CDMRDoc& doc, int entry, int format);
bool twoToneListToneBEditable(const CDMRDoc& doc, int entry);

int twoToneListSystem(const CDMRDoc& doc, int entry);
// Stores the position of a system in the system list; no selection, or a position that is
// no system (at or above the system count), stores nothing.
void setTwoToneListSystem(CDMRDoc& doc, int entry, int system);
// The name of the entry's system, empty when its index names no system of the list.
std::string twoToneListSystemText(const CDMRDoc& doc, int entry);

// Tone A (`toneB` false) or tone B of an entry, in tenths of a hertz.
int twoToneListTone(const CDMRDoc& doc, int entry, bool toneB);
// Stores a tone brought into 2885..31068.
void setTwoToneListTone(CDMRDoc& doc, int entry, bool toneB, int tenths);

}  // namespace cw
