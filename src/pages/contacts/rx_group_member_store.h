#pragma once
// The member store of the RX group list page: the current list's members are 24-bit call IDs
// ending at the first 0, the candidates the group-call contacts in the name order of the
// contact index. The candidate table (slots) is the page's "available" table: rebuilt by every
// LoadMembers right after the member repair, read while painting.

#include <functional>
#include <string>
#include <vector>

#include "widgets/member_list.h"

namespace cw {

class CDMRDoc;

class RxGroupMemberStore : public MemberStore {
  public:
    using DocFn = std::function<CDMRDoc*()>;

    // `currentList` answers the current list, -1 when none is (no list at all).
    RxGroupMemberStore(DocFn getDoc, std::function<int()> currentList);

    // The member repair, then the group-call contacts in name order.
    void repair() override;
    // No current list: no candidate and no member, so every move stays off.
    int candidateCount() override;
    std::string candidateName(int k) override;
    std::uint32_t candidateValue(int k) override;
    int memberCount() override;
    std::uint32_t member(int pos) override;
    // The first group-call contact in name order with the member's call ID; empty without.
    std::string memberName(int pos) override;
    void append(std::uint32_t value) override;
    void remove(int pos) override;
    void swap(int a, int b) override;

  private:
    CDMRDoc& doc() const { return *getDoc_(); }
    // The current list, or -1 when there is none.
    int list() const;

    DocFn getDoc_;
    std::function<int()> current_;
    std::vector<int> slots_;  // group-call contacts in name order
};

}  // namespace cw
