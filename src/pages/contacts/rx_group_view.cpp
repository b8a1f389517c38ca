/*
 * Lays out the RX group list page from a shape of thirteen rectangles and binds its list grid to
 * the document's RX group lists. A RxGroupMemberStore, made through the ownStore factory, supplies
 * the candidates and members. currentList() checks the list's current row against the document's
 * count. LoadList() brings back row 0 once no row is current.
 */
#include "pages/contacts/rx_group_view.h"

#include "image/dmr_doc.h"
#include "image/list_records.h"
#include "pages/contacts/rx_group_member_store.h"
#include "shell/page_ops.h"
#include "widgets/list_page.h"

namespace cw {

namespace {

using V = CDMRRXGroupListView;

// Both editor limits come from the record field widths, one for the list name and one for the
// contact names.
constexpr int kNameBytes = static_cast<int>(RxGroupRecord::Name.width);
constexpr int kContactNameBytes = static_cast<int>(DmrContactRecord::Name.width);

constexpr MemberPageShape kShape{
    .ids = namedMemberPageIds<V>(),
    .at = {{8, 8, 220, 452},
           {16, 28, 204, 380},
           {16, 28, 140, 18},
           {16, 420, 96, 28},
           {124, 420, 96, 28},
           {240, 8, 440, 452},
           {250, 28, 170, 18},
           {250, 48, 170, 396},
           {250, 48, 140, 18},
           {430, 140, 40, 28},
           {480, 28, 170, 18},
           {480, 48, 170, 396},
           {480, 48, 140, 18}},
    .listCaption = "RX Group List",
    .memberCaption = "Group Member",
};

constexpr auto kControls = memberPageRows(kShape);
constexpr DialogTemplate kTemplate{227, "RX Group List", 690, 468, kControls};

}  // namespace

// The highlight edits show contact names, the name editor a list name.
CDMRRXGroupListView::CDMRRXGroupListView(PageContext& ctx)
    : CMemberPageView(
          ctx, kTemplate,
          {.ids = kShape.ids, .nameBytes = kNameBytes, .highlightBytes = kContactNameBytes}) {
    // members and repair stay null because the own store supplies both. Members are capped at
    // RxGroupRecord::kMaxMembers, and name, Add and Delete changes refresh the two channel pages.
    bindMembers({.list = ListId::RxGroupLists,
                 .members = nullptr,
                 .candidates = GroupCandidates::Channels,
                 .repair = nullptr,
                 .headerSection = "DMRRXGroupList_List",
                 .rowHeight = 18,
                 .headerHeight = 20,
                 .refresh = {PageId::ChannelList, PageId::ChannelEditor},
                 .memberColumnWidth = 140,
                 .ownStore =
                     [this](std::function<int()> current) {
                         return std::make_unique<RxGroupMemberStore>(this->ctx(),
                                                                     std::move(current));
                     },
                 .ownMaximum = RxGroupRecord::kMaxMembers});
}

CDMRRXGroupListView::~CDMRRXGroupListView() = default;

int CDMRRXGroupListView::currentList() const {
    // Only the upper bound is checked; a current row of -1 passes through unchanged. With 2 lists,
    // a current row of 2 gives -1.
    const int g = list().current();
    return g < doc().GetRxGroupListCount() ? g : -1;
}

void CDMRRXGroupListView::OnUpdate() {
    CPageView::OnUpdate();
    LoadList();
}

void CDMRRXGroupListView::LoadList() {
    // A page that found no list has none current; once lists exist again the first one is.
    if (list().current() < 0) list().setCurrent(0);
    list().LoadList();  // grid, Add/Delete, the current row; shows the current list
}

std::string CDMRRXGroupListView::EntryCaption() const {
    const int g = currentList();
    // Without a current list the base caption is skipped and the caption stays empty.
    return g < 0 ? std::string() : CMemberPageView::EntryCaption();
}

}  // namespace cw
