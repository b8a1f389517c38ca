#include "rules/contacts/rx_group_rules.h"

#include <algorithm>

#include "image/byte_view.h"
#include "image/dmr_doc.h"
#include "image/layout.h"
#include "image/list_edit.h"
#include "image/list_records.h"
#include "rules/contacts/dmr_contact_rules.h"

namespace cw {

namespace {

void setUsedBit(CDMRDoc& doc, int i, bool on) {
    std::uint8_t* byte = doc.at(kRxGroupUsedMapAt + static_cast<std::uint32_t>(i / 8));
    const auto mask = static_cast<std::uint8_t>(1u << (i % 8));
    *byte = static_cast<std::uint8_t>(on ? (*byte | mask) : (*byte & ~mask));
}

// A list at rest after it was made or emptied by a delete: the default name, no member.
void blankList(CDMRDoc& doc, int i) {
    doc.SetRxGroupListName(i, {});
    doc.SetRxGroupMember(i, 0, 0);
}

bool isList(CDMRDoc& doc, int list) {
    return list >= 0 && list < doc.GetRxGroupListCount();
}

}  // namespace

std::optional<int> addRxGroupList(CDMRDoc& doc) {
    const int n = doc.GetRxGroupListCount();
    if (n >= kRxGroupCapacity) return std::nullopt;
    setUsedBit(doc, n, true);
    blankList(doc, n);
    return n;
}

std::optional<int> deleteRxGroupList(CDMRDoc& doc, int index) {
    const int n = doc.GetRxGroupListCount();
    if (n < 2) return std::nullopt;
    const int d = std::clamp(index, 0, n - 1);
    const ListSpec& spec = listSpec(ListId::RxGroupLists);
    runDeleteProtocol(doc, spec.marker, d, spec.repairs, [&] {
        for (int i = d; i <= n - 2; ++i) doc.copyNextListRecord(ListId::RxGroupLists, i);
        setUsedBit(doc, n - 1, false);
        blankList(doc, n - 1);
    });
    return d == n - 1 ? n - 2 : d;
}

std::vector<int> rxGroupCandidateSlots(CDMRDoc& doc) {
    std::vector<int> slots;
    const int contacts = doc.GetDmrContactCount();
    slots.reserve(static_cast<std::size_t>(contacts));
    // Once the index is sound every row names a used slot: one repair, then plain reads.
    ensureDmrContactIndexes(doc);
    for (int k = 0; k < contacts; ++k) {
        const std::optional<int> slot = peekDmrContactSlotOfRow(doc, k);
        if (slot && get(doc.listRecord(ListId::DmrContacts, *slot), DmrContactRecord::CallType) ==
                        kDmrCallGroup)
            slots.push_back(*slot);
    }
    return slots;
}

bool appendRxGroupMember(CDMRDoc& doc, int list, std::uint32_t id) {
    if (!isList(doc, list) || id == 0) return false;
    const int n = doc.GetRxGroupMemberCount(list);
    if (n >= RxGroupRecord::kMaxMembers) return false;
    doc.SetRxGroupMember(list, n, id);
    if (n + 1 < RxGroupRecord::kMaxMembers) doc.SetRxGroupMember(list, n + 1, 0);
    return true;
}

bool removeRxGroupMember(CDMRDoc& doc, int list, int pos) {
    if (!isList(doc, list)) return false;
    const int n = doc.GetRxGroupMemberCount(list);
    if (pos < 0 || pos >= n) return false;
    for (int j = pos; j + 1 < n; ++j)
        doc.SetRxGroupMember(list, j, doc.GetRxGroupMember(list, j + 1));
    doc.SetRxGroupMember(list, n - 1, 0);
    return true;
}

bool swapRxGroupMembers(CDMRDoc& doc, int list, int a, int b) {
    if (!isList(doc, list)) return false;
    const int n = doc.GetRxGroupMemberCount(list);
    if (a < 0 || b < 0 || a >= n || b >= n || a == b) return false;
    const std::uint32_t va = doc.GetRxGroupMember(list, a);
    doc.SetRxGroupMember(list, a, doc.GetRxGroupMember(list, b));
    doc.SetRxGroupMember(list, b, va);
    return true;
}

}  // namespace cw
