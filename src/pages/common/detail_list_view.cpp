/*
 * Binds a detail page's list of numbered names to a ShowingListBinding, so that each entry made
 * current and each stored name call ShowValues. It also captions the detail frame from the
 * document's name for an entry.
 */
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
    // Kept so that captionDetails reads names from the same document list the grid shows.
    list_ = d.list;
    bindList(std::make_unique<ShowingListBinding>(d.list, ctx(), [this] { ShowValues(); }),
             {
                 .headerSection = d.headerSection,
                 // A stored name shows the entry again: the caption holds it.
                 .columns = {numberColumn(), nameColumn(d.list, d.name, [this] { ShowValues(); })},
                 .refreshOnAddDelete = d.name.refresh,
             });
}

void CDetailListView::captionDetails(int index) const {
    setControlCaption(form_.item(details_),
                      qtext(std::to_string(index + 1) + ": " + doc().listName(list_, index)));
}

}  // namespace cw
