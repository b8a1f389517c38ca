#pragma once
// C2TListView: page 23, the 2-tone list: up to 32 2-tone calls edited in the grid (name,
// encode format, system, tone A and tone B; tone B greyed and read-only under the encode
// format that sends tone A alone), Add and Delete. One-touch calls name the entries, so every
// name change, Add and Delete reloads the key page; a Delete moves the one-touch calls with
// their entries. The 2-tone system page reloads this page (LoadList) after every change of
// its list.

#include "pages/common/list_page_view.h"

namespace cw {

class C2TListView : public CListPageView {
    Q_OBJECT

  public:
    enum Control : int {
        kGrid = 2400,
        kNameEdit = 2401,
        kAdd = 2402,
        kDelete = 2403,
        kCellList = 1582,
        kToneEdit = 1583,
        kBackground = 1586,
    };
    // The grid's columns.
    enum Column : int {
        kNameColumn = 1,
        kFormatColumn = 2,
        kSystemColumn = 3,
        kToneAColumn = 4,
        kToneBColumn = 5,
    };

    explicit C2TListView(PageContext& ctx);
    ~C2TListView() override;

  private:
    ListPageSpec listSpec();
    bool commitTone(int index, bool toneB, const EditValue& v);
};

}  // namespace cw
