/*
 * Builds the part that the entry-list-and-members pages share. One function is the factory for the
 * shared controls: the three grids and the byte-limited text editors. The other is MemberPage,
 * which binds the entry list and the member editor to the controls the form has already made. The
 * member store reads the list's current entry through a callback, so the member editor follows
 * whichever row is current. Every shared control must exist in the form before MemberPage is
 * constructed.
 */
#include "pages/channels/member_page.h"

#include <QPushButton>
#include <algorithm>

#include "pages/channels/group_list_binding.h"
#include "rules/channels/member_rules.h"
#include "shell/page_view.h"
#include "widgets/edit_hy.h"
#include "widgets/grid_ctrl.h"
#include "widgets/list_page.h"
#include "widgets/member_list.h"

namespace cw {

QWidget* makeMemberPageControl(const MemberPageIds& ids, int nameBytes, int highlightBytes,
                               const ControlSpec& c, QWidget* host) {
    // Null tells the caller this id is not a shared control, so it can try the page's own factory.
    if (c.id == ids.listGrid || c.id == ids.availGrid || c.id == ids.memberGrid)
        return new CGridCtrl(host);
    const bool name = c.id == ids.nameEdit;
    if (name || c.id == ids.availEdit || c.id == ids.memberEdit) {
        auto* e = new CHyEdit(host);
        e->setTextLimit(name ? nameBytes : highlightBytes);
        return e;
    }
    return nullptr;
}

MemberPage::MemberPage(CPageView& page, const MemberPageIds& ids, const MemberPageSetup& setup,
                       std::function<void()> showCurrent) {
    const Form& form = page.form();
    PageContext& ctx = page.ctx();
    binding_ = std::make_unique<ShowingListBinding>(setup.list, ctx, showCurrent);
    // A store the page supplies gets the raw current entry, which is -1 when there is none. The
    // group store gets current(), which lifts -1 to entry 0. Both lambdas read list_ only when
    // called, and list_ is set a few lines below.
    if (setup.ownStore)
        store_ = setup.ownStore([this] { return list_->current(); });
    else
        store_ = std::make_unique<GroupMemberStore>(
            *setup.members, setup.candidates, ctx, [this] { return current(); }, setup.repair);

    // showCurrent was copied into the binding above before it is moved here, so both keep it.
    list_ = new ListPage(&page,
                         entryListSpec(setup.list, ctx, std::move(showCurrent), setup.headerSection,
                                       setup.rowHeight, setup.headerHeight, setup.refresh),
                         *binding_);
    list_->attach(form.item<CGridCtrl>(ids.listGrid), form.item<QPushButton>(ids.add),
                  form.item<QPushButton>(ids.del));
    list_->setEditor(CellEditor::Text, form.item<CHyEdit>(ids.nameEdit));
    list_->setRefreshPage(page.pageRefresh());
    // Click-only focus lets the list frame take the background focus without joining the tab
    // order.
    list_->setBackgroundFocus(form.item(ids.listGroup));
    form.item(ids.listGroup)->setFocusPolicy(Qt::ClickFocus);

    MemberListSpec ms;
    // Pages with their own store take the limit from ownMaximum, with no fixed head and no
    // minimum.
    ms.maximum = setup.members ? setup.members->maximum : setup.ownMaximum;
    ms.fixedHead = setup.members ? setup.members->fixedHead : 0;
    ms.minimum = setup.members ? setup.members->minimum : 0;
    ms.columnWidth = setup.memberColumnWidth;
    ms.backgroundClearsMember = setup.backgroundClearsMember;
    // Made after store_, because the editor is given a reference to the store.
    members_ = new MemberListEditor(&page, *store_, ms);
    members_->attach(form.item<CGridCtrl>(ids.availGrid), form.item<CHyEdit>(ids.availEdit),
                     form.item<CGridCtrl>(ids.memberGrid), form.item<CHyEdit>(ids.memberEdit),
                     form.item<QPushButton>(ids.moveIn), form.item<QPushButton>(ids.moveOut),
                     form.item<QPushButton>(ids.moveUp), form.item<QPushButton>(ids.moveDown));
}

MemberPage::~MemberPage() = default;

int MemberPage::current() const {
    // No current row (-1) becomes entry 0.
    return std::max(list_->current(), 0);
}

}  // namespace cw
