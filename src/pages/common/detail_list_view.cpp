#include "pages/common/detail_list_view.h"

#include <memory>
#include <utility>

#include "image/dmr_doc.h"
#include "pages/common/list_page_doc.h"
#include "widgets/qt_text.h"

namespace cw {

CDetailListView::CDetailListView(PageContext& ctx, const DialogTemplate& tmpl,
                                 const ListControls& controls, int details,
                                 const ControlFactory& own)
    : CListPageView(ctx, tmpl, controls, own), details_(details) {}

void CDetailListView::bindList(const DetailList& d) {
    list_ = d.list;
    const auto commit = [this, list = d.list, store = d.storeName](int i, const EditValue& v) {
        if (!store)
            doc().setListName(list, i, v.text);
        else if (!accepted(store(i, v.text)))
            return false;
        // The caption holds the name.
        ShowValues();
        return true;
    };
    bindList(std::make_unique<ShowingListBinding>(d.list, ctx(), [this] { ShowValues(); }),
             {
                 .headerSection = d.headerSection,
                 .columns = {numberColumn(),
                             nameColumn({.width = d.nameWidth,
                                         .text = [this, list = d.list](
                                                     int i) { return doc().listName(list, i); },
                                         .commit = commit,
                                         .uniqueName = d.uniqueName,
                                         .refresh = d.refresh})},
                 .refreshOnAddDelete = d.refresh,
             });
}

void CDetailListView::captionDetails(int index) const {
    setControlCaption(form_.item(details_),
                      qtext(std::to_string(index + 1) + ": " + doc().listName(list_, index)));
}

}  // namespace cw
