/*
 * Keeps the DMR contacts in fixed slots tracked by a used-slot map. Add takes the lowest free slot
 * and Delete only clears its used bit, so no record ever moves. Name index entries hold 1-based
 * slot numbers, with 0 meaning empty. Row lookups check each entry against the slot map and
 * rebuild both indexes when an entry inside the used count names a free slot. The Entry variants
 * follow each change by clearing channel and VFO contact words that the index no longer lists.
 */
#include "image/dmr_contact_list.h"

#include <array>

#include "image/consistency.h"
#include "image/dmr_doc.h"
#include "image/list_edit.h"
#include "image/list_records.h"

namespace cw {

namespace {

// The slot number that name index entry k holds, as stored (no repair).
int peekIndexSlot(const CDMRDoc& doc, int k) {
    // Reads the little-endian word straight from the image instead of through
    // GetDmrContactIndexEntry, so nothing is rewritten and a const document works. The mask keeps
    // only the slot number.
    return u16le(doc.at(kDmrContactIndexAt + 2u * static_cast<std::uint32_t>(k))) &
           static_cast<int>(DmrContactIndexEntry::kSlotMask);
}

// Calls `visit` with the call ID of every used contact of call type `type`, the contact in
// `exceptSlot` not counted.
template <typename Visit>
void forEachDmrCallId(const CDMRDoc& doc, int type, int exceptSlot, Visit visit) {
    // Scans all slots rather than the index, so a damaged index cannot hide or duplicate an ID.
    for (int s = 0; s < kDmrContactCapacity; ++s) {
        if (s == exceptSlot || !doc.isDmrContactSlotUsed(s) || dmrContactCallType(doc, s) != type)
            continue;
        visit(doc.GetDmrContactId(s));
    }
}

}  // namespace

bool dmrContactSlotUsed(const CDMRDoc& doc, int slot) {
    return slot >= 0 && slot < kDmrContactCapacity && doc.isDmrContactSlotUsed(slot);
}

void rebuildDmrContactIndexes(CDMRDoc& doc) {
    doc.RebuildDmrContactIndex();
    doc.RebuildDmrContactIdIndex();
}

int dmrContactCallType(const CDMRDoc& doc, int slot) {
    return get(doc.listRecord(ListId::DmrContacts, slot), DmrContactRecord::CallType);
}

void setDmrContactCallType(CDMRDoc& doc, int slot, int type) {
    set(doc.listRecord(ListId::DmrContacts, slot), DmrContactRecord::CallType,
        static_cast<std::uint8_t>(type));
}

int usedDmrContactCount(const CDMRDoc& doc) {
    int n = 0;
    // A used bool adds 1, so this counts used slots directly and can return 0, unlike
    // GetDmrContactCount.
    for (int s = 0; s < kDmrContactCapacity; ++s) n += doc.isDmrContactSlotUsed(s);
    return n;
}

bool ensureDmrContactIndexes(CDMRDoc& doc) {
    const int used = usedDmrContactCount(doc);
    bool sound = true;
    if (used == 0) {
        // With no contacts the index counts as sound only when entry 0 is empty.
        sound = peekIndexSlot(doc, 0) == 0;
    } else {
        for (int k = 0; k < used && sound; ++k)
            sound = dmrContactSlotUsed(doc, peekIndexSlot(doc, k) - 1);
    }
    if (sound) return false;
    rebuildDmrContactIndexes(doc);
    return true;
}

std::optional<int> dmrContactSlotOfRow(CDMRDoc& doc, int k) {
    if (k < 0 || k >= usedDmrContactCount(doc)) return std::nullopt;
    ensureDmrContactIndexes(doc);
    // GetDmrContactIndexEntry may still turn an entry above 800 into 0, so the slot is checked
    // again after the repair.
    const int slot = doc.GetDmrContactIndexEntry(k) - 1;
    if (!dmrContactSlotUsed(doc, slot)) return std::nullopt;
    return slot;
}

std::optional<int> peekDmrContactSlotOfRow(const CDMRDoc& doc, int k) {
    if (k < 0 || k >= usedDmrContactCount(doc)) return std::nullopt;
    const int slot = peekIndexSlot(doc, k) - 1;
    if (!dmrContactSlotUsed(doc, slot)) return std::nullopt;
    return slot;
}

std::optional<int> lowestFreeDmrContactSlot(const CDMRDoc& doc) {
    for (int s = 0; s < kDmrContactCapacity; ++s)
        if (!doc.isDmrContactSlotUsed(s)) return s;
    return std::nullopt;
}

std::optional<std::uint32_t> lowestFreeDmrCallId(const CDMRDoc& doc, int type, int exceptSlot) {
    // One pass over the contacts marks the small IDs in use, then the first gap is the answer.
    std::array<bool, kDmrCallIdSearch + 1> taken{};
    forEachDmrCallId(doc, type, exceptSlot, [&taken](std::uint32_t id) {
        // IDs outside 1..800 are ignored. Example: group contacts with IDs 1, 2 and 4 leave
        // taken[3] false, so the answer is 3.
        if (id >= 1 && id <= kDmrCallIdSearch) taken[id] = true;
    });
    for (std::uint32_t v = 1; v <= kDmrCallIdSearch; ++v)
        if (!taken[v]) return v;
    return std::nullopt;
}

bool dmrCallIdTaken(const CDMRDoc& doc, int type, std::uint32_t id, int exceptSlot) {
    bool taken = false;
    forEachDmrCallId(doc, type, exceptSlot,
                     [&](std::uint32_t other) { taken = taken || other == id; });
    return taken;
}

std::optional<int> addDmrContact(CDMRDoc& doc) {
    if (usedDmrContactCount(doc) >= kDmrContactCapacity) return std::nullopt;
    const std::optional<int> slot = lowestFreeDmrContactSlot(doc);
    if (!slot) return std::nullopt;
    doc.SetDmrContactName(*slot, "");
    setDmrContactCallType(doc, *slot, kDmrCallGroup);
    // The new slot is still free here, so its old bytes never count as taken.
    if (const auto id = lowestFreeDmrCallId(doc, kDmrCallGroup)) doc.SetDmrContactId(*slot, *id);
    // The slot is marked used only after its ID was chosen, then counts and indexes are rebuilt
    // from the slot map.
    doc.setDmrContactSlotUsed(*slot, true);
    doc.UpdateDmrContactCount();
    doc.UpdateDmrContactTypeCounts();
    rebuildDmrContactIndexes(doc);
    return slot;
}

bool deleteDmrContact(CDMRDoc& doc, int slot) {
    // The last remaining contact is never deleted.
    if (usedDmrContactCount(doc) < 2 || !dmrContactSlotUsed(doc, slot)) return false;
    // The freeing runs inside runDeleteProtocol for this slot of the DMR contact list.
    runDeleteProtocol(doc, MarkedList::DmrContacts, slot, [&doc, slot] {
        doc.setDmrContactSlotUsed(slot, false);
        doc.UpdateDmrContactCount();
        doc.UpdateDmrContactTypeCounts();
        rebuildDmrContactIndexes(doc);
    });
    return true;
}

std::optional<int> addDmrContactEntry(CDMRDoc& doc) {
    const std::optional<int> slot = addDmrContact(doc);
    if (slot) validateChannelContacts(doc);
    return slot;
}

std::optional<int> deleteDmrContactEntry(CDMRDoc& doc, int slot) {
    if (!deleteDmrContact(doc, slot)) return std::nullopt;
    validateChannelContacts(doc);
    return slot;
}

void validateChannelContacts(CDMRDoc& doc) {
    std::array<bool, kDmrContactCapacity + 1> listed{};
    const int count = doc.GetDmrContactCount();
    for (int k = 0; k < count; ++k)
        listed[static_cast<std::size_t>(doc.GetDmrContactIndexEntry(k))] = true;
    listed[0] = false;  // an empty entry names no contact, and a word without one is cleared

    auto check = [&](int i) {
        // Example: if slot 4 is free, a word holding contact 5 is zeroed, type bits included.
        if (!listed[static_cast<std::size_t>(doc.GetChannelContact(i))])
            setU16le(doc.at(channelContactWordAddress(i)), 0);
    };
    // channelCount may write back a count of 1.
    const int channels = doc.channelCount();
    for (int j = 0; j < channels; ++j) check(j);
    // The two VFOs use fixed indices beyond the channel range, so they are checked separately.
    check(VFO_A_INDEX);
    check(VFO_B_INDEX);
}

}  // namespace cw
