/*
 * Serves as the base of the pages that set an entry list beside a member editor. The constructor's
 * factory makes the shared controls first and passes any other custom control to the page's own
 * factory. bindMembers then builds the MemberPage over those controls. Each time the shown members
 * change, OnMembersShown is called so a page can follow them. These changes are a new current
 * entry, a reload, a move button or a background click. bindMembers must run before ShowCurrent,
 * LoadMembers or the accessors, since entries_ and memberGroup_ start empty.
 */
#include "pages/channels/member_page_view.h"

#include <QGroupBox>
#include <QMouseEvent>
#include <QPushButton>
#include <string>

#include "image/dmr_doc.h"
#include "widgets/member_list.h"
#include "widgets/qt_text.h"

namespace cw {

CMemberPageView::CMemberPageView(PageContext& ctx, const DialogTemplate& tmpl,
                                 const MemberPageControls& controls)
    : CPageView(ctx, tmpl,
                [controls](const ControlSpec& c, QWidget* host) -> QWidget* {
                    // Zero or less falls back to the name limit: nameBytes 16 with highlightBytes
                    // 0 gives 16.
                    const int highlight =
                        controls.highlightBytes > 0 ? controls.highlightBytes : controls.nameBytes;
                    if (QWidget* w = makeMemberPageControl(controls.ids, controls.nameBytes,
                                                           highlight, c, host))
                        return w;
                    return controls.own ? controls.own(c, host) : nullptr;
                }),
      ids_(controls.ids) {}

CMemberPageView::~CMemberPageView() = default;

void CMemberPageView::bindMembers(const MemberPageSetup& setup) {
    list_ = setup.list;
    entries_ = std::make_unique<MemberPage>(*this, ids_, setup, [this] { ShowCurrent(); });
    memberGroup_ = form_.item<QGroupBox>(ids_.memberGroup);
    // The member editor moves first (it connected the buttons when it was bound).
    for (int id : {ids_.moveIn, ids_.moveOut, ids_.moveUp, ids_.moveDown})
        connect(form_.item<QPushButton>(id), &QPushButton::clicked, this,
                [this] { OnMembersShown(); });
}

std::string CMemberPageView::EntryCaption() const {
    const int i = current();
    // The entry is numbered from 1 for display, so entry 0 shows as "1: " followed by its list
    // name.
    return std::to_string(i + 1) + ": " + doc().listName(list_, i);
}

void CMemberPageView::ShowCurrent() {
    memberGroup_->setTitle(qtext(EntryCaption()));
    members().ShowCurrent();
    OnMembersShown();
}

void CMemberPageView::LoadMembers() {
    members().LoadMembers();
    OnMembersShown();
}

void CMemberPageView::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        members().OnLButtonUp();
        OnMembersShown();
    }
    // The base handling runs for every button, after the member editor has had a left click.
    CPageView::mouseReleaseEvent(e);
}

}  // namespace cw
