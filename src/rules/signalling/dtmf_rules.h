#pragma once
// The DTMF encode system and phone list pages' rules that need no window: the six timings of
// a system with their encodings and spin ranges, the PTT ID and de-access choices that share
// byte 0x1A, the PTT ID start and end codes, and the phone list's numbers.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "image/byte_view.h"
#include "settings/span_step.h"

namespace cw {

class CDMRDoc;

enum class DtmfTiming : std::uint8_t {
    DigitDuration,
    DigitInterval,
    PauseDigitDuration,
    Pretime,
    PttIdPause,
    LiveDialDuration,
};

// One timing: its byte in the record, how the byte becomes the shown number
// (shown = (byte + bias) x unit, byte = (shown - bias) / unit, integer division) and the range
// and step of its spin edit. A field with `offAtZero` shows a stored 0 as the off text.
struct DtmfTimingSpec {
    DtmfTiming timing;
    Field<U8> field;
    int unit;
    int bias;
    int min;
    int max;
    int step;
    bool offAtZero;
    int textLimit;
};

// The six timings in the page's order.
std::span<const DtmfTimingSpec> dtmfTimings();
const DtmfTimingSpec& dtmfTimingSpec(DtmfTiming timing);

// The spin settings of a timing's edit (wrap on; the off field with `offText` as its special
// text for the value 0).
SpanSettings dtmfTimingSpan(DtmfTiming timing, std::string offText);

// The number system i's timing shows (0 for the off state of the PTT ID pause).
int dtmfTimingValue(const CDMRDoc& doc, int system, DtmfTiming timing);
// Stores a shown value; a value outside the edit's range is first brought to its nearer end
// (the off value 0 of the PTT ID pause stays 0).
void setDtmfTimingValue(CDMRDoc& doc, int system, DtmfTiming timing, int value);

// PTT ID (bits 3-0 of byte 0x1A, a position in "DtmfAccessCodeButton") and the de-access code
// button (bits 7-4, a position in "DtmfDeAccessCodeButton"). Each setter keeps the other
// half of the byte; no selection (a negative position) or a position the half cannot hold
// stores nothing.
inline constexpr int kDtmfPttIdEntries = 4;
inline constexpr int kDtmfDeAccessEntries = 2;
int dtmfPttId(const CDMRDoc& doc, int system);
void setDtmfPttId(CDMRDoc& doc, int system, int position);
int dtmfDeAccess(const CDMRDoc& doc, int system);
void setDtmfDeAccess(CDMRDoc& doc, int system, int position);

// The PTT ID start (BOT) and end (EOT) codes, stored through ParseDtmfCode: an empty text
// stores sixteen 0xFF bytes; the code ends at the first character that is no DTMF digit.
void setDtmfBotCodeText(CDMRDoc& doc, int system, std::string_view text);
void setDtmfEotCodeText(CDMRDoc& doc, int system, std::string_view text);

// A phone list number: an empty text is stored as "1234".
void setPhoneNumberText(CDMRDoc& doc, int entry, std::string_view text);

}  // namespace cw
