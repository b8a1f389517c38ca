#pragma once
// C5TEncoderSequencesView: page 26, the 5-tone encoder sequences: signalling type, code
// system, pretime, extended first tone and the tone code. Add and Delete reload the telegram
// page; a delete renumbers the telegrams' sequences.

#include "pages/signalling/five_tone_list_view.h"

namespace cw {

class C5TEncoderSequencesView : public FiveToneListView {
    Q_OBJECT

  public:
    enum Id : int {
        kFrame = 6200,
        kGrid = 6201,
        kAdd = 6202,
        kDelete = 6203,
        kCaption = 6204,
        kSignalingType = 6206,
        kCodeSystem = 6208,
        kPretime = 6210,
        kFirstTone = 6212,
        kCode = 6214,
    };

    explicit C5TEncoderSequencesView(PageContext& ctx);

    // The reload of RefreshPage: the code system list and the current sequence.
    void LoadCodeSystemList() { reloadLinkLists(); }

  protected:
    void fillLists() override;
    void fillLinkLists() override;
    void showRepairs() override;
    void showOwn(int index) override;
    void storeOwn(int control, const form::Value& value) override;
};

}  // namespace cw
