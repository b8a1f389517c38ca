#pragma once
// C5TEncoderTelegramsView: page 27, the 5-tone encoder telegrams: up to three sequences, hold
// time, acknowledge expected, repeat and code system. Add and Delete reload the one-touch,
// personality and auto-acknowledge pages; a delete renumbers their telegram references.

#include "pages/signalling/five_tone_list_view.h"

namespace cw {

class C5TEncoderTelegramsView : public FiveToneListView {
    Q_OBJECT

  public:
    enum Id : int {
        kFrame = 6300,
        kGrid = 6301,
        kAdd = 6302,
        kDelete = 6303,
        kCaption = 6304,
        kFirstSequence = 6306,
        kSecondSequence = 6308,
        kThirdSequence = 6310,
        kHoldTime = 6312,
        kAckExpected = 6314,
        kRepeat = 6316,
        kCodeSystem = 6318,
    };

    explicit C5TEncoderTelegramsView(PageContext& ctx);

    // The reload of RefreshPage: the sequence and code system lists, the current telegram.
    void LoadSequenceLists() { reloadLinkLists(); }

  protected:
    void fillLists() override;
    void fillLinkLists() override;
    void showRepairs() override;
    void showOwn(int index) override;
};

}  // namespace cw
