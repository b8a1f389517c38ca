#include "pages/channels/member_page_view.h"

#include <QGroupBox>
#include <QMouseEvent>
#include <string>

#include "image/dmr_doc.h"
#include "widgets/member_list.h"
#include "widgets/qt_text.h"

namespace cw {

CMemberPageView::CMemberPageView(PageContext& ctx, const DialogTemplate& tmpl,
                                 const MemberPageIds& ids, int nameBytes)
    : CPageView(ctx, tmpl,
                [ids, nameBytes](const ControlSpec& c, QWidget* host) {
                    return makeMemberPageControl(ids, nameBytes, c, host);
                }),
      ids_(ids) {}

CMemberPageView::~CMemberPageView() = default;

void CMemberPageView::bindMembers(const MemberPageSetup& setup) {
    list_ = setup.list;
    entries_ = std::make_unique<MemberPage>(*this, ids_, setup, [this] { ShowCurrent(); });
    memberGroup_ = form_.item<QGroupBox>(ids_.memberGroup);
}

void CMemberPageView::ShowCurrent() {
    const int i = current();
    memberGroup_->setTitle(qtext(std::to_string(i + 1) + ": " + doc().listName(list_, i)));
    members().ShowCurrent();
}

void CMemberPageView::LoadMembers() {
    members().LoadMembers();
}

void CMemberPageView::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) members().OnLButtonUp();
    CPageView::mouseReleaseEvent(e);
}

}  // namespace cw
