#pragma once
// The member store of the zone, scan list and roaming zone pages: the member editor's view
// of the current entry's members in the image (rules/channels/member_rules.h), with channels or
// roaming channels as the candidates. Nothing is kept here but how to find the document and
// the current entry.

#include <functional>
#include <string>

#include "rules/channels/member_rules.h"
#include "shell/page_context.h"
#include "widgets/member_list.h"

namespace cw {

class CDMRDoc;

enum class GroupCandidates { Channels, RoamChannels };

class GroupMemberStore : public MemberStore {
  public:
    GroupMemberStore(const MemberLayout& layout, GroupCandidates candidates, PageContext& ctx,
                     std::function<int()> currentEntry, void (CDMRDoc::*repair)());

    void repair() override;
    int candidateCount() override;
    std::string candidateName(int k) override;
    int memberCount() override;
    std::uint32_t member(int pos) override;
    // Fixed head positions show "IDS_SelectedChannel"; a member its candidate's name (none
    // for a value that names no candidate).
    std::string memberName(int pos) override;
    void append(std::uint32_t value) override;
    void remove(int pos) override;
    void swap(int a, int b) override;

  private:
    MemberList list();

    const MemberLayout& layout_;
    GroupCandidates candidates_;
    PageContext& ctx_;
    std::function<int()> current_;
    void (CDMRDoc::*repair_)();
};

}  // namespace cw
