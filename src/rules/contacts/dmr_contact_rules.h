#pragma once
// Editing rules of the DMR contact list. Unlike the other lists the contacts live in 800
// fixed slots: a used-slot map says which slots hold a contact, Add takes the lowest free slot
// and Delete frees a slot without moving any record, because channels and one-touch calls name
// a contact by its slot number and RX group lists by its call ID. The grid shows the contacts
// in the order of the name index; its row k is the slot that index entry k names.
//
// Every function here works on used slots only: an index entry inside the count that names
// no used slot (a damaged or foreign file) makes both indexes be rebuilt from the slot map
// before the row is used, so no rule ever addresses a slot that is not there.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "image/page_id.h"

namespace cw {

class CDMRDoc;

// Call IDs a private or group contact may have; the all-call contact has kDmrAllCallId.
inline constexpr std::uint32_t kDmrCallIdMin = 1;
inline constexpr std::uint32_t kDmrCallIdMax = 16776415;
inline constexpr std::uint32_t kDmrAllCallId = 0xFFFFFF;
// New call IDs are looked for among 1 to this many.
inline constexpr std::uint32_t kDmrCallIdSearch = 800;

// The pages that show contacts, refreshed in this order after every change of the list:
// channel list, channel editor, RX group lists, keys and one-touch calls, DMR emergency
// systems.
inline constexpr std::array<PageId, 5> kDmrContactRefreshPages = {
    PageId::ChannelList, PageId::ChannelEditor, PageId::RxGroupLists, PageId::OneTouch,
    PageId::DmrEmergency};

// Used slots (0 when none; GetDmrContactCount reads that as 1).
int usedDmrContactCount(const CDMRDoc& doc);

// Rebuilds both display indexes when one of the first count entries of the name index names
// no used slot, or when no slot is used and entry 0 still names one. True when it rebuilt.
bool ensureDmrContactIndexes(CDMRDoc& doc);

// The 0-based slot of grid row k (0-based, the name index entry k); nothing outside the used
// contacts. Repairs the indexes first (ensureDmrContactIndexes).
std::optional<int> dmrContactSlotOfRow(CDMRDoc& doc, int k);

// The same without any repair, for painting: nothing when entry k names no used slot.
std::optional<int> peekDmrContactSlotOfRow(const CDMRDoc& doc, int k);

// The lowest free slot, if any.
std::optional<int> lowestFreeDmrContactSlot(const CDMRDoc& doc);

// The lowest call ID from 1 to 800 that no used contact of call type `type` has, the contact
// in slot `exceptSlot` not counted; nothing when all 800 are taken.
std::optional<std::uint32_t> lowestFreeDmrCallId(const CDMRDoc& doc, int type, int exceptSlot = -1);

// The leading decimal digits of `text` as a number (0 without any); values that do not fit in
// 32 bits are reduced modulo 2^32.
std::uint32_t leadingDecimal(std::string_view text);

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

// What a commit did: the message keys to show, in order, and whether the record changed.
struct DmrContactCommit {
    std::vector<std::string> messages;
    bool stored = false;
};

// A new name: refused ("IDS_NAME_EXIST") when another used contact has exactly that name;
// otherwise stored (empty: the default name) and the indexes rebuilt.
DmrContactCommit commitDmrContactName(CDMRDoc& doc, int slot, std::string_view text);

// A new call type from the drop-down's position (0 private, 1 group, 2 all call; below 0, no
// selection, stores nothing). A second all-call contact is refused
// ("IDS_CAN_NOT_SELECT_THIS_ITEM"); the all-call contact gets ID 16777215. A private or group
// contact whose ID is out of range or taken by another contact of the new type
// ("IDS_CALLID_EXIST", stored regardless) gets the lowest free ID of that type.
DmrContactCommit commitDmrContactCallType(CDMRDoc& doc, int slot, int position);

// A call ID typed into the editor. `shown` is the cell's text when editing began; it becomes
// the text of the stored ID. A value outside 1 to 16776415 ("IDS_CALLID_OutRange") falls back
// to `shown`; an ID another contact of the same type has ("IDS_CALLID_EXIST") stores nothing.
DmrContactCommit commitDmrContactCallId(CDMRDoc& doc, int slot, std::string_view text,
                                        std::string& shown);

// Whether the call ID of the contact in `slot` may be edited (not for the all-call contact).
bool dmrContactCallIdEditable(const CDMRDoc& doc, int slot);

// After every change of the list: a channel's (and each VFO's) transmit contact word stays
// only when its contact number is one the first count entries of the name index name;
// otherwise the whole word becomes 0. A channel count below 1 or above 1,024 is written back
// as 1. The caller then refreshes kDmrContactRefreshPages.
void validateChannelContacts(CDMRDoc& doc);

}  // namespace cw
