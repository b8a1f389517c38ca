#pragma once
// CPhoneListView: page 36, the DTMF phone list: named DTMF numbers edited in place (name and
// number), Add and Delete. Nothing else in the image refers to the entries, so a delete
// repairs nothing and no other page is refreshed. The list holds the entries that fit in its
// block before the block's tag byte.

#include "pages/common/list_page_view.h"

namespace cw {

class CPhoneListView : public CListPageView {
    Q_OBJECT

  public:
    enum Control : int {
        kFrame = 2600,
        kGrid = 2601,
        kNameEdit = 2602,
        kNumberEdit = 2603,
        kAdd = 2604,
        kDelete = 2605,
    };

    explicit CPhoneListView(PageContext& ctx);
    ~CPhoneListView() override;

    // The page has no entry of its own in the page table's captions, so its frame takes the
    // page's own caption (template 271) at every set-up.
    void OnUpdate() override;
};

}  // namespace cw
