/*
 * Offers group-call contacts as RX group list candidates and edits a list's members in place
 * through the document. Lists are addressed as 0 to count - 1 and members as positions 0 to member
 * count - 1. The member count is read again from the document before each move. Append and remove
 * write 0 after the last member, so the count, which ends at the first 0, stays correct after the
 * move.
 */
#include "rules/contacts/rx_group_rules.h"

#include <algorithm>

#include "image/byte_view.h"
#include "image/dmr_contact_list.h"
#include "image/dmr_doc.h"
#include "image/layout.h"
#include "image/list_records.h"

namespace cw {

namespace {

bool isList(CDMRDoc& doc, int list) {
    return list >= 0 && list < doc.GetRxGroupListCount();
}

}  // namespace

std::vector<int> rxGroupCandidateSlots(CDMRDoc& doc) {
    std::vector<int> slots;
    const int contacts = doc.GetDmrContactCount();
    slots.reserve(static_cast<std::size_t>(contacts));
    // Once the index is sound every row names a used slot: one repair, then plain reads.
    ensureDmrContactIndexes(doc);
    for (int k = 0; k < contacts; ++k) {
        // A row whose slot cannot be read is skipped rather than failing the whole list.
        const std::optional<int> slot = peekDmrContactSlotOfRow(doc, k);
        if (slot && get(doc.listRecord(ListId::DmrContacts, *slot), DmrContactRecord::CallType) ==
                        kDmrCallGroup)
            slots.push_back(*slot);
    }
    return slots;
}

bool appendRxGroupMember(CDMRDoc& doc, int list, std::uint32_t id) {
    // A member of 0 would end the list early, so ID 0 is refused.
    if (!isList(doc, list) || id == 0) return false;
    const int n = doc.GetRxGroupMemberCount(list);
    if (n >= RxGroupRecord::kMaxMembers) return false;
    doc.SetRxGroupMember(list, n, id);
    // At the last of the 32 places there is no next place, so no 0 is written.
    if (n + 1 < RxGroupRecord::kMaxMembers) doc.SetRxGroupMember(list, n + 1, 0);
    return true;
}

bool removeRxGroupMember(CDMRDoc& doc, int list, int pos) {
    if (!isList(doc, list)) return false;
    const int n = doc.GetRxGroupMemberCount(list);
    if (pos < 0 || pos >= n) return false;
    // For example, removing position 0 of A, B, C leaves B, C, 0.
    for (int j = pos; j + 1 < n; ++j)
        doc.SetRxGroupMember(list, j, doc.GetRxGroupMember(list, j + 1));
    doc.SetRxGroupMember(list, n - 1, 0);
    return true;
}

bool swapRxGroupMembers(CDMRDoc& doc, int list, int a, int b) {
    if (!isList(doc, list)) return false;
    const int n = doc.GetRxGroupMemberCount(list);
    // Exchanging a member with itself counts as no move and returns false.
    if (a < 0 || b < 0 || a >= n || b >= n || a == b) return false;
    const std::uint32_t va = doc.GetRxGroupMember(list, a);
    doc.SetRxGroupMember(list, a, doc.GetRxGroupMember(list, b));
    doc.SetRxGroupMember(list, b, va);
    return true;
}

}  // namespace cw
