/*
 * Adapts the document's RX group lists to the MemberStore interface. list() re-checks the current
 * index on every call. Candidate reads use slots_, which only repair() fills. Member edits pass
 * list() through to the rx_group_rules functions.
 */
#include "pages/contacts/rx_group_member_store.h"

#include "image/dmr_doc.h"
#include "rules/contacts/rx_group_rules.h"

namespace cw {

RxGroupMemberStore::RxGroupMemberStore(PageContext& ctx, std::function<int()> currentList)
    : ctx_(ctx), current_(std::move(currentList)) {}

int RxGroupMemberStore::list() const {
    const int g = current_();
    // An index outside [0, count) gives -1; for example, with 3 lists a current index of 3 gives
    // -1.
    return g >= 0 && g < doc().GetRxGroupListCount() ? g : -1;
}

void RxGroupMemberStore::repair() {
    doc().FixRxGroupMembers();
    // The candidate table is rebuilt after the repair, so it reflects the repaired document.
    slots_ = rxGroupCandidateSlots(doc());
}

int RxGroupMemberStore::candidateCount() {
    return list() < 0 ? 0 : static_cast<int>(slots_.size());
}

std::string RxGroupMemberStore::candidateName(int k) {
    // A k outside the table gives an empty name; candidateValue gives 0 in the same case.
    if (k < 0 || k >= static_cast<int>(slots_.size())) return {};
    return doc().GetDmrContactName(slots_[static_cast<std::size_t>(k)]);
}

std::uint32_t RxGroupMemberStore::candidateValue(int k) {
    if (k < 0 || k >= static_cast<int>(slots_.size())) return 0;
    return doc().GetDmrContactId(slots_[static_cast<std::size_t>(k)]);
}

int RxGroupMemberStore::memberCount() {
    const int g = list();
    return g < 0 ? 0 : doc().GetRxGroupMemberCount(g);
}

std::uint32_t RxGroupMemberStore::member(int pos) {
    const int g = list();
    return g < 0 ? 0 : doc().GetRxGroupMember(g, pos);
}

std::string RxGroupMemberStore::memberName(int pos) {
    const std::uint32_t id = member(pos);
    // A linear scan of the candidates, where the first match wins. An ID that no group-call
    // contact carries gives an empty name.
    for (int slot : slots_)
        if (doc().GetDmrContactId(slot) == id) return doc().GetDmrContactName(slot);
    return {};
}

void RxGroupMemberStore::append(std::uint32_t value) {
    appendRxGroupMember(doc(), list(), value);
}

void RxGroupMemberStore::remove(int pos) {
    removeRxGroupMember(doc(), list(), pos);
}

void RxGroupMemberStore::swap(int a, int b) {
    swapRxGroupMembers(doc(), list(), a, b);
}

}  // namespace cw
