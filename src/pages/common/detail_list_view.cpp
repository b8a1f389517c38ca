#include "pages/common/detail_list_view.h"

#include <memory>
#include <utility>

#include "pages/common/list_page_doc.h"
#include "widgets/qt_text.h"

namespace cw {

CDetailListView::CDetailListView(PageContext& ctx, const DialogTemplate& tmpl,
                                 const ListControls& controls, int details,
                                 const ControlFactory& own)
    : CListPageView(ctx, tmpl, controls, own), details_(details) {}

void CDetailListView::bindList(ListId list, ListPageSpec spec) {
    bindList(std::make_unique<ShowingListBinding>(list, ctx(), [this] { ShowValues(); }),
             std::move(spec));
}

std::function<bool(int, const EditValue&)> CDetailListView::nameCommit(
    std::function<const char*(int, const std::string&)> store) {
    return [this, store = std::move(store)](int i, const EditValue& v) {
        if (!accepted(store(i, v.text))) return false;
        ShowValues();
        return true;
    };
}

void CDetailListView::captionDetails(int index, const std::string& name) const {
    setControlCaption(form_.item(details_), qtext(std::to_string(index + 1) + ": " + name));
}

}  // namespace cw
