#pragma once
// CDMRIDView: page 41, the radio's additional DMR IDs: one grid row per entry (ID, name),
// edited in place, with Add and Delete. The rules are in rules/digital/dmr_id_rules.h. The name
// editor takes nothing pasted; the ID editor takes typed digits only but may be pasted into.
// The channel editor (page 3) offers the entries by name, so it is refreshed after a name,
// Add or Delete.

#include "pages/common/list_page_view.h"

namespace cw {

class CDMRIDView : public CListPageView {
    Q_OBJECT

  public:
    enum Control : int {
        kGrid = 7220,
        kAdd = 7221,
        kDelete = 7222,
        kIdEdit = 7223,
        kNameEdit = 7224,
        kFrame = 7225,
    };

    explicit CDMRIDView(PageContext& ctx);
    ~CDMRIDView() override;
};

}  // namespace cw
