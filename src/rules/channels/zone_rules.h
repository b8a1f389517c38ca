#pragma once
// The zone page's rules that need no window: the members of a zone and the current zone and
// current channel of bands A and B. A new zone's defaults and the renumbering of the two
// current-zone bytes after a delete are the list's own (image/list_entries.h). Every value is
// read from the image and repaired there as it is read.

#include <optional>

#include "image/list_entries.h"
#include "rules/channels/member_rules.h"

namespace cw {

class CDMRDoc;

// Zones hold channels 1..1,024; no fixed head; at most 64 members, at least 1.
extern const MemberLayout kZoneMembers;
MemberList zoneMembers(CDMRDoc& doc, int zone);

// The 0-based index of the band's current zone among the zones that exist: a zone number
// above the zone count reads as zone 1 and 1 is written back.
int currentZoneIndex(CDMRDoc& doc, Band band);
// The stored current channel of a band (0x6001 or 0x6003): the 1-based position in the
// member list of the band's zone, 1..1,024; any other value reads as 1 and is written back.
int currentChannelPosition(CDMRDoc& doc, Band band);

// Commits of the four drop-down lists: the selection + 1 (kept in range, else 1) is stored;
// with no selection (-1) nothing is stored.
void setCurrentZone(CDMRDoc& doc, Band band, int selection);
void setCurrentChannel(CDMRDoc& doc, Band band, int selection);

}  // namespace cw
