#pragma once
// The roaming pages' rules that need no window: roaming channel frequencies (receive and
// transmit never equal), the colour code and time slot nibbles, the members of a roaming zone
// and the three roaming settings. A new roaming zone's defaults and the renumbering after a
// delete are the list's own (image/list_entries.h).

#include <optional>
#include <string_view>

#include "image/byte_view.h"
#include "image/field_coding.h"
#include "image/layout.h"
#include "rules/channels/member_rules.h"

namespace cw {

class CDMRDoc;

// --- roaming channels --------------------------------------------------------------------------

enum class FreqCommit {
    Stored,
    SameAsOther,  // receive and transmit would be equal: the old frequency is kept
    Refused,      // the text is no frequency (too many integer digits): nothing stored
};

// Commits a typed receive (receive = true) or transmit frequency of roaming channel i. A text
// outside the band limits is replaced by the band limit it passes. An empty receive text resets
// the whole record to its defaults and sets receive to the UHF lower band limit L and transmit
// to L + 100 kHz; an empty transmit text stores L, or L + 100 kHz when L is the receive
// frequency. A frequency equal to the other one is refused and the old one kept.
FreqCommit commitRoamChannelFreq(CDMRDoc& doc, int i, bool receive, std::string_view text);

// The colour code (0..15) and time slot operation columns: the chosen position replaces the low
// nibble, the high nibble is kept. No selection stores nothing.
void setRoamChannelNibble(CDMRDoc& doc, int i, BitField field, int selection);

// --- roaming zones -----------------------------------------------------------------------------

// Roaming zones hold roaming channels 1..150 as bytes; no fixed head; at most 16 members.
extern const MemberLayout kRoamZoneMembers;
MemberList roamZoneMembers(CDMRDoc& doc, int zone);

bool autoRoaming(const CDMRDoc& doc);
void setAutoRoaming(CDMRDoc& doc, bool on);  // bit 0 of 0x34001; the other bits are kept

// The roam range byte: the list position + 1 (1..255); no selection stores 1.
inline constexpr CodedField kRoamRangeField{
    .offset = kRoamingRangeAt, .coding = FieldCoding::OrdinalOr, .limit = 255, .fallback = 1};
// Roam range list entry: byte value - 1; a stored 0 shows the first entry and stays 0.
int roamRangeEntry(const CDMRDoc& doc);
// Selection + 1 into the roam range byte; no selection (or one past 255) stores 1.
void setRoamRange(CDMRDoc& doc, int selection);

// Roam zone list entry: byte value - 1, or -1 (no selection) when the byte is 0 or above the
// zone count. The byte is not repaired.
int roamZoneEntry(CDMRDoc& doc);
void setRoamZone(CDMRDoc& doc, int selection);  // selection + 1; no selection stores nothing

}  // namespace cw
