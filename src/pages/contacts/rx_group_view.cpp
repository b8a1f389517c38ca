#include "pages/contacts/rx_group_view.h"

#include <QGroupBox>
#include <QMouseEvent>

#include "image/dmr_doc.h"
#include "image/list_records.h"
#include "pages/channels/member_page.h"
#include "pages/contacts/rx_group_member_store.h"
#include "shell/page_ops.h"
#include "widgets/list_page.h"
#include "widgets/member_list.h"
#include "widgets/qt_text.h"

namespace cw {

namespace {

using V = CDMRRXGroupListView;

constexpr int kNameBytes = static_cast<int>(RxGroupRecord::Name.width);
constexpr int kContactNameBytes = static_cast<int>(DmrContactRecord::Name.width);

constexpr MemberPageShape kShape{
    .ids = {V::kListGroup, V::kListGrid, V::kNameEdit, V::kAdd, V::kDelete, V::kMemberGroup,
            V::kAvailLabel, V::kAvailGrid, V::kAvailEdit, V::kMemberLabel, V::kMemberGrid,
            V::kMemberEdit, V::kMoveIn, V::kMoveOut, V::kMoveUp, V::kMoveDown},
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

QWidget* makeControl(const ControlSpec& c, QWidget* host) {
    // The highlight edits show contact names, the name editor a list name.
    return makeMemberPageControl(kShape.ids, kNameBytes, kContactNameBytes, c, host);
}

}  // namespace

CDMRRXGroupListView::CDMRRXGroupListView(PageContext& ctx)
    : CPageView(ctx, kTemplate, makeControl) {
    entries_ = std::make_unique<MemberPage>(
        *this, kShape.ids,
        MemberPageSetup{.list = ListId::RxGroupLists,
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
                        .ownMaximum = RxGroupRecord::kMaxMembers},
        [this] { ShowCurrent(); });
    list_ = &entries_->list();
    members_ = &entries_->members();
    memberGroup_ = form_.item<QGroupBox>(kMemberGroup);
}

CDMRRXGroupListView::~CDMRRXGroupListView() = default;

int CDMRRXGroupListView::currentList() const {
    const int g = list_->current();
    return g < doc().GetRxGroupListCount() ? g : -1;
}

void CDMRRXGroupListView::OnUpdate() {
    CPageView::OnUpdate();
    LoadList();
}

void CDMRRXGroupListView::LoadList() {
    // A page that found no list has none current; once lists exist again the first one is.
    if (list_->current() < 0) list_->setCurrent(0);
    list_->LoadList();  // grid, Add/Delete, the current row; shows the current list
}

void CDMRRXGroupListView::ShowCurrent() {
    const int g = currentList();
    memberGroup_->setTitle(
        g < 0 ? QString() : qtext(std::to_string(g + 1) + ": " + doc().GetRxGroupListName(g)));
    members_->ShowCurrent();
}

void CDMRRXGroupListView::LoadMembers() {
    members_->LoadMembers();
}

void CDMRRXGroupListView::mouseReleaseEvent(QMouseEvent* e) {
    // The list page has already moved the focus to the lists' frame.
    if (e->button() == Qt::LeftButton) members_->OnLButtonUp();
    CPageView::mouseReleaseEvent(e);
}

}  // namespace cw
