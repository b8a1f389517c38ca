#pragma once
// C5TCodeSystemView: page 31, the 5-tone code systems: type (the user-defined type only while
// two user tone systems exist), repeat tone and group tone. Add and Delete renumber the code
// system references of sequences, telegrams, decode definitions and personalities and reload
// those pages.

#include "pages/signalling/five_tone_list_view.h"

namespace cw {

class C5TCodeSystemView : public FiveToneListView {
    Q_OBJECT

  public:
    enum Id : int {
        kFrame = 6700,
        kGrid = 6701,
        kAdd = 6702,
        kDelete = 6703,
        kCaption = 6704,
        kType = 6706,
        kRepeatTone = 6708,
        kGroupTone = 6710,
    };

    explicit C5TCodeSystemView(PageContext& ctx);

    // The reload of RefreshPage: the type list and the current code system.
    void LoadTypeList() { reloadLinkLists(); }

  protected:
    void fillLists() override;
    void fillLinkLists() override;
    void showRepairs() override;
};

}  // namespace cw
