/*
 * Adapts the member editor's MemberStore calls to the document, with channels or roaming channels
 * as the candidates. Each call builds a fresh MemberList from the document, the shared layout and
 * whatever entry current_ answers at that moment. A change of the current entry therefore takes
 * effect at the next call, with no notice needed. Member values count candidates from 1, while
 * candidate indexes start at 0.
 */
#include "pages/channels/group_member_store.h"

#include "image/dmr_doc.h"
#include "settings/setting.h"

namespace cw {

GroupMemberStore::GroupMemberStore(const MemberLayout& layout, GroupCandidates candidates,
                                   PageContext& ctx, std::function<int()> currentEntry,
                                   void (CDMRDoc::*repair)())
    : layout_(layout),
      candidates_(candidates),
      ctx_(ctx),
      current_(std::move(currentEntry)),
      repair_(repair) {}

MemberList GroupMemberStore::list() {
    return MemberList(ctx_.doc(), layout_, current_());
}

void GroupMemberStore::repair() {
    // A null member pointer means the page has no repair to run, and the call then does nothing.
    if (repair_) (ctx_.doc().*repair_)();
}

int GroupMemberStore::candidateCount() {
    CDMRDoc& doc = ctx_.doc();
    return candidates_ == GroupCandidates::Channels ? doc.channelCount()
                                                    : doc.listCount(ListId::RoamChannels);
}

std::string GroupMemberStore::candidateName(int k) {
    CDMRDoc& doc = ctx_.doc();
    return candidates_ == GroupCandidates::Channels ? doc.GetChannelName(k)
                                                    : doc.GetRoamChannelName(k);
}

int GroupMemberStore::memberCount() {
    return list().count();
}

std::uint32_t GroupMemberStore::member(int pos) {
    return static_cast<std::uint32_t>(list().value(pos));
}

std::string GroupMemberStore::memberName(int pos) {
    // Painting: nothing here writes the image (LoadMembers has repaired what it reads).
    if (pos < layout_.fixedHead) return g_Setting.GetLangString("IDS_SelectedChannel");
    const CDMRDoc& doc = ctx_.doc();
    const int v = list().peekValue(pos);
    const int candidates = candidates_ == GroupCandidates::Channels
                               ? doc.peekChannelCount()
                               : doc.peekListCount(ListId::RoamChannels);
    // Values count from 1: with 5 candidates, value 5 names candidate 4, while 0 or 6 give an
    // empty name.
    if (v < 1 || v > candidates) return {};
    return candidateName(v - 1);
}

void GroupMemberStore::append(std::uint32_t value) {
    // The member value counts from 1 and moveIn takes the candidate index, so value 3 moves in
    // candidate 2.
    list().moveIn(static_cast<int>(value) - 1);
}

void GroupMemberStore::remove(int pos) {
    list().moveOut(pos);
}

void GroupMemberStore::swap(int a, int b) {
    // Only neighbours swap. When b is just above a, a moves up; when b is just below, a moves
    // down. Any other pair is ignored.
    if (b == a - 1)
        list().moveUp(a);
    else if (b == a + 1)
        list().moveDown(a);
}

}  // namespace cw
