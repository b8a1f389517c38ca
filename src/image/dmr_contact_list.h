#pragma once
// The DMR contact list's slots. Unlike the other lists the contacts live in 800 fixed slots:
// a used-slot map says which slots hold a contact, Add takes the lowest free slot and Delete
// frees a slot without moving any record, because channels and one-touch calls name a contact
// by its slot number and RX group lists by its call ID. The name index orders the contacts
// for display; its entry k names the slot shown in row k.
//
// Every function here works on used slots only: an index entry inside the count that names
// no used slot (a damaged or foreign file) makes both indexes be rebuilt from the slot map
// before the row is used, so nothing ever addresses a slot that is not there.

#include <cstdint>
#include <optional>

namespace cw {

class CDMRDoc;

// Call IDs a private or group contact may have; the all-call contact has kDmrAllCallId.
inline constexpr std::uint32_t kDmrCallIdMin = 1;
inline constexpr std::uint32_t kDmrCallIdMax = 16776415;
inline constexpr std::uint32_t kDmrAllCallId = 0xFFFFFF;
// New call IDs are looked for among 1 to this many.
inline constexpr std::uint32_t kDmrCallIdSearch = 800;

// The call type byte of the contact in `slot` (3 private, 4 group, 5 all call), as stored.
int dmrContactCallType(const CDMRDoc& doc, int slot);
void setDmrContactCallType(CDMRDoc& doc, int slot, int type);

// Whether `slot` (0-based) is a used slot; false outside the list.
bool dmrContactSlotUsed(const CDMRDoc& doc, int slot);

// Rebuilds both display indexes (name and call ID order) from the used slots.
void rebuildDmrContactIndexes(CDMRDoc& doc);

// Used slots (0 when none; GetDmrContactCount reads that as 1).
int usedDmrContactCount(const CDMRDoc& doc);

// Rebuilds both display indexes when one of the first count entries of the name index names
// no used slot, or when no slot is used and entry 0 still names one. True when it rebuilt.
bool ensureDmrContactIndexes(CDMRDoc& doc);

// The 0-based slot of row k (0-based, the name index entry k); nothing outside the used
// contacts. Repairs the indexes first (ensureDmrContactIndexes).
std::optional<int> dmrContactSlotOfRow(CDMRDoc& doc, int k);

// The same without any repair, for painting: nothing when entry k names no used slot.
std::optional<int> peekDmrContactSlotOfRow(const CDMRDoc& doc, int k);

// The lowest free slot, if any.
std::optional<int> lowestFreeDmrContactSlot(const CDMRDoc& doc);

// The lowest call ID from 1 to 800 that no used contact of call type `type` has, the contact
// in slot `exceptSlot` not counted; nothing when all 800 are taken.
std::optional<std::uint32_t> lowestFreeDmrCallId(const CDMRDoc& doc, int type, int exceptSlot = -1);

// Whether a used contact of call type `type` other than the one in `exceptSlot` has call ID
// `id` (any ID, not only those lowestFreeDmrCallId looks among).
bool dmrCallIdTaken(const CDMRDoc& doc, int type, std::uint32_t id, int exceptSlot);

// Add: the lowest free slot gets the default name, group call and the lowest free group call
// ID, and becomes used; counts and indexes are rebuilt. Nothing at 800 contacts. Returns the
// slot. The caller then re-checks the channel contacts (validateChannelContacts).
std::optional<int> addDmrContact(CDMRDoc& doc);

// Delete of the contact in `slot`: the slot is freed (its record stays as it was), counts and
// indexes are rebuilt, and with the list's DeletedIndexMarker naming the slot the references
// are repaired: channel contacts naming it cleared, RX group members that are no longer a
// group contact's ID dropped, one-touch list 1 words naming it cleared (list 2 keeps them),
// DMR emergency revert channels whose contact is no longer a group call cleared. Nothing when
// fewer than two contacts are used or the slot is free. True when it deleted.
bool deleteDmrContact(CDMRDoc& doc, int slot);

// The list's Add and Delete as the list table runs them (addListEntry, deleteListEntry):
// the above, then the channel contacts re-checked (validateChannelContacts).
std::optional<int> addDmrContactEntry(CDMRDoc& doc);
// Returns the freed slot, nothing when nothing was deleted.
std::optional<int> deleteDmrContactEntry(CDMRDoc& doc, int slot);

// After every change of the list: a channel's (and each VFO's) transmit contact word stays
// only when its contact number is one the first count entries of the name index name;
// otherwise the whole word becomes 0. A channel count below 1 or above 1,024 is written back
// as 1.
void validateChannelContacts(CDMRDoc& doc);

}  // namespace cw
