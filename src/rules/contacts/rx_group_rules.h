#pragma once
// Editing rules of the RX group lists. The lists exist as a contiguous range 0..count-1 told
// by the used map (count = the first clear bit); each list holds up to 32 members, the 24-bit
// call IDs of group-call contacts in stored order, ending at the first place that holds 0.
// Membership follows the call ID, not the contact's slot: a contact whose ID changes leaves
// every list at the next member repair (FixRxGroupMembers).

#include <cstdint>
#include <optional>
#include <vector>

namespace cw {

class CDMRDoc;

// Add: list `count` joins (its used-map bit set), gets the default name and an empty member
// list (member place 0 only; the other places keep their bytes). Returns its index; nothing
// at 32 lists. With a count of 0 this makes list 0; the rest of the map is never rewritten.
std::optional<int> addRxGroupList(CDMRDoc& doc);

// Delete of list `index`: the later lists move down one place (across the two blocks), the
// last used-map bit is cleared, the record at the old last place gets the default name and an
// empty member list; then the channels' RX group numbers are renumbered with the marker set.
// Returns the list current afterwards; nothing with fewer than two lists.
std::optional<int> deleteRxGroupList(CDMRDoc& doc, int index);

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
