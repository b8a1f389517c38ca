#pragma once
// The zone page's rules that need no window: the members of a zone, the current zone and
// current channel of bands A and B, and Add and Delete with the renumbering of the two
// current-zone bytes. Every value is read from the image and repaired there as it is read.

#include <optional>

#include "rules/channels/member_rules.h"

namespace cw {

class CDMRDoc;

enum class Band { A, B };

// Zones hold channels 1..1,024; no fixed head; at most 64 members, at least 1.
extern const MemberLayout kZoneMembers;
MemberList zoneMembers(CDMRDoc& doc, int zone);

// The stored current zone of a band (byte 0x6005 or 0x6007), 1..250; any other value reads
// as 1 and 1 is written back.
int zoneByte(CDMRDoc& doc, Band band);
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

// The zones' row of the list table (Add and Delete are list_edit.h's): a new zone has its
// default name and channel 1 as its only member; after a delete each band's current zone
// follows: the deleted zone's bands go to zone 1, bands on later zones move down by one
// (when the last zone goes, only its bands move, to zone 1).
void initZone(CDMRDoc& doc, int index);
void zoneAfterDelete(CDMRDoc& doc, int deleted, int oldCount);

}  // namespace cw
