#pragma once
// Editing rules of the RX group lists. The lists exist as a contiguous range 0..count-1 told
// by the used map (count = the first clear bit); each list holds up to 32 members, the 24-bit
// call IDs of group-call contacts in stored order, ending at the first place that holds 0.
// Membership follows the call ID, not the contact's slot: a contact whose ID changes leaves
// every list at the next member repair (FixRxGroupMembers). Add and Delete of a list are
// the list's own (image/list_entries.h).

#include <cstdint>
#include <optional>
#include <vector>

#include "image/list_entries.h"

namespace cw {

class CDMRDoc;

// The group-call contacts in the order of the name index (the available candidates before
// the current list's members are left out): their 0-based slots. Repairs the index first.
std::vector<int> rxGroupCandidateSlots(CDMRDoc& doc);

// Member moves of list `list` (0..count-1); each returns false and writes nothing when the
// move is not possible.
// Appends `id` after the last member; the place after it, when there is one, becomes 0 (the
// next list's record is never reached). Refused at 32 members or for ID 0.
bool appendRxGroupMember(CDMRDoc& doc, int list, std::uint32_t id);
// Removes member `pos`; the later ones move up and the old last place becomes 0.
bool removeRxGroupMember(CDMRDoc& doc, int list, int pos);
// Exchanges members a and b (both members of the list).
bool swapRxGroupMembers(CDMRDoc& doc, int list, int a, int b);

}  // namespace cw
