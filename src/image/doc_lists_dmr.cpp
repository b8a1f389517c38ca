// DMR contacts (fixed slots, a used-slot map and two sorted display indexes) and RX group
// lists (a used map packed from bit 0, members by call ID).

#include <algorithm>
#include <vector>

#include "image/dmr_doc.h"
#include "image/list_records.h"

namespace cw {

namespace {

using Entry = DmrContactIndexEntry;

// The type byte that an index entry's type nibble copies. For slot number 0 (an empty entry)
// it is the byte the slot formula gives for v = 0, the last free byte before block 0x1E's tag.
constexpr std::uint32_t kEmptyEntryTypeAt = 0x1EFFE;

std::uint32_t indexEntryAt(std::uint32_t indexAt, int k) {
    return indexAt + 2u * static_cast<std::uint32_t>(k);
}

}  // namespace

// --- slot map and counts ---------------------------------------------------------------------

bool CDMRDoc::isDmrContactSlotUsed(int s) const {
    const std::uint8_t b = *image_.at(kDmrContactSlotMapAt + static_cast<std::uint32_t>(s) / 8);
    return ((b >> (s % 8)) & 1u) == 0;
}

void CDMRDoc::setDmrContactSlotUsed(int s, bool used) {
    std::uint8_t& b = *image_.at(kDmrContactSlotMapAt + static_cast<std::uint32_t>(s) / 8);
    b = withBits(b, static_cast<unsigned>(s % 8), 1, used ? 0u : 1u);
}

int CDMRDoc::GetDmrContactCount() const {
    int n = 0;
    for (int s = 0; s < kDmrContactCapacity; ++s) n += isDmrContactSlotUsed(s);
    return n == 0 ? 1 : n;
}

void CDMRDoc::UpdateDmrContactCount() {
    setU16le(image_.at(kDmrContactCountAt), static_cast<std::uint16_t>(GetDmrContactCount()));
}

void CDMRDoc::UpdateDmrContactTypeCounts() {
    int group = 0;
    int all = 0;
    for (int s = 0; s < kDmrContactCapacity; ++s) {
        if (!isDmrContactSlotUsed(s)) continue;
        const int type = get(listRecord(ListId::DmrContacts, s), DmrContactRecord::CallType);
        group += type == kDmrCallGroup;
        all += type == kDmrCallAll;
    }
    setU16le(image_.at(kDmrGroupContactCountAt), static_cast<std::uint16_t>(group));
    *image_.at(kDmrAllCallCountAt) = static_cast<std::uint8_t>(all);
}

// --- display indexes -------------------------------------------------------------------------

namespace {

// Writes entry k of the index at `indexAt`: the slot number (outside 0..800 becomes 0) with
// the call type of that slot's contact in the top nibble.
void writeIndexEntry(CDMRDoc& doc, std::uint32_t indexAt, int k, int slotNumber) {
    if (slotNumber < 0 || slotNumber > kDmrContactCapacity) slotNumber = 0;
    const std::uint8_t type =
        slotNumber == 0
            ? *doc.at(kEmptyEntryTypeAt)
            : get(doc.listRecord(ListId::DmrContacts, slotNumber - 1), DmrContactRecord::CallType);
    const auto v = static_cast<unsigned>(slotNumber);
    setU16le(doc.at(indexEntryAt(indexAt, k)),
             static_cast<std::uint16_t>(((type & 0x0Fu) << Entry::kTypeShift) | v));
}

// The used slots' numbers in slot order, then ordered by `before` keeping slot order among
// equals (the order the radio's pairwise exchange sort gives), then written from entry 0;
// the entries after them are emptied. With no used slot every entry is emptied, entry 0
// included (though the count then reads 1), so no index names a freed contact.
template <typename Key>
void rebuildIndex(CDMRDoc& doc, std::uint32_t indexAt, Key key) {
    std::vector<int> slots;
    for (int s = 0; s < kDmrContactCapacity; ++s)
        if (doc.isDmrContactSlotUsed(s)) slots.push_back(s + 1);
    std::vector<decltype(key(1))> keys(static_cast<std::size_t>(kDmrContactCapacity) + 1);
    for (int v : slots) keys[static_cast<std::size_t>(v)] = key(v);
    std::stable_sort(slots.begin(), slots.end(), [&keys](int a, int b) {
        return keys[static_cast<std::size_t>(a)] < keys[static_cast<std::size_t>(b)];
    });
    for (std::size_t p = 0; p < slots.size(); ++p)
        writeIndexEntry(doc, indexAt, static_cast<int>(p), slots[p]);
    for (auto p = static_cast<int>(slots.size()); p < kDmrContactCapacity; ++p)
        writeIndexEntry(doc, indexAt, p, 0);
}

}  // namespace

void CDMRDoc::RebuildDmrContactIndex() {
    // Names compare byte by byte as unsigned characters (std::string's ordering).
    rebuildIndex(*this, kDmrContactIndexAt, [this](int v) { return GetDmrContactName(v - 1); });
}

void CDMRDoc::RebuildDmrContactIdIndex() {
    rebuildIndex(*this, kDmrContactIdIndexAt, [this](int v) { return GetDmrContactId(v - 1); });
}

int CDMRDoc::GetDmrContactIndexEntry(int k) {
    const int v = u16le(image_.at(indexEntryAt(kDmrContactIndexAt, k))) & Entry::kSlotMask;
    if (v <= kDmrContactCapacity) return v;
    SetDmrContactIndexEntry(k, 0);
    return 0;
}

int CDMRDoc::peekDmrContactIndexEntry(int k) const {
    const int v = u16le(image_.at(indexEntryAt(kDmrContactIndexAt, k))) & Entry::kSlotMask;
    return v <= kDmrContactCapacity ? v : 0;
}

void CDMRDoc::SetDmrContactIndexEntry(int k, int slotNumber) {
    writeIndexEntry(*this, kDmrContactIndexAt, k, slotNumber);
}

// --- contact fields --------------------------------------------------------------------------

std::string CDMRDoc::GetDmrContactName(int s) const {
    return listName(ListId::DmrContacts, s);
}

void CDMRDoc::SetDmrContactName(int s, std::string_view text) {
    setListName(ListId::DmrContacts, s, text);
}

std::uint32_t CDMRDoc::GetDmrContactId(int s) const {
    return u24le(listRecord(ListId::DmrContacts, s) + DmrContactRecord::CallId.offset);
}

void CDMRDoc::SetDmrContactId(int s, std::uint32_t id) {
    setU24le(listRecord(ListId::DmrContacts, s) + DmrContactRecord::CallId.offset, id);
}

// --- RX group lists --------------------------------------------------------------------------

int CDMRDoc::GetRxGroupListCount() const {
    const std::uint32_t map = u32le(image_.at(kRxGroupUsedMapAt));
    for (int i = 0; i < kRxGroupCapacity; ++i)
        if (((map >> i) & 1u) == 0) return i;
    return kRxGroupCapacity;
}

std::string CDMRDoc::GetRxGroupListName(int i) const {
    return listName(ListId::RxGroupLists, i);
}

void CDMRDoc::SetRxGroupListName(int i, std::string_view text) {
    setListName(ListId::RxGroupLists, i, text);
}

int CDMRDoc::GetRxGroupMemberCount(int i) const {
    int j = 0;
    while (j < RxGroupRecord::kMaxMembers && GetRxGroupMember(i, j) != 0) ++j;
    return j;
}

std::uint32_t CDMRDoc::GetRxGroupMember(int i, int j) const {
    return get(listRecord(ListId::RxGroupLists, i), RxGroupRecord::Members[j]);
}

void CDMRDoc::SetRxGroupMember(int i, int j, std::uint32_t id) {
    set(listRecord(ListId::RxGroupLists, i), RxGroupRecord::Members[j], id);
}

}  // namespace cw
